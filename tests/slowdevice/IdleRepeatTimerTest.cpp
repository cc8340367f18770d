// The repeating timer of the windows' device ticks: re-armed only after the
// calls already posted, and a stop cancels a pending re-arm.
#include "core/IdleRepeatTimer.h"
#include "SlowLoop.h"

#include <gtest/gtest.h>

namespace {

using namespace slowloop;

constexpr int kPeriodMs = 20;

struct Ticks : wxEvtHandler {
    Ticks() {
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            ++count;
            if (onTick)
                onTick();
        });
    }
    int count = 0;
    std::function<void()> onTick;
};

TEST(IdleRepeatTimer, NextTickComesOnlyAfterTheCallsPostedBeforeIt) {
    Ticks ticks;
    IdleRepeatTimer timer(&ticks, 1);
    bool armedBeforePostedCall = true;
    ticks.onTick = [&] {
        if (ticks.count == 1)
            ticks.CallAfter(
                [&] { armedBeforePostedCall = static_cast<wxTimer&>(timer).IsRunning(); });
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
    for (const StopCase& c :
         {StopCase{"inside the tick", true}, StopCase{"after the tick", false}}) {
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

// A tick's own time counts toward the period: a quick tick keeps the rate the
// period gives; after a slow one the toolkit still gets half a period.
struct RateCase {
    const char* name;
    int tickMs;       // how long the tick takes at least
    int shortestWait; // the wait the re-arm sets, at least and at most
    int longestWait;
};

TEST(IdleRepeatTimer, TheReArmWaitsOnlyForWhatIsLeftOfThePeriod) {
    constexpr int kPeriod = 100;
    for (const RateCase& c : {RateCase{"quick tick", 30, kPeriod / 2, kPeriod - 30},
                              RateCase{"tick past its period", 150, kPeriod / 2, kPeriod / 2}}) {
        SCOPED_TRACE(c.name);
        Ticks ticks;
        IdleRepeatTimer timer(&ticks, 1);
        const wxTimer& base = timer;
        int armedWait = 0;
        ticks.onTick = [&] {
            wxMilliSleep(c.tickMs);
            if (ticks.count == 1) // read the wait once the re-arm posted after this tick has run
                ticks.CallAfter([&] { ticks.CallAfter([&] { armedWait = base.GetInterval(); }); });
        };
        timer.Start(kPeriod);
        ASSERT_TRUE(runUntil(40 * kPeriod * kSlowdown, [&] { return armedWait != 0; }));
        EXPECT_GE(armedWait, c.shortestWait);
        EXPECT_LE(armedWait, c.longestWait);
        EXPECT_EQ(timer.GetInterval(), kPeriod); // as the caller started it
        timer.Stop();
    }
}

} // namespace
