/*
 * Builds windows from rows of plain data. Small builder functions fill a Row for a kind of
 * control, place walks a list of rows in order, and createFromRow turns each row into a wxWidgets
 * window and then applies its font, size and initial state. The new window is stored in Controls
 * under the row's key, where later rows look up their parent. A list therefore has to name a
 * parent before its children; a repeated or unknown key ends the placing with an exception.
 */
#include "core/LayoutRows.h"

#include "core/Fonts.h"
#include "platform/gtk_style.h"

#include <stdexcept>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace layout {

// Common start of the row builders below. Fields not passed here keep the values Row{} gives them,
// and a null text becomes an empty one, so createWindow can convert it without a check.
Row make(Kind kind, int id, const char* name, const char* text, wxPoint pos, wxSize size) {
    Row row{};
    row.kind = kind;
    row.id = id;
    row.name = name;
    row.text = text ? text : "";
    row.pos = pos;
    row.size = size;
    return row;
}

Row panel(int id, const char* key, int x, int y, int w, int h) {
    // Panels and pages share the window name "panel", so the name cannot tell them apart; the key
    // given here does.
    return make(Kind::Panel, id, "panel", "", {x, y}, {w, h}).keyed(key);
}
Row page(int id, const char* key, const char* title, int x, int y, int w, int h) {
    return make(Kind::Page, id, "panel", title, {x, y}, {w, h}).keyed(key);
}
Row notebook(int id, const char* name, int x, int y, int w, int h) {
    return make(Kind::Notebook, id, name, "", {x, y}, {w, h});
}
Row groupBox(int id, const char* text, int x, int y, int w, int h) {
    return make(Kind::GroupBox, id, "groupBox", text, {x, y}, {w, h});
}
Row label(int id, const char* name, const char* text, int x, int y, unsigned flags) {
    return make(Kind::StaticText, id, name, text, {x, y}).with(flags);
}
Row field(int id, const char* name, const char* text, int x, int y, int w, int h, unsigned flags) {
    return make(Kind::Text, id, name, text, {x, y}, {w, h}).with(flags);
}
Row check(int id, const char* name, const char* text, int x, int y, int w, int h, unsigned flags) {
    return make(Kind::CheckBox, id, name, text, {x, y}, {w, h}).with(flags);
}
Row choice(int id, const char* name, std::vector<std::string> items, int selection, int x, int y,
           int w, int h, unsigned flags) {
    Row r = make(Kind::Choice, id, name, "", {x, y}, {w, h}).with(flags);
    r.items = std::move(items);
    return r.select(selection);
}
Row toggle(int id, const char* name, const char* text, int x, int y, int w, int h) {
    return make(Kind::ToggleButton, id, name, text, {x, y}, {w, h});
}
Row button(int id, const char* name, const char* text, int x, int y, int w, int h) {
    return make(Kind::Button, id, name, text, {x, y}, {w, h});
}
Row spinCtrl(int id, const char* name, const char* text, int min, int max, int value, int x, int y,
             int w, int h) {
    return make(Kind::SpinCtrl, id, name, text, {x, y}, {w, h}).range(min, max, value);
}
Row spinButton(int id, const char* name, int min, int max, int value, int x, int y, int w, int h,
               unsigned flags) {
    return make(Kind::SpinButton, id, name, "", {x, y}, {w, h}).range(min, max, value).with(flags);
}
Row slider(int id, const char* name, int min, int max, int value, int x, int y, int w, int h,
           unsigned flags) {
    return make(Kind::Slider, id, name, "", {x, y}, {w, h}).range(min, max, value).with(flags);
}
Row staticLine(int id, const char* name, int x, int y, int w, int h) {
    return make(Kind::StaticLine, id, name, "", {x, y}, {w, h});
}
// The start date travels as the row's text and is parsed in createWindow, so it needs the form
// read there, such as 2020-01-31T08:30:00.000.
Row datePicker(int id, const char* name, const char* start, int x, int y, int w, int h) {
    return make(Kind::DatePicker, id, name, start, {x, y}, {w, h});
}
Row picture(int id, const char* const* xpm, int x, int y, int w, int h) {
    Row r = make(Kind::Picture, id, "staticBitmap", "", {x, y}, {w, h});
    // The XPM data becomes a bitmap only when the row is created, so it must stay valid until
    // then.
    r.bitmap = xpm;
    return r;
}
Row listBox(int id, const char* name, int x, int y, int w, int h) {
    return make(Kind::ListBox, id, name, "", {x, y}, {w, h});
}

