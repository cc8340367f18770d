#include "admin/AuthDialog.h"

#include "admin/AdminSWFrm.h"
#include "core/DeviceRequests.h"
#include "core/LayoutRows.h"
#include "core/SerialLink.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

using layout::Kind;
using layout::make;
using layout::Row;

// Creation (and tab) order; the parent of each row follows from the grouping below.
const Row kOuterPanel = make(Kind::Panel, AuthDialog::ID_OUTER_PANEL, "panel", "", {0, 0}, {280, 180});
const Row kInnerPanel = make(Kind::Panel, wxID_ANY, "panel", "", {10, 10}, {240, 140});
const Row kFields[] = {
    make(Kind::StaticText, AuthDialog::ID_USERNAME_CAPTION, "WxStaticText1", "Username:", {18, 18}),
    make(Kind::StaticText, AuthDialog::ID_PASSWORD_CAPTION, "WxStaticText2", "Password:", {20, 49}),
    make(Kind::Text, AuthDialog::ID_USERNAME, "username", "username", {80, 13}, {150, 22}),
    make(Kind::Text, AuthDialog::ID_PASSWORD, "password", "", {80, 45}, {150, 22}).withStyle(wxTE_PASSWORD),
};
const Row kButtonPanel = make(Kind::Panel, wxID_ANY, "panel", "", {0, 87}, {240, 35});
const Row kButtons[] = {
    make(Kind::Button, AuthDialog::ID_AUTH_BTN, "auth_btn", "OK", {39, 0}, {75, 25}),
    make(Kind::Button, AuthDialog::ID_CANCEL_BTN, "cancel_btn", "Cancel", {139, 0}, {75, 25}),
};

} // namespace

wxBEGIN_EVENT_TABLE(AuthDialog, wxDialog)
    EVT_CLOSE(AuthDialog::hideDialog)
    EVT_SHOW(AuthDialog::onShow)
    EVT_BUTTON(AuthDialog::ID_CANCEL_BTN, AuthDialog::onCancel)
    EVT_BUTTON(AuthDialog::ID_AUTH_BTN, AuthDialog::onLogin)
wxEND_EVENT_TABLE()

AuthDialog::AuthDialog(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

AuthDialog::~AuthDialog() = default;

void AuthDialog::createControls() {
    wxWindow* outer = layout::createFromRow(this, kOuterPanel);
    wxWindow* inner = layout::createFromRow(outer, kInnerPanel);
    for (const Row& row : kFields)
        layout::createFromRow(inner, row);
    wxWindow* buttons = layout::createFromRow(inner, kButtonPanel);
    for (const Row& row : kButtons)
        layout::createFromRow(buttons, row);

    username_ = wxStaticCast(FindWindow(ID_USERNAME), wxTextCtrl);
    password_ = wxStaticCast(FindWindow(ID_PASSWORD), wxTextCtrl);
    authButton_ = wxStaticCast(FindWindow(ID_AUTH_BTN), wxButton);
    cancelButton_ = wxStaticCast(FindWindow(ID_CANCEL_BTN), wxButton);
    wxASSERT_MSG(username_ && password_ && authButton_ && cancelButton_, "login dialog controls");

    SetTitle("User Authentication");
    SetSize(0, 0, 280, 180);
}

AdminSWFrm* AuthDialog::mainWindow() const { return wxStaticCast(GetParent(), AdminSWFrm); }

void AuthDialog::resetFields() {
    username_->ChangeValue("username");
    password_->ChangeValue(wxString());
}

void AuthDialog::focusUserName() {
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
    wipeSecret(password);
    if (accepted) {
        AccessLevel = level;
        Close();
        mainWindow()->autoSyncDeviceTime();
        mainWindow()->updateUi();
        resetFields();
        return;
    }
    wxMessageBox("Wrong username or password!", "Authentication error", wxOK | wxICON_WARNING, this);
    resetFields();
    focusUserName();
}

void AuthDialog::onCancel(wxCommandEvent&) {
    resetFields();
    mainWindow()->disconnect();
    Close();
}

void AuthDialog::hideDialog(wxCloseEvent&) { Show(false); }
