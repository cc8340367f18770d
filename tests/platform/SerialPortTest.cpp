/*
 * Runs the serial functions on one end of a pseudo-terminal while the test plays the device at the
 * other. A read is seen to end in three ways: the buffer is full, the line goes quiet after some
 * bytes, or nothing comes before the total time-out. The remaining tests cover a port that is not
 * open, the choice of device path, and the handshake number sequence, which is shared state that a
 * test must put back.
 */
#include "platform/config_folder.h"
#include "platform/handshake_rand.h"
#include "platform/serial_port.h"
#include "support/PtyPair.h"
#include "support/TestEnv.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        fd = platform::serial_open(pty.slavePath());
        ASSERT_GE(fd, 0);
    }
    // Also runs when SetUp stops early; fd is then kNoPort, which serial_close accepts.
    void TearDown() override { platform::serial_close(fd); }

    testenv::PtyPair pty;
    int fd = platform::kNoPort;
};

// The bytes a cooked terminal would translate or swallow: NUL, LF, CR, XON, XOFF, 0xFF.
const std::string kDelicate("\x00\x0A\x0D\x11\x13\xFF\x0D\x0A", 8);

TEST_F(SerialPortTest, DelicateBytesCrossUnchangedBothWays) {
    std::string block;
    for (int i = 0; i < 55; ++i)
        block += kDelicate; // 440 bytes
    // Brings the block to 444 bytes, the buffer size used in all the reads here, and leaves XON
    // and XOFF at its very end.
    block += std::string("\xFF\x00\x11\x13", 4);
    ASSERT_EQ(block.size(), 444u);

    ASSERT_EQ(platform::serial_write(fd, block.data(), block.size()), 444);
    EXPECT_EQ(pty.read(444), block);

    pty.write(block.data(), block.size());
    std::string back(444, '?');
    ASSERT_EQ(platform::serial_read(fd, back.data(), back.size()), 444);
    EXPECT_EQ(back, block);
}

TEST_F(SerialPortTest, SecondOpenOfAnOpenPortFails) {
    EXPECT_EQ(platform::serial_open(pty.slavePath()), platform::kNoPort);
    // The reopened descriptor goes back into fd so that TearDown closes it.
    platform::serial_close(fd);
    fd = platform::serial_open(pty.slavePath());
    EXPECT_GE(fd, 0) << "the port opens again once it was closed";
}

TEST_F(SerialPortTest, SilentLineReturnsAfterTheTotalTimeOut) {
    char buf[444];
    auto start = Clock::now();
    EXPECT_EQ(platform::serial_read(fd, buf, sizeof buf), 0);
    long took = msSince(start);
    // The sum is 644 ms; the bounds allow a little for timer rounding and a busy machine.
    EXPECT_GE(took, 630); // 444 x 1 ms + 200 ms
    EXPECT_LE(took, 760);
}

TEST_F(SerialPortTest, GapOfMoreThanTenMillisecondsEndsTheRead) {
    // Sends 200 bytes, waits 60 ms, then sends 244. The first read must return before the second
    // piece exists, hence the 50 ms limit below.
    std::thread writer([this] {
        pty.write(std::string(200, 'a').data(), 200);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        pty.write(std::string(244, 'b').data(), 244);
    });
    char buf[444];
    // The counter runs on across reads, so only its change is compared.
    const long quiet = platform::reads_ended_by_a_quiet_line();
    auto start = Clock::now();
    EXPECT_EQ(platform::serial_read(fd, buf, sizeof buf), 200);
    EXPECT_LT(msSince(start), 50);
    EXPECT_EQ(platform::reads_ended_by_a_quiet_line(), quiet + 1) << "the line was quiet mid-frame";
    // Waits until the second piece has been written, so the next read finds all of it.
    writer.join();
    // The rest is not joined to the first piece: it is what the next read gets.
    EXPECT_EQ(platform::serial_read(fd, buf, sizeof buf), 244);
    EXPECT_EQ(buf[0], 'b');
}

TEST_F(SerialPortTest, PiecesCloserThanTheGapMakeOneRead) {
    // Four pieces of 111 bytes make 444. The 2 ms pauses are below the 10 ms gap, so the read goes
    // on to the last piece, whose bytes are '3', and is not counted as ended by a quiet line.
    std::thread writer([this] {
        for (int i = 0; i < 4; ++i) {
            pty.write(std::string(111, static_cast<char>('0' + i)).data(), 111);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    char buf[444];
    const long quiet = platform::reads_ended_by_a_quiet_line();
    EXPECT_EQ(platform::serial_read(fd, buf, sizeof buf), 444);
    EXPECT_EQ(buf[443], '3');
    EXPECT_EQ(platform::reads_ended_by_a_quiet_line(), quiet);
    writer.join();
}

// Without a port neither call may wait: an ordinary silent read of this size would take 644 ms.
TEST(SerialPortClosed, ReadAndWriteOnNoPortReturnAtOnce) {
    char buf[444] = {};
    auto start = Clock::now();
    EXPECT_EQ(platform::serial_read(platform::kNoPort, buf, sizeof buf), 0);
    EXPECT_EQ(platform::serial_write(platform::kNoPort, buf, sizeof buf), 0);
    platform::serial_close(platform::kNoPort);
    EXPECT_LT(msSince(start), 20);
}

TEST(SerialPortPath, PortLinkInConfigFolderWinsOverTheDefaultDevice) {
    testenv::ScopedConfigHome home;
    EXPECT_EQ(platform::config_folder(), home.configFolder());
    // Port numbers start at 1 and device numbers at 0, so COM12 is ttyACM11.
    EXPECT_EQ(platform::com_port_path(1), "/dev/ttyACM0");
    EXPECT_EQ(platform::com_port_path(12), "/dev/ttyACM11");

    std::filesystem::create_directories(home.configFolder() + "/ports");
    std::string link = home.configFolder() + "/ports/COM3";
    ASSERT_EQ(symlink("/dev/null", link.c_str()), 0);
    // The link's own path is returned, not its target, and port 4, which has no link, keeps its
    // default.
    EXPECT_EQ(platform::com_port_path(3), link);
    EXPECT_EQ(platform::com_port_path(4), "/dev/ttyACM3");
}

TEST(SerialPortOpen, MissingDeviceFails) {
    EXPECT_EQ(platform::serial_open("/nonexistent/ttyQYX"), platform::kNoPort);
}

TEST(HandshakeNumbers, FifteenBitValuesFromASeedableSequence) {
    platform::seed_handshake_numbers(1);
    int first = platform::next_handshake_number();
    EXPECT_EQ(first, 41); // the unseeded run-time library sequence starts here
    for (int i = 0; i < 1000; ++i) {
        int n = platform::next_handshake_number();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 32767);
    }
    // The same seed starts the sequence again from its first number.
    platform::seed_handshake_numbers(1);
    EXPECT_EQ(platform::next_handshake_number(), first);

    platform::replace_handshake_numbers([] { return 0; });
    EXPECT_EQ(platform::next_handshake_number(), 0);
    // An empty function ends the replacement, so later tests do not keep drawing zeros.
    platform::replace_handshake_numbers({});
}

} // namespace
