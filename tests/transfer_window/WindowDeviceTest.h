#pragma once
// The administration window beside the simulated device on COM3: the window
// opens the port itself, so its own connect road runs, and the link time-outs
// are scaled down so that a quiet device costs little.
#include "support/AdminOnDevice.h"
#include "support/ControlEvents.h"
#include "support/WxTestUtil.h"

#include <string>
#include <vector>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace window_test {

class WindowDeviceTest : public testenv::OnDeviceTest<testenv::AdminOnDevice> {
protected:
    WindowDeviceTest() : OnDeviceTest(Options{3}) {}

    void menu(int id) { wxtest::menu(frame, id); }

    // The frames the window sent, the watchdog's left out (it may tick while
    // the busy button is painted).
    std::vector<testenv::Request> requests() const {
        return AdminOnDevice::requests(testenv::isWatchdog);
    }
};

} // namespace window_test
