#pragma once
// A window's fixed pixel layout as data: one row per control, in creation (and
// tab) order. Each window and dialog keeps its own tables of rows, made with
// the row makers below; place creates them on their parents, and Controls
// finds them again, the same way for every window.
#include <map>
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
    wxSize size = wxDefaultSize; // a static text of the default size is fitted to its label
    int minValue = 0, maxValue = 0, value = 0; // spin controls, spin buttons, sliders
    int selection = -1;                        // choices: -1 none
    long style = 0;                            // toolkit style, added to the kind's own
    FontRole font = FontRole::Default;
    const char* const* bitmap = nullptr; // pictures: XPM data; nullptr: empty
    const char* member = nullptr;        // key the window keeps it under; nullptr: the name
    int maxLength = 0;                   // text fields: most characters typed; 0 none
    unsigned flags = 0;

    const char* key() const { return member ? member : name; }

    Row& heading() {
        font = FontRole::Heading;
        return *this;
    }
    Row& title() {
        font = FontRole::Title;
        return *this;
    }
    Row& textFont() {
        font = FontRole::Text;
        return *this;
    }
    Row& limit(int characters) {
        maxLength = characters;
        return *this;
    }
    Row& disable() {
        flags |= Disabled;
        return *this;
    }
    Row& hide() {
        flags |= Hidden;
        return *this;
    }
    Row& select(int item) {
        selection = item;
        return *this;
    }
    Row& withStyle(long s) {
        style |= s;
        return *this;
    }
    Row& bold() {
        font = FontRole::Bold;
        return *this;
    }
    Row& monospace() {
        font = FontRole::Monospace;
        return *this;
    }
    Row& keyed(const char* key) {
        member = key;
        return *this;
    }
    Row& with(unsigned more) {
        flags |= more;
        return *this;
    }
    Row& range(int min, int max, int start) {
        minValue = min;
        maxValue = max;
        value = start;
        return *this;
    }
};

Row make(Kind kind, int id, const char* name, const char* text, wxPoint pos,
         wxSize size = wxDefaultSize);

// Row makers; -1 for a width or height is the toolkit's default. Panels are
// named "panel" and told apart by their key.
Row panel(int id, const char* key, int x, int y, int w, int h);
Row page(int id, const char* key, const char* title, int x, int y, int w, int h);
Row notebook(int id, const char* name, int x, int y, int w, int h);
Row groupBox(int id, const char* text, int x, int y, int w, int h);
Row label(int id, const char* name, const char* text, int x, int y, unsigned flags = 0);
Row field(int id, const char* name, const char* text, int x, int y, int w, int h,
          unsigned flags = 0);
Row check(int id, const char* name, const char* text, int x, int y, int w, int h,
          unsigned flags = 0);
Row choice(int id, const char* name, std::vector<std::string> items, int selection, int x, int y,
           int w, int h, unsigned flags = 0);
Row toggle(int id, const char* name, const char* text, int x, int y, int w, int h);
Row button(int id, const char* name, const char* text, int x, int y, int w, int h);
Row spinCtrl(int id, const char* name, const char* text, int min, int max, int value, int x, int y,
             int w, int h);
Row spinButton(int id, const char* name, int min, int max, int value, int x, int y, int w, int h,
               unsigned flags = 0);
Row slider(int id, const char* name, int min, int max, int value, int x, int y, int w, int h,
           unsigned flags = 0);
Row staticLine(int id, const char* name, int x, int y, int w, int h);
Row datePicker(int id, const char* name, const char* start, int x, int y, int w, int h);
Row picture(int id, const char* const* xpm, int x, int y, int w, int h);
Row listBox(int id, const char* name, int x, int y, int w, int h);

// A row with the key of its parent: an earlier row's key, nullptr for the root.
struct Placed {
    const char* parent;
    Row row;
};

// The windows made from a layout, by key (the row's member, else its name).
// A key the layout does not hold, or a window of another type, fails a
// toolkit assertion with the key and throws.
class Controls {
public:
    void add(const std::string& key, wxWindow* window);
    wxWindow* at(const std::string& key) const;
    template <class T> T* get(const std::string& key) const {
        T* typed = dynamic_cast<T*>(at(key));
        if (!typed)
            fail(key, "is of another type");
        return typed;
    }
    [[noreturn]] static void fail(const std::string& key, const char* why);

private:
    std::map<std::string, wxWindow*> windows_;
};

// Creates every row in order on `parent` (a key in `into`; nullptr: root).
void place(wxWindow* root, const char* parent, const std::vector<Row>& rows, Controls& into);
void place(wxWindow* root, const std::vector<Placed>& rows, Controls& into);
Controls place(wxWindow* root, const std::vector<Placed>& rows);

const wxFont& fontOf(FontRole role);

// GTK measures a label with the theme's font when it is created; this sizes it
// to its own font, as an auto-sized label is.
void fitLabel(wxStaticText* label);

// Creates the window of a row on `parent`, with its font and start state.
wxWindow* createFromRow(wxWindow* parent, const Row& row);

} // namespace layout
