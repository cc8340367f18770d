#pragma once
// Starts a firmware update from the package copied onto the device.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class FirmwareUpdateDlg : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    FirmwareUpdateDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Firmware Update",
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = 0);
    ~FirmwareUpdateDlg() override;

private:
    void createControls();
};
