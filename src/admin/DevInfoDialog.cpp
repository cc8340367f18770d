#include "admin/DevInfoDialog.h"

DevInfoDialog::DevInfoDialog(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

DevInfoDialog::~DevInfoDialog() = default;

void DevInfoDialog::createControls() {
    SetTitle("Device information");
    SetSize(380, 315);
}
