#pragma once
// Base of the dialogs the main window creates once and only shows and hides:
// whatever the caller passes, id 1, the toolkit's default place and size, a
// caption that stays on top without a parent frame, and the name "dialog".
// Each dialog's builder then sets its fixed title and size.
#include "admin/ServiceAccess.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

class wxTextCtrl;

class ServiceDialog : public wxDialog {
protected:
    ServiceDialog(wxWindow* parent, const wxString& title)
        : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT, "dialog") {}

    // Empties the window and fills it with the lines of a device text file,
    // each as it came; nothing is sent without the item's right.
    static void showDeviceLines(wxTextCtrl* window, const char* path, ServiceItem item);

    // Puts a text into a field whole, even one longer than the field's typing
    // limit (which would refuse it); the limit holds again for shorter texts.
    static void setWhole(wxTextCtrl* field, const wxString& text, unsigned long limit);

    // A request the device did not acknowledge; what the user typed stays.
    void reportNoAcknowledgement() {
        wxMessageBox("An error occured while transfering settings to the device.",
                     "Communication error", wxOK | wxICON_WARNING, this);
    }
};
