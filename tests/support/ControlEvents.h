#pragma once
// A user's change to a control, for window tests: each helper sets the control
// and then sends the events the toolkit (GTK) sends for that change, in its
// order, through the control's own handler chain, so run-time bindings, the
// window's static table and event propagation all take part.
#include "support/WxTestUtil.h"

#include <wx/event.h>
#include <wx/string.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxFrame;
class wxSlider;
class wxSpinButton;
class wxSpinCtrl;
class wxDialog;
class wxTextCtrl;
class wxTimer;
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
// wxEVT_BUTTON from `button` (a wxButton, or any window that acts as one).
void click(wxWindow* button);
// The same from the button named `name` below `parent`; false (and a test
// failure) when there is none.
bool click(wxWindow* parent, const wxString& name);
// Typed at the end of the field: one wxEVT_TEXT.
void type(wxTextCtrl* field, const wxString& text);
// The field's whole text set to `text`, then one wxEVT_TEXT, as the toolkit
// reports a paste over everything.
void replaceText(wxTextCtrl* field, const wxString& text);
// wxEVT_TIMER with `id` to `window`'s handlers, as the toolkit sends a tick.
// With `timer` the event carries that timer (its owner and interval), for
// handlers that look at the timer behind the tick.
void timerTick(wxWindow* window, int id, wxTimer* timer = nullptr);
// wxEVT_MENU with `id` straight to `window`'s handlers, as a menu bar or an
// accelerator delivers it (for items a menu bar need not hold).
void menu(wxWindow* window, int id);

// The first top-level dialog `match` takes, or nullptr.
enum DialogMatch { kWholeTitle = 0, kTitleStart = 1, kShownOnly = 2 };
wxDialog* dialogTitled(const wxString& title, int match = kWholeTitle);
// Records a test failure naming the missing window unless `found`.
void expectFound(bool found, const wxString& name);
// The window named `name` below `parent` as a T; nullptr (and a test failure)
// when there is none of that kind.
template <class T> T* named(wxWindow* parent, const wxString& name) {
    T* window = dynamic_cast<T*>(findByName(parent, name));
    expectFound(window != nullptr, name);
    return window;
}
// named<wxTextCtrl>, the case most tests need.
wxTextCtrl* field(wxWindow* parent, const wxString& name);
// Chooses a menu item of the frame's menu bar (a check item changes its tick
// first); false when the bar has no such item.
bool chooseMenuItem(wxFrame* frame, int id);

} // namespace wxtest
