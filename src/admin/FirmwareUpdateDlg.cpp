#include "admin/FirmwareUpdateDlg.h"

FirmwareUpdateDlg::FirmwareUpdateDlg(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT, "dialog") {
    createControls();
}

FirmwareUpdateDlg::~FirmwareUpdateDlg() = default;

void FirmwareUpdateDlg::createControls() {
    SetTitle("Firmware Update");
    SetSize(520, 280);
}
