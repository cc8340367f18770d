/*
 * Gives the service dialogs two helpers for filling text fields, one from a device file and one
 * from a given text.
 */
#include "admin/ServiceDialog.h"

#include "admin/ServiceAccess.h"
#include "admin/ServiceRequests.h"

#include <wx/textctrl.h>

void ServiceDialog::showDeviceLines(wxTextCtrl* window, const char* path, ServiceItem item) {
    // Cleared before the right is checked, so a refusal leaves no old lines.
    window->Clear();
    if (!serviceAllowed(item))
        return;
    for (const wxString& line : service_request::readShownLines(path))
        window->AppendText(line);
}

void ServiceDialog::setWhole(wxTextCtrl* field, const wxString& text, unsigned long limit) {
    // 0 means no limit: 25 characters against a limit of 20 lift it.
    field->SetMaxLength(text.length() > limit ? 0 : limit);
    field->SetValue(text);
}
