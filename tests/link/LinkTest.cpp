// The link layer against the simulated device on a pseudo-terminal.
#include "core/SerialLink.h"
#include "platform/handshake_rand.h"
#include "platform/serial_port.h"
#include "support/DeviceFixture.h"
#include "support/TestEnv.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>
#include <wx/debug.h>
#include <wx/string.h>

namespace {

using namespace serial_link::protocol;
using Clock = std::chrono::steady_clock;

// Drives the serial frame protocol against a simulated device and checks the lock that guards the
// link. Most tests switch on a fault in the device, make a link call, then judge it by the return
// value, the lines captured from stdout and the frames the device recorded. Others put encoded
// frames on the line with sendRaw, so the receive side runs without a request. The port handle,
// AccessLevel, the time-out scale and LinkSemaphore are shared global state. The lock tests need
// no device; they use second threads and an assert handler that records messages.
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after the last hit, so overlapping matches count
    // separately: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The byte counts of the short-read lines, in order.
std::vector<int> shortReads(const std::string& out) {
    std::vector<int> counts;
    // The wording and the frame size are part of the match. If either changes in the link's
    // message, no line is found and the tests that count short reads fail.
    const std::string prefix = "recv_command 444 bytes expected, ";
    // atoi stops at the first character that is no digit, so "recv_command 444 bytes expected, 0
    // bytes read" adds a 0 to the list.
    for (std::size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1))
        counts.push_back(std::atoi(out.c_str() + at + prefix.size()));
    return counts;
}

// The string is built with an explicit length because a frame contains zero bytes. That also lets
// several frames be joined with + and sent as one block.
std::string wireOf(const CommandFrame& frame) {
    unsigned char wire[kFrameSize];
    encodeFrame(frame, wire);
    return std::string(reinterpret_cast<char*>(wire), kFrameSize);
}

class LinkTest : public testenv::DeviceFixtureTest {};

TEST_F(LinkTest, HandshakeWithNumberZero) {
    // Zero is also what an unset payload holds, so this number shows that the handshake does not
    // mistake a matching zero for a missing echo.
    platform::replace_handshake_numbers([] { return 0; });
    // Starts at a value other than the expected 5, so the check below passes only if the handshake
    // itself sets the level.
    AccessLevel = 6;
    EXPECT_EQ(loopback_test(), 1);
    EXPECT_EQ(AccessLevel, 5);

    auto loops = sent(CMD_LOOPBACK);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_STREQ(loops[0].filename, "LOOPBACKTEST");
    EXPECT_EQ(loops[0].payload_kind, 0);
    EXPECT_EQ(loops[0].payload_value, 0);

    auto finished = sent(CMD_MESSAGE);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_STREQ(finished[0].filename, "LOOPBACK_FINISHED");
    EXPECT_EQ(finished[0].payload_kind, 1);
    EXPECT_STREQ(finished[0].payload_text,
                 "Loopback test passed, master and slave synced. Link established.\n");
}

TEST_F(LinkTest, HandshakeResendsTheSameFrameOnRetries) {
    // Three retry answers and then a good one make 1 + 3 = 4 loopback frames.
    setFaults([](devsim::FaultSwitches& f) { f.loopbackRetryCount = 3; });
    EXPECT_EQ(loopback_test(), 1);
    auto loops = sent(CMD_LOOPBACK);
    ASSERT_EQ(loops.size(), 4u);
    for (const auto& frame : loops) {
        // Compares the whole struct, so a resend with a fresh handshake number, or with different
        // bytes behind the name, would fail.
        EXPECT_EQ(std::memcmp(&frame, &loops[0], sizeof frame), 0);
    }
}

TEST_F(LinkTest, HandshakeReportsAWrongEchoAndResends) {
    // A fixed number makes the "expected 1234" in the message predictable.
    platform::replace_handshake_numbers([] { return 1234; });
    setFaults([](devsim::FaultSwitches& f) { f.wrongEchoCount = 1; });
    testing::internal::CaptureStdout();
    int result = loopback_test();
    // The capture ends before the first expectation, because gtest prints failures to stdout and
    // they would otherwise disappear into the captured text.
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(countOf(out, "\nLoopback test: Got "), 1);
    EXPECT_NE(out.find(", expected 1234\n"), std::string::npos);
    EXPECT_EQ(sent(CMD_LOOPBACK).size(), 2u);
}

