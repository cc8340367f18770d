#pragma once
// A program window on the simulated device, for window tests: the process
// state put back, the device fixture (port link in a private home), the
// link's time-outs scaled down, modal dialogs answered, the windows a test
// opens, and one teardown for all of it. AdminOnDevice and UserOnDevice add
// their window; the fault matrix and the injection cases, whose roads open
// either, use this class and its openAdmin() / openUser().
//
// Use it as a member (call setUp() and check it) or derive a GoogleTest
// fixture from OnDeviceTest<AdminOnDevice> and the like.
#include "support/DeviceFixture.h"
#include "support/ModalAnswers.h"
#include "support/ScopedProcessState.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include <wx/weakref.h>
#include <wx/window.h>

class AdminSWFrm;
class VELORA_User_SWFrm;

namespace testenv {

// A silent wait costs ten receives: keep them short.
constexpr double kWindowTimeoutScale = 0.05;

// One request the PC sent: its command, name and text (empty without one).
struct Request {
    int command;
    std::string name;
    std::string text;
};
bool operator==(const Request& a, const Request& b);
std::ostream& operator<<(std::ostream& out, const Request& r);
// The handshake's requests.
bool isHandshake(const Request& r);
// What the administration window's watchdog sends: the handshake and the clock.
bool isWatchdog(const Request& r);

// Every stored text, [parameter][preset].
using Store = std::vector<std::array<std::string, PresetCount>>;
Store snapshotStore();

// ScopedProcessState is the first base: taken before the device and any
// window exist, put back after all of them are gone.
class WindowOnDevice : private ScopedProcessState, public DeviceFixture {
public:
    struct Options {
        int comNumber = 1;     // the device on ports/COM<n>
        bool openPort = false; // false: the window opens the port itself
        double timeoutScale = kWindowTimeoutScale;
    };
    explicit WindowOnDevice(Options options);
    ~WindowOnDevice();

    // The device up (and the port open if asked), the time-outs scaled,
    // every modal dialog answered OK unless scripted.
    ::testing::AssertionResult setUp();
    // Every window taken goes (at once, or as the toolkit destroys it), the
    // loop runs until no top-level window is left, then the port closes.
    void closeWindows();
    // closeWindows(), then the device goes down; safe to call more than once.
    void tearDown();

    // Takes `window` for closeWindows(); `deleteNow` deletes it there at once,
    // with its dialogs and timers, not at the toolkit's next idle time.
    template <class W> W* adopt(W* window, bool deleteNow = false) {
        windows_.push_back({window, deleteNow});
        return window;
    }
    // The administration window with this device's port chosen (taken);
    // defined with AdminOnDevice (library qyx_admin_on_device).
    AdminSWFrm* openAdmin();
    // The user window (taken); defined with UserOnDevice (qyx_user_on_device).
    VELORA_User_SWFrm* openUser();

    // The requests the PC sent, in order, but those `leaveOut` names.
    std::vector<Request> requests(bool (*leaveOut)(const Request&) = nullptr) const;

    const Options& windowOptions() const { return windowOptions_; }

    ModalAnswers answers;

private:
    struct Taken {
        wxWeakRef<wxWindow> window;
        bool deleteNow;
    };
    Options windowOptions_;
    std::vector<Taken> windows_;
    bool up_ = false;
};

// A GoogleTest fixture around one AdminOnDevice, UserOnDevice or WindowOnDevice.
template <class OnDevice> class OnDeviceTest : public ::testing::Test, public OnDevice {
protected:
    explicit OnDeviceTest(typename OnDevice::Options options) : OnDevice(options) {}
    void SetUp() override { ASSERT_TRUE(OnDevice::setUp()); }
    void TearDown() override { OnDevice::tearDown(); }
};

} // namespace testenv
