#include "admin/ServiceNotesDlg.h"

ServiceNotesDlg::ServiceNotesDlg(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

ServiceNotesDlg::~ServiceNotesDlg() = default;

void ServiceNotesDlg::createControls() {
    SetTitle("Service notes");
    SetSize(560, 325);
}
