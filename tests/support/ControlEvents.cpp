/*
 * Plays user input on wx controls without a pointer or keyboard. Most helpers first put the
 * control into its new state, then build the matching event and pass it to send(), because setting
 * a value from code generally raises no event. Handlers run before the helper returns, so a test
 * can check their effect at once. The lookup helpers find dialogs, fields and buttons by title or
 * name.
 */
#include "support/ControlEvents.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

namespace wxtest {

// Handlers may look at the event's source object or its id, so both are filled in from the
// control. The result tells whether a handler processed the event.
bool send(wxWindow* source, wxEvent& event) {
    event.SetEventObject(source);
    event.SetId(source->GetId());
    return source->HandleWindowEvent(event);
}

void tick(wxCheckBox* box, bool on) {
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX);
    event.SetInt(on);
    send(box, event);
}

void choose(wxChoice* choice, int index) {
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE);
    event.SetInt(index);
    event.SetString(choice->GetString(static_cast<unsigned>(index)));
    send(choice, event);
}

// The match is case-sensitive. An unknown item leaves the selection alone and sends nothing.
bool choose(wxChoice* choice, const wxString& item) {
    const int index = choice->FindString(item, true);
    if (index == wxNOT_FOUND)
        return false;
    choose(choice, index);
    return true;
}

void spin(wxSpinButton* button, int value) {
    const int before = button->GetValue();
    button->SetValue(value);
    // The direction and positions come from the value read back, since the control limits it to
    // its range. With a maximum of 10, going from 3 to 15 sends an up step and then a change, both
    // at 10.
    wxSpinEvent step(button->GetValue() > before ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN);
    step.SetPosition(button->GetValue());
    send(button, step);
    wxSpinEvent changed(wxEVT_SPIN);
    changed.SetPosition(button->GetValue());
    send(button, changed);
}

void spin(wxSpinCtrl* control, int value) {
    control->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL);
    event.SetPosition(control->GetValue());
    event.SetInt(control->GetValue());
    send(control, event);
}

// The kind decides the sequence: wxEVT_NULL sends changed and slider, a thumb track sends itself
// and slider, a thumb release sends itself, changed and slider. wxEVT_SCROLL_CHANGED is sent just
// once. The slider command comes last in each case.
void slide(wxSlider* slider, int value, wxEventType kind) {
    slider->SetValue(value);
    const int orientation = slider->HasFlag(wxSL_VERTICAL) ? wxVERTICAL : wxHORIZONTAL;
    if (kind != wxEVT_NULL) {
        wxScrollEvent event(kind, slider->GetId(), slider->GetValue(), orientation);
        send(slider, event);
    }
    if (kind != wxEVT_SCROLL_THUMBTRACK && kind != wxEVT_SCROLL_CHANGED) {
        wxScrollEvent event(wxEVT_SCROLL_CHANGED, slider->GetId(), slider->GetValue(), orientation);
        send(slider, event);
    }
    wxCommandEvent command(wxEVT_SLIDER);
    command.SetInt(slider->GetValue());
    send(slider, command);
}

void toggle(wxToggleButton* button, bool pressed) {
    button->SetValue(pressed);
    wxCommandEvent event(wxEVT_TOGGLEBUTTON);
    event.SetInt(pressed);
    send(button, event);
}

void click(wxWindow* button) {
    wxCommandEvent event(wxEVT_BUTTON);
    send(button, event);
}

bool click(wxWindow* parent, const wxString& name) {
    wxWindow* button = findByName(parent, name);
    // A missing button is recorded as a test failure as well as returned as false.
    expectFound(button != nullptr, name);
    if (!button)
        return false;
    click(button);
    return true;
}

void type(wxTextCtrl* field, const wxString& text) {
    field->SetInsertionPointEnd();
    field->WriteText(text); // raises wxEVT_TEXT itself
}

void replaceText(wxTextCtrl* field, const wxString& text) {
    // ChangeValue() raises no text event, so the handlers see one event for the whole replacement,
    // the one sent below.
    field->ChangeValue(text);
    wxCommandEvent event(wxEVT_TEXT);
    event.SetString(text);
    send(field, event);
}

void timerTick(wxWindow* window, int id, wxTimer* timer) {
    // The toolkit's tick always comes from a timer; without one given, one of
    // that id that never runs stands in for it.
    wxTimer standIn(window, id);
    wxTimerEvent event(timer ? *timer : standIn);
    // The event takes its id from the timer it is built on; this makes the requested id win when
    // the given timer has another.
    event.SetId(id);
    window->HandleWindowEvent(event);
}

void menu(wxWindow* window, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->HandleWindowEvent(event);
}

// Returns the first match among the top-level windows. Without kShownOnly a hidden dialog matches
// too, and without kTitleStart the whole title must be equal.
wxDialog* dialogTitled(const wxString& title, int match) {
    for (wxWindow* w : wxTopLevelWindows) {
        auto* d = dynamic_cast<wxDialog*>(w);
        if (!d || ((match & kShownOnly) && !d->IsShown()))
            continue;
        if ((match & kTitleStart) ? d->GetTitle().StartsWith(title) : d->GetTitle() == title)
            return d;
    }
    return nullptr;
}

void expectFound(bool found, const wxString& name) { EXPECT_TRUE(found) << "no window " << name; }

wxTextCtrl* field(wxWindow* parent, const wxString& name) {
    return named<wxTextCtrl>(parent, name);
}

bool chooseMenuItem(wxFrame* frame, int id) {
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    if (!item)
        return false;
    // Stays -1 for an item that cannot be checked. A checkable one is flipped before the event
    // goes out, so its handler finds the new state both in the item and in the event.
    int checked = -1;
    if (item->IsCheckable()) {
        item->Check(!item->IsChecked());
        checked = item->IsChecked();
    }
    item->GetMenu()->SendEvent(id, checked);
    return true;
}

} // namespace wxtest
