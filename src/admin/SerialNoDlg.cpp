#include "admin/SerialNoDlg.h"

SerialNoDlg::SerialNoDlg(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT, "dialog") {
    createControls();
}

SerialNoDlg::~SerialNoDlg() = default;

void SerialNoDlg::createControls() {
    SetTitle("Device serial number");
    SetSize(250, 165);
}
