#pragma once
// Sensitivity and parametric filters of one microphone type.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class MicSettings : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    MicSettings(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Microphone settings",
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = 0);
    ~MicSettings() override;

private:
    void createControls();
};
