#pragma once
// The user window on the simulated device (see WindowOnDevice), connected
// through its own Connect button, its status cycle ticked by hand.
#include "support/WindowOnDevice.h"
#include "user/VELORA_User_SWFrm.h"

class wxToggleButton;

namespace testenv {

// Presses (or lets go of) the window's Connect button, as the user does; true
// when the window is connected afterwards.
bool pressConnect(VELORA_User_SWFrm* frame, bool pressed = true);

class UserOnDevice : public WindowOnDevice {
public:
    explicit UserOnDevice(Options options);

    // WindowOnDevice::setUp(), then the window opens.
    ::testing::AssertionResult setUp();

    wxToggleButton* connectButton() const;
    // `count` ticks of the status timer.
    void statusTick(int count = 1);

    VELORA_User_SWFrm* frame = nullptr;
};

} // namespace testenv
