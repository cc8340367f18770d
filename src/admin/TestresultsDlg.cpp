#include "admin/TestresultsDlg.h"

TestresultsDlg::TestresultsDlg(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

TestresultsDlg::~TestresultsDlg() = default;

void TestresultsDlg::createControls() {
    SetTitle("Production test results");
    SetSize(515, 330);
}
