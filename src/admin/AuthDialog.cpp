/*
 * Asks for a user name and password, has the device check them and hands the resulting access
 * level to the main window. The controls come from a table of rows and are built once; after that
 * the dialog is shown and hidden, not destroyed. A successful login sets AccessLevel before the
 * main window updates itself, a refused one leaves the dialog open for another try, and Cancel
 * ends the connection. Every close arrives in hideDialog, and the hide event that follows empties
 * the password.
 */
#include "admin/AuthDialog.h"

#include "admin/AdminSWFrm.h"
#include "core/DeviceRequests.h"
#include "core/LayoutRows.h"
#include "core/SerialLink.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

using namespace layout;

// Creation (and tab) order, each row with the key of its parent.
const std::vector<Placed>& rows() {
    // Built on the first call and kept. createControls looks up four of these keys by name, so a
    // key changed here must be changed there too.
    static const std::vector<Placed> r = {
        // clang-format off
        {nullptr, panel(AuthDialog::ID_OUTER_PANEL, "outer", 0, 0, 280, 180)},
        {"outer", panel(wxID_ANY, "inner", 10, 10, 240, 140)},
        {"inner", label(AuthDialog::ID_USERNAME_CAPTION, "WxStaticText1", "Username:", 18, 18)},
        {"inner", label(AuthDialog::ID_PASSWORD_CAPTION, "WxStaticText2", "Password:", 20, 49)},
        {"inner", field(AuthDialog::ID_USERNAME, "username", "username", 80, 13, 150, 22)},
        {"inner", field(AuthDialog::ID_PASSWORD, "password", "", 80, 45, 150, 22).withStyle(wxTE_PASSWORD)},
        {"inner", panel(wxID_ANY, "buttons", 0, 87, 240, 35)},
        {"buttons", button(AuthDialog::ID_AUTH_BTN, "auth_btn", "OK", 39, 0, 75, 25)},
        {"buttons", button(AuthDialog::ID_CANCEL_BTN, "cancel_btn", "Cancel", 139, 0, 75, 25)},
        // clang-format on
    };
    return r;
}

} // namespace

wxBEGIN_EVENT_TABLE(AuthDialog, wxDialog) EVT_CLOSE(AuthDialog::hideDialog)
    EVT_SHOW(AuthDialog::onShow) EVT_BUTTON(AuthDialog::ID_CANCEL_BTN, AuthDialog::onCancel)
        EVT_BUTTON(AuthDialog::ID_AUTH_BTN, AuthDialog::onLogin) wxEND_EVENT_TABLE()

            AuthDialog::AuthDialog(wxWindow* parent, wxWindowID, const wxString& title,
                                   const wxPoint&, const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

AuthDialog::~AuthDialog() = default;

void AuthDialog::createControls() {
    const layout::Controls controls = layout::place(this, rows());
    username_ = controls.get<wxTextCtrl>("username");
    password_ = controls.get<wxTextCtrl>("password");
    authButton_ = controls.get<wxButton>("auth_btn");
    cancelButton_ = controls.get<wxButton>("cancel_btn");

    SetTitle("User Authentication");
    SetSize(0, 0, 280, 180);
}

// wxStaticCast checks the type in debug builds only, so the parent given to the constructor must
// be an AdminSWFrm.
AdminSWFrm* AuthDialog::mainWindow() const { return wxStaticCast(GetParent(), AdminSWFrm); }

void AuthDialog::resetFields() {
    // ChangeValue, unlike SetValue, sends no text event.
    username_->ChangeValue("username");
    password_->ChangeValue(wxString());
}

void AuthDialog::focusUserName() {
    // As the default button, OK is pressed by the Enter key; the selected name is replaced by the
    // first character typed.
    authButton_->SetDefault();
    username_->SetFocus();
    username_->SelectAll();
}

void AuthDialog::onShow(wxShowEvent& event) {
    Centre(wxBOTH);
    if (event.IsShown())
        focusUserName();
    else
        forgetPassword(); // never kept for a later connect
    event.Skip();
}

void AuthDialog::forgetPassword() { password_->ChangeValue(wxString()); }

void AuthDialog::onLogin(wxCommandEvent&) {
    int level = 0;
    wxString password = password_->GetValue();
    const bool accepted = device_request::checkLogin(username_->GetValue(), password, level);
    // Runs before the result is looked at, so the local copy is wiped after a refused login as
    // well.
    wipeSecret(password);
    if (accepted) {
        // Has to precede updateUi, which reads AccessLevel to enable menus and controls. The level
        // is taken over only from an accepted login.
        AccessLevel = level;
        Close();
        mainWindow()->autoSyncDeviceTime();
        mainWindow()->updateUi();
        resetFields();
        return;
    }
    wxMessageBox("Wrong username or password!", "Authentication error", wxOK | wxICON_WARNING,
                 this);
    resetFields();
    focusUserName();
}

void AuthDialog::onCancel(wxCommandEvent&) {
    resetFields();
    // Without a login the link is not kept, so Cancel disconnects before the dialog goes away.
    mainWindow()->disconnect();
    Close();
}

// Handles the close event without destroying the window, because the same object serves the next
// login.
void AuthDialog::hideDialog(wxCloseEvent&) { Show(false); }