void Controls::add(const std::string& key, wxWindow* window) {
    // A second window under one key would hide the first from every lookup.
    if (!windows_.emplace(key, window).second)
        fail(key, "is in the layout twice");
}

// Never returns a null for an unknown key: fail throws, so callers can use the result directly.
wxWindow* Controls::at(const std::string& key) const {
    auto it = windows_.find(key);
    if (it == windows_.end())
        fail(key, "is not in the layout");
    return it->second;
}

void Controls::fail(const std::string& key, const char* why) {
    const std::string message = "control \"" + key + "\" " + why;
    // The assertion shows the message where assertions are enabled; the throw stops the caller in
    // every build.
    wxFAIL_MSG(message);
    throw std::logic_error(message);
}

namespace {

void placeRow(wxWindow* root, const char* parent, const Row& row, Controls& into) {
    // A null parent puts the window directly on root. Otherwise the parent must already be in the
    // controls, either from an earlier row or from an earlier call that filled the same object.
    wxWindow* on = parent ? into.at(parent) : root;
    into.add(row.key(), createFromRow(on, row));
}

} // namespace

void place(wxWindow* root, const char* parent, const std::vector<Row>& rows, Controls& into) {
    for (const Row& row : rows)
        placeRow(root, parent, row, into);
}

// Takes the parent from each entry, so one list can describe a whole nested window, while the
// overload above puts all its rows on one parent.
void place(wxWindow* root, const std::vector<Placed>& rows, Controls& into) {
    for (const Placed& placed : rows)
        placeRow(root, placed.parent, placed.row, into);
}

Controls place(wxWindow* root, const std::vector<Placed>& rows) {
    Controls controls;
    place(root, rows, controls);
    return controls;
}

const wxFont& fontOf(FontRole role) {
    switch (role) {
        case FontRole::Heading:
            return headingFont();
        case FontRole::Title:
            return titleFont();
        case FontRole::Text:
            return textFont();
        case FontRole::Bold:
            return defaultBoldFont();
        case FontRole::Monospace:
            return monospaceFont();
        case FontRole::Default:
            break;
    }
    // Reached for Default, and for a value outside the enumeration, so there is a usable font in
    // each case.
    return defaultFont();
}

// Sizes the label to its text in the font it has now, so the font must be set before the call.
// Line breaks count: the width is that of the longest line and the height that of all lines. One
// pixel is added to the width, so an extent of 57 by 28 gives a label of 58 by 28.
void fitLabel(wxStaticText* label) {
    wxClientDC dc(label);
    dc.SetFont(label->GetFont());
    const wxSize extent = dc.GetMultiLineTextExtent(label->GetLabel());
    label->SetSize(wxSize(extent.x + 1, extent.y));
}

