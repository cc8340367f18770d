/*
 * Drives the level bar through its public calls and checks where it sits, how a dB value becomes a
 * row and then a lit height, and how its lit picture is coloured. The fixture puts the bar in a
 * real frame, through a subclass whose Refresh override records each request before passing it on.
 * Most tests call the bar and read the result at once; one runs the event loop to see a request
 * end in a paint.
 */
#include <gtest/gtest.h>

#include "support/WxTestUtil.h"
#include "user/LevelMeterPanel.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

namespace {

// Counts the bar's repaint requests and keeps the area of the last one.
class CountingMeter : public LevelMeterPanel {
public:
    using LevelMeterPanel::LevelMeterPanel;
    // The bar's own setLevel reaches this override because Refresh is virtual. A null rect means
    // the whole window, so the client area is recorded for it.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override {
        ++refreshes;
        refreshed = rect ? *rect : GetClientRect();
        LevelMeterPanel::Refresh(eraseBackground, rect);
    }
    int refreshes = 0;
    wxRect refreshed;
};

class LevelMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "meter", wxDefaultPosition, wxSize(300, 430));
        parent = new wxPanel(frame, wxID_ANY, {0, 0}, {300, 430});
        placeholder = new wxPanel(parent, wxID_ANY, {45, 47}, {28, 337});
        placeholder->Hide();
        meter = new CountingMeter(placeholder);
        frame->Show();
        wxtest::runLoop(100);
    }
    void TearDown() override {
        // The frame deletes its child windows, the bar among them, so nothing is deleted by hand;
        // the loop then lets the deferred destruction happen.
        frame->Destroy();
        wxtest::runLoop(20);
    }

    wxFrame* frame = nullptr;
    wxPanel* parent = nullptr;
    wxPanel* placeholder = nullptr;
    CountingMeter* meter = nullptr;
};

TEST_F(LevelMeterTest, SitsBesideItsPlaceholderAtItsOwnSize) {
    EXPECT_EQ(meter->GetParent(), parent);
    // Three pixels inside the placeholder on every side: 45 + 3 = 48 and 47 + 3 = 50, with 28 - 6
    // = 22 by 337 - 6 = 331 left over.
    EXPECT_EQ(meter->GetPosition(), wxPoint(48, 50));
    EXPECT_EQ(meter->GetSize(), wxSize(22, 331));
    EXPECT_EQ(meter->GetName(), "panel");
    EXPECT_EQ(meter->litHeight(), 0);
}

TEST_F(LevelMeterTest, DbToYFollowsThePowerCurveAndClamps) {
    struct Case {
        float db;
        int32_t y;
    };
    const Case cases[] = {{0, 0},     {-3, 23},   {-6, 45},   {-9, 67},   {-12, 89},  {-15, 110},
                          {-20, 144}, {-30, 206}, {-40, 261}, {-60, 331}, {-70, 331}, {5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(meter->dbToY(c.db), c.y) << c.db << " dB";
}

TEST_F(LevelMeterTest, LitHeightMovesInWholeSegmentsAndRepaintsOnlyThen) {
    struct Case {
        float db;
        int32_t lit;
        bool repaint;
        int top, rows; // of the repainted rows: those between the old and the new lit top
    };
    // Each case starts from the lit height the one before it left, so their order matters. At -6
    // dB the row is 45, which leaves 331 - 45 = 286 rows, or 285 in whole segments of three.
    // Falling on to -20 dB lights 186, so the repaint starts at 330 - 285 = 45 and covers 285 -
    // 186 = 99 rows.
    const Case cases[] = {
        {-60.0f, 0, false, 0, 0},  // already empty
        {0.0f, 330, true, 0, 330}, // every segment lit
        {0.0f, 330, false, 0, 0},  // same level
        {-0.5f, 330, false, 0, 0}, // two rows lower: less than a segment
        {-6.0f, 285, true, 0, 45},   {-20.0f, 186, true, 45, 99},
        {-20.3f, 186, false, 0, 0},                               // one row
        {-21.0f, 180, true, 144, 6}, {-12.0f, 240, true, 90, 60}, // rising again
        {-60.0f, 0, true, 90, 240},  {-120.0f, 0, false, 0, 0},
    };
    // Other windows on the same display cause paints of their own, so the
    // requests are counted here; that a request paints is checked below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        const int before = meter->refreshes;
        meter->setLevel(c.db);
        EXPECT_EQ(meter->litHeight(), c.lit);
        EXPECT_EQ(meter->refreshes - before, c.repaint ? 1 : 0);
        if (c.repaint) {
            EXPECT_EQ(meter->refreshed, wxRect(0, c.top, LevelMeterPanel::kWidth, c.rows));
        }
    }
}

TEST_F(LevelMeterTest, ARepaintRequestPaintsTheBar) {
    const int before = meter->paintCount();
    meter->setLevel(0.0f);
    // Painting waits for the event loop, so it is run in short turns until the count moves, at
    // most 100 times.
    for (int i = 0; i < 100 && meter->paintCount() == before; ++i)
        wxtest::runLoop(20);
    EXPECT_GT(meter->paintCount(), before);
}

TEST_F(LevelMeterTest, LitPictureIsOneRedTwentyTwoYellowEightySevenGreenSegments) {
    const wxImage image = meter->litPicture().ConvertToImage();
    ASSERT_EQ(image.GetWidth(), 22);
    ASSERT_EQ(image.GetHeight(), 331);
    const wxColour white(255, 255, 255), red(0xDA, 0x03, 0x03), yellow(0xDA, 0xD3, 0x03),
        green(0x03, 0xDA, 0x27);
    struct Case {
        int x, y;
        wxColour colour;
    };
    // The pattern repeats every three rows from row 1, two coloured and one white: red at 1,
    // yellow from 4 to 68, green from 70 to 329.
    const Case cases[] = {
        // clang-format off
        {5, 0, white},    {5, 1, red},      {5, 2, red},     {5, 3, white},   {5, 4, yellow},
        {20, 68, yellow}, {5, 69, white},   {5, 70, green},  {5, 329, green}, {5, 330, white},
        {0, 1, white},    {21, 200, white}, {1, 200, green}, {20, 1, red},    {11, 166, green}, {11, 165, white},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const wxColour pixel(image.GetRed(c.x, c.y), image.GetGreen(c.x, c.y),
                             image.GetBlue(c.x, c.y));
        EXPECT_EQ(pixel.GetAsString(wxC2S_HTML_SYNTAX), c.colour.GetAsString(wxC2S_HTML_SYNTAX));
    }
}

} // namespace
