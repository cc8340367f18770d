#pragma once
// A window's fixed pixel layout as data: one row per control, in creation (and
// tab) order. Each window keeps its own tables of rows; createFromRow makes
// the control of a row the same way for every window.
#include <string>
#include <vector>
#include <wx/gdicmn.h>

class wxFont;
class wxStaticText;
class wxWindow;

namespace layout {

enum class Kind {
    Panel,
    Page, // a notebook page: a panel added to its parent notebook under `text`
    Notebook,
    GroupBox,
    StaticText,
    Text,
    CheckBox,
    Choice,
    ToggleButton,
    Button,
    SpinCtrl,
    SpinButton,
    Slider,
    StaticLine,
    DatePicker, // starts at the time in `text`, "YYYY-MM-DDTHH:MM:SS.mmm"
    Picture,
    ListBox, // `items` as its entries
};

enum class FontRole { Default, Heading, Title, Text, Bold, Monospace };

// Start states, applied right after creation.
enum Flags : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    Ticked = 1u << 2, // check box
};

struct Row {
    Kind kind;
    int id;
    const char* name;               // window name given to the toolkit
    std::string text;               // label, initial text or page title
    std::vector<std::string> items; // choice items
    wxPoint pos = wxDefaultPosition;
    wxSize size = wxDefaultSize;    // a static text of the default size is fitted to its label
    int minValue = 0, maxValue = 0, value = 0; // spin controls, spin buttons, sliders
    int selection = -1;                        // choices: -1 none
    long style = 0;                            // toolkit style, added to the kind's own
    FontRole font = FontRole::Default;
    const char* const* bitmap = nullptr; // pictures: XPM data; nullptr: empty
    const char* member = nullptr;        // key the window keeps it under; nullptr: the name
    int maxLength = 0;                   // text fields: most characters typed; 0 none
    unsigned flags = 0;

    const char* key() const { return member ? member : name; }

    Row& heading() { font = FontRole::Heading; return *this; }
    Row& title() { font = FontRole::Title; return *this; }
    Row& textFont() { font = FontRole::Text; return *this; }
    Row& limit(int characters) { maxLength = characters; return *this; }
    Row& disable() { flags |= Disabled; return *this; }
    Row& hide() { flags |= Hidden; return *this; }
    Row& select(int item) { selection = item; return *this; }
    Row& withStyle(long s) { style |= s; return *this; }
    Row& bold() { font = FontRole::Bold; return *this; }
    Row& monospace() { font = FontRole::Monospace; return *this; }
    Row& range(int min, int max, int start) {
        minValue = min;
        maxValue = max;
        value = start;
        return *this;
    }
};

Row make(Kind kind, int id, const char* name, const char* text, wxPoint pos,
         wxSize size = wxDefaultSize);

const wxFont& fontOf(FontRole role);

// GTK measures a label with the theme's font when it is created; this sizes it
// to its own font, as an auto-sized label is.
void fitLabel(wxStaticText* label);

// Creates the window of a row on `parent`, with its font and start state.
wxWindow* createFromRow(wxWindow* parent, const Row& row);

} // namespace layout