namespace {

// Makes the bare window for a row; createFromRow adds what the kinds have in common. Where a kind
// has base styles, the row's style is combined with them, so a row with style 0 still gets, for
// example, tab traversal on a panel.
wxWindow* createWindow(wxWindow* parent, const Row& row) {
    const wxString text = wxString::FromUTF8(row.text.c_str());
    const wxPoint pos = row.pos;
    const wxSize size = row.size;
    const long style = row.style;
    switch (row.kind) {
        case Kind::Panel:
            return new wxPanel(parent, row.id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER | style,
                               row.name);
        case Kind::Page: {
            auto* page = new wxPanel(parent, row.id, pos, size,
                                     wxTAB_TRAVERSAL | wxNO_BORDER | style, row.name);
            // The parent of a page has to be a notebook, as the cast requires. Passing false adds
            // the page without selecting it.
            wxStaticCast(parent, wxNotebook)->AddPage(page, text, false);
            return page;
        }
        case Kind::Notebook:
            return new wxNotebook(parent, row.id, pos, size, style, row.name);
        case Kind::GroupBox:
            return new wxStaticBox(parent, row.id, text, pos, size, style, row.name);
        case Kind::StaticText:
            return new wxStaticText(parent, row.id, text, pos, size, style, row.name);
        case Kind::Text: {
            auto* field = new wxTextCtrl(parent, row.id, text, pos, size, style, wxDefaultValidator,
                                         row.name);
            // GTK cannot limit a multi-line field; such a field keeps its limit itself.
            if (row.maxLength > 0 && !(style & wxTE_MULTILINE))
                field->SetMaxLength(row.maxLength);
            return field;
        }
        case Kind::CheckBox: {
            auto* box = new wxCheckBox(parent, row.id, text, pos, size, style, wxDefaultValidator,
                                       row.name);
            if (row.flags & Ticked)
                box->SetValue(true);
            return box;
        }
        case Kind::Choice: {
            wxArrayString items;
            for (const std::string& item : row.items)
                items.Add(wxString::FromUTF8(item.c_str()));
            auto* choice =
                new wxChoice(parent, row.id, pos, size, items, style, wxDefaultValidator, row.name);
            // Applied after the items are in, since it is an index into them; wxNOT_FOUND (-1)
            // leaves the chooser without a selection. Setting it from code sends no selection
            // event.
            choice->SetSelection(row.selection);
            return choice;
        }
        case Kind::ToggleButton:
            return new wxToggleButton(parent, row.id, text, pos, size, style, wxDefaultValidator,
                                      row.name);
        case Kind::Button:
            return new wxButton(parent, row.id, text, pos, size, style, wxDefaultValidator,
                                row.name);
        case Kind::SpinCtrl:
            return new wxSpinCtrl(parent, row.id, text, pos, size, wxSP_ARROW_KEYS | style,
                                  row.minValue, row.maxValue, row.value, row.name);
        case Kind::SpinButton: {
            auto* spin =
                new wxSpinButton(parent, row.id, pos, size, wxSP_VERTICAL | style, row.name);
            // The range goes first, so that the starting value is set against the row's limits and
            // not the control's default ones.
            spin->SetRange(row.minValue, row.maxValue);
            spin->SetValue(row.value);
            return spin;
        }
        case Kind::Slider:
            // wxSlider takes the value ahead of the limits, unlike the order in the row builders.
            return new wxSlider(parent, row.id, row.value, row.minValue, row.maxValue, pos, size,
                                style, wxDefaultValidator, row.name);
        case Kind::StaticLine:
            return new wxStaticLine(parent, row.id, pos, size, style, row.name);
        case Kind::DatePicker: {
            wxDateTime start;
            // %l is the toolkit's milliseconds field, so the text carries a fraction after the
            // seconds.
            start.ParseFormat(text, "%Y-%m-%dT%H:%M:%S.%l");
            return new wxDatePickerCtrl(parent, row.id, start, pos, size, wxDP_DROPDOWN | style,
                                        wxDefaultValidator, row.name);
        }
        case Kind::ListBox: {
            wxArrayString items;
            for (const std::string& item : row.items)
                items.Add(wxString::FromUTF8(item.c_str()));
            return new wxListBox(parent, row.id, pos, size, items, style, wxDefaultValidator,
                                 row.name);
        }
        case Kind::Picture:
            // A row without XPM data still produces its control, with an empty picture.
            return new wxStaticBitmap(parent, row.id,
                                      row.bitmap ? wxBitmap(row.bitmap) : wxNullBitmap, pos, size,
                                      style, row.name);
    }
    // Only a kind without a case arrives here. createFromRow uses the result at once, so a new
    // Kind needs its own case above.
    return nullptr;
}

} // namespace

// The order matters: the font is set before the label is measured, and a label is fitted only when
// its row gives no size, so an explicit size stays as written.
wxWindow* createFromRow(wxWindow* parent, const Row& row) {
    wxWindow* w = createWindow(parent, row);
    if (row.kind != Kind::Picture)
        w->SetFont(fontOf(row.font));
    if (row.kind == Kind::StaticText && row.size == wxDefaultSize)
        fitLabel(static_cast<wxStaticText*>(w));
    // Works on the native widget, so it can run only once the control has been created.
    if (row.kind == Kind::SpinButton)
        platform::make_spin_button_vertical(w->GetHandle());
    // Disabling and hiding are independent flags, so a row may carry both; showing such a control
    // later leaves it disabled.
    if (row.flags & Disabled)
        w->Disable();
    if (row.flags & Hidden)
        w->Hide();
    return w;
}

} // namespace layout
