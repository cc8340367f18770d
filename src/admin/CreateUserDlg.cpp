#include "admin/CreateUserDlg.h"

CreateUserDlg::CreateUserDlg(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

CreateUserDlg::~CreateUserDlg() = default;

void CreateUserDlg::createControls() {
    SetTitle("Edit users");
    SetSize(388, 225);
}
