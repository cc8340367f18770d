// The administration window against a slow device: the watchdog and the
// device-information poll both running, in the toolkit's own main loop.
#include "SlowLoop.h"
#include "admin/AdminSWFrm.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"
#include "support/AdminOnDevice.h"
#include "support/ControlEvents.h"
#include "support/WxTestUtil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <string>

namespace {

using namespace slowloop;

// One receive window at real time-outs: 444 bytes at 1 ms each plus 200 ms.
constexpr double kReceiveWindowMs = kFrameSize + 200;
constexpr double kWatchdogPeriodMs = 1000;
constexpr double kPollPeriodMs = 1000;

struct Case {
    const char* name;
    int lateMs;            // every answer this late
    const char* noAnswer;  // or no answer to these names
    double longestTicksMs; // a poll tick and a watchdog tick back to back
};

// A poll tick after the first reads 7 files (or stops after 3 silent ones); a
// watchdog tick is the handshake's 2 exchanges and the clock's 2.
const Case kCases[] = {
    {"late answers", 250, "", (7 + 4) * 250.0},
    {"voltages never answered", 0, "/tmp/[abcp]*", 3 * kReceiveWindowMs},
};

class SlowAdminTest : public testenv::OnDeviceTest<testenv::AdminOnDevice> {
protected:
    SlowAdminTest() : OnDeviceTest(Options{2, false, 1.0}) {}
    void SetUp() override {
        OnDeviceTest::SetUp();
        device().setUser("chief", LEVEL_ADMINISTRATOR, "pw");
        device().writeFile("/velora/settings/current/rtc_autosync", "0");
    }
    void TearDown() override {
        clearFaults();
        OnDeviceTest::TearDown();
    }

    template <class T> static T* in(wxWindow* parent, const char* name) {
        return dynamic_cast<T*>(wxtest::findByName(parent, name));
    }
    void connectAndLogIn() {
        wxtest::toggle(connectButton(), true);
        ASSERT_EQ(connectButton()->GetLabel(), "Disconnect");
        ASSERT_NE(testenv::authDialog(), nullptr);
        ASSERT_TRUE(testenv::logIn("chief", "pw"));
        ASSERT_EQ(AccessLevel, LEVEL_ADMINISTRATOR);
    }
    int readsOf(const char* prefix) const {
        int n = 0;
        for (const CommandFrame& f : sent(CMD_READ_FILE))
            n += std::string(f.filename).rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(SlowAdminTest, WatchdogAndDeviceInformationPollLeaveTheWindowsUsable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        connectAndLogIn();
        wxDialog* info = wxtest::dialogTitled("Device information");
        ASSERT_NE(info, nullptr);
        auto* serial = in<wxStaticText>(info, "devDlgSerNum");
        DrawRecord draws(serial);
        info->Show();
        setFaults([&](devsim::FaultSwitches& f) {
            f.lateAnswerMs = c.lateMs;
            f.noAnswerPattern = c.noAnswer;
        });
        // Slack for the toolkit's own work between ticks, and the slower build.
        const double bound = (c.longestTicksMs + 500) * kSlowdown;
        // The first poll reads the rows that stay.
        ASSERT_TRUE(
            runUntil(kPollPeriodMs + 2 * bound, [&] { return serial->GetLabel() != "..."; }));

        const double delay = postedCallDelay(frame, 2 * bound);
        ASSERT_GE(delay, 0) << "a posted call never ran";
        EXPECT_LT(delay, bound);

        // A repaint asked for now is done between the ticks.
        draws.labels.clear();
        info->Refresh();
        EXPECT_TRUE(runUntil(2 * bound, [&] { return !draws.labels.empty(); }))
            << "the rows were never painted";

        // A leaked re-arm would tick within a period after its timer was stopped.
        const double quietMs = kPollPeriodMs + 500 * kSlowdown;
        // OK takes effect at the end of the tick in progress, and nothing polls after it.
        click(in<wxButton>(info, "devDlgOkayBt"));
        EXPECT_TRUE(runUntil(2 * bound, [&] { return !info->IsShown(); }));
        clearFrames();
        runUntil(quietMs, [] { return false; });
        EXPECT_EQ(readsOf("/tmp/power_"), 0) << "the poll went on behind the hidden dialog";

        // So does Disconnect; a watchdog tick after it would report a lost link.
        click(connectButton());
        EXPECT_TRUE(runUntil(2 * bound, [&] { return connectButton()->GetLabel() == "Connect"; }));
        runUntil(std::max(quietMs, kWatchdogPeriodMs + 500 * kSlowdown), [] { return false; });
        EXPECT_TRUE(answers.shown().empty()) << "the watchdog went on after Disconnect";
        clearFaults();
    }
}

// The connect road blocks in the handshake; its label is on the screen first.
TEST_F(SlowAdminTest, WaitingLabelIsPaintedBeforeTheHandshake) {
    setFaults([](devsim::FaultSwitches& f) { f.lateAnswerMs = 300; });
    DrawRecord drawn(connectButton());
    runUntil(200, [] { return false; }); // the window as it starts
    click(connectButton());
    ASSERT_TRUE(
        runUntil(10000 * kSlowdown, [&] { return connectButton()->GetLabel() == "Disconnect"; }));
    EXPECT_TRUE(drawn.drew("Waiting for device"));
    clearFaults();
}

} // namespace
