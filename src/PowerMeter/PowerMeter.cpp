/*
 * Creates the six pictures once, as siblings on top of the placeholder, and afterwards only shows
 * or hides them, so a new value allocates no windows.
 */
#include "PowerMeter/PowerMeter.h"

#include "user/ChargePicture.h"

#include <wx/bitmap.h>
#include <wx/statbmp.h>

#include "charge_0.xpm"
#include "charge_1.xpm"
#include "charge_2.xpm"
#include "charge_3.xpm"
#include "charge_4.xpm"
#include "charge_5.xpm"

namespace {
const char* const* const ChargePictures[PowerMeter::kPictureCount] = {
    charge_0_xpm, charge_1_xpm, charge_2_xpm, charge_3_xpm, charge_4_xpm, charge_5_xpm,
};
} // namespace

PowerMeter::PowerMeter(wxWindow* placeholder) : placeholder_(placeholder), value_(0) {
    for (int i = 0; i < kPictureCount; ++i) {
        pictures_[i] = new wxStaticBitmap(placeholder->GetParent(), wxID_ANY,
                                          wxBitmap(ChargePictures[i]), placeholder->GetPosition(),
                                          placeholder->GetSize(), 0, "staticBitmap");
        pictures_[i]->Disable();
        pictures_[i]->Hide();
    }
}

int PowerMeter::pictureIndex(int32_t value) { return chargePictureIndex(value); }

void PowerMeter::setValue(int32_t value) {
    const int index = pictureIndex(value);
    // Read afresh on each call: hiding or showing the placeholder changes the pictures only at the
    // next setValue. While it is hidden, no index matches and all six are hidden.
    const bool placeholderShown = placeholder_->IsShown();
    for (int i = 0; i < kPictureCount; ++i)
        pictures_[i]->Show(placeholderShown && i == index);
    value_ = value;
}