TEST_F(LinkTest, HandshakeSucceedsWithoutTheFinishedAnswer) {
    // At this scale a receive gives up after about 129 ms, so the 20 waits below take about 2.6
    // seconds instead of about 13.
    platform::set_timeout_scale(0.2);
    setFaults([](devsim::FaultSwitches& f) { f.noAnswerPattern = "LOOPBACK_FINISHED"; });
    testing::internal::CaptureStdout();
    int result = loopback_test();
    std::string out = testing::internal::GetCapturedStdout();
    // The echo alone decides the result; the missing answer to LOOPBACK_FINISHED costs time but
    // does not turn success into failure.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shortReads(out).size(), 20u) << "it waits 20 receives for the acknowledgement";
}

TEST_F(LinkTest, HandshakeFailsOnASilentDevice) {
    platform::set_timeout_scale(0.2);
    setFaults([](devsim::FaultSwitches& f) { f.silentFromFrame = 1; });
    testing::internal::CaptureStdout();
    int result = loopback_test();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    // The round brackets matter: this is ten zeros, while {10, 0} would be a list of two numbers.
    // Each zero is a receive that got no byte at all.
    EXPECT_EQ(shortReads(out), std::vector<int>(10, 0));
    // Silence does not trigger a resend. Ten receives pass on the one frame sent, unlike a retry
    // answer or a wrong echo, which are each followed by a new frame while passes remain.
    EXPECT_EQ(sent(CMD_LOOPBACK).size(), 1u);
    EXPECT_TRUE(sent(CMD_MESSAGE).empty()) << "no further traffic after a failed wait";
}

// Ten passes, each waiting for the frame sent before it: the first send and nine
// resends. The last pass sends nothing, so no echo is left on the line.
TEST_F(LinkTest, HandshakeBoundLeavesNoFrameUnawaited) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing and
        // convert to it.
        void (*apply)(devsim::FaultSwitches&);
    } cases[] = {
        {"retries", [](devsim::FaultSwitches& f) { f.loopbackRetryCount = 1000; }},
        {"wrong echoes", [](devsim::FaultSwitches& f) { f.wrongEchoCount = 1000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run on one fixture, so frames recorded in the first would otherwise be
        // counted in the second.
        clearFrames();
        setFaults(c.apply);
        testing::internal::CaptureStdout();
        int result = loopback_test();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, 0);
        EXPECT_EQ(sent(CMD_LOOPBACK).size(), 10u);
        EXPECT_TRUE(sent(CMD_MESSAGE).empty());

        // In the record every request is followed by its answer, and the
        // device's last answer is the last frame: nothing went out after it.
        auto record = frames();
        // Ten requests and ten answers; even positions hold frames from the PC, odd ones the
        // device's answers.
        ASSERT_EQ(record.size(), 20u);
        for (std::size_t i = 0; i < record.size(); ++i)
            EXPECT_EQ(record[i].direction,
                      i % 2 ? devsim::RecordedFrame::ToPc : devsim::RecordedFrame::FromPc);
        // Shortened only for this one receive, which is expected to time out. The scale goes back
        // to 1.0 below so that the next case's handshake runs with full time-outs.
        platform::set_timeout_scale(0.2);
        CommandFrame stray;
        testing::internal::CaptureStdout();
        EXPECT_EQ(recv_command(stray), 0) << "the line is quiet afterwards";
        testing::internal::GetCapturedStdout();
        platform::set_timeout_scale(1.0);
    }
}

TEST_F(LinkTest, ReadFileReply) {
    device().writeFile("/tmp/link_probe", "hello\n");
    CommandFrame request = makeRequest(CMD_READ_FILE, "/tmp/link_probe");
    CommandFrame answer;
    ASSERT_EQ(send_command(request), 1);
    // The file's content comes back as the text of a CMD_REPLY frame that carries the requested
    // name, with its newline intact. Up to ten receives are allowed for it.
    ASSERT_TRUE(wait_for_reply(answer, "/tmp/link_probe", 10));
    EXPECT_EQ(answer.command, CMD_REPLY);
    EXPECT_STREQ(answer.payload_text, "hello\n");
}

