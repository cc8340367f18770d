// The status cycle's reads over the link against the simulated device.
#include "user/StatusCycle.h"

#include "core/SerialLink.h"
#include "platform/serial_port.h"
#include "support/DeviceFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace status_cycle;

// Puts a fresh status record beside the simulated device. The tests call readPhase with
// readFromDevice as its reader, so each read goes over the link and can be checked twice: in the
// record and in the frames the device saw.
class StatusCycleDeviceTest : public testenv::DeviceFixtureTest {
protected:
    void SetUp() override {
        DeviceFixtureTest::SetUp();
        // Must follow the base set-up: frames recorded until then would otherwise head the exact
        // lists that requests() is compared with.
        clearFrames();
    }

    // The PC's requests since the last clear, as "<command> <filename>".
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const CommandFrame& f : sent())
            out.push_back(std::to_string(f.command) + " " + f.filename);
        return out;
    }

    // One full cycle of eight ticks; the keep-alive handshake is the window's.
    unsigned runCycle(bool memoryShown) {
        unsigned changes = 0;
        // nextPhase advances before it returns, so a counter at 0 gives the order 1 to 7 and then
        // 0. The change bits of all the ticks are merged, so the result tells what changed but not
        // in which tick.
        for (int tick = 0; tick < kPhaseCount; ++tick)
            changes |= readPhase(nextPhase(), memoryShown, readFromDevice, record);
        return changes;
    }

    StatusRecord record;
};

TEST_F(StatusCycleDeviceTest, ACycleReadsEveryStatusFileInPhaseOrder) {
    device().writeFile("/tmp/power_accu", "85\n");
    device().writeFile("/tmp/power_batt", "62\n");
    device().writeFile("/proc/dsp_source", "1\n");
    device().writeFile("/velora/mics/current_mic", "q\n");
    // Fixes where the expected list starts: the first tick is then phase 1, the clock. Any other
    // start would rotate the requests.
    StatusPollPhase = 0;

    EXPECT_EQ(runCycle(false), unsigned(kClockChanged | kMemoryChanged | kAccuChanged |
                                        kBatteryChanged | kInputSourceChanged | kHeadChanged));
    EXPECT_EQ(requests(), (std::vector<std::string>{
                              "17 TIMETOTEMP", "1 /tmp/datestring", "1 /tmp/mem_info_size",
                              "1 /tmp/mem_info_free", "1 /tmp/power_accu", "1 /tmp/power_batt",
                              "1 /proc/dsp_source", "1 /velora/mics/current_mic"}));
    EXPECT_EQ(device().commandLines().back(), "date +%Y/%m/%d-%H:%M:%S > /tmp/datestring");

    // The device's clock is not a fixed value, so the expected texts are cut from the file it
    // wrote. In a text like 2026/12/20-00:38:23 the date takes positions 0 to 9, the dash stands
    // at 10 and the time takes 11 to 18.
    std::string clock;
    ASSERT_TRUE(device().readFile("/tmp/datestring", clock));
    EXPECT_EQ(record.dateText, wxString(clock.substr(0, 10)));
    EXPECT_EQ(record.timeText, wxString(clock.substr(11, 8)));
    EXPECT_EQ(memoryFreeText(record), "5120 of 7500 MB free");
    EXPECT_EQ(memoryPercentText(record), "68%");
    EXPECT_EQ(record.accuPercent, 85);
    EXPECT_EQ(record.batteryPercent, 62);
    EXPECT_EQ(record.inputSource, 1);
    EXPECT_EQ(record.headIndex, 16);

    // Once shown, the memory figures are not asked for again.
    clearFrames();
    // Only the memory bit is masked out, as the other figures may be reported again. Six requests
    // remain of the eight, the two mem_info reads being gone.
    EXPECT_EQ(runCycle(true) & kMemoryChanged, 0u);
    EXPECT_EQ(requests().size(), 6u);
    for (const std::string& r : requests())
        EXPECT_EQ(r.find("mem_info"), std::string::npos) << r;
}

TEST_F(StatusCycleDeviceTest, MissingFilesKeepTheirFiguresAndEndOnlyTheirPhase) {
    // A value set beforehand tells a kept figure from one that was never filled; inputSource below
    // is left at its initial -1 for the other case.
    record.accuPercent = 40;
    device().writeFile("/tmp/power_batt", "62\n");
    device().removeFile("/tmp/power_accu");
    device().removeFile("/tmp/mem_info_size");
    device().removeFile("/proc/dsp_source");

    // The two phases treat a missing first file differently: without a memory size the free figure
    // is not requested, while the battery is still read when the accu file is gone.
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
        // Holds the link until the inner block ends. A read on this thread that waited for it
        // would never return, so it has to give up at once, with no frame sent and no figure
        // touched.
        LinkLock road; // an exchange further up the same thread
        EXPECT_EQ(readPhase(kPowerPhase, false, readFromDevice, record), 0u);
    }
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(record.batteryPercent, 33);
    // The same call works once the lock is released, so a skipped phase leaves nothing behind that
    // blocks the next one.
    EXPECT_EQ(readPhase(kPowerPhase, false, readFromDevice, record),
              unsigned(kAccuChanged | kBatteryChanged));
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(StatusCycleDeviceTest, KeepAliveKeepsTheAccessLevelAndTellsALostLink) {
    // The handshake must leave the level as it found it. Two different values, 4 here and 5 for
    // the lost link, rule out a fixed level being put back.
    AccessLevel = 4;
    EXPECT_EQ(keepAlive(), KeepAlive::Alive);
    EXPECT_EQ(AccessLevel, 4);
    EXPECT_EQ(sent(CMD_LOOPBACK).size(), 1u);

    clearFrames();
    {
        LinkLock road;
        // Skipped is kept apart from Lost: a busy link says nothing about whether the device still
        // answers.
        EXPECT_EQ(keepAlive(), KeepAlive::Skipped);
    }
    EXPECT_TRUE(sent().empty());

    // A silent device is noticed only when the wait runs out, so the timeouts are cut to a fifth
    // to keep the test short.
    platform::set_timeout_scale(0.2); // the fixture puts it back
    setFaults([](devsim::FaultSwitches& f) { f.silentFromFrame = 1; });
    AccessLevel = 5;
    EXPECT_EQ(keepAlive(), KeepAlive::Lost);
    EXPECT_EQ(AccessLevel, 5);
    AccessLevel = 6;
}

} // namespace
