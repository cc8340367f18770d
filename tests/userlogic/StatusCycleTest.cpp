// The status cycle without a window: phases, requests, parsers and displays.
#include "user/StatusCycle.h"
#include "support/ScopedProcessState.h"

#include "core/Parameters.h"
#include "user/ChargePicture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace status_cycle;

// A device that answers from a table: file name -> text; a missing name gets no answer.
struct FakeDevice {
    // Looked up at the time of each request, so a test can add, change or erase entries between
    // two phases.
    std::map<std::string, std::string> files;
    // Every name in the order of the requests, including those that got no answer.
    std::vector<std::string> asked;

    // The returned function holds a pointer to this object, so the device must outlive it and stay
    // in place. The tests build a new reader for each readPhase call.
    StatusReader reader() {
        return [this](const StatusRequest& r, std::string& text) {
            // Noted before the lookup, so that a request without an answer still shows in the
            // list. On a miss the caller's text is left alone.
            asked.push_back(r.filename);
            auto it = files.find(r.filename);
            if (it == files.end())
                return false;
            text = it->second;
            return true;
        };
    }
};

TEST(StatusPhases, EightPhasesInTurnFromWhereverTheCounterStands) {
    // Each row sets the counter once and then steps it repeatedly. 13 is binary 1101, whose low
    // three bits are 5, so the next phase is 6; -1 has all three bits set, counts as 7 and wraps
    // to 0.
    struct Case {
        int32_t from;
        std::vector<int32_t> next;
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 0, 1}},
        {6, {7, 0, 1}},
        {13, {6, 7}}, // only the low three bits count
        {-1, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        StatusPollPhase = c.from;
        for (int32_t expected : c.next) {
            EXPECT_EQ(nextPhase(), expected);
            // The stored counter is the reduced phase as well, so it does not keep growing beyond
            // 7.
            EXPECT_EQ(StatusPollPhase, expected);
        }
    }
    StatusPollPhase = 0;
}

// A test that moves the status cycle leaves the next one the phase it found.
TEST(StatusPhases, ProcessStatePutsThePhaseBack) {
    // 5 is needed beside 0: a restore that merely reset the counter to 0 would pass the first
    // round. From 5 the two steps lead to 7, and the end of the inner block must bring back 5.
    for (const int32_t found : {0, 5}) {
        SCOPED_TRACE(found);
        StatusPollPhase = found;
        {
            testenv::ScopedProcessState state;
            nextPhase();
            nextPhase();
        }
        EXPECT_EQ(StatusPollPhase, found);
    }
    StatusPollPhase = 0;
}

