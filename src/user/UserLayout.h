#pragma once
// The user window's controls as data, one row per window in creation (and tab)
// order, grouped by parent panel. VELORA_User_SWFrm::createControls makes each
// window from its row with createFromRow.
#include <string>
#include <vector>
#include <wx/gdicmn.h>

class wxStaticText;
class wxWindow;

namespace user_layout {

enum class WindowType { GroupBox, StaticText, Choice, Text, CheckBox, Button, ToggleButton, Slider, Picture };
enum class FontRole { Default, Heading, Title };
enum class Picture { None, BatteryOutline, MemoryCard };

struct Row {
    WindowType type;
    int id;
    const char* name;
    std::string text;               // label or initial text
    std::vector<std::string> items; // choices
    wxPoint pos;
    wxSize size = wxDefaultSize;
    FontRole font = FontRole::Default;
    long style = 0;
    int minValue = 0, maxValue = 0; // sliders
    int selection = -1;             // choices
    Picture picture = Picture::None;
    bool disabled = false;
    bool hidden = false;

    Row& heading() { font = FontRole::Heading; return *this; }
    Row& title() { font = FontRole::Title; return *this; }
    Row& disable() { disabled = true; return *this; }
    Row& hide() { hidden = true; return *this; }
    Row& select(int item) { selection = item; return *this; }
    Row& withStyle(long s) { style |= s; return *this; }
};

Row groupBox(int id, const char* label, wxPoint pos, wxSize size);
Row staticText(int id, const char* name, const char* label, wxPoint pos);
Row choice(int id, const char* name, std::vector<std::string> items, wxPoint pos, wxSize size);
Row textField(int id, const char* name, wxPoint pos, wxSize size, long style);
Row checkBox(int id, const char* name, const char* label, wxPoint pos, wxSize size);
Row button(int id, const char* name, const char* label, wxPoint pos, wxSize size);
Row toggleButton(int id, const char* name, const char* label, wxPoint pos, wxSize size);
Row slider(int id, const char* name, int minValue, int maxValue, wxPoint pos, wxSize size);
Row picture(int id, Picture picture, wxPoint pos, wxSize size);

const std::vector<Row>& deviceStatusRows();
const std::vector<Row>& presetProfileRows();
const std::vector<Row>& levelSettingsRows();
const std::vector<Row>& connectionRows();

// One level of the dB scale beside the level bar.
struct ScaleMark {
    int id;
    const char* name;
    const char* label;
    float db;
    int x;
};
const std::vector<ScaleMark>& dbScale();

// GTK measures a label with the theme's font when it is created; this sizes it
// to its own font, as an auto-sized label is.
void fitLabel(wxStaticText* label);

// Creates the window of a row on `parent`, with its font and start state.
wxWindow* createFromRow(wxWindow* parent, const Row& row);

} // namespace user_layout
