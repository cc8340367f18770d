/*
 * Gives transfer tests a device and undoes their changes to global state. SetUp saves the values
 * and the access level before the device fixture starts, and TearDown restores them after it has
 * ended, so changes made in between are undone too. The parameter table is not saved but built
 * anew, which lets tests alter edit levels.
 */
#pragma once
// The simulated device with the port open, and the process-wide settings state
// (value store, parameter table, access level, guard log) put back after each test.
#include "core/Parameters.h"
#include "core/ProtocolGuard.h"
#include "core/SerialLink.h"
#include "support/DeviceFixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

class TransferTest : public testenv::DeviceFixtureTest {
protected:
    void SetUp() override {
        initParameterTable();
        std::memcpy(savedValues_, ParameterValues, sizeof ParameterValues);
        savedLevel_ = AccessLevel;
        DeviceFixtureTest::SetUp();
    }
    void TearDown() override {
        DeviceFixtureTest::TearDown();
        std::memcpy(ParameterValues, savedValues_, sizeof ParameterValues);
        initParameterTable();
        AccessLevel = savedLevel_;
        resetGuardLog("");
    }

    std::string deviceFile(const std::string& path) {
        std::string content;
        EXPECT_TRUE(device().readFile(path, content)) << path;
        return content;
    }
    static std::string settingsFile(int preset, int parameter) {
        return "/velora/settings/" + std::to_string(preset) + "/" + ParameterTable[parameter].name;
    }
    static bool lockIsFree() {
        if (LinkSemaphore.TryWait() != wxSEMA_NO_ERROR)
            return false;
        // The successful try took the semaphore, so it must be given back.
        LinkSemaphore.Post();
        return true;
    }

private:
    ParameterValue savedValues_[ParameterCount][PresetCount];
    int32_t savedLevel_ = 6;
};
