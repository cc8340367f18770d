#pragma once
// Status displays change a control only when what it shows changes: setting
// the same label again makes GTK measure it and lay the window out anew.
#include <wx/control.h>
#include <wx/string.h>

namespace display {

// Sets the label when its text differs; true when it did.
inline bool setLabel(wxControl* control, const wxString& text) {
    if (control->GetLabel() == text)
        return false;
    control->SetLabel(text);
    return true;
}

} // namespace display
