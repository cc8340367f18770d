#include "admin/MicSettings.h"

MicSettings::MicSettings(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

MicSettings::~MicSettings() = default;

void MicSettings::createControls() {
    SetTitle("Microphone settings");
    SetSize(475, 240);
}
