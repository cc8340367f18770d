#pragma once
// A user's change to a control, for window tests: each helper sets the control
// and then sends the events the toolkit (GTK) sends for that change, in its
// order, through the control's own handler chain, so run-time bindings, the
// window's static table and event propagation all take part.
#include <wx/event.h>
#include <wx/string.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxFrame;
class wxSlider;
class wxSpinButton;
class wxSpinCtrl;
class wxTextCtrl;
class wxToggleButton;
class wxWindow;

namespace wxtest {

// Sends `event` as coming from `source` (its object and id); true when a
// handler processed it.
bool send(wxWindow* source, wxEvent& event);

// wxEVT_CHECKBOX.
void tick(wxCheckBox* box, bool on);
// wxEVT_CHOICE; false (and nothing sent) when the choice has no such item.
bool choose(wxChoice* choice, const wxString& item);
void choose(wxChoice* choice, int index);
// wxEVT_SPIN_UP or wxEVT_SPIN_DOWN, then wxEVT_SPIN.
void spin(wxSpinButton* button, int value);
// wxEVT_SPINCTRL.
void spin(wxSpinCtrl* control, int value);
// The scroll event `kind` (none for wxEVT_NULL); then wxEVT_SCROLL_CHANGED,
// unless that was the kind or the knob is still being dragged
// (wxEVT_SCROLL_THUMBTRACK); then wxEVT_SLIDER.
void slide(wxSlider* slider, int value, wxEventType kind = wxEVT_NULL);
// wxEVT_TOGGLEBUTTON.
void toggle(wxToggleButton* button, bool pressed);
// wxEVT_BUTTON.
void click(wxButton* button);
// Typed at the end of the field: one wxEVT_TEXT.
void type(wxTextCtrl* field, const wxString& text);
// Chooses a menu item of the frame's menu bar (a check item changes its tick
// first); false when the bar has no such item.
bool chooseMenuItem(wxFrame* frame, int id);

} // namespace wxtest
