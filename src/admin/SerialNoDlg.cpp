#include "admin/SerialNoDlg.h"

SerialNoDlg::SerialNoDlg(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

SerialNoDlg::~SerialNoDlg() = default;

void SerialNoDlg::createControls() {
    SetTitle("Device serial number");
    SetSize(250, 165);
}
