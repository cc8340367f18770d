#pragma once
// Values between the store and the settings controls, the same way in both
// windows: a control's text by its ControlKind, a stored text shown in its
// control, and the link between a control and its parameter record. Each window
// keeps only its own rules around these (what follows a change, what it sends).
#include "core/Parameters.h"

#include <wx/string.h>

class wxWindow;

namespace control_value {

// The control carries a link to its record; parameterOf finds it again.
void link(wxWindow* control, SettingParameter& record);

// The record points back at its control of this kind; a text field is limited
// to the 59 characters the store keeps.
void attach(SettingParameter& record, wxWindow* control, ControlKind kind);

// The record a control is linked to, or null.
SettingParameter* parameterOf(wxWindow* control);

// Clears the link both ways (the control's, and the record's pointer and kind
// when it points at this control), so the table keeps no pointer to a window
// that is going. Windows call it for each bound control in their destructor.
void unlink(wxWindow* control);

// The value a control holds, by the record's kind, in the form the store keeps:
// "%d" for spin controls, spin buttons and sliders, "1"/"0" for a check box, a
// choice's item in its device form, a text field's text with every character
// outside DeviceCharset (outside its name set for a name parameter) as "_".
// False, and `text` untouched, for CONTROL_NONE.
bool readControl(wxWindow* control, const SettingParameter& record, wxString& text);

// readControl, then the text as device bytes into (its parameter, preset). A
// text field is then set to the stored text when it shows another (caret
// kept, no text event), so it never shows what would not be sent or saved.
// The record stored into, or null when nothing was stored; `changed`, when
// given, tells whether the stored text is now another than before.
SettingParameter* storeControl(wxWindow* control, int preset, bool* changed = nullptr);

// Puts the stored text of (parameter, preset) into the parameter's bound
// control by its kind, and repaints it. A number that is not the whole text
// or does not fit 32 bits (readInteger), or a choice that has no such item,
// leaves the control as it was. Setting a text
// field raises its text event, as typing does.
void showStored(int parameter, int preset);

} // namespace control_value

class wxChoice;

// "COM1" to "COM99" (item n is port n + 1), the given zero-based port selected;
// an index outside 0 to 98 selects nothing.
void fillPortChoice(wxChoice* chooser, long portIndex);
