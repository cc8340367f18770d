#include "admin/MicSettings.h"

MicSettings::MicSettings(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT, "dialog") {
    createControls();
}

MicSettings::~MicSettings() = default;

void MicSettings::createControls() {
    SetTitle("Microphone settings");
    SetSize(475, 240);
}
