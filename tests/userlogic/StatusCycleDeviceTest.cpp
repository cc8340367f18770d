// The status cycle's reads over the link against the simulated device.
#include "user/StatusCycle.h"

#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace status_cycle;

class StatusCycleDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start(1));
        ASSERT_EQ(serial_link::open_port(0), 1);
        server.clearFrames();
    }
    void TearDown() override {
        close_port();
        server.stop();
        testenv::removeTree(root);
    }

    // The PC's requests since the last clear, as "<command> <filename>".
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const auto& r : server.frames())
            if (r.direction == devsim::RecordedFrame::FromPc)
                out.push_back(std::to_string(r.frame.command) + " " + r.frame.filename);
        return out;
    }

    // One full cycle of eight ticks; the keep-alive handshake is the window's.
    unsigned runCycle(bool memoryShown) {
        unsigned changes = 0;
        for (int tick = 0; tick < kPhaseCount; ++tick)
            changes |= readPhase(nextPhase(), memoryShown, readFromDevice, record);
        return changes;
    }

    testenv::ScopedConfigHome home;
    std::string root = testenv::makeTempDir("device");
    devsim::Server server{root};
    StatusRecord record;
};

TEST_F(StatusCycleDeviceTest, ACycleReadsEveryStatusFileInPhaseOrder) {
    server.device().writeFile("/tmp/power_accu", "85\n");
    server.device().writeFile("/tmp/power_batt", "62\n");
    server.device().writeFile("/proc/dsp_source", "1\n");
    server.device().writeFile("/velora/mics/current_mic", "q\n");
    StatusPollPhase = 0;

    EXPECT_EQ(runCycle(false), unsigned(kClockChanged | kMemoryChanged | kAccuChanged | kBatteryChanged |
                                        kInputSourceChanged | kHeadChanged));
    EXPECT_EQ(requests(), (std::vector<std::string>{
                              "17 TIMETOTEMP", "1 /tmp/datestring", "1 /tmp/mem_info_size", "1 /tmp/mem_info_free",
                              "1 /tmp/power_accu", "1 /tmp/power_batt", "1 /proc/dsp_source",
                              "1 /velora/mics/current_mic"}));
    EXPECT_EQ(server.device().commandLines().back(), "date +%Y/%m/%d-%H:%M:%S > /tmp/datestring");

    std::string clock;
    ASSERT_TRUE(server.device().readFile("/tmp/datestring", clock));
    EXPECT_EQ(record.dateText, wxString(clock.substr(0, 10)));
    EXPECT_EQ(record.timeText, wxString(clock.substr(11, 8)));
    EXPECT_EQ(memoryFreeText(record), "5120 of 7500 MB free");
    EXPECT_EQ(memoryPercentText(record), "68%");
    EXPECT_EQ(record.accuPercent, 85);
    EXPECT_EQ(record.batteryPercent, 62);
    EXPECT_EQ(record.inputSource, 1);
    EXPECT_EQ(record.headIndex, 16);

    // Once shown, the memory figures are not asked for again.
    server.clearFrames();
    EXPECT_EQ(runCycle(true) & kMemoryChanged, 0u);
    EXPECT_EQ(requests().size(), 6u);
    for (const std::string& r : requests())
        EXPECT_EQ(r.find("mem_info"), std::string::npos) << r;
}

TEST_F(StatusCycleDeviceTest, MissingFilesKeepTheirFiguresAndEndOnlyTheirPhase) {
    record.accuPercent = 40;
    server.device().writeFile("/tmp/power_batt", "62\n");
    server.device().removeFile("/tmp/power_accu");
    server.device().removeFile("/tmp/mem_info_size");
    server.device().removeFile("/proc/dsp_source");

    EXPECT_EQ(readPhase(kMemoryPhase, false, readFromDevice, record), 0u);
    EXPECT_EQ(readPhase(kPowerPhase, false, readFromDevice, record), unsigned(kBatteryChanged));
    EXPECT_EQ(readPhase(kInputSourcePhase, false, readFromDevice, record), 0u);
    EXPECT_EQ(requests(), (std::vector<std::string>{"1 /tmp/mem_info_size", "1 /tmp/power_accu",
                                                    "1 /tmp/power_batt", "1 /proc/dsp_source"}));
    EXPECT_EQ(record.accuPercent, 40);
    EXPECT_EQ(record.batteryPercent, 62);
    EXPECT_EQ(record.inputSource, -1);
}

TEST_F(StatusCycleDeviceTest, AHeldLinkSkipsTheReadsInsteadOfWaiting) {
    record.batteryPercent = 33;
    {
        LinkLock road; // an exchange further up the same thread
        EXPECT_EQ(readPhase(kPowerPhase, false, readFromDevice, record), 0u);
    }
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(record.batteryPercent, 33);
    EXPECT_EQ(readPhase(kPowerPhase, false, readFromDevice, record), unsigned(kAccuChanged | kBatteryChanged));
    EXPECT_EQ(requests().size(), 2u);
}

} // namespace