TEST(StatusPhases, RequestsOfEachPhaseInOrder) {
    // The request as the test expects it. replyOnly marks the one read, that of the microphone
    // head, which uses the ForReply wait.
    struct Req {
        int32_t command;
        std::string filename;
        std::string text;
        bool replyOnly;
    };
    // memoryShown matters to phase 2 alone, where it empties the list; phase 4 gives the same two
    // reads either way. Numbers outside 0 to 7, such as 8 and -3, yield no requests instead of
    // being wrapped into the range.
    struct Case {
        int32_t phase;
        bool memoryShown;
        std::vector<Req> requests;
    } cases[] = {
        {0, false, {}},
        {1,
         false,
         // clang-format off
         {{CMD_SYSTEM_CALL, "TIMETOTEMP", "date +%Y/%m/%d-%H:%M:%S > /tmp/datestring", false},
          {CMD_READ_FILE, "/tmp/datestring", "", false}}},
        {2, false, {{CMD_READ_FILE, "/tmp/mem_info_size", "", false}, {CMD_READ_FILE, "/tmp/mem_info_free", "", false}}},
        {2, true, {}}, // read once per connection
        {3, false, {}},
        {4, false, {{CMD_READ_FILE, "/tmp/power_accu", "", false}, {CMD_READ_FILE, "/tmp/power_batt", "", false}}},
        {4, true, {{CMD_READ_FILE, "/tmp/power_accu", "", false}, {CMD_READ_FILE, "/tmp/power_batt", "", false}}},
        {5, false, {}},
        {6, false, {{CMD_READ_FILE, "/proc/dsp_source", "", false}}},
        {7, false, {{CMD_READ_FILE, "/velora/mics/current_mic", "", true}}},
        {8, false, {}},
        {-3, false, {}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << c.phase << " shown " << c.memoryShown);
        const StatusRequests got = requestFor(c.phase, c.memoryShown);
        // Has to stop the test on a mismatch, since the loop below indexes the expected list by
        // the position in the actual one.
        ASSERT_EQ(got.size(), c.requests.size());
        std::size_t i = 0;
        for (const StatusRequest& r : got) {
            const Req& want = c.requests[i++];
            EXPECT_EQ(r.command, want.command);
            EXPECT_EQ(r.filename, want.filename);
            // Plain reads may carry a null payload text, which must not reach the std::string
            // constructor; it counts as empty here.
            EXPECT_EQ(r.payloadText ? std::string(r.payloadText) : std::string(), want.text);
            EXPECT_EQ(r.wait == device_request::Wait::ForReply, want.replyOnly);

            const CommandFrame frame = requestFrame(r);
            EXPECT_EQ(frame.command, want.command);
            EXPECT_EQ(frame.payload_kind, 1);
            EXPECT_STREQ(frame.filename, want.filename.c_str());
            EXPECT_STREQ(frame.payload_text, want.text.c_str());
            // The string comparisons above stop at the first NUL. This loop and the next check
            // that the rest of both fixed-size fields is zero too, so no stray bytes travel with
            // the frame.
            for (std::size_t b = want.filename.size(); b < kFilenameSize; ++b)
                ASSERT_EQ(frame.filename[b], 0) << b;
            for (std::size_t b = want.text.size(); b < kPayloadSize; ++b)
                ASSERT_EQ(frame.payload_text[b], 0) << b;
        }
    }
}

TEST(StatusTexts, DecimalNumbersOfDeviceTexts) {
    struct Case {
        // A std::string rather than a char pointer, because one row holds a NUL in the middle:
        // four bytes, given with their length. Its literal is split in two so that the 3 does not
        // become part of the octal escape before it.
        std::string text;
        // Keeps "no number" apart from a real 0. Blanks around the number and one sign are
        // accepted; anything else beside the digits, or a value outside the 64-bit range, gives
        // nullopt. The rows on both sides of INT64_MAX and INT64_MIN pin that edge.
        std::optional<int64_t> number;
    } cases[] = {
        {"7680000", 7680000},
        {"7680000\n", 7680000},
        {"42 \r\n\t", 42},
        {" 42", 42},
        {"+5", 5},
        {"-3", -3},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"--5", std::nullopt},
        {"- 5", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"\xB9", std::nullopt},
        {std::string("12\0"
                     "3",
                     4),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDeviceNumber(c.text), c.number);
    }
}

