/*
 * Joins the device fixture to the windows a test opens. adopt() collects the windows,
 * closeWindows() destroys them and turns the event loop, and tearDown() does that before the
 * device stops. The requests come from the frames the fixture recorded.
 */
#include "support/WindowOnDevice.h"

#include "platform/serial_port.h"
#include "support/WxTestUtil.h"

#include <wx/toplevel.h>

namespace testenv {

bool operator==(const Request& a, const Request& b) {
    return a.command == b.command && a.name == b.name && a.text == b.text;
}

std::ostream& operator<<(std::ostream& out, const Request& r) {
    return out << r.command << " " << r.name << " \"" << r.text << "\"";
}

// Searching backwards from position 0 can match at the start alone, so this is a prefix test.
bool isHandshake(const Request& r) { return r.name.rfind("LOOPBACK", 0) == 0; }

bool isWatchdog(const Request& r) {
    return isHandshake(r) || r.name == "SYSTEMCALL_TEMPTIME" || r.name == "/tmp/datestring";
}

Store snapshotStore() {
    Store store(ParameterCount);
    for (int p = 0; p < ParameterCount; ++p)
        for (int n = 0; n < PresetCount; ++n)
            store[p][n] = ParameterValues[p][n].text;
    return store;
}

WindowOnDevice::WindowOnDevice(Options options)
    : DeviceFixture(DeviceFixture::Options{options.comNumber, options.openPort, true}),
      windowOptions_(options) {}

// Runs while answers still exists, so a dialog raised by a closing window is still answered.
WindowOnDevice::~WindowOnDevice() { tearDown(); }

::testing::AssertionResult WindowOnDevice::setUp() {
    up_ = true;
    ::testing::AssertionResult up = DeviceFixture::setUp();
    // Must follow the base setUp(), which saves the scale to be restored; set earlier, the
    // shortened one would be saved.
    platform::set_timeout_scale(windowOptions_.timeoutScale);
    answers.setFallback(wxID_OK);
    return up;
}

void WindowOnDevice::closeWindows() {
    for (Taken& taken : windows_) {
        // The weak reference turns null once a window is destroyed, so one the test already closed
        // is passed over.
        if (!taken.window)
            continue;
        if (taken.deleteNow)
            delete taken.window.get();
        else
            taken.window->Destroy();
    }
    windows_.clear();
    wxtest::runLoop(20);
    // The windows write the configuration file as they go: gone means written.
    for (int i = 0; i < 100 && !wxTopLevelWindows.empty(); ++i)
        wxtest::runLoop(10);
    close_port();
}

void WindowOnDevice::tearDown() {
    if (!up_)
        return;
    up_ = false;
    closeWindows();
    DeviceFixture::tearDown();
}

std::vector<Request> WindowOnDevice::requests(bool (*leaveOut)(const Request&)) const {
    std::vector<Request> out;
    for (const CommandFrame& f : sent()) {
        Request r{f.command, f.filename, f.payload_kind ? f.payload_text : ""};
        if (!leaveOut || !leaveOut(r))
            out.push_back(r);
    }
    return out;
}

} // namespace testenv
