/*
 * Runs a simulated serial device for one test and hands back the frames that crossed the line.
 * Construction prepares the folders and the server, setUp() starts the server and opens the port,
 * and tearDown() undoes both. The up_ flag ties those two together, and the frame queries filter
 * the server's own record.
 */
#include "support/DeviceFixture.h"

#include "core/SerialLink.h"
#include "platform/handshake_rand.h"
#include "platform/serial_port.h"

namespace testenv {

DeviceFixture::DeviceFixture() : DeviceFixture(Options{}) {}

DeviceFixture::DeviceFixture(Options options) : options_(options) {
    // The home first: the server links its port inside it.
    if (options_.ownHome)
        home_ = std::make_unique<ScopedConfigHome>();
    root_ = makeTempDir("device");
    server_ = std::make_unique<devsim::Server>(root_);
}

DeviceFixture::~DeviceFixture() {
    tearDown();
    // The server goes before the folder it was given; the private home goes last, when home_ is
    // destroyed after this body.
    server_.reset();
    removeTree(root_);
}

::testing::AssertionResult DeviceFixture::setUp() {
    if (up_)
        return ::testing::AssertionFailure() << "the device fixture is already set up";
    // The scale is saved and up_ set before the first step that can fail, so tearDown() after a
    // failed start still stops the server and restores the scale.
    savedScale_ = platform::timeout_scale();
    up_ = true;
    if (!server_->start(options_.comNumber))
        return ::testing::AssertionFailure()
               << "the simulated device did not start on COM" << options_.comNumber;
    if (options_.openPort && !openPort())
        return ::testing::AssertionFailure() << "COM" << options_.comNumber << " did not open";
    return ::testing::AssertionSuccess();
}

void DeviceFixture::tearDown() {
    if (!up_)
        return;
    up_ = false;
    close_port();
    server_->stop();
    platform::set_timeout_scale(savedScale_);
    platform::replace_handshake_numbers({});
}

std::string DeviceFixture::configFolder() const {
    return home_ ? home_->configFolder() : std::string();
}

bool DeviceFixture::openPort() { return serial_link::open_port(options_.comNumber - 1) == 1; }

void DeviceFixture::closePort() { close_port(); }

std::vector<CommandFrame> DeviceFixture::ofDirection(devsim::RecordedFrame::Direction d,
                                                     int32_t command) const {
    std::vector<CommandFrame> out;
    for (const auto& r : server_->frames())
        if (r.direction == d && (command == kAnyCommand || r.frame.command == command))
            out.push_back(r.frame);
    return out;
}

std::vector<CommandFrame> DeviceFixture::sent(int32_t command) const {
    return ofDirection(devsim::RecordedFrame::FromPc, command);
}

std::vector<CommandFrame> DeviceFixture::answered(int32_t command) const {
    return ofDirection(devsim::RecordedFrame::ToPc, command);
}

void DeviceFixture::setFaults(const std::function<void(devsim::FaultSwitches&)>& change) {
    // Begins from fresh default switches, not those in force, so a second call drops whatever the
    // first one changed.
    devsim::FaultSwitches faults;
    change(faults);
    server_->setFaults(faults);
}

} // namespace testenv