TEST_F(LinkTest, SplitFrameFailsAndItsFirstPieceIsDropped) {
    device().writeFile("/tmp/link_probe", "split");
    // The device pauses 60 ms inside the frame, long enough for the receive to end with only part
    // of it.
    setFaults([](devsim::FaultSwitches& f) { f.splitGapMs = 60; });
    CommandFrame answer;
    testing::internal::CaptureStdout();
    ASSERT_EQ(send_command(makeRequest(CMD_READ_FILE, "/tmp/link_probe")), 1);
    int first = recv_command(answer);
    int second = recv_command(answer);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0) << "the rest of the frame does not complete the first piece";
    auto counts = shortReads(out);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_GT(counts[0], 0);
    // The second receive starts at the first byte not yet read. If the first got 200 bytes, the
    // second must get 244, so nothing is lost or read twice.
    EXPECT_EQ(counts[0] + counts[1], 444);
}

TEST_F(LinkTest, WaitForReplyIgnoresOtherCommandsWaitForNameDoesNot) {
    CommandFrame loop = makeRequest(CMD_LOOPBACK, "/tmp/x");
    // The 7 serves to recognise this frame when wait_for_name hands it out below.
    setFrameValue(loop, 7);
    std::string wire = wireOf(loop);
    CommandFrame frame;

    server().sendRaw(wire.data(), wire.size());
    EXPECT_FALSE(wait_for_reply(frame, "/tmp/x", 1));
    // The output frame is overwritten even when the wait returns false, so a caller must not take
    // its content for an accepted answer.
    EXPECT_EQ(frame.command, CMD_LOOPBACK) << "the frame was received, just not accepted";

    // The frame has to be sent again because the refused wait already took it off the line.
    server().sendRaw(wire.data(), wire.size());
    EXPECT_TRUE(wait_for_name(frame, "/tmp/x", 1));
    EXPECT_EQ(frame.command, CMD_LOOPBACK);
    EXPECT_EQ(frame.payload_value, 7);

    auto start = Clock::now();
    // With zero tries a wait must return without receiving. A single receive on the quiet line
    // would take over 600 ms, far above the 50 ms allowed for both calls.
    EXPECT_FALSE(wait_for_name(frame, "/tmp/x", 0));
    EXPECT_FALSE(wait_for_reply(frame, "/tmp/x", 0));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
}

TEST_F(LinkTest, WaitSkipsFramesOfAnotherName) {
    CommandFrame other = makeRequest(CMD_REPLY, "/tmp/other");
    CommandFrame mine = makeRequest(CMD_REPLY, "/tmp/mine");
    std::string wire = wireOf(other) + wireOf(other) + wireOf(mine);
    server().sendRaw(wire.data(), wire.size());
    CommandFrame frame;
    // Skipped frames use up tries as well. Two tries are spent on the two frames for /tmp/other,
    // which leaves the wanted one on the line for the next wait.
    EXPECT_FALSE(wait_for_reply(frame, "/tmp/mine", 2));
    EXPECT_TRUE(wait_for_reply(frame, "/tmp/mine", 1));
}

TEST_F(LinkTest, PayloadKindsDecideWhatIsSwapped) {
    // Built by hand, so the expectation does not lean on the encoder.
    std::string textFrame(kFrameSize, '\0');
    // The explicit length of 4 is needed because a literal that starts with a zero byte would
    // otherwise become an empty string. Numbers travel with the high byte first, so these bytes
    // are 2, the command checked as CMD_REPLY below. The name starts at offset 4, the payload kind
    // at 260 and the payload at 264.
    textFrame.replace(0, 4, std::string("\0\0\0\2", 4));
    textFrame.replace(4, 1, "T");
    textFrame.replace(260, 4, std::string("\0\0\0\1", 4));
    // Four bytes that would visibly change order if swapped, followed by text. The o is no hex
    // digit, so the last escape ends at \x04.
    textFrame.replace(264, 6, "\x01\x02\x03\x04ok");
    std::string valueFrame(kFrameSize, '\0');
    valueFrame.replace(0, 4, std::string("\0\0\0\2", 4));
    valueFrame.replace(4, 1, "V");
    // The payload kind is left at zero, so the same four bytes now count as a number.
    valueFrame.replace(264, 4, "\x01\x02\x03\x04");

    CommandFrame frame;
    server().sendRaw(textFrame.data(), textFrame.size());
    ASSERT_EQ(recv_command(frame), 1);
    EXPECT_EQ(frame.payload_kind, 1);
    EXPECT_EQ(std::string(frame.payload_text), "\x01\x02\x03\x04ok");

    server().sendRaw(valueFrame.data(), valueFrame.size());
    ASSERT_EQ(recv_command(frame), 1);
    EXPECT_EQ(frame.payload_kind, 0);
    // As a number the bytes 01 02 03 04 are converted from wire order. In the text frame above
    // they had to stay as sent.
    EXPECT_EQ(frame.payload_value, 0x01020304);
    EXPECT_EQ(frame.command, CMD_REPLY);
}

