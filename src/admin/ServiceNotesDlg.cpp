#include "admin/ServiceNotesDlg.h"

ServiceNotesDlg::ServiceNotesDlg(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT, "dialog") {
    createControls();
}

ServiceNotesDlg::~ServiceNotesDlg() = default;

void ServiceNotesDlg::createControls() {
    SetTitle("Service notes");
    SetSize(560, 325);
}
