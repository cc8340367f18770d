/*
 * Drives the administration window through its own controls: the window is opened with a port
 * selected, its Connect toggle is pressed by a synthesized event, and access comes either from the
 * login dialog or from setting AccessLevel directly. setUp() has to succeed before connectButton()
 * or connectAt() is used, since both work on the frame it opens.
 */
#include "support/AdminOnDevice.h"

#include "core/SerialLink.h"
#include "support/ControlEvents.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace testenv {

wxDialog* authDialog() { return wxtest::dialogTitled("User Authentication"); }

bool logIn(const wxString& user, const wxString& password) {
    wxDialog* auth = authDialog();
    wxTextCtrl* name = auth ? wxtest::field(auth, "username") : nullptr;
    wxTextCtrl* secret = auth ? wxtest::field(auth, "password") : nullptr;
    if (!name || !secret)
        return false;
    name->ChangeValue(user);
    secret->ChangeValue(password);
    return wxtest::click(auth, "auth_btn");
}

bool pressConnect(AdminSWFrm* frame, bool pressed) {
    // The toggle's handler runs inside this call, so the connection state can be read straight
    // after it.
    wxtest::toggle(frame->control<wxToggleButton>("ConnectButton"), pressed);
    return frame->connected();
}

AdminSWFrm* WindowOnDevice::openAdmin() {
    auto* frame = adopt(new AdminSWFrm(nullptr, 1, "QyX Administration Software"));
    // Port numbers start at 1 and choice entries at 0: port 2 selects entry 1.
    frame->control<wxChoice>("PortChoice")->SetSelection(windowOptions().comNumber - 1);
    return frame;
}

AdminOnDevice::AdminOnDevice(Options options) : WindowOnDevice(options) {}

::testing::AssertionResult AdminOnDevice::setUp() {
    ::testing::AssertionResult up = WindowOnDevice::setUp();
    if (up)
        frame = openAdmin();
    return up;
}

wxToggleButton* AdminOnDevice::connectButton() const {
    return frame->control<wxToggleButton>("ConnectButton");
}

bool AdminOnDevice::connectAt(int level) {
    if (!pressConnect(frame)) {
        ADD_FAILURE() << "the window did not connect";
        return false;
    }
    AccessLevel = level;
    frame->updateUi();
    // Cleared last, so that what connecting and updateUi() caused is not counted in the test.
    clearFrames();
    answers.clear();
    return true;
}

} // namespace testenv
