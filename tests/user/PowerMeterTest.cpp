/*
 * Checks a meter that shows a percentage by making one of several stacked pictures visible. The
 * fixture builds the meter on a placeholder bitmap, and shownPicture turns the visibility of all
 * pictures into one index that the tests compare after each setValue. The placeholder's own
 * visibility decides whether a picture appears at all.
 */
#include <gtest/gtest.h>

#include "PowerMeter/PowerMeter.h"
#include "support/WxTestUtil.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbmp.h>

namespace {

class PowerMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "power");
        panel = new wxPanel(frame);
        placeholder = new wxStaticBitmap(panel, 1126, wxNullBitmap, {38, 85}, {62, 99});
        meter = new PowerMeter(placeholder);
    }
    void TearDown() override {
        // The meter is not left to the frame: it is deleted first, while the panel and the
        // placeholder it was built on still exist.
        delete meter;
        frame->Destroy();
        wxtest::runLoop(10);
    }
    // Gives -1 when no picture is shown and fails the test when a second one is. IsShown reads
    // each picture's own flag, so this works although the frame is never shown.
    int shownPicture() const {
        int shown = -1;
        for (int i = 0; i < PowerMeter::kPictureCount; ++i) {
            if (meter->picture(i)->IsShown()) {
                EXPECT_EQ(shown, -1) << "two pictures shown";
                shown = i;
            }
        }
        return shown;
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxStaticBitmap* placeholder = nullptr;
    PowerMeter* meter = nullptr;
};

TEST_F(PowerMeterTest, PicturesLieHiddenAndDisabledOverThePlaceholder) {
    for (int i = 0; i < PowerMeter::kPictureCount; ++i) {
        wxStaticBitmap* p = meter->picture(i);
        EXPECT_EQ(p->GetParent(), panel);
        EXPECT_EQ(p->GetPosition(), wxPoint(38, 85));
        EXPECT_EQ(p->GetSize(), wxSize(62, 99));
        EXPECT_EQ(p->GetName(), "staticBitmap");
        EXPECT_FALSE(p->IsShown());
        EXPECT_FALSE(p->IsEnabled());
        EXPECT_EQ(p->GetBitmap().GetSize(), wxSize(62, 99));
    }
    EXPECT_EQ(meter->value(), 0);
}

TEST_F(PowerMeterTest, ShowsOnePictureByPercentageAndRecordsTheValueAsGiven) {
    struct Case {
        int32_t value;
        int picture;
    };
    // Each picture from 1 to 5 covers twenty percent and includes its upper end, so 20 gives 1 and
    // 21 gives 2. Values outside 0 to 100 take the end pictures, yet value() still returns -5 or
    // 120.
    const Case cases[] = {{0, 0},  {1, 1},  {20, 1}, {21, 2},  {40, 2}, {41, 3}, {60, 3},
                          {61, 4}, {80, 4}, {81, 5}, {100, 5}, {-5, 0}, {120, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        meter->setValue(c.value);
        EXPECT_EQ(PowerMeter::pictureIndex(c.value), c.picture);
        EXPECT_EQ(shownPicture(), c.picture);
        EXPECT_EQ(meter->value(), c.value);
    }
}

TEST_F(PowerMeterTest, FollowsThePlaceholdersVisibility) {
    meter->setValue(55);
    placeholder->Hide();
    // The meter is given its value again after each change of the placeholder, as setValue is
    // where the visibility takes effect. The 90 set while hidden is kept and later gives picture
    // 5.
    meter->setValue(meter->value());
    EXPECT_EQ(shownPicture(), -1);
    meter->setValue(90);
    EXPECT_EQ(shownPicture(), -1);
    placeholder->Show();
    meter->setValue(meter->value());
    EXPECT_EQ(shownPicture(), 5);
}

} // namespace
