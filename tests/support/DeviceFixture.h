#pragma once
// The simulated device on a pseudo-terminal, for tests that talk to it through
// the link: a private configuration folder, a fresh device tree, the server
// linked as ports/COM<n>, and (unless asked not to) the port opened as
// SerialPortHandle the way the programs open it.
//
// Use it as a member (call setUp() and check it) or derive a GoogleTest
// fixture from DeviceFixtureTest. Tear-down closes the port, stops the
// server, removes the tree and puts the time-out scale and the handshake
// number generator back, whatever the test changed.
#include "core/CommandFrame.h"
#include "devsim/DeviceSim.h"
#include "support/TestEnv.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace testenv {

class DeviceFixture {
public:
    struct Options {
        int comNumber = 1;    // the link ports/COM<n>; the port opened is index comNumber - 1
        bool openPort = true; // false: the test (or a window) opens it itself
        bool ownHome = true;  // false: the caller has already pointed XDG_CONFIG_HOME somewhere
    };
    static constexpr int32_t kAnyCommand = -1;

    DeviceFixture();
    explicit DeviceFixture(Options options);
    ~DeviceFixture();
    DeviceFixture(const DeviceFixture&) = delete;
    DeviceFixture& operator=(const DeviceFixture&) = delete;

    // Starts the server and opens the port; ASSERT_TRUE on the result.
    ::testing::AssertionResult setUp();
    // Safe to call more than once; the destructor calls it too.
    void tearDown();

    devsim::Server& server() { return *server_; }
    const devsim::Server& server() const { return *server_; }
    devsim::Device& device() { return server_->device(); }
    const std::string& root() const { return root_; }
    const Options& options() const { return options_; }
    // The private configuration folder (.../VanTrel); empty without ownHome.
    std::string configFolder() const;
    std::string linkPath() const { return server_->linkPath(); }

    // Opens "COM<comNumber>" through the link's own open_port; true when open.
    bool openPort();
    void closePort();

    // The frame record: everything served so far, both directions, in order.
    std::vector<devsim::RecordedFrame> frames() const { return server_->frames(); }
    void clearFrames() { server_->clearFrames(); }
    // The frames the PC sent (of one command, or all), in order.
    std::vector<CommandFrame> sent(int32_t command = kAnyCommand) const;
    // The frames the device answered (of one command, or all), in order.
    std::vector<CommandFrame> answered(int32_t command = kAnyCommand) const;

    // Fault switches: set them whole, or change the defaults in place.
    void setFaults(const devsim::FaultSwitches& faults) { server_->setFaults(faults); }
    void setFaults(const std::function<void(devsim::FaultSwitches&)>& change);
    void clearFaults() { server_->setFaults({}); }

private:
    std::vector<CommandFrame> ofDirection(devsim::RecordedFrame::Direction d,
                                          int32_t command) const;

    Options options_;
    std::unique_ptr<ScopedConfigHome> home_;
    std::string root_;
    std::unique_ptr<devsim::Server> server_;
    double savedScale_ = 1.0;
    bool up_ = false;
};

// A GoogleTest fixture around one DeviceFixture.
class DeviceFixtureTest : public ::testing::Test, public DeviceFixture {
protected:
    DeviceFixtureTest() = default;
    explicit DeviceFixtureTest(Options options) : DeviceFixture(options) {}
    void SetUp() override { ASSERT_TRUE(setUp()); }
    void TearDown() override { tearDown(); }
};

} // namespace testenv
