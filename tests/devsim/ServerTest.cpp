// The simulated device served on a pseudo-terminal, reached through the link.
#include "core/DeviceRequests.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"
#include "support/DeviceFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace serial_link::protocol;
using Clock = std::chrono::steady_clock;

// Lets a test act as the PC through the serial functions and look at the device's end through
// server() and device(), so both sides of one exchange can be compared in the same process.
class ServerTest : public testenv::DeviceFixtureTest {
protected:
    void SetUp() override {
        DeviceFixtureTest::SetUp();
        // Silent waits are part of several cases; keep them short.
        platform::set_timeout_scale(0.2);
    }
    void faults(void (*apply)(devsim::FaultSwitches&)) { setFaults(apply); }
    bool login(const char* name, const char* password, int32_t& level) {
        // The user travels as a path in the frame's name and the password as its text. The answer
        // is recognised by that same path.
        CommandFrame request =
            makeRequest(CMD_CHECK_LOGIN, (std::string("/velora/users/") + name).c_str());
        setFrameText(request, password);
        CommandFrame answer;
        if (!send_command(request) || !wait_for_reply(answer, request.filename, 2))
            return false;
        // The level is stored even when the answer's kind makes the result false; when no answer
        // comes, the caller's value stays as it was.
        level = answer.payload_value;
        return answer.payload_kind == 0;
    }
};

TEST_F(ServerTest, ServesOnALinkedRawLine) {
    const fs::path link = fs::path(configFolder()) / "ports" / "COM1";
    EXPECT_EQ(server().linkPath(), link.string());
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link).string(), server().slavePath());

    EXPECT_EQ(loopback_test(), 1);
    std::string text;
    ASSERT_TRUE(device_request::readText("/velora/serialnumber", text));
    EXPECT_EQ(text, "QX240117\n");

    // Bytes that a terminal would act on pass unchanged both ways.
    const std::string raw = "a\r\nb\x11\x13\x03\x04\x7f\xff";
    ASSERT_TRUE(device_request::writeFile("/tmp/raw", raw.c_str()));
    std::string back;
    // Looking at the file on the device's side first separates the two directions: a byte changed
    // on the way out shows here, one changed on the way back shows in the next check.
    ASSERT_TRUE(server().device().readFile("/tmp/raw", back));
    EXPECT_EQ(back, raw);
    ASSERT_TRUE(device_request::readText("/tmp/raw", text));
    EXPECT_EQ(text, raw);

    server().stop();
    // The terminal behind the link is gone after the stop, so a check that followed the link would
    // report nothing there even if the link remained. symlink_status looks at the link itself.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "stop removes the link";
}

TEST_F(ServerTest, RecordsEveryFrameInBothDirections) {
    // Empties the record so that index 0 is the request of the read below and the frames match
    // rows[] one by one.
    server().clearFrames();
    std::string text;
    ASSERT_TRUE(device_request::readText("/tmp/hw_type", text));
    ASSERT_TRUE(device_request::systemCall("SETPRESET", "/velora/scripts/set_preset 4"));
    const auto frames = server().frames();
    struct Row {
        devsim::RecordedFrame::Direction direction;
        int32_t command;
        const char* name;
    };
    const Row rows[] = {
        {devsim::RecordedFrame::FromPc, CMD_READ_FILE, "/tmp/hw_type"},
        {devsim::RecordedFrame::ToPc, CMD_REPLY, "/tmp/hw_type"},
        {devsim::RecordedFrame::FromPc, CMD_SYSTEM_CALL, "SETPRESET"},
        {devsim::RecordedFrame::ToPc, CMD_REPLY, "SETPRESET"},
    };
    ASSERT_EQ(frames.size(), std::size(rows));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].direction, rows[i].direction) << i;
        EXPECT_EQ(frames[i].frame.command, rows[i].command) << i;
        EXPECT_STREQ(frames[i].frame.filename, rows[i].name) << i;
    }
    // For a system call the frame's name is only the label under which the answer returns; the
    // command line is in the payload. The preset file read next shows that the device also carried
    // it out.
    EXPECT_STREQ(frames[2].frame.payload_text, "/velora/scripts/set_preset 4");
    std::string active;
    ASSERT_TRUE(server().device().readFile("/velora/settings/current_preset", active));
    EXPECT_EQ(active, "4\n");
}

