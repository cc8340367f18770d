// Value texts of the level-management page.
#include <gtest/gtest.h>

#include "admin/LevelLabels.h"
#include "support/ScopedProcessState.h"

namespace {

// Raw device values go in as integers and display strings come out, compared exactly with
// decimals, spaces and units. One table drives the texts that take just a value. The
// rate-dependent ones read the global SampleRate, which a row can set before its call, so row
// order matters there.
struct TextCase {
    const char* what;
    int rate; // 0: whatever rate is set
    wxString (*text)(int);
    int value;
    const char* expected;
};

// The table's function pointer takes a single int, so the reference level is bound here. A raw
// 25716 is about 12.56 times 2047, and 20·log10 of that gives 22.0 dB.
wxString hardEndDb(int v) { return levelDbText(v, 2047.0f); }
wxString fullScaleDb(int v) { return levelDbText(v, 32767.0f); }

TEST(LevelLabels, TextsOfTheRawValues) {
    // The loop writes the global SampleRate, while the next test expects 44100 on entry, so a rate
    // set here must not outlive this test.
    testenv::ScopedProcessState processState;
    const TextCase cases[] = {
        {"damping -12", 0, halfDbText, -12, "-6.0 dB"},
        {"damping 0", 0, halfDbText, 0, "0.0 dB"},
        {"gain 3", 0, halfDbText, 3, "1.5 dB"},
        {"recovery 1", 0, fiftyMsText, 1, "50 ms"},
        {"hold 20", 0, fiftyMsText, 20, "1000 ms"},
        {"overs 1", 0, countText, 1, "1"},
        {"hard end 25716", 0, hardEndDb, 25716, "22.0 dB"},
        {"hard end 32767", 0, hardEndDb, 32767, "24.1 dB"},
        {"hard end 2047", 0, hardEndDb, 2047, "0.0 dB"},
        {"hard end 0", 0, hardEndDb, 0, "-Inf dB"},
        {"upper target 11614", 0, fullScaleDb, 11614, "-9.0 dB"},
        {"lower target 4148", 0, fullScaleDb, 4148, "-18.0 dB"},
        {"noise floor 2061", 0, fullScaleDb, 2061, "-24.0 dB"},
        {"limiter 16384", 0, fullScaleDb, 16384, "-6.0 dB"},
        {"full scale", 0, fullScaleDb, 32767, "0.0 dB"},
        {"threshold 0", 0, fullScaleDb, 0, "-Inf dB"},
        {"raise time 1", 0, timeConstantSecondsText, 1, "0.16 s"},
        {"raise time 4", 0, timeConstantSecondsText, 4, "1.71 s"},
        {"raise time 10", 0, timeConstantSecondsText, 10, "112.96 s"},
        {"raise time 0", 0, timeConstantSecondsText, 0, "0.00 s"},
        {"attack 4 at 48 kHz", 48000, timeConstantMsText, 4, "0.7 ms"},
        {"release 14 at 48 kHz", 48000, timeConstantMsText, 14, "753.4 ms"},
        {"release 14 at 44.1 kHz", 44100, timeConstantMsText, 14, "820.0 ms"},
        {"attack 0", 48000, timeConstantMsText, 0, "0.0 ms"},
        {"look ahead 34 at 48 kHz", 48000, samplesMsText, 34, "0.71 ms"},
        {"look ahead 34 at 44.1 kHz", 44100, samplesMsText, 34, "0.77 ms"},
        {"look ahead 480 at 48 kHz", 48000, samplesMsText, 480, "10.00 ms"},
    };
    for (const TextCase& c : cases) {
        // A row with 0 keeps the rate left by the row before it, so a new row for a rate-dependent
        // text has to name its own.
        if (c.rate)
            SampleRate = c.rate;
        EXPECT_EQ(c.text(c.value), c.expected) << c.what;
    }
}

TEST(LevelLabels, LimiterTextsUse44100HzUntilARateIsApplied) {
    EXPECT_EQ(SampleRate, 44100);
    // 34 samples / 44100 Hz is 0.77 ms; at 48000 Hz it would read 0.71 ms.
    EXPECT_EQ(samplesMsText(34), "0.77 ms");
    EXPECT_EQ(timeConstantMsText(14), "820.0 ms");
}

TEST(LevelLabels, PlaybackLevelText) {
    // Only the minimum itself reads as -Inf; one step above, -67, is already a number.
    struct Case {
        int value, minimum;
        const char* expected;
    } cases[] = {{-68, -68, "-Inf dB"}, {-67, -68, "-67dB"}, {0, -68, "0dB"}, {-10, -68, "-10dB"}};
    for (const Case& c : cases)
        EXPECT_EQ(levelText(c.value, c.minimum), c.expected) << c.value;
}

// Both windows' line-out text: 6 dB more on a balanced output, none at the minimum.
TEST(LevelLabels, LineoutLevelText) {
    // The minimum has to be tested before the 6 dB are added, or -68 balanced would read -62dBu.
    struct Case {
        int value, minimum;
        bool balanced;
        const char* expected;
    } cases[] = {{-68, -68, false, "-Inf dBu"}, {-68, -68, true, "-Inf dBu"},
                 {-10, -68, false, "-10dBu"},   {-10, -68, true, "-4dBu"},
                 {0, -68, true, "6dBu"},        {-67, -68, false, "-67dBu"}};
    for (const Case& c : cases)
        EXPECT_EQ(lineoutLevelText(c.value, c.minimum, c.balanced), c.expected)
            << c.value << (c.balanced ? " balanced" : "");
}

} // namespace