TEST(StatusTexts, DeviceClockSplitsIntoDateAndTime) {
    // The split goes by position, not by content: ten characters of date, one skipped, eight of
    // time. Anything after that, such as ":99" or ".125", is dropped, and a short text gives
    // whatever part it reaches, so "2026/12/20-00:3" still shows "00:3".
    struct Case {
        std::string text;
        const char* date;
        const char* time;
    } cases[] = {
        {"2026/12/20-00:38:23", "2026/12/20", "00:38:23"},
        {"2026/12/20-00:38:23\n", "2026/12/20", "00:38:23"},
        {"2026/12/20-00:38:23 \r\n", "2026/12/20", "00:38:23"},
        {"2026/12/20-00:38:23 \r\n\t", "2026/12/20", "00:38:23"},
        {"2026/12/20-00:38:23:99", "2026/12/20", "00:38:23"},
        {"2026/12", "2026/12", ""},
        {"2026/12/20-00:38:23.125", "2026/12/20", "00:38:23"},
        {"2026/12/20-00:3", "2026/12/20", "00:3"},
        {"2026/12/20-", "2026/12/20", ""},
        {"2026/12/20", "2026/12/20", ""},
        {"2026/1", "2026/1", ""},
        {"", "", ""},
        {"\n\n", "", ""},
        {" \n", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StatusRecord record;
        // Old texts make it visible that an empty answer clears both fields. That differs from the
        // numeric fields, which keep their value when a text is refused.
        record.dateText = "old";
        record.timeText = "old";
        EXPECT_TRUE(parseDeviceClock(c.text, record));
        EXPECT_EQ(record.dateText, wxString(c.date));
        EXPECT_EQ(record.timeText, wxString(c.time));
    }
    // One byte is one character of the code page, so the positions hold.
    StatusRecord record;
    // The byte E4 becomes one character, though it takes two bytes in UTF-8, so the date is still
    // ten characters long and the time still starts at 11. The byte 81 comes out as an underscore.
    parseDeviceClock("2026/12/2\xE4-00:38:2\x81", record);
    EXPECT_EQ(record.dateText, wxString::FromUTF8("2026/12/2\xC3\xA4"));
    EXPECT_EQ(record.timeText, wxString("00:38:2_"));
}

TEST(StatusTexts, TheClockPhaseKeepsTheTextsWithoutAnAnswer) {
    FakeDevice device;
    StatusRecord record;
    record.dateText = "2010/04/01";
    record.timeText = "12:00:00";
    // The fake device answers neither request. The file is asked for even though the command
    // before it failed, and no change is reported.
    EXPECT_EQ(readPhase(kKeepAlivePhase, false, device.reader(), record), 0u);
    EXPECT_EQ(device.asked, (std::vector<std::string>{"TIMETOTEMP", "/tmp/datestring"}));
    EXPECT_EQ(record.dateText, "2010/04/01");
    EXPECT_EQ(record.timeText, "12:00:00");

    // The command's own answer is not needed for the read.
    device.files["/tmp/datestring"] = "2026/12/20-00:38:23\n";
    // TIMETOTEMP still has no entry in the table, so the reader returns false for it again; the
    // answer to the file read alone sets the change bit.
    EXPECT_EQ(readPhase(kKeepAlivePhase, false, device.reader(), record), unsigned(kClockChanged));
    EXPECT_EQ(record.dateText, "2026/12/20");
    EXPECT_EQ(record.timeText, "00:38:23");
}

TEST(MemoryDisplay, FiguresPercentageAndFreeBytes) {
    // The device's figures are divided by 1024 to give MB: 7680000 becomes 7500 and 1048576
    // becomes 1024. The percentage is cut, not rounded: 1024 * 100 / 7500 is 13.65 and shows as
    // 13%. A size of 1023 comes to 0 MB, and its percentage is then 0 instead of a division by
    // zero.
    struct Case {
        const char* size; // null: no answer
        const char* free;
        unsigned changes;
        // Shows where the phase stopped. A size that is missing, negative or no number ends it
        // after one request; a bad free figure is noticed only after both.
        std::vector<std::string> asked;
        const char* text;
        const char* percent;
        // Worked out from the whole MB, so 1024 MB give 1024 * 1048576 = 1073741824. The largest
        // free figure comes to 9007199254740991 MB, whose byte count does not fit 64 bits and
        // stops at UINT64_MAX; its percentage stops at the 32-bit maximum.
        uint64_t bytes;
    } cases[] = {
        {"7680000",
         "1048576",
         kMemoryChanged,
         {"/tmp/mem_info_size", "/tmp/mem_info_free"},
         "1024 of 7500 MB free",
         "13%",
         1073741824ull},
        {"7680000\n",
         "5242880\n",
         kMemoryChanged,
         {"/tmp/mem_info_size", "/tmp/mem_info_free"},
         "5120 of 7500 MB free",
         "68%",
         5368709120ull},
        {"7680000",
         "7680000",
         kMemoryChanged,
         {"/tmp/mem_info_size", "/tmp/mem_info_free"},
         "7500 of 7500 MB free",
         "100%",
         7864320000ull},
        {"0",
         "0",
         kMemoryChanged,
         {"/tmp/mem_info_size", "/tmp/mem_info_free"},
         "0 of 0 MB free",
         "0%",
         0},
        {"1023",
         "2048",
         kMemoryChanged,
         {"/tmp/mem_info_size", "/tmp/mem_info_free"},
         "2 of 0 MB free",
         "0%",
         2097152ull},
        {"1024",
         "2048",
         kMemoryChanged,
         {"/tmp/mem_info_size", "/tmp/mem_info_free"},
         "2 of 1 MB free",
         "200%",
         2097152ull},
        // A free figure far beyond any size saturates instead of overflowing.
        {"1024",
         "9223372036854775807",
         kMemoryChanged,
         {"/tmp/mem_info_size", "/tmp/mem_info_free"},
         "9007199254740991 of 1 MB free",
         "2147483647%",
         UINT64_MAX},
        // Without a size the free memory is not asked for.
        {nullptr, "1048576", 0, {"/tmp/mem_info_size"}, nullptr, nullptr, 0},
        {"-1024", "1048576", 0, {"/tmp/mem_info_size"}, nullptr, nullptr, 0},
        {"7680000 MB", "1048576", 0, {"/tmp/mem_info_size"}, nullptr, nullptr, 0},
        {"", "1048576", 0, {"/tmp/mem_info_size"}, nullptr, nullptr, 0},
        {"7680000", nullptr, 0, {"/tmp/mem_info_size", "/tmp/mem_info_free"}, nullptr, nullptr, 0},
        {"7680000", "-1", 0, {"/tmp/mem_info_size", "/tmp/mem_info_free"}, nullptr, nullptr, 0},
        {"7680000", "lots", 0, {"/tmp/mem_info_size", "/tmp/mem_info_free"}, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.size ? c.size : "(none)") << " / " << (c.free ? c.free : "(none)"));
        FakeDevice device;
        // A null leaves the file out of the table altogether, which differs from an empty text:
        // that one is an answer, but holds no number.
        if (c.size)
            device.files["/tmp/mem_info_size"] = c.size;
        if (c.free)
            device.files["/tmp/mem_info_free"] = c.free;
        StatusRecord record;
        ASSERT_EQ(readPhase(kMemoryPhase, false, device.reader(), record), c.changes);
        EXPECT_EQ(device.asked, c.asked);
        // Rows without a change have null texts, so the displays are compared only when the phase
        // took both figures.
        if (c.changes) {
            EXPECT_EQ(memoryFreeText(record), c.text);
            EXPECT_EQ(memoryPercentText(record), c.percent);
            EXPECT_EQ(freeMemoryBytes(record), c.bytes);
        }
    }
}

