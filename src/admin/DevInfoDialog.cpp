#include "admin/DevInfoDialog.h"

DevInfoDialog::DevInfoDialog(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT, "dialog") {
    createControls();
}

DevInfoDialog::~DevInfoDialog() = default;

void DevInfoDialog::createControls() {
    SetTitle("Device information");
    SetSize(380, 315);
}