TEST_F(ServerTest, LoginAndUserListOverTheLine) {
    server().device().setUser("superadmin", 3, "Top$ecret");
    std::vector<std::string> logged;
    // The log callback runs on the serving thread and the checks run on the test's own, so both
    // hold this mutex while they use the list.
    std::mutex logMutex;
    server().setRequestLog([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex);
        logged.push_back(line);
    });

    int32_t level = 0;
    EXPECT_TRUE(login("superadmin", "Top$ecret", level));
    EXPECT_EQ(level, 3);
    const auto start = Clock::now();
    EXPECT_FALSE(login("superadmin", "wrong", level)) << "a wrong login gets no answer";
    // The elapsed time shows that login() really waited for an answer and did not fail at once,
    // for instance in sending.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(200));

    ASSERT_TRUE(device_request::systemCall("SYSTEMCALL", "ls -1 /velora/users/ > /tmp/userlist"));
    // The system call left the listing in a file on the device, which is fetched here as a second
    // request. Each entry keeps its newline.
    EXPECT_EQ(read_lines("/tmp/userlist"),
              (std::vector<std::string>{"admin\n", "service\n", "superadmin\n"}));

    server().frames(); // everything served
    std::lock_guard<std::mutex> lock(logMutex);
    // Two logins, one system call and one listing make four requests. Without this count the loop
    // below would also pass on an empty log.
    ASSERT_GE(logged.size(), 4u);
    for (const auto& line : logged) {
        EXPECT_EQ(line.find("Top$ecret"), std::string::npos) << line;
        EXPECT_EQ(line.find("wrong"), std::string::npos) << line;
    }
}

TEST_F(ServerTest, TheLineStaysUpBetweenProgramSessions) {
    ASSERT_EQ(loopback_test(), 1);
    // On Linux a read at the master end of a pseudo-terminal fails while nobody has the slave end
    // open, so this close is the moment at which a server could lose its line.
    close_port();
    ASSERT_EQ(serial_link::open_port(0), 1);
    EXPECT_EQ(loopback_test(), 1);
    std::string text;
    EXPECT_TRUE(device_request::readText("/tmp/power_accu", text));
}

TEST_F(ServerTest, NoAnswerForMatchingNamesOnly) {
    faults([](devsim::FaultSwitches& f) { f.noAnswerPattern = "/velora/settings/*"; });
    std::string text;
    EXPECT_FALSE(device_request::readText("/velora/settings/1/mic_label", text, 2));
    // A path outside the pattern is answered, even straight after a request that got only silence.
    EXPECT_TRUE(device_request::readText("/tmp/hw_type", text, 2));
    EXPECT_EQ(text, "0\n");
}

TEST_F(ServerTest, GarbageSpoilsOneAnswerAndLateAnswersStillCome) {
    faults([](devsim::FaultSwitches& f) { f.garbageBytes = 10; });
    std::string text;
    EXPECT_FALSE(device_request::readText("/tmp/hw_type", text, 3));
    EXPECT_TRUE(device_request::readText("/tmp/hw_type", text, 3))
        << "only the next answer is spoilt";

    platform::set_timeout_scale(1.0);
    faults([](devsim::FaultSwitches& f) { f.lateAnswerMs = 300; });
    const auto start = Clock::now();
    EXPECT_TRUE(device_request::readText("/tmp/hw_type", text, 3));
    // The lower bound proves that the delay was applied; the successful read alone would also pass
    // with a prompt answer.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
}

// What the switches ask for is not the device's lateness; a serving thread held
// up (here inside the request log, as a busy machine would hold it) is.
TEST_F(ServerTest, TheDeviceCountsOnlyItsOwnLateness) {
    platform::set_timeout_scale(1.0);
    std::string text;
    faults([](devsim::FaultSwitches& f) {
        f.lateAnswerMs = 600;
        f.splitGapMs = 5; // within the PC's byte gap
    });
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(device_request::readText("/tmp/hw_type", text, 4));
    // One request might meet a real stall on a loaded machine; not all three.
    EXPECT_LT(server().answersLateBy(200), 3)
        << "longest " << server().longestLatenessMs() << " ms";

    faults([](devsim::FaultSwitches&) {});
    server().setRequestLog(
        [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(600)); });
    ASSERT_TRUE(device_request::readText("/tmp/hw_type", text, 4));
    server().setRequestLog(nullptr);
    // Only the answer held up in the log may pass 500 ms. The three before it were 600 ms behind
    // as well, but by order of the switches; counting them would give 4.
    EXPECT_EQ(server().answersLateBy(500), 1);
    EXPECT_GE(server().longestLatenessMs(), 600);
}

TEST_F(ServerTest, UnplugClosesTheLineAndRemovesTheLink) {
    ASSERT_EQ(loopback_test(), 1); // two frames: the handshake and its end
    faults([](devsim::FaultSwitches& f) { f.unplugAfterFrames = 1; });
    std::string text;
    EXPECT_TRUE(device_request::readText("/tmp/hw_type", text, 2))
        << "the last frame is still answered";
    // The serving thread unplugs on its own time after the answer has gone out, so the test looks
    // up to 100 times, 5 ms apart, about half a second in all.
    for (int i = 0; i < 100 && !server().unplugged(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(server().unplugged());
    EXPECT_EQ(loopback_test(), 0);
    close_port();
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(configFolder()) / "ports" / "COM1")));
    // What the failing open prints is captured and dropped, which keeps it out of the test output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(serial_link::open_port(0), -1);
    testing::internal::GetCapturedStdout();
}

