#pragma once
// Reads the device's service notes and adds one.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class ServiceNotesDlg : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    ServiceNotesDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Service notes",
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = 0);
    ~ServiceNotesDlg() override;

private:
    void createControls();
};
