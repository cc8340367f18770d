#include "user/LevelMeterPanel.h"

#include "platform/gtk_style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include <wx/dcclient.h>

namespace {
// sqrt(2) as the single-precision number it once was, widened back to double.
constexpr double kPowerExponent = 1.4142136573791504;
constexpr int kSegmentRows = 3;
constexpr int kRedSegments = 1;
constexpr int kYellowSegments = 22;
constexpr int kGreenSegments = 87;
} // namespace

wxBEGIN_EVENT_TABLE(LevelMeterPanel, wxPanel) EVT_PAINT(LevelMeterPanel::onPaint)
    wxEND_EVENT_TABLE()

        LevelMeterPanel::LevelMeterPanel(wxWindow* placeholder)
    : wxPanel(placeholder->GetParent(), wxID_ANY, placeholder->GetPosition(),
              wxSize(kWidth, kHeight), wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      range_(60.0f), litHeight_(0) {
    Move(placeholder->GetPosition() + wxPoint(3, 3));
    // The two pictures cover the whole bar: no erase first (it would only
    // flicker), and colours of its own so that a paint looks up no defaults.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    createMeterBitmaps();
    SetOwnBackgroundColour(unlitColour());
    SetOwnForegroundColour(*wxBLACK);
}

LevelMeterPanel::~LevelMeterPanel() {
    litDC_.SelectObject(wxNullBitmap);
    unlitDC_.SelectObject(wxNullBitmap);
}

float LevelMeterPanel::scaled(float db) const {
    const float c = std::fmax(std::fmin(db + range_, range_), 0.0f);
    return static_cast<float>(std::pow(static_cast<double>(c / range_), kPowerExponent));
}

int32_t LevelMeterPanel::dbToY(float db) const {
    const float p = scaled(db);
    return static_cast<int32_t>(static_cast<float>(kHeight) - p * static_cast<float>(kHeight));
}

void LevelMeterPanel::setLevel(float db) {
    const float p = scaled(db);
    const int32_t h = kHeight - static_cast<int32_t>(p * -static_cast<float>(kHeight) +
                                                     static_cast<float>(kHeight));
    if (std::abs(litHeight_ - h) >= kSegmentRows) {
        const int32_t lit = (h / kSegmentRows) * kSegmentRows;
        // Only the rows between the old and the new top of the lit part change.
        const int32_t top = kHeight - 1 - std::max(lit, litHeight_);
        RefreshRect(wxRect(0, top, kWidth, std::abs(lit - litHeight_)), false);
        litHeight_ = lit;
    }
}

void LevelMeterPanel::createMeterBitmaps() {
    char header[20];
    std::snprintf(header, sizeof header, "22 %d 4 1 ", kHeight);
    const std::string separator(kWidth, 'o');
    const auto colourRow = [](char c) { return "o" + std::string(kWidth - 2, c) + "o"; };
    const std::string red = colourRow(' '), yellow = colourRow('X'), green = colourRow('.');

    std::vector<std::string> rows;
    rows.reserve(kHeight);
    const auto addSegments = [&](int count, const std::string& row) {
        for (int i = 0; i < count; ++i) {
            rows.push_back(separator);
            rows.push_back(row);
            rows.push_back(row);
        }
    };
    addSegments(kRedSegments, red);
    addSegments(kYellowSegments, yellow);
    addSegments(kGreenSegments, green);
    rows.push_back(separator);

    std::vector<const char*> xpm = {header, "  c #DA0303", ". c #03DA27", "X c #DAD303",
                                    "o c white"};
    for (const std::string& row : rows)
        xpm.push_back(row.c_str());

    litBitmap_ = wxBitmap(xpm.data());
    litDC_.SelectObject(litBitmap_);

    unlitBitmap_ = wxBitmap(litBitmap_.GetWidth(), litBitmap_.GetHeight(), wxBITMAP_SCREEN_DEPTH);
    unlitDC_.SelectObject(unlitBitmap_);
    unlitDC_.SetBackground(wxBrush(unlitColour(), wxBRUSHSTYLE_SOLID));
    unlitDC_.Clear();
}

// The unlit rows show the background the parent is drawn with; the colour the
// parent reports is a system colour the theme may not paint.
wxColour LevelMeterPanel::unlitColour() const {
    unsigned char rgb[3];
    if (platform::background_behind(GetParent()->GetHandle(), rgb))
        return wxColour(rgb[0], rgb[1], rgb[2]);
    return GetParent()->GetBackgroundColour();
}

void LevelMeterPanel::drawMeter(wxDC& dc) {
    const int unlitRows = kHeight - 1 - litHeight_;
    if (unlitRows > 0) // a full bar leaves nothing unlit
        dc.Blit(0, 0, kWidth, unlitRows, &unlitDC_, 0, 0, wxCOPY);
    dc.Blit(0, unlitRows, kWidth, litHeight_ + 1, &litDC_, 0, unlitRows, wxCOPY);
}

void LevelMeterPanel::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    drawMeter(dc);
    ++paintCount_;
}
