#include "admin/AuthDialog.h"

AuthDialog::AuthDialog(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT, "dialog") {
    createControls();
}

AuthDialog::~AuthDialog() = default;

void AuthDialog::createControls() {
    SetTitle("User Authentication");
    SetSize(0, 0, 280, 180);
}