TEST_F(LinkTest, UnterminatedTextsAreReadSafely) {
    device().writeFile("/tmp/link_probe", "x");
    setFaults([](devsim::FaultSwitches& f) { f.unterminatedText = true; });
    CommandFrame answer;
    ASSERT_EQ(send_command(makeRequest(CMD_READ_FILE, "/tmp/link_probe")), 1);
    ASSERT_EQ(recv_command(answer), 1);
    // strnlen would return the full field size if no terminator existed. One less means that the
    // last byte was made the terminator and the bytes before it were kept.
    EXPECT_EQ(strnlen(answer.filename, kFilenameSize), kFilenameSize - 1);
    EXPECT_EQ(strnlen(answer.payload_text, kPayloadSize), kPayloadSize - 1);
}

TEST_F(LinkTest, ListingKeepsAllLinesAndEndsOnAnotherCommand) {
    device().writeFile("/tmp/listing", "one\ntwo\nthree\nfour\nfive\n");
    auto lines = read_lines("/tmp/listing");
    ASSERT_EQ(lines.size(), 5u);
    // Only the leading characters are compared, which leaves open whether a line keeps its
    // newline.
    EXPECT_EQ(lines[0].substr(0, 3), "one");
    EXPECT_EQ(lines[4].substr(0, 4), "five");
}

TEST_F(LinkTest, ListingThatGoesSilentKeepsTheLinesReceived) {
    platform::set_timeout_scale(0.2);
    device().writeFile("/tmp/listing", "one\ntwo\nthree\nfour\nfive\n");
    // The device answers three times and then stops. Reading must end on the time-out and return
    // those three lines instead of dropping them.
    setFaults([](devsim::FaultSwitches& f) { f.silentAfterAnswers = 3; });
    auto lines = read_lines("/tmp/listing");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(0, 5), "three");
}

TEST_F(LinkTest, SecondOpenOfTheOpenPortFails) {
    // The failed open overwrites the global handle with kNoPort, so this copy is the only way left
    // to close the port that is still open.
    int first = SerialPortHandle;
    testing::internal::CaptureStdout();
    EXPECT_EQ(serial_link::open_port(0), -1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "serial_link: could not open serial port: invalid handle\n");
    EXPECT_EQ(SerialPortHandle, platform::kNoPort);
    platform::serial_close(first);
}

TEST_F(LinkTest, ClosedPortFailsAtOnce) {
    close_port();
    EXPECT_EQ(SerialPortHandle, platform::kNoPort);
    CommandFrame frame = makeRequest(CMD_READ_FILE, "/tmp/hw_type");
    auto start = Clock::now();
    testing::internal::CaptureStdout();
    EXPECT_EQ(send_command(frame), 0);
    EXPECT_EQ(recv_command(frame), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // Both calls must fail before any wait begins; one receive that timed out would already exceed
    // this limit.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_NE(out.find("send_command 444 bytes expected, 0 bytes written\n"), std::string::npos);
    EXPECT_NE(out.find("recv_command 444 bytes expected, 0 bytes read\n"), std::string::npos);
}

TEST(LinkOpen, NoSelectionFailsLikeAMissingPort) {
    testenv::ScopedConfigHome home;
    EXPECT_EQ(serial_link::open_port(-1), -1);
    EXPECT_EQ(SerialPortHandle, platform::kNoPort);
}

TEST(LinkSilence, OneReceiveOnASilentLineTakesAboutTheTotalTimeOut) {
    testenv::DeviceFixture line;
    // The fixture is used as a plain object here, so its setUp has to be called and checked by
    // hand.
    ASSERT_TRUE(line.setUp());
    CommandFrame frame;
    auto start = Clock::now();
    EXPECT_EQ(recv_command(frame), 0);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    // No request is sent, so the line stays quiet and the receive runs to its time-out. The upper
    // bound leaves room for scheduling delays.
    EXPECT_GE(took.count(), 630);
    EXPECT_LE(took.count(), 760);
}

} // namespace

