/*
 * Drives the user window through its own controls and handlers. setUp() brings the device up and
 * then opens the window, which the base class takes over for closing.
 */
#include "support/UserOnDevice.h"

#include "support/ControlEvents.h"

#include <wx/tglbtn.h>

namespace testenv {

bool pressConnect(VELORA_User_SWFrm* frame, bool pressed) {
    wxtest::toggle(
        wxStaticCast(frame->FindWindow(VELORA_User_SWFrm::ID_CONNECTBUTTON), wxToggleButton),
        pressed);
    return frame->connected();
}

VELORA_User_SWFrm* WindowOnDevice::openUser() {
    return adopt(new VELORA_User_SWFrm("VELORA User Settings"));
}

UserOnDevice::UserOnDevice(Options options) : WindowOnDevice(options) {}

::testing::AssertionResult UserOnDevice::setUp() {
    ::testing::AssertionResult up = WindowOnDevice::setUp();
    // After a failed start frame stays null, so connectButton() and statusTick() need a successful
    // setUp() first.
    if (up)
        frame = openUser();
    return up;
}

wxToggleButton* UserOnDevice::connectButton() const {
    return wxStaticCast(frame->FindWindow(VELORA_User_SWFrm::ID_CONNECTBUTTON), wxToggleButton);
}

void UserOnDevice::statusTick(int count) {
    for (int i = 0; i < count; ++i)
        wxtest::timerTick(frame, VELORA_User_SWFrm::ID_STATUSTIMER);
}

} // namespace testenv
