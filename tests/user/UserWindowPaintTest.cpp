// What a repaint of the user window costs: the level bar's repaint builds no
// erase pass in the bar or in the windows beneath it (each would cost a
// drawing context whose defaults GTK looks up anew).
#include <gtest/gtest.h>

#include "UserWindowFixture.h"
#include "user/LevelMeterPanel.h"

namespace {

using UserWindowPaint = UserWindowFixture;

TEST_F(UserWindowPaint, LevelBarRepaintErasesNothing) {
    open();
    wxtest::runLoop(100);
    LevelMeterPanel* meter = frame->getLevelMeter();
    int erases = 0;
    for (wxWindow* w = meter; w; w = w->GetParent())
        w->Bind(wxEVT_ERASE_BACKGROUND, [&erases](wxEraseEvent& e) {
            ++erases;
            e.Skip();
        });
    const int before = meter->paintCount();
    meter->setLevel(0.0f);
    for (int i = 0; i < 100 && meter->paintCount() == before; ++i)
        wxtest::runLoop(20);
    ASSERT_GT(meter->paintCount(), before);
    EXPECT_EQ(erases, 0);
}

} // namespace
