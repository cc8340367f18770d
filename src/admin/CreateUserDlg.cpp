#include "admin/CreateUserDlg.h"

CreateUserDlg::CreateUserDlg(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT, "dialog") {
    createControls();
}

CreateUserDlg::~CreateUserDlg() = default;

void CreateUserDlg::createControls() {
    SetTitle("Edit users");
    SetSize(388, 225);
}
