#include <gtest/gtest.h>

#include "user/InputLevel.h"
#include "user/VELORA_User_SWFrm.h"

#include <cmath>
#include <vector>

TEST(ReadingToDb, WholePositiveNumbersGiveDecibelsOfFullScale) {
    struct Case {
        const char* text;
        bool used;
        float db;
    };
    const Case cases[] = {
        // clang-format off
        {"32767", true, 0.0f},   {"16384", true, -6.02f},  {"33", true, -59.94f}, {"1", true, -90.31f},
        {"65534", true, 6.02f},  {"0", false, 0},          {"-5", false, 0},      {"", false, 0},
        {"abc", false, 0},       {"12x", false, 0},        {"16384\n", false, 0}, {" 16384", false, 0},
        {"1.5", false, 0},       {"99999999999999999999", false, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<float> db = readingToDb(c.text);
        ASSERT_EQ(db.has_value(), c.used);
        if (c.used) {
            EXPECT_NEAR(*db, c.db, 0.01f);
        }
    }
}

// One step of the shown level: where it starts, what was measured, the time of the tick.
struct DecayStep {
    float measured;
    int64_t atMs;
    float expected;
};

static void runSteps(float shown, const std::vector<DecayStep>& steps) {
    LevelDecay decay;
    for (const DecayStep& s : steps) {
        SCOPED_TRACE(s.atMs);
        shown = decay.step(shown, s.measured, s.atMs);
        EXPECT_NEAR(shown, s.expected, 1e-3f);
    }
}

TEST(LevelDecay, RisesAtOnceAndFallsOneDbPer60Ms) {
    runSteps(-120.0f, {
                          {-120.0f, 1000, -120.0f}, // first tick: no time has passed
                          {-10.0f, 1010, -10.0f},   // a peak is shown at once
                          {-40.0f, 1070, -11.0f},   // 60 ms later one dB lower
                          {-40.0f, 1670, -21.0f},   // 600 ms: ten more
                          {-15.0f, 1680, -15.0f},   // a higher reading again wins
                          {-20.0f, 2000, -20.0f},   // the fall stops at the reading
                          {-20.5f, 2060, -20.5f},   // and lands on a reading less than a step below
                          {-20.0f, 2600, -20.0f},
                      });
}

TEST(LevelDecay, FullBarFallsToEmptyIn3600Ms) {
    LevelDecay decay;
    float shown = decay.step(0.0f, -120.0f, 0);
    int64_t t = 0;
    for (; t < 10000 && shown > -60.0f; t += 10)
        shown = decay.step(shown, -120.0f, t + 10);
    EXPECT_EQ(t, 3600);
}

TEST(LevelDecay, ClockSetBackDoesNotRaiseTheLevel) {
    runSteps(-30.0f, {
                         {-120.0f, 5000, -30.0f},
                         {-120.0f, 2000, -30.0f}, // back by three seconds
                         {-120.0f, 2060, -31.0f}, // and on from there
                     });
}

TEST(LevelDecay, LevelAboveFullScaleIsHeldWhileDecayStaysBelowIt) {
    runSteps(-120.0f, {
                          {6.0f, 0, 6.0f},
                          {5.5f, 60, 6.0f},     // the fall would pass the reading: held
                          {-120.0f, 120, 5.0f}, // far below: falls again
                      });
}

TEST(MicTypeIndex, FindsTheWholeTextInTheHeadAlphabet) {
    struct Case {
        const char* text;
        int32_t index;
    };
    const Case cases[] = {{"k", 10}, {"x", 20}, {"t", -1}, {"", 0},   {"kl", 10}, {"lk", -1},
                          {"a", 0},  {"u", 19}, {"s", 18}, {"q", 16}, {"K", -1},  {"su", 18}};
    for (const Case& c : cases)
        EXPECT_EQ(micTypeIndex(c.text), c.index) << c.text;
}
