#pragma once
// Base of the dialogs the main window creates once and only shows and hides:
// whatever the caller passes, id 1, the toolkit's default place and size, a
// caption that stays on top without a parent frame, and the name "dialog".
// Each dialog's builder then sets its fixed title and size.
#include <wx/dialog.h>

class ServiceDialog : public wxDialog {
protected:
    ServiceDialog(wxWindow* parent, const wxString& title)
        : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT, "dialog") {}
};
