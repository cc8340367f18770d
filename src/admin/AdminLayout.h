#pragma once
// The administration window's controls as data: one row per window, grouped
// in blocks by parent, in creation (and tab) order. AdminSWFrm::createControls
// walks the blocks once and creates every window from its row.
#include <string>
#include <vector>

namespace admin_layout {

enum class WindowType {
    Panel,
    Page, // a notebook page: a panel added to its parent notebook under `text`
    Notebook,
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
    DatePicker,
};

enum class FontRole { Default, Heading, Title };

enum RowFlags : unsigned {
    ReadOnly = 1u << 0,    // text field
    Hidden = 1u << 1,      // hidden right after creation
    Disabled = 1u << 2,    // disabled right after creation
    Wrap = 1u << 3,        // spin control wraps around
    BoxRight = 1u << 4,    // check box drawn right of its label
    Ticked = 1u << 5,      // check box starts ticked
};

struct Row {
    WindowType type;
    int id;
    const char* name;   // window name given to the toolkit
    const char* member; // key the frame keeps it under; nullptr: the window name
    const char* text;   // label, initial text, or choice items separated by '|'
    int minValue, maxValue, value;
    int x, y, width, height; // -1: the toolkit's default
    int selection;           // choices: item selected at the end of the build, -1 none
    FontRole font;
    unsigned flags;

    const char* key() const { return member ? member : name; }
};

struct Block {
    const char* parent; // member key of the parent; nullptr: the frame
    std::vector<Row> rows;
};

// Every window of the main window, in creation order.
const std::vector<Block>& mainWindowLayout();

// Choice items of a row, split at '|'.
std::vector<std::string> splitItems(const char* text);

} // namespace admin_layout
