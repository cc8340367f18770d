// The request helpers, their waits and the login against the simulated device.
#include "core/DeviceRequests.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"
#include "support/DeviceFixture.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/string.h>

namespace {

using namespace serial_link::protocol;
using device_request::Outcome;
using device_request::Wait;
using Clock = std::chrono::steady_clock;

// Checks what the request helpers report about an exchange: an answer, frames that were not
// accepted, or a silent line, and then what the login makes of it. The tests compare the outcome
// with the requests the device recorded. Receives that time out print the line below, and counting
// those lines shows how many tries a wait used up. The fixture shortens the time-outs for the
// login tests too. Frames placed on the line with sendToPc arrive ahead of the device's own answer
// to a later request.
const std::string kQuietReceive =
    "serial_link::protocol::recv_command 444 bytes expected, 0 bytes read\n";

// The receives that got nothing; fails when the output holds anything else.
std::size_t quietReceivesIn(std::string out) {
    std::size_t n = 0;
    // Each hit is erased and the search starts again from the front. A receive that got part of a
    // frame prints another number, stays in the text and fails the check below.
    for (std::size_t at; (at = out.find(kQuietReceive)) != std::string::npos; ++n)
        out.erase(at, kQuietReceive.size());
    EXPECT_EQ(out, "") << "nothing else is printed";
    return n;
}

std::string wireOf(const CommandFrame& frame) {
    unsigned char wire[kFrameSize];
    encodeFrame(frame, wire);
    // The length is given explicitly because the frame contains zero bytes.
    return std::string(reinterpret_cast<char*>(wire), kFrameSize);
}

class RequestTest : public testenv::DeviceFixtureTest {
protected:
    void SetUp() override {
        DeviceFixtureTest::SetUp();
        // Unanswered waits are part of most cases; keep them short.
        platform::set_timeout_scale(0.05);
    }
    void TearDown() override {
        // The observer set by the password test refers to a local variable of that test, which no
        // longer exists here. It has to go before the rest of the teardown runs.
        test_hooks::setWipeObserver({});
        DeviceFixtureTest::TearDown();
    }
    void noAnswerTo(const char* pattern) {
        setFaults([pattern](devsim::FaultSwitches& f) { f.noAnswerPattern = pattern; });
    }
    void sendToPc(const CommandFrame& frame) {
        // The frame goes out as if the device had sent it, with no request before it.
        std::string wire = wireOf(frame);
        server().sendRaw(wire.data(), wire.size());
    }
};

TEST_F(RequestTest, WaitsTellAQuietLineFromFramesTheyDoNotTake) {
    struct Case {
        const char* what;
        bool sendOther; // a frame of another name arrives
        bool sendLoop;  // a CMD_LOOPBACK of the awaited name arrives
        bool replyOnly;
        // Expected results: whether the wait accepts a frame, and whether it reports that anything
        // arrived at all.
        bool taken, anyFrame;
    } cases[] = {
        {"quiet line, name", false, false, false, false, false},
        {"quiet line, reply", false, false, true, false, false},
        {"another name", true, false, false, false, true},
        {"another command, reply", false, true, true, false, true},
        {"another command, name", false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sendOther)
            sendToPc(makeRequest(CMD_REPLY, "/tmp/other"));
        if (c.sendLoop)
            sendToPc(makeRequest(CMD_LOOPBACK, "/tmp/mine"));
        CommandFrame frame;
        // Starts as the opposite of the expected value, so a wait that never sets it fails in each
        // case.
        bool anyFrame = !c.anyFrame;
        testing::internal::CaptureStdout();
        // Both waits get two tries. For "another name" the first try takes the foreign frame and
        // the second times out; anyFrame must still be true, so a quiet last receive does not
        // reset it.
        bool taken = c.replyOnly ? wait_for_reply(frame, "/tmp/mine", 2, anyFrame)
                                 : wait_for_name(frame, "/tmp/mine", 2, anyFrame);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(anyFrame, c.anyFrame);
    }
}

TEST_F(RequestTest, ReadOutcomesByWait) {
    device().writeFile("/tmp/probe", "hello\n");
    struct Case {
        const char* path;
        const char* silentPattern; // the device gives no answer to these names
        Wait wait;
        Outcome expected;
        const char* text;
        // A read makes up to ten receives. For the missing file the reply wait spends one on the
        // frame that is no reply and nine on silence; with a silent device all ten are quiet.
        std::size_t quietReceives; // receives that got nothing
    } cases[] = {
        {"/tmp/probe", "", Wait::ForReply, Outcome::Answered, "hello\n", 0},
        {"/tmp/probe", "", Wait::ForName, Outcome::Answered, "hello\n", 0},
        // The device answers a missing file with a frame of the name that is not
        // a reply: the name wait ends there, the reply wait uses up its tries.
        {"/tmp/missing", "", Wait::ForName, Outcome::Unanswered, "", 0},
        {"/tmp/missing", "", Wait::ForReply, Outcome::Unanswered, "", 9},
        {"/tmp/probe", "/tmp/probe", Wait::ForName, Outcome::Silent, "", 10},
        {"/tmp/probe", "/tmp/probe", Wait::ForReply, Outcome::Silent, "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.wait == Wait::ForName ? " name" : " reply"));
        noAnswerTo(c.silentPattern);
        clearFrames();
        std::string text;
        testing::internal::CaptureStdout();
        // The three outcomes differ by what arrived: an accepted frame gives Answered, only
        // unaccepted frames give Unanswered, and nothing at all gives Silent.
        EXPECT_EQ(device_request::readFile(c.path, text, c.wait), c.expected);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(text, c.text);
        auto requests = sent();
        // One request in each case, so an unanswered read is not repeated.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].command, CMD_READ_FILE);
        EXPECT_STREQ(requests[0].filename, c.path);
        EXPECT_EQ(quietReceivesIn(out), c.quietReceives);
    }
}

// A request that cannot be written ends its exchange without waiting for an answer.
TEST_F(RequestTest, AFailedSendEndsTheExchangeAtOnce) {
    // Goes back to full time-outs on purpose: a receive made by mistake then takes over 600 ms and
    // breaks the 300 ms limit below.
    platform::set_timeout_scale(1.0);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // Kept so that the real port is back in place for the teardown, which must not meet the closed
    // pipe end.
    const int port = SerialPortHandle;
    SerialPortHandle = pipeEnds[0]; // open, but not for writing: every write fails
    CommandFrame answer;
    std::string text;
    auto start = Clock::now();
    testing::internal::CaptureStdout();
    Outcome outcome = device_request::exchange(makeRequest(CMD_READ_FILE, "/tmp/hw_type"), answer,
                                               Wait::ForReply);
    bool read = device_request::readText("/tmp/hw_type", text);
    std::string out = testing::internal::GetCapturedStdout();
    auto took = Clock::now() - start;
    SerialPortHandle = port;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    // A failed send has no outcome of its own; the caller sees the same Silent as for a device
    // that does not answer.
    EXPECT_EQ(outcome, Outcome::Silent);
    EXPECT_FALSE(read);
    EXPECT_LT(took, std::chrono::milliseconds(300)) << "no receive time-outs after a failed send";
    // The timing shows that nothing waited; this shows that no receive was even tried, since a
    // failing one prints its name.
    EXPECT_EQ(out.find("recv_command"), std::string::npos);
}

class LoginTest : public RequestTest {
protected:
    std::vector<CommandFrame> loginsSent() const { return sent(CMD_CHECK_LOGIN); }
};

TEST_F(LoginTest, LevelOnlyFromTheDevicesAnswer) {
    // Latin-1 bytes, as the device keeps them.
    device().setUser("bob", 2, "pa ss!\xDF");
    struct Case {
        const char* what;
        // The login converts these to the device's single-byte text: the UTF-8 pair C3 9F is one
        // character, the sharp s, and must match the byte DF in bob's stored password.
        wxString name, password;
        bool granted;
        int32_t level;
        // The name as the device receives it. Trailing blanks are cut, and characters outside the
        // permitted set become underscores one for one: "../ad min" turns into "___ad_min", so a
        // typed name cannot leave the users directory.
        const char* sentName;
    } cases[] = {
        {"superadministrator", "superadmin", "super", true, 3, "/velora/users/superadmin"},
        {"administrator", "admin", "admin", true, 4, "/velora/users/admin"},
        {"trailing blanks of the name", "admin \t ", "admin", true, 4, "/velora/users/admin"},
        {"blank, bang and sharp s", "bob", wxString::FromUTF8("pa ss!\xC3\x9F"), true, 2,
         "/velora/users/bob"},
        {"wrong password", "admin", "nimda", false, 0, "/velora/users/admin"},
        {"unknown user", "nobody", "x", false, 0, "/velora/users/nobody"},
        {"a trailing blank of the password counts", "admin", "admin ", false, 0,
         "/velora/users/admin"},
        {"characters outside the name set", "../ad min", "admin", false, 0,
         "/velora/users/___ad_min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearFrames();
        // No account has this level, so finding it unchanged proves that a refusal did not write
        // to the output.
        int32_t level = -99;
        testing::internal::CaptureStdout();
        // A refused login gets no answer from the device. The refusal is therefore two receives
        // that time out, which is the count expected below.
        const bool granted = device_request::checkLogin(c.name, c.password, level);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(level, c.granted ? c.level : -99) << "the level is left alone on a refusal";
        auto requests = loginsSent();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_STREQ(requests[0].filename, c.sentName);
        EXPECT_EQ(requests[0].payload_kind, 1);
        // Nothing but the quiet receives of a refusal, so no password either.
        EXPECT_EQ(quietReceivesIn(out), c.granted ? 0u : 2u);
    }
}

TEST_F(LoginTest, AWrongLoginWaitsTwoReceives) {
    platform::set_timeout_scale(0.2); // 129 ms per receive
    int32_t level = 0;
    auto start = Clock::now();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(device_request::checkLogin("admin", "wrong", level));
    std::string out = testing::internal::GetCapturedStdout();
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_EQ(quietReceivesIn(out), 2u);
    // The bound sits a little below the nominal 2 x 129 = 258 ms to allow for timer rounding.
    EXPECT_GE(took.count(), 2 * 120);
    // Ten receives would take about 1290 ms, so this limit tells the two waits apart.
    EXPECT_LT(took.count(), 1000) << "two receives, not ten";
}

TEST_F(LoginTest, InputThatCannotBeSentIsRefusedWithoutARequest) {
    const wxString longest(wxUniChar('n'), device_request::kMaxUserNameLength);
    const wxString longestPassword(wxUniChar('p'), device_request::kMaxPasswordLength);
    struct Case {
        const char* what;
        wxString name, password;
        // Each login in the table is refused, so the return value cannot tell the cases apart.
        // What differs is whether a request reached the device.
        bool sent;
    } cases[] = {
        {"empty name", "", "admin", false},
        {"blank name", "  ", "admin", false},
        {"empty password", "admin", "", false},
        {"name one too long", longest + "n", "admin", false},
        {"password one too long", "admin", longestPassword + "p", false},
        {"longest name", longest, "admin", true},
        {"longest password", "admin", longestPassword, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearFrames();
        int32_t level = 0;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(device_request::checkLogin(c.name, c.password, level));
        testing::internal::GetCapturedStdout();
        auto requests = loginsSent();
        ASSERT_EQ(requests.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            // 14 is the length of "/velora/users/". The sum shows that the longest name arrives
            // whole instead of being cut.
            EXPECT_EQ(std::strlen(requests[0].filename), 14 + c.name.length());
            EXPECT_EQ(std::strlen(requests[0].payload_text), c.password.length());
        }
    }
}

// A CMD_REPLY of the name that carries a text, not a number, grants nothing.
TEST_F(LoginTest, AReplyWithoutANumberIsNoLevel) {
    CommandFrame textReply = makeRequest(CMD_REPLY, "/velora/users/admin");
    textReply.payload_value = 3; // the bytes of 3, but sent as text (payload_kind 1)
    // Queued before the login sends its request, so this is the first frame its wait will see.
    sendToPc(textReply);
    int32_t level = 0;
    testing::internal::CaptureStdout();
    // The password is wrong, so the device adds no answer of its own and a grant could only come
    // from the planted frame.
    EXPECT_FALSE(device_request::checkLogin("admin", "wrong", level));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(level, 0);
}

// Every buffer of the link that held a password is cleared after use: the wire
// copy of each password frame sent, and the login's own request.
TEST_F(LoginTest, BuffersThatHeldAPasswordAreCleared) {
    struct Wipe {
        std::size_t size;
        bool allZero;
    };
    std::vector<Wipe> wipes;
    // Called with the buffer after it was cleared. The bytes are examined during the call and only
    // the size and the result are kept, since the buffer may be gone afterwards.
    test_hooks::setWipeObserver([&](const void* bytes, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        bool zero = true;
        for (std::size_t i = 0; i < n; ++i)
            zero = zero && b[i] == 0;
        wipes.push_back({n, zero});
    });

    int32_t level = 0;
    ASSERT_TRUE(device_request::checkLogin("admin", "admin", level));
    ASSERT_EQ(wipes.size(), 2u) << "the wire copy and the request frame";
    for (const Wipe& w : wipes) {
        // The whole frame must be cleared, not just the part that held the text.
        EXPECT_EQ(w.size, kFrameSize);
        EXPECT_TRUE(w.allZero);
    }
    ASSERT_EQ(loginsSent().size(), 1u);
    EXPECT_STREQ(loginsSent()[0].payload_text, "admin") << "so the buffers did hold it";

    // A wrong login clears the same buffers.
    wipes.clear();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(device_request::checkLogin("admin", "wrong", level));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(wipes.size(), 2u);

    // Any password frame the link sends has its wire copy cleared; others do not.
    const struct {
        int32_t command;
        // One wipe at most, where a login has two: send_command clears its own wire copy and
        // leaves the frame it was given to the caller.
        std::size_t wipes;
    } sends[] = {{CMD_SET_USER_PASSWORD, 1}, {CMD_CHECK_LOGIN, 1}, {CMD_WRITE_FILE, 0}};
    for (const auto& s : sends) {
        wipes.clear();
        CommandFrame frame = makeRequest(s.command, "/velora/users/carol");
        // The same text goes into all three frames, so the different counts show that the command
        // decides about clearing, not the content.
        setFrameText(frame, "Secret#1");
        ASSERT_EQ(send_command(frame), 1);
        EXPECT_EQ(wipes.size(), s.wipes) << "command " << s.command;
        EXPECT_STREQ(frame.payload_text, "Secret#1") << "the caller's frame is the caller's";
        for (const Wipe& w : wipes)
            EXPECT_TRUE(w.allZero);
    }
}

} // namespace
