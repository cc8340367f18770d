#pragma once
// The input level bar: 110 segments of 3 rows lit from the bottom, 0 dB at the
// top and -60 dB at the bottom along a power curve.
#include <cstdint>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>

class LevelMeterPanel : public wxPanel {
public:
    static constexpr int kWidth = 22;
    static constexpr int kHeight = 331;

    // Takes the place of `placeholder`, 3 pixels right of and below it, on its parent.
    explicit LevelMeterPanel(wxWindow* placeholder);
    ~LevelMeterPanel() override;

    // Repaints, only the rows that change, when the lit height moves by at least
    // one segment.
    void setLevel(float db);
    // Row of a level in the bar (0 at the top, 331 at -60 dB and below).
    int32_t dbToY(float db) const;

    int32_t litHeight() const { return litHeight_; }
    int paintCount() const { return paintCount_; }
    const wxBitmap& litPicture() const { return litBitmap_; }

private:
    float scaled(float db) const;
    void createMeterBitmaps();
    wxColour unlitColour() const;
    void drawMeter(wxDC& dc);
    void onPaint(wxPaintEvent& event);

    float range_;
    int32_t litHeight_;
    wxMemoryDC litDC_;
    wxMemoryDC unlitDC_;
    wxBitmap litBitmap_;
    wxBitmap unlitBitmap_;
    int paintCount_ = 0;

    wxDECLARE_EVENT_TABLE();
};
