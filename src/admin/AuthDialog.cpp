#include "admin/AuthDialog.h"

AuthDialog::AuthDialog(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

AuthDialog::~AuthDialog() = default;

void AuthDialog::createControls() {
    SetTitle("User Authentication");
    SetSize(0, 0, 280, 180);
}