namespace lock_test {

// Guards the list while handlers append to it. The tests read it without the lock, but only after
// the worker thread's result has been fetched.
std::mutex assertMutex;
std::vector<std::string> assertions;

// Stores the message and returns, so the code behind a failed assertion runs on and its result can
// be checked.
void recordAssert(const wxString&, int, const wxString&, const wxString&, const wxString& msg) {
    std::lock_guard<std::mutex> lock(assertMutex);
    assertions.push_back(msg.ToStdString());
}

// Probes by taking the semaphore and giving it straight back. A semaphore has no owner, so this
// returns false even on the thread that holds the lock, and it does so without waiting.
bool lockIsFree() {
    if (LinkSemaphore.TryWait() != wxSEMA_NO_ERROR)
        return false;
    LinkSemaphore.Post();
    return true;
}

// A nested take on one thread fails a toolkit assertion at once instead of
// waiting for itself; the outer take still holds the lock until it ends.
TEST(LinkLockTest, ASecondTakeOnTheSameThreadFailsAtOnce) {
    assertions.clear();
    wxAssertHandler_t previous = wxSetAssertHandler(recordAssert);
    // The nested take runs on its own thread so that a take that blocks can be noticed by the test
    // thread instead of hanging the whole program.
    auto run = std::async(std::launch::async, [] {
        LinkLock outer;
        LinkLock inner;
        const bool stillHeld = !lockIsFree();
        return std::make_tuple(outer.held(), inner.held(), stillHeld);
    });
    // A future from std::async waits for its task when it is destroyed, so a stuck worker must be
    // released before the test can return.
    if (run.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
        LinkSemaphore.Post(); // let the stuck take end
        run.wait();
        wxSetAssertHandler(previous);
        FAIL() << "the nested take waited for itself";
    }
    auto [outerHeld, innerHeld, stillHeld] = run.get();
    wxSetAssertHandler(previous);
    EXPECT_TRUE(outerHeld);
    EXPECT_FALSE(innerHeld);
    EXPECT_TRUE(stillHeld) << "the inner take's end does not give the outer one's lock back";
    ASSERT_EQ(assertions.size(), 1u);
    EXPECT_EQ(assertions[0], "LinkSemaphore taken twice on one thread");
    EXPECT_TRUE(lockIsFree());
}

// A try on the holding thread, or on any thread while the lock is held, gives up
// at once; with the lock free it takes it.
TEST(LinkLockTest, TryLockNeverWaits) {
    assertions.clear();
    wxAssertHandler_t previous = wxSetAssertHandler(recordAssert);
    {
        LinkLock outer;
        LinkTryLock nested;
        EXPECT_FALSE(nested.held());
        // The temporary lock lives until held() has been read and is gone before the result
        // reaches the test thread.
        auto elsewhere = std::async(std::launch::async, [] { return LinkTryLock().held(); });
        ASSERT_EQ(elsewhere.wait_for(std::chrono::seconds(3)), std::future_status::ready);
        EXPECT_FALSE(elsewhere.get());
    }
    {
        // The first block has ended, so this also shows that the two failed tries left the lock
        // usable.
        LinkTryLock free;
        EXPECT_TRUE(free.held());
        EXPECT_FALSE(lockIsFree());
    }
    wxSetAssertHandler(previous);
    EXPECT_TRUE(assertions.empty()) << "a try is no mistake";
    EXPECT_TRUE(lockIsFree());
}

// Between threads the lock still excludes: the second taker waits for the first.
TEST(LinkLockTest, AnotherThreadWaitsForTheHolder) {
    std::atomic<bool> taken{false};
    // Held through a pointer so that the lock can be ended in the middle of the test by reset().
    auto holder = std::make_unique<LinkLock>();
    auto other = std::async(std::launch::async, [&] {
        LinkLock lock;
        taken = true;
    });
    // A time-out is the wanted result: after 200 ms the second thread must still be waiting.
    EXPECT_EQ(other.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    EXPECT_FALSE(taken);
    // This has to come before other.wait(), or both threads would wait for each other.
    holder.reset();
    other.wait();
    EXPECT_TRUE(taken);
    EXPECT_TRUE(lockIsFree());
}

} // namespace lock_test
