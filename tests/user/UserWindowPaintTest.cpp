// What the open user window costs the toolkit: the level bar's repaint builds
// no erase pass in the bar or in the windows beneath it (each would cost a
// drawing context whose defaults GTK looks up anew), and under the program's
// idle modes the 10 ms tick does not take an idle pass through every control.
#include <gtest/gtest.h>

#include "UserWindowFixture.h"
#include "user/LevelMeterPanel.h"
#include "user/VELORA_User_SWFrmApp.h"

#include <chrono>
#include <wx/evtloop.h>
#include <wx/timer.h>

namespace {

using UserWindowPaint = UserWindowFixture;

TEST_F(UserWindowPaint, LevelBarRepaintErasesNothing) {
    open();
    wxtest::runLoop(100);
    LevelMeterPanel* meter = frame->levelMeter();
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

TEST_F(UserWindowPaint, ControlsGetAnIdlePassAtMostEveryTenthOfASecond) {
    struct ProgramModes {
        ProgramModes() { processIdleOnlyWhereMarked(); }
        ~ProgramModes() {
            wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
            wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_ALL);
        }
    } modes;
    open();
    // A control marked for update-UI passes counts the idle passes that reach it.
    wxWindow* control = byId(VELORA_User_SWFrm::ID_HELP);
    control->SetExtraStyle(control->GetExtraStyle() | wxWS_EX_PROCESS_UI_UPDATES);
    int passes = 0;
    control->Bind(wxEVT_UPDATE_UI, [&passes](wxUpdateUIEvent& e) {
        ++passes;
        e.Skip();
    });
    // The toolkit's own loop for a second: the level timer alone brings an idle
    // pass up to a hundred times.
    wxGUIEventLoop loop;
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    const auto start = std::chrono::steady_clock::now();
    end.StartOnce(1000);
    loop.Run();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, ms.count() / VELORA_User_SWFrm::kChildIdleIntervalMs + 2)
        << ms.count() << " ms";
}

} // namespace
