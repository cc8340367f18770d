#include "admin/TestresultsDlg.h"

TestresultsDlg::TestresultsDlg(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT, "dialog") {
    createControls();
}

TestresultsDlg::~TestresultsDlg() = default;

void TestresultsDlg::createControls() {
    SetTitle("Production test results");
    SetSize(515, 330);
}
