#pragma once
// Device information with live voltages.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class DevInfoDialog : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    DevInfoDialog(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Device information",
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = 0);
    ~DevInfoDialog() override;

    // Marks the device information stale, so the next show reads it afresh.
    void resetInfo() { infoValid_ = false; }

private:
    void createControls();

    bool infoValid_ = false;
};