TEST_F(ServerTest, ARunningServersNumberIsNotTaken) {
    const fs::path link = fs::path(configFolder()) / "ports" / "COM1";
    const std::string otherRoot = testenv::makeTempDir("other");
    {
        // The block ends this server before the last check on the link, so its destructor has to
        // remove the link without a call to stop(). The folder is deleted only after that.
        devsim::Server other(otherRoot);
        // start() takes the number in the name, 1 for COM1, while open_port() calls the same port
        // 0.
        EXPECT_FALSE(other.start(1));
        EXPECT_NE(other.startError().find("COM1 is served by a running simulated device"),
                  std::string::npos)
            << other.startError();
        EXPECT_EQ(fs::read_symlink(link).string(), server().slavePath()) << "the link stays ours";
        EXPECT_EQ(loopback_test(), 1);

        closePort();
        server().stop();
        EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
        // The object that was refused is used again: a failed start must leave it able to start
        // once the number is free.
        ASSERT_TRUE(other.start(1)) << other.startError();
        EXPECT_EQ(fs::read_symlink(link).string(), other.slavePath());
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    testenv::removeTree(otherRoot);
}

TEST_F(ServerTest, AStaleLinkIsReplacedAnotherNameIsLeftAlone) {
    const fs::path ports = fs::path(configFolder()) / "ports";
    fs::create_symlink("/dev/pts/99999", ports / "COM4"); // left by a server that was killed
    fs::create_symlink("/dev/ttyUSB0", ports / "COM5");   // the user's own port
    std::ofstream(ports / "COM6") << "not a link";
    struct Case {
        int number;
        bool starts;
        std::string errorPart;
    };
    // COM4 leads to a terminal that nobody serves and may be taken over. COM5 leads to another
    // kind of device and COM6 is no link at all, so both starts must fail and say why.
    const Case cases[] = {
        {4, true, ""},
        {5, false, "/dev/ttyUSB0"},
        {6, false, "was not made by the simulated device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string otherRoot = testenv::makeTempDir("other");
        {
            devsim::Server other(otherRoot);
            EXPECT_EQ(other.start(c.number), c.starts) << other.startError();
            EXPECT_NE(other.startError().find(c.errorPart), std::string::npos)
                << other.startError();
            if (c.starts) {
                EXPECT_EQ(fs::read_symlink(ports / ("COM" + std::to_string(c.number))).string(),
                          other.slavePath());
            }
        }
        testenv::removeTree(otherRoot);
    }
    // Checked after the refused servers are destroyed, so neither a failed start nor the
    // destructor may have touched a name that the server did not make.
    EXPECT_EQ(fs::read_symlink(ports / "COM5").string(), "/dev/ttyUSB0");
    EXPECT_TRUE(fs::is_regular_file(ports / "COM6"));
}

TEST_F(ServerTest, ABoundedRecordKeepsTheLastFrames) {
    // Three reads make six frames, a request and an answer each. With room for four, the two of
    // /tmp/hw_type drop out and the record begins with the request for /tmp/power_accu.
    server().setRecordLimit(4);
    std::string text;
    for (const char* path : {"/tmp/hw_type", "/tmp/power_accu", "/tmp/power_batt"})
        ASSERT_TRUE(device_request::readText(path, text));
    const auto frames = server().frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_STREQ(frames[0].frame.filename, "/tmp/power_accu");
    EXPECT_EQ(frames[0].direction, devsim::RecordedFrame::FromPc);
    EXPECT_STREQ(frames[3].frame.filename, "/tmp/power_batt");
    EXPECT_EQ(frames[3].direction, devsim::RecordedFrame::ToPc);
}

TEST_F(ServerTest, ASetAsideCommandLineLeavesACraftedFile) {
    const char* line = "date +%Y/%m/%d-%H:%M:%S > /tmp/datestring";
    // The pattern is matched against the command line, not against the label GETTIME. The call
    // still succeeds for the PC, but the file keeps its old content.
    faults([](devsim::FaultSwitches& f) { f.ignoredCommandPattern = "date +*"; });
    // 30 February at 25:61 cannot come from a clock, so once the command runs again the file is
    // sure to differ from this text.
    device().writeFile("/tmp/datestring", "2020/02/30-25:61:00\n");
    ASSERT_TRUE(device_request::systemCall("GETTIME", line));
    std::string text;
    ASSERT_TRUE(device_request::readText("/tmp/datestring", text));
    EXPECT_EQ(text, "2020/02/30-25:61:00\n");

    clearFaults();
    ASSERT_TRUE(device_request::systemCall("GETTIME", line));
    ASSERT_TRUE(device_request::readText("/tmp/datestring", text));
    EXPECT_NE(text, "2020/02/30-25:61:00\n") << "without the switch the device writes its clock";
}

// Faults that answer with the right name and yet not as asked: what the PC
// receives for one read of /tmp/hw_type ("0\n") under each.
TEST_F(ServerTest, RightNamedAnswersThatAreNotRight) {
    // One receive window in milliseconds at the present scale. The late case waits one and a half
    // of these, so its answer misses the first window and falls into the second.
    const double windowMs = (kFrameSize + 200) * platform::timeout_scale();
    struct Case {
        const char* name;
        std::function<void(devsim::FaultSwitches&)> set;
        bool arrives;          // a frame of the name comes within four windows
        bool firstWindowEmpty; // ... but not within the first
        int32_t command;       // of the right-named frame
        std::string text;      // its text as the PC keeps it
    };
    // Two characters and kPayloadSize - 3 fillers make kPayloadSize - 1, which leaves the last
    // place in the PC's buffer for the terminating zero. The comparison with payload_text depends
    // on that zero.
    const std::string filled = "0\n" + std::string(kPayloadSize - 3, '#');
    const Case cases[] = {
        {"answer past the receive window",
         [&](auto& f) {
             f.lateNamePattern = "/tmp/hw_*";
             f.lateNameMs = int(windowMs * 1.5);
         },
         true, true, CMD_REPLY, "0\n"},
        // clang-format off
        {"wrong command", [](auto& f) { f.wrongCommandPattern = "/tmp/hw_type"; }, true, false, CMD_READ_FILE, "0\n"},
        {"unterminated payload, whole name", [](auto& f) { f.unterminatedPayload = true; }, true, false, CMD_REPLY, filled},
        {"unterminated name and payload", [](auto& f) { f.unterminatedText = true; }, false, false, 0, ""},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFaults(c.set);
        // The request is sent by hand because the case has to see the frame itself with its
        // command; readText() hands back only the text.
        ASSERT_TRUE(send_command(makeRequest(CMD_READ_FILE, "/tmp/hw_type")));
        CommandFrame answer{};
        int tries = 0;
        bool any = false, anyFrame = false;
        // Waits one window at a time; any tells whether some frame came in it, whatever its name.
        // tries counts the windows without the right name: 0 for an answer in the first, 1 for the
        // late one, 4 when none comes.
        while (tries < 4 && !wait_for_name(answer, "/tmp/hw_type", 1, any)) {
            anyFrame = anyFrame || any;
            ++tries;
        }
        if (!c.arrives) {
            EXPECT_EQ(tries, 4) << "no frame of the name arrives";
            // This tells a frame with an unusable name from plain silence, which would also use up
            // the four tries.
            EXPECT_TRUE(anyFrame) << "yet a frame arrives";
        } else {
            ASSERT_LT(tries, 4);
            EXPECT_EQ(tries > 0, c.firstWindowEmpty) << tries;
            EXPECT_EQ(answer.command, c.command);
            EXPECT_EQ(answer.payload_text, c.text);
        }
        clearFaults();
        std::string text;
        // Another path is read here, so a leftover frame for /tmp/hw_type cannot pass for this
        // answer.
        EXPECT_TRUE(device_request::readText("/tmp/power_accu", text))
            << "the next exchange is sound";
    }
}

TEST_F(ServerTest, AnUnendedListingSendsItsLinesOnly) {
    device().writeFile("/tmp/lines", "one\ntwo\n");
    struct Case {
        bool unended;
        std::vector<int32_t> commands;
    };
    const Case cases[] = {
        {false, {CMD_READ_LINES, CMD_READ_LINES, CMD_REPLY}},
        {true, {CMD_READ_LINES, CMD_READ_LINES}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unended);
        setFaults([&](devsim::FaultSwitches& f) { f.unendedListings = c.unended; });
        server().clearFrames();
        // The PC gets the same two lines either way, so the result cannot show whether the listing
        // was ended. Only the recorded frames tell: two line frames, with or without a CMD_REPLY
        // after them.
        EXPECT_EQ(read_lines("/tmp/lines"), (std::vector<std::string>{"one\n", "two\n"}));
        std::vector<int32_t> commands;
        // The record also holds the PC's own request for this name, so the direction is checked as
        // well, and only what the device sent is compared.
        for (const auto& f : server().frames())
            if (f.direction == devsim::RecordedFrame::ToPc &&
                std::string(f.frame.filename) == "/tmp/lines")
                commands.push_back(f.frame.command);
        EXPECT_EQ(commands, c.commands);
        std::string text;
        EXPECT_TRUE(device_request::readText("/tmp/hw_type", text))
            << "the next request is answered";
    }
}

} // namespace
