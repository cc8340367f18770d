#pragma once
// The simulated device on a pseudo-terminal with the port open, and the
// process-wide settings state put back after each test.
#include "core/Parameters.h"
#include "core/ProtocolGuard.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"
#include "support/TestEnv.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class TransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        initParameterTable();
        std::memcpy(savedValues_, ParameterValues, sizeof ParameterValues);
        savedLevel_ = AccessLevel;
        ASSERT_TRUE(server.start(1));
        ASSERT_EQ(serial_link::open_port(0), 1);
    }
    void TearDown() override {
        close_port();
        server.stop();
        platform::set_timeout_scale(1.0);
        std::memcpy(ParameterValues, savedValues_, sizeof ParameterValues);
        initParameterTable();
        AccessLevel = savedLevel_;
        resetGuardLog("");
        testenv::removeTree(root);
    }

    std::vector<CommandFrame> fromPc() const {
        std::vector<CommandFrame> out;
        for (const auto& r : server.frames())
            if (r.direction == devsim::RecordedFrame::FromPc)
                out.push_back(r.frame);
        return out;
    }
    void setFaults(void (*apply)(devsim::FaultSwitches&)) {
        devsim::FaultSwitches f;
        apply(f);
        server.setFaults(f);
    }
    std::string deviceFile(const std::string& path) {
        std::string content;
        EXPECT_TRUE(server.device().readFile(path, content)) << path;
        return content;
    }
    static std::string settingsFile(int preset, int parameter) {
        return "/velora/settings/" + std::to_string(preset) + "/" + ParameterTable[parameter].name;
    }
    static bool lockIsFree() {
        if (LinkSemaphore.TryWait() != wxSEMA_NO_ERROR)
            return false;
        LinkSemaphore.Post();
        return true;
    }

    testenv::ScopedConfigHome home;
    std::string root = testenv::makeTempDir("device");
    devsim::Server server{root};

private:
    ParameterValue savedValues_[ParameterCount][PresetCount];
    int32_t savedLevel_ = 6;
};
