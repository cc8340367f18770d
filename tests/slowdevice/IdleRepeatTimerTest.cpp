// The repeating timer of the windows' device ticks: re-armed only after the
// calls already posted, and a stop cancels a pending re-arm.
#include "SlowLoop.h"
#include "core/IdleRepeatTimer.h"

#include <gtest/gtest.h>

namespace {

using namespace slowloop;

constexpr int kPeriodMs = 20;

struct Ticks : wxEvtHandler {
    Ticks() { Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ++count; if (onTick) onTick(); }); }
    int count = 0;
    std::function<void()> onTick;
};

TEST(IdleRepeatTimer, NextTickComesOnlyAfterTheCallsPostedBeforeIt) {
    Ticks ticks;
    IdleRepeatTimer timer(&ticks, 1);
    bool armedBeforePostedCall = true;
    ticks.onTick = [&] {
        if (ticks.count == 1)
            ticks.CallAfter([&] { armedBeforePostedCall = static_cast<wxTimer&>(timer).IsRunning(); });
    };
    timer.Start(kPeriodMs);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FALSE(timer.IsOneShot());
    EXPECT_TRUE(runUntil(200 * kPeriodMs * kSlowdown, [&] { return ticks.count >= 3; }));
    EXPECT_FALSE(armedBeforePostedCall);
    EXPECT_TRUE(timer.IsRunning()); // between ticks too, as the caller sees it
}

// Where the stop comes: inside the tick, or after it while its re-arm waits.
struct StopCase {
    const char* name;
    bool insideTheTick;
};

TEST(IdleRepeatTimer, StopCancelsAPendingReArm) {
    for (const StopCase& c : {StopCase{"inside the tick", true}, StopCase{"after the tick", false}}) {
        SCOPED_TRACE(c.name);
        Ticks ticks;
        IdleRepeatTimer timer(&ticks, 1);
        if (c.insideTheTick)
            ticks.onTick = [&] { timer.Stop(); };
        timer.Start(kPeriodMs);
        timer.Notify(); // the tick, as the toolkit delivers it
        if (!c.insideTheTick)
            timer.Stop(); // e.g. a click handled before the toolkit went idle
        runUntil(10 * kPeriodMs * kSlowdown, [] { return false; });
        EXPECT_EQ(ticks.count, 1);
        EXPECT_FALSE(timer.IsRunning());
    }
}

} // namespace
