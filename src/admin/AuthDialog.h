#pragma once
// The login window shown, modeless, after every connect. The device decides the
// access level; the program keeps no user list and no password.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class wxButton;
class wxShowEvent;
class wxTextCtrl;
class AdminSWFrm;

class AuthDialog : public ServiceDialog {
public:
    enum {
        ID_OUTER_PANEL = 1001,
        ID_USERNAME = 1002,
        ID_PASSWORD = 1003,
        ID_AUTH_BTN = 1004,
        ID_CANCEL_BTN = 1005,
        ID_USERNAME_CAPTION = 1006,
        ID_PASSWORD_CAPTION = 1007,
    };

    // Only the parent and the title are taken from the caller.
    AuthDialog(wxWindow* parent, wxWindowID id = 1, const wxString& title = "User Authentication",
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
    ~AuthDialog() override;

    // Empties the password field; the main window calls it whenever the link ends.
    void forgetPassword();

private:
    void createControls();
    AdminSWFrm* mainWindow() const;
    void resetFields();
    void focusUserName();

    void onShow(wxShowEvent& event);
    void onLogin(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    void hideDialog(wxCloseEvent& event);

    wxTextCtrl* username_ = nullptr;
    wxTextCtrl* password_ = nullptr;
    wxButton* authButton_ = nullptr;
    wxButton* cancelButton_ = nullptr;

    friend struct AuthDialogTestAccess;

    wxDECLARE_EVENT_TABLE();
};
