// The active preset and hardware type requests against the simulated device.
#include "core/DeviceState.h"
#include "core/SerialLink.h"
#include "platform/serial_port.h"
#include "support/DeviceFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The device on COM2 (port index 1).
class DeviceStateTest : public testenv::DeviceFixtureTest {
protected:
    DeviceStateTest() : DeviceFixtureTest(Options{2}) {}

    std::vector<CommandFrame> fromPc() const { return sent(); }
    // A silent device costs ten receives; shorten them.
    void silence(const char* pattern) {
        // The pattern chooses which requests stay unanswered; "*" covers them all.
        devsim::FaultSwitches faults;
        faults.noAnswerPattern = pattern;
        setFaults(faults);
        platform::set_timeout_scale(0.05);
    }
    static bool lockIsFree() {
        // TryWait doesn't block, so a request that kept the lock gives a failed check instead of a
        // hanging test.
        if (LinkSemaphore.TryWait() != wxSEMA_NO_ERROR)
            return false;
        // Gives back what the probe itself took; otherwise the next request would wait for it.
        LinkSemaphore.Post();
        return true;
    }
};

TEST_F(DeviceStateTest, CurrentPresetAsTheDeviceTellsIt) {
    // One number from 0 to 9 is accepted, with white space around it or a plus sign. Anything else
    // falls back to preset 1: "12" is out of range, "3x" has a tail, and the row of nines
    // overflows 64 bits.
    struct Case {
        const char* content;
        int expected;
    } cases[] = {
        {"3\n", 3}, {"0", 0},  {" 9 \r\n", 9}, {"+4", 4}, {"3x", 1},
        {"12", 1},  {"-2", 1}, {"", 1},        {"x", 1},  {"99999999999999999999", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        device().writeFile("/velora/settings/current_preset", c.content);
        // Cleared for each row, so the count of one frame below belongs to this read alone.
        clearFrames();
        EXPECT_EQ(readCurrentPreset(), c.expected);
        auto sent = fromPc();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, CMD_READ_FILE);
        EXPECT_STREQ(sent[0].filename, "/velora/settings/current_preset");
        EXPECT_EQ(sent[0].payload_kind, 1);
        EXPECT_TRUE(lockIsFree());
    }
}

TEST_F(DeviceStateTest, HardwareTypeAsTheDeviceTellsIt) {
    // Looser than the preset: the leading number counts and a tail is ignored, so "1x" is
    // HW_TAVELIN. The whole number is compared, not its first digit, so "11" is HW_BASE.
    struct Case {
        const char* content;
        HardwareType expected;
    } cases[] = {
        {"1\n", HW_TAVELIN}, {"1x", HW_TAVELIN}, {"01", HW_TAVELIN},
        {" 1", HW_TAVELIN},  {"0\n", HW_BASE},   {"2", HW_BASE},
        {"x", HW_BASE},      {"", HW_BASE},      {"11", HW_BASE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        device().writeFile("/tmp/hw_type", c.content);
        clearFrames();
        EXPECT_EQ(readHardwareType(), c.expected);
        auto sent = fromPc();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, CMD_READ_FILE);
        EXPECT_STREQ(sent[0].filename, "/tmp/hw_type");
        EXPECT_TRUE(lockIsFree());
    }
}

TEST_F(DeviceStateTest, SilentDeviceGivesTheFallbacks) {
    // Both files hold values unlike the fallbacks, so getting 1 and HW_BASE proves that no answer
    // was used.
    device().writeFile("/velora/settings/current_preset", "5\n");
    device().writeFile("/tmp/hw_type", "1\n");
    silence("*");
    EXPECT_EQ(readCurrentPreset(), 1);
    EXPECT_TRUE(lockIsFree());
    EXPECT_EQ(readHardwareType(), HW_BASE);
    EXPECT_TRUE(lockIsFree());
    activatePreset(5); // reports nothing
    EXPECT_TRUE(lockIsFree());
}

TEST_F(DeviceStateTest, ActivatePresetRunsTheDeviceScriptForPresetsOnly) {
    activatePreset(4);
    auto sent = fromPc();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, CMD_SYSTEM_CALL);
    EXPECT_STREQ(sent[0].filename, "SETPRESET");
    EXPECT_EQ(sent[0].payload_kind, 1);
    EXPECT_STREQ(sent[0].payload_text, "/velora/scripts/set_preset 4");
    // The simulated device carries the script out, so the new preset can be read back. This read
    // sends a frame too, hence the clearing before the next part.
    EXPECT_EQ(readCurrentPreset(), 4);
    EXPECT_TRUE(lockIsFree());

    clearFrames();
    // Numbers outside 0 to 9 must be dropped before anything is sent.
    for (int preset : {-1, 10, 12})
        activatePreset(preset);
    EXPECT_TRUE(fromPc().empty());
    EXPECT_EQ(readCurrentPreset(), 4);
}

} // namespace
