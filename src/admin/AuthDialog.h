#pragma once
// The login window shown after every connect.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class AuthDialog : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    AuthDialog(wxWindow* parent, wxWindowID id = 1, const wxString& title = "User Authentication",
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = 0);
    ~AuthDialog() override;

private:
    void createControls();
};
