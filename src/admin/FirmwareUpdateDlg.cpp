#include "admin/FirmwareUpdateDlg.h"

FirmwareUpdateDlg::FirmwareUpdateDlg(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

FirmwareUpdateDlg::~FirmwareUpdateDlg() = default;

void FirmwareUpdateDlg::createControls() {
    SetTitle("Firmware Update");
    SetSize(520, 280);
}
