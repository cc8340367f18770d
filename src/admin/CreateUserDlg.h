#pragma once
// User administration: the device's user list, new users, passwords and levels.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class CreateUserDlg : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    CreateUserDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Edit users",
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = 0);
    ~CreateUserDlg() override;

private:
    void createControls();
};
