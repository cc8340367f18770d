#pragma once
// The administration window on the simulated device (see WindowOnDevice):
// opened with the device's port chosen, connected through its own Connect
// button, logged in through the login dialog or given a level directly.
#include "admin/AdminSWFrm.h"
#include "support/WindowOnDevice.h"

#include <wx/string.h>

class wxDialog;
class wxToggleButton;

namespace testenv {

// The open login dialog, or nullptr.
wxDialog* authDialog();
// Types the name and password into the login dialog and presses its button;
// false (nothing pressed) when no login dialog is open.
bool logIn(const wxString& user, const wxString& password);
// Presses (or lets go of) the window's Connect button, as the user does; true
// when the window is connected afterwards.
bool pressConnect(AdminSWFrm* frame, bool pressed = true);

class AdminOnDevice : public WindowOnDevice {
public:
    explicit AdminOnDevice(Options options);

    // WindowOnDevice::setUp(), then the window opens.
    ::testing::AssertionResult setUp();

    wxToggleButton* connectButton() const;
    // Connects through the Connect button and takes the level a login would
    // give; the frames and the dialogs shown until then are cleared. False
    // (and a test failure) when the window did not connect.
    bool connectAt(int level);

    AdminSWFrm* frame = nullptr;
};

} // namespace testenv
