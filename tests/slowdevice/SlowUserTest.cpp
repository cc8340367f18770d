// The user window against a slow device: the status cycle and the level
// meter running, in the toolkit's own main loop.
#include "SlowLoop.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"
#include "support/UserOnDevice.h"
#include "support/WxTestUtil.h"
#include "user/StatusCycle.h"
#include "user/VELORA_User_SWFrm.h"

#include <gtest/gtest.h>
#include <wx/tglbtn.h>

namespace {

using namespace slowloop;

constexpr int kLateMs = 250;
constexpr double kStatusPeriodMs = 133;
// The longest status tick is the keep-alive: the handshake's 2 exchanges and
// the clock's 2; a level tick reads once.
constexpr double kLongestTicksMs = (4 + 1) * kLateMs;

class SlowUserTest : public testenv::OnDeviceTest<testenv::UserOnDevice> {
protected:
    SlowUserTest() : OnDeviceTest(Options{1, false, 1.0}) {}
    void TearDown() override {
        clearFaults();
        OnDeviceTest::TearDown();
    }
};

TEST_F(SlowUserTest, StatusAndLevelTimersLeaveTheWindowUsable) {
    click(connectButton());
    ASSERT_TRUE(
        runUntil(30000 * kSlowdown, [&] { return connectButton()->GetLabel() == "Disconnect"; }));
    setFaults([](devsim::FaultSwitches& f) { f.lateAnswerMs = kLateMs; });
    const double bound = (kLongestTicksMs + 500) * kSlowdown;
    runUntil(bound, [] { return false; }); // the ticks come at the slow pace

    const double delay = postedCallDelay(frame, 2 * bound);
    ASSERT_GE(delay, 0) << "a posted call never ran";
    EXPECT_LT(delay, bound);

    // Disconnect takes effect at the end of the tick in progress, and no
    // status tick comes after it (each one moves the phase on).
    click(connectButton());
    EXPECT_TRUE(runUntil(2 * bound, [&] { return connectButton()->GetLabel() == "Connect"; }));
    EXPECT_FALSE(frame->connected());
    const int32_t phase = StatusPollPhase;
    runUntil(kStatusPeriodMs + 500 * kSlowdown, [] { return false; });
    EXPECT_EQ(StatusPollPhase, phase) << "the status cycle went on after Disconnect";
    EXPECT_TRUE(answers.shown().empty());
}

// Both labels of the connect road are on the screen before it blocks (the
// road handles no events, so however fast the device, a label the road does
// not paint itself is never seen).
TEST_F(SlowUserTest, ConnectLabelsArePaintedBeforeTheRoadBlocks) {
    DrawRecord drawn(connectButton());
    runUntil(200, [] { return false; }); // the window as it starts
    click(connectButton());
    ASSERT_TRUE(
        runUntil(30000 * kSlowdown, [&] { return connectButton()->GetLabel() == "Disconnect"; }));
    EXPECT_TRUE(drawn.drew("Waiting for device"));
    EXPECT_TRUE(drawn.drew("Fetching settings..."));
}

} // namespace
