#pragma once
// Charge of one power source, shown as a battery picture with 0 to 5 bars laid
// over a placeholder picture whose place and visibility it takes over.
#include <cstdint>

class wxWindow;
class wxStaticBitmap;

class PowerMeter {
public:
    static constexpr int kPictureCount = 6;

    explicit PowerMeter(wxWindow* placeholder);

    // Shows the picture of a percentage (clamped to 0..100) and records the value
    // as given. Shows nothing while the placeholder is hidden.
    void setValue(int32_t value);
    int32_t value() const { return value_; }

    // Bars shown for a percentage: 0 for 0 and below, 1 for 1..20, ... 5 for 81 and above.
    static int pictureIndex(int32_t value);

    wxStaticBitmap* picture(int index) const { return pictures_[index]; }

private:
    wxWindow* placeholder_;
    wxStaticBitmap* pictures_[kPictureCount];
    int32_t value_;
};