TEST(MemoryDisplay, BothFiguresComeFromOnePhaseAndOnlyUntilShown) {
    FakeDevice device;
    StatusRecord record;
    device.files["/tmp/mem_info_size"] = "7680000";
    // The size is answered here but the phase still reports nothing, as the two figures count only
    // as a pair.
    EXPECT_EQ(readPhase(kMemoryPhase, false, device.reader(), record), 0u); // free missing

    // The size of the earlier try is not paired with a later free figure.
    device.files.erase("/tmp/mem_info_size");
    device.files["/tmp/mem_info_free"] = "1048576";
    EXPECT_EQ(readPhase(kMemoryPhase, false, device.reader(), record), 0u);
    // Both stay at -1, so the size read in the first try was not left in the record either.
    // Keeping it could pair figures from two different moments.
    EXPECT_EQ(record.memorySizeMb, -1);
    EXPECT_EQ(record.memoryFreeMb, -1);

    device.asked.clear();
    // With the memory already shown the phase sends nothing, even though the free file would
    // answer.
    EXPECT_EQ(readPhase(kMemoryPhase, true, device.reader(), record), 0u);
    EXPECT_TRUE(device.asked.empty());
}

TEST(RecordTime, LeftFromFreeMemoryAndTheRecordingFormat) {
    constexpr uint64_t k1024Mb = 1073741824ull;
    // Time is free bytes divided by a byte rate. For WAV that is sample rate * channels * 2, with
    // channels being the stereo value plus 1: 48000 mono gives 96000 bytes a second, so 1073741824
    // bytes last 11184 s, or 03h06m. For MP2 it is bitrate * 128 * channels: 128 mono gives 16384,
    // hence 65536 s, or 18h12m.
    struct Case {
        uint64_t freeBytes;
        const char* sampleRate;
        const char* stereo;
        const char* bitrate;
        const char* format;
        const char* shown; // null: the text stays
        // The rate is handed out even when no time can be shown, as long as its own text is a
        // number: 44100 with an empty stereo text gives no time but still sets 44100. Only an
        // empty or non-numeric rate leaves the old value.
        int32_t sampleRateAfter;
    } cases[] = {
        {k1024Mb, "48000", "0", "---", "WAV", "03h06m", 48000},
        {k1024Mb, "48000", "0", "---", "BWF", "03h06m", 48000},
        {k1024Mb, "48000\n", "1\n", "---", "WAV", "01h33m", 48000},
        {k1024Mb, "44100", "0", "---", "WAV", "03h22m", 44100},
        {k1024Mb, "32000", "0", "128", "MP2", "18h12m", 32000}, // the bitrate decides, not the rate
        {k1024Mb, "48000", "1", "192", "MP2", "06h04m", 48000},
        {k1024Mb, "48000", "0", "128", "MP2", "18h12m", 48000},
        {k1024Mb, "48000", "1", "---", "MP2", nullptr, 48000},
        {k1024Mb, "48000", "0", "192", "mp2", "03h06m", 48000}, // only "MP2" is MP2
        {k1024Mb, "48000", "0", "192", "", "03h06m", 48000},    // no format chosen yet
        {40 * k1024Mb, "32000", "0", "---", "WAV", "186h24m", 32000},
        {0, "48000", "0", "---", "WAV", "00h00m", 48000},
        {k1024Mb, "", "0", "---", "WAV", nullptr, 1234},
        {k1024Mb, "fast", "0", "---", "WAV", nullptr, 1234},
        {k1024Mb, "44100", "", "---", "WAV", nullptr, 44100}, // the rate is taken all the same
        {k1024Mb, "44100", "yes", "192", "MP2", nullptr, 44100},
        // A byte rate of 0 (or below) leaves the text as it is.
        {k1024Mb, "0", "0", "---", "WAV", nullptr, 0},
        {k1024Mb, "48000", "-1", "---", "WAV", nullptr, 48000},
        {k1024Mb, "48000", "0", "0", "MP2", nullptr, 48000},
        {k1024Mb, "-48000", "0", "---", "WAV", nullptr, -48000},
        // A tiny rate over a huge memory saturates rather than wrapping negative.
        {UINT64_MAX, "1", "0", "---", "WAV", "596523h14m", 1},
        // Bitrate and channels at their 32-bit ends: a rate beyond 64 bits, no overflow.
        {k1024Mb, "48000", "2147483647", "2147483647", "MP2", "00h00m", 48000},
        {k1024Mb, "48000", "2147483647", "-2147483648", "MP2", nullptr, 48000},
        {k1024Mb, "48000", "-2147483648", "-2147483648", "MP2", "00h00m", 48000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.freeBytes << " " << c.sampleRate << " " << c.stereo
                                          << " " << c.bitrate << " " << c.format);
        // A rate found in no row, so an untouched output can be told from a written one.
        int32_t sampleRate = 1234;
        // The seconds are capped at 2147483647, which is 596523 hours and 847 seconds, hence
        // 596523h14m in the row with the largest memory. A byte rate too large for 64 bits must
        // end as 00h00m, not wrap to a small or negative rate.
        const std::optional<std::string> text = recordTimeLeft(
            c.freeBytes, RecordSettings{c.sampleRate, c.stereo, c.bitrate, c.format}, sampleRate);
        // Stops before the text is dereferenced below when a time was expected and none came.
        ASSERT_EQ(text.has_value(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(*text, c.shown);
        }
        EXPECT_EQ(sampleRate, c.sampleRateAfter);
    }
}

TEST(ChargeDisplay, TextsAndPicturesFromTheDevicesPercentages) {
    // The picture goes up one step for each 20 percent begun: 20 is still picture 1, 21 is already
    // 2, and 81 to 100 are 5. Zero and below show picture 0. The label keeps the number as read,
    // so 120 is written out although its picture stays at 5.
    struct Case {
        const char* text;
        // False when the text is no number or does not fit 32 bits: 2147483647 is taken,
        // 2147483648 is refused. The picture column has no meaning in those rows.
        bool read;
        const char* label;
        int picture;
    } cases[] = {
        // clang-format off
        {"0", true, "0%", 0},      {"1\n", true, "1%", 1},   {"20", true, "20%", 1},  {"21", true, "21%", 2},
        {"40", true, "40%", 2},    {"41", true, "41%", 3},   {"60", true, "60%", 3},  {"61", true, "61%", 4},
        {"80", true, "80%", 4},    {"81", true, "81%", 5},   {"100", true, "100%", 5},
        {"-5", true, "-5%", 0},    {"120", true, "120%", 5}, // shown as read, pictured clamped
        {"2147483647", true, "2147483647%", 5},
        {"2147483648", false, nullptr, 0}, {"85%", false, nullptr, 0}, {"", false, nullptr, 0},
        {"full", false, nullptr, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (StatusField field : {StatusField::AccuCharge, StatusField::BatteryCharge}) {
            StatusRecord record;
            // 77 occurs in no row, so it reveals both a refused text that still changed its field
            // and a write to the wrong one of the two.
            record.accuPercent = record.batteryPercent = 77;
            ASSERT_EQ(parseStatusText(field, c.text, record), c.read);
            const int32_t value =
                field == StatusField::AccuCharge ? record.accuPercent : record.batteryPercent;
            const int32_t other =
                field == StatusField::AccuCharge ? record.batteryPercent : record.accuPercent;
            EXPECT_EQ(other, 77);
            if (!c.read) {
                EXPECT_EQ(value, 77);
                continue;
            }
            EXPECT_EQ(chargeText(value), c.label);
            EXPECT_EQ(chargePictureIndex(value), c.picture);
        }
    }
}

TEST(ChargeDisplay, OneSourceWithoutAnAnswerDoesNotStopTheOther) {
    FakeDevice device;
    device.files["/tmp/power_batt"] = "62\n";
    StatusRecord record;
    record.accuPercent = 85;
    // The accu has no file and keeps its 85, while the battery's answer is taken. The change bits
    // name just the figure that was read, so a display need not be redrawn for the other.
    EXPECT_EQ(readPhase(kPowerPhase, false, device.reader(), record), unsigned(kBatteryChanged));
    EXPECT_EQ(device.asked, (std::vector<std::string>{"/tmp/power_accu", "/tmp/power_batt"}));
    EXPECT_EQ(record.accuPercent, 85);
    EXPECT_EQ(record.batteryPercent, 62);

    device.files["/tmp/power_accu"] = "40";
    // Now the second source fails, and in another way: it does answer, but not with a number. That
    // has the same effect as no answer, and the 62 from the earlier read stays.
    device.files["/tmp/power_batt"] = "empty";
    EXPECT_EQ(readPhase(kPowerPhase, false, device.reader(), record), unsigned(kAccuChanged));
    EXPECT_EQ(record.accuPercent, 40);
    EXPECT_EQ(record.batteryPercent, 62);
}

TEST(InputSourceDisplay, LabelAndLevelMeterByInputAndHead) {
    // Only 0 and 1 are accepted as inputs. For 0, the microphone, the level meter depends on a
    // valid head; for 1, the line input, it is enabled with or without one. The line break and the
    // leading blanks belong to the label.
    struct Case {
        const char* text;
        bool read;
        bool headValid;
        const char* label;
        bool meter;
    } cases[] = {
        {"0", true, false, "  Mic\nLevel", false}, {"0\n", true, true, "  Mic\nLevel", true},
        {"1", true, false, "Line\nLevel", true},   {"1\n", true, true, "Line\nLevel", true},
        {"2", false, false, nullptr, false},       {"-1", false, true, nullptr, false},
        {"", false, false, nullptr, false},        {"line", false, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " head " << c.headValid);
        StatusRecord record;
        // 7 is no value the parser accepts, so finding it again proves that a refused text changed
        // nothing.
        record.inputSource = 7;
        ASSERT_EQ(parseInputSource(c.text, record), c.read);
        if (!c.read) {
            EXPECT_EQ(record.inputSource, 7);
            continue;
        }
        EXPECT_STREQ(inputSourceLabel(record.inputSource), c.label);
        EXPECT_EQ(levelMeterEnabledFor(record.inputSource, c.headValid), c.meter);
    }
}

TEST(HeadDisplay, ByLetterAndHardwareType) {
    // The index is the place where the trimmed text is found in the alphabet of letters. It is a
    // search for the whole text, so "kl" is found at 10 like "k", while "lk" is not found. There
    // is no t in the alphabet, which puts u at 19 and x at 20.
    struct Case {
        const char* text;
        int32_t hardware;
        int32_t index; // -1: not found, the display stays
        // -1 stands for no picture. What appears in its place depends on the hardware: HW_TAVELIN
        // shows the invalid picture with its label, HW_BASE and HW_NONE show "none" and the
        // no-microphone text. The 0 in rows that are not found is never compared.
        int32_t picture;
        bool invalidPicture;
        const char* label;
        bool noMicText;
        bool valid;
    } cases[] = {
        {"k\n", HW_BASE, 10, 1, false, "KESTO", false, true},
        {"l", HW_BASE, 11, 0, false, "KESTO", false, true},
        {"m", HW_TAVELIN, 12, 3, false, "KESTO", false, true},
        {"n", HW_BASE, 13, 1, false, "TOLMIRA", false, true},
        {"o", HW_BASE, 14, 1, false, "TOLMIRA", false, true},
        {"p", HW_BASE, 15, 3, false, "TOLMIRA", false, true},
        {"q", HW_TAVELIN, 16, 0, false, "TOLMIRA", false, true},
        {"u", HW_TAVELIN, 19, -1, true, "INVALID", false, false},
        {"u", HW_BASE, 19, -1, false, "none", true, false},
        {"u", HW_NONE, 19, -1, false, "none", true, false},
        {"a", HW_TAVELIN, 0, -1, true, "INVALID", false, false},
        {"j", HW_BASE, 9, -1, false, "none", true, false},
        {"r", HW_BASE, 17, -1, false, "none", true, false},
        {"s", HW_TAVELIN, 18, -1, true, "INVALID", false, false},
        {"x", HW_BASE, 20, -1, false, "none", true, false},
        {"", HW_BASE, 0, -1, false, "none", true, false}, // found at 0, as the letter a
        {"kl", HW_BASE, 10, 1, false, "KESTO", false, true},
        {"lk", HW_BASE, -1, 0, false, nullptr, false, false},
        {"t", HW_BASE, -1, 0, false, nullptr, false, false},
        {"K", HW_BASE, -1, 0, false, nullptr, false, false},
        {"k a", HW_BASE, -1, 0, false, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << c.text << "' hw " << c.hardware);
        StatusRecord record;
        // No row yields index 3, so a text that is not found must leave exactly this value.
        record.headIndex = 3;
        ASSERT_EQ(parseMicHead(c.text, record), c.index != -1);
        if (c.index == -1) {
            EXPECT_EQ(record.headIndex, 3);
            continue;
        }
        EXPECT_EQ(record.headIndex, c.index);
        // Parsing and display are separate steps: the parser accepts every letter of the alphabet,
        // and only here does it turn out whether that letter stands for a valid head.
        const HeadDisplay shown = headDisplay(record.headIndex, c.hardware);
        EXPECT_EQ(shown.picture, c.picture);
        EXPECT_EQ(shown.invalidPicture, c.invalidPicture);
        EXPECT_STREQ(shown.typeLabel, c.label);
        EXPECT_EQ(shown.noMicTextShown, c.noMicText);
        EXPECT_EQ(shown.headValid, c.valid);
    }
}

TEST(HeadDisplay, CategoriesOfTheWholeAlphabet) {
    // Categories 0, 1 and 3 are also the picture numbers of the letters k to q. 4 and 5 have no
    // picture, and their heads are not valid. A table entry left out would be zero and so pass for
    // a real picture, which is why each letter is compared.
    const int32_t expected[kMicAlphabetLength] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1,
                                                  0, 3, 1, 1, 3, 0, 4, 4, 5, 4};
    for (int i = 0; i < kMicAlphabetLength; ++i)
        EXPECT_EQ(MicHeadCategories[i], expected[i]) << MicTypeAlphabet[i];
    // An index that is no letter's never shows a picture.
    for (int32_t index : {-1, kMicAlphabetLength, 1000}) {
        const HeadDisplay shown = headDisplay(index, HW_BASE);
        EXPECT_EQ(shown.picture, -1);
        EXPECT_FALSE(shown.headValid);
    }
}

// Answers that fill the text field to its end without a NUL, or carry bytes of
// any value, are read only within the field and give no figure.
TEST(StatusTexts, GarbageNeverReadsPastTheFieldAndChangesNothing) {
    CommandFrame frame;
    // Fills the whole frame, not just the text field, so there is no NUL in the fields around it
    // either. A read that looked for the end of the string would run on past the field; the length
    // must come out as exactly the field's size.
    std::memset(&frame, '7', sizeof frame);
    EXPECT_EQ(frameText(frame).size(), kPayloadSize);

    // The clock is missing here because it accepts any text. The head is included although it is a
    // letter: neither a run of sevens nor bytes above 127 occur in the alphabet.
    const StatusField numeric[] = {StatusField::MemorySize,  StatusField::MemoryFree,
                                   StatusField::AccuCharge,  StatusField::BatteryCharge,
                                   StatusField::InputSource, StatusField::MicHead};
    std::vector<std::string> garbage = {std::string(frameText(frame)),
                                        std::string(kPayloadSize, '\xFF')};
    // A fixed start value makes the 200 texts the same in every run, so a failure can be repeated.
    // The unsigned arithmetic wraps by definition.
    unsigned seed = 12345;
    for (int n = 0; n < 200; ++n) {
        // The remainder plus 1 gives lengths from 1 to the full field, so no text is empty. An
        // empty one would not be garbage to the head parser, which finds it at index 0.
        std::string text(seed % kPayloadSize + 1, '\0');
        for (char& c : text) {
            seed = seed * 1103515245u + 12345u;
            c = static_cast<char>((seed >> 16) | 0x80); // never a digit, letter or space
        }
        garbage.push_back(text);
    }
    for (const std::string& text : garbage) {
        StatusRecord record;
        // Each figure gets its own value, so a parser that wrote into a neighbouring field would
        // be noticed as well.
        record.memorySizeMb = 11;
        record.memoryFreeMb = 12;
        record.accuPercent = 13;
        record.batteryPercent = 14;
        record.inputSource = 1;
        record.headIndex = 15;
        for (StatusField field : numeric)
            EXPECT_FALSE(parseStatusText(field, text, record));
        EXPECT_EQ(record.memorySizeMb, 11);
        EXPECT_EQ(record.memoryFreeMb, 12);
        EXPECT_EQ(record.accuPercent, 13);
        EXPECT_EQ(record.batteryPercent, 14);
        EXPECT_EQ(record.inputSource, 1);
        EXPECT_EQ(record.headIndex, 15);
        // The clock takes any text, cut to its two parts.
        EXPECT_TRUE(parseDeviceClock(text, record));
        // Upper bounds only, since many of the texts are shorter than a full date and time.
        EXPECT_LE(record.dateText.length(), 10u);
        EXPECT_LE(record.timeText.length(), 8u);
    }
    StatusRecord record;
    // "1" would be a good answer for a percentage or the input source, so the refusal comes from
    // the field and not from the text.
    EXPECT_FALSE(parseStatusText(StatusField::None, "1", record));
}

} // namespace
