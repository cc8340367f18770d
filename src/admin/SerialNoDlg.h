#pragma once
// Reads and writes the device serial number.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class SerialNoDlg : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    SerialNoDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Device serial number",
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = 0);
    ~SerialNoDlg() override;

private:
    void createControls();
};
