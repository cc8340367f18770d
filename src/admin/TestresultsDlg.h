#pragma once
// Shows the production test results stored on the device.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class TestresultsDlg : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    TestresultsDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Production test results",
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = 0);
    ~TestresultsDlg() override;

private:
    void createControls();
};
