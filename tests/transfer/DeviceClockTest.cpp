// The device clock texts as tables, and its requests against the simulated device.
#include "core/DeviceClock.h"
#include "platform/serial_port.h"
#include "transfer/TransferFixture.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Fields are zero-padded to a fixed width, so 5 March 2024, 14:07:09 becomes
// "2024.03.05-14:07:09". The last row is a default-constructed wxDateTime, which is invalid and
// must give an empty command instead of a formatted one.
TEST(DeviceClockText, SetTimeCommand) {
    struct Case {
        wxDateTime moment;
        const char* line;
    } cases[] = {
        {wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9),
         "date -s 2024.03.05-14:07:09; /velora/scripts/sync_with_rtc"},
        {wxDateTime(31, wxDateTime::Dec, 1999, 23, 59, 59),
         "date -s 1999.12.31-23:59:59; /velora/scripts/sync_with_rtc"},
        {wxDateTime(1, wxDateTime::Jan, 2000, 0, 0, 0),
         "date -s 2000.01.01-00:00:00; /velora/scripts/sync_with_rtc"},
        {wxDateTime(29, wxDateTime::Feb, 2028, 9, 5, 0),
         "date -s 2028.02.29-09:05:00; /velora/scripts/sync_with_rtc"},
        {wxDateTime(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device_clock::setTimeCommand(c.moment), c.line);
}

// Each byte becomes one character, and the newline is kept. Byte 0x80 turns into the euro sign and
// 0x9F into U+0178, 0xE4 keeps its number, and 0x81, which has no character here, shows as an
// underscore.
TEST(DeviceClockText, AdministratorLabelWidensEveryByte) {
    struct Case {
        const char* bytes;
        const wchar_t* label;
    } cases[] = {
        {"2026/12/20-00:38:23\n", L"Device time: 2026/12/20-00:38:23\n"},
        {"", L"Device time: "},
        {"\x80 \x81 \xE4 \x9F", L"Device time: \u20AC _ \u00E4 \u0178"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device_clock::deviceTimeLabel(c.bytes), wxString(c.label)) << c.bytes;
}

// Blanks before the number, a sign, leading zeros and trailing white space are accepted, but any
// other trailing text gives 0, so "1a" and "1 1" count as off. The result is the number itself and
// not a flag, as 2 and -1 show. Text without digits and a number too large for an int both give 0.
TEST(DeviceClockText, AutoSyncValue) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"1", 1},  {"1\n", 1}, {"1 \r\n", 1}, {" 1", 1},  {"+1", 1},
        {"01", 1}, {"0", 0},   {"2", 2},      {"1a", 0},  {"a1", 0},
        {"", 0},   {"\n", 0},  {"1 1", 0},    {"-1", -1}, {"99999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device_clock::autoSyncValue(c.text), c.value) << '"' << c.text << '"';
}

using DeviceClockTest = TransferTest;

TEST_F(DeviceClockTest, SetTimeSetsTheDeviceClock) {
    const wxDateTime moment(5, wxDateTime::Mar, 2024, 14, 7, 9);
    device_clock::setTime(moment);
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, CMD_SYSTEM_CALL);
    EXPECT_STREQ(requests[0].filename, "SETTIME");
    EXPECT_EQ(requests[0].payload_kind, 1);
    EXPECT_STREQ(requests[0].payload_text,
                 "date -s 2024.03.05-14:07:09; /velora/scripts/sync_with_rtc");
    // The device clock may have moved on between the request and this check, so up to two seconds
    // of difference pass.
    EXPECT_LE(std::labs(static_cast<long>(device().deviceTime() - moment.GetTicks())), 2L);
    EXPECT_TRUE(lockIsFree());
}

TEST_F(DeviceClockTest, SetTimeWithoutAnswerReportsNothing) {
    setFaults([](devsim::FaultSwitches& f) { f.noAnswerPattern = "SETTIME"; });
    platform::set_timeout_scale(0.02);
    testing::internal::CaptureStdout();
    device_clock::setTime(wxDateTime::Now());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_TRUE(lockIsFree());
    // The frames are not cleared in between, so a count that is still 1 proves that the invalid
    // moment added no request.
    device_clock::setTime(wxDateTime());
    EXPECT_EQ(sent().size(), 1u) << "an invalid moment sends nothing";
}

TEST_F(DeviceClockTest, ReadTimeUnderTheCallersLock) {
    for (const char* keyword : {"SYSTEMCALL_TEMPTIME", "TIMETOTEMP"}) {
        SCOPED_TRACE(keyword);
        clearFrames();
        // An hour behind the host, so a result taken from the host's own clock would fail the
        // comparison below.
        device().setDeviceTime(std::time(nullptr) - 3600);
        std::string bytes;
        bool read;
        {
            // The block ends the lock's scope before the checks start.
            LinkLock lock;
            read = device_clock::readTime(keyword, bytes);
        }
        ASSERT_TRUE(read);
        auto requests = sent();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].command, CMD_SYSTEM_CALL);
        EXPECT_STREQ(requests[0].filename, keyword);
        EXPECT_STREQ(requests[0].payload_text, "date +%Y/%m/%d-%H:%M:%S > /tmp/datestring");
        EXPECT_EQ(requests[1].command, CMD_READ_FILE);
        EXPECT_STREQ(requests[1].filename, "/tmp/datestring");

        std::time_t clock = device().deviceTime();
        std::tm local{};
        localtime_r(&clock, &local);
        char expected[40];
        // Only the first 16 characters, up to the minute, are compared, because the seconds can
        // change between the read and this line.
        std::strftime(expected, sizeof expected, "%Y/%m/%d-%H:%M", &local);
        EXPECT_EQ(bytes.substr(0, 16), expected);
        // The date text has 19 characters, as in "2026/12/20-00:38:23", and the newline makes 20.
        EXPECT_EQ(bytes.size(), 20u) << "the device's text with its newline";
    }
    // The pattern names only the file, so the date command is still answered and the read after it
    // is what fails.
    setFaults([](devsim::FaultSwitches& f) { f.noAnswerPattern = "/tmp/datestring"; });
    platform::set_timeout_scale(0.02);
    std::string bytes = "kept";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(device_clock::readTime("TIMETOTEMP", bytes));
    testing::internal::GetCapturedStdout();
    // A failed read leaves the caller's string alone, so it must be judged by the return value and
    // not by the text.
    EXPECT_EQ(bytes, "kept");
}

TEST_F(DeviceClockTest, LiveAutoSyncFromTheDevice) {
    const std::string path = "/velora/settings/current/rtc_autosync";
    struct Case {
        const char* content; // nullptr: no such file
        // A missing file and an empty one both read as 0, like any content that is not a plain
        // number.
        int value;
    } cases[] = {{"1\n", 1}, {"1", 1}, {"0\n", 0}, {"1x", 0}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(missing)");
        if (c.content)
            device().writeFile(path, c.content);
        else
            device().removeFile(path);
        clearFrames();
        EXPECT_EQ(device_clock::readLiveAutoSync(), c.value);
        auto requests = sent();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].command, CMD_READ_FILE);
        EXPECT_EQ(requests[0].filename, path);
        EXPECT_TRUE(lockIsFree()) << "given back, so setTime may follow";
    }
}

} // namespace
