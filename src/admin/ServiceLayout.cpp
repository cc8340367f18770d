#include "admin/ServiceLayout.h"

namespace service_layout {

using layout::Kind;
using layout::Row;

Windows build(wxWindow* dialog, const std::vector<Placed>& rows) {
    Windows windows;
    for (const Placed& placed : rows) {
        wxWindow* parent = placed.parent ? windows.at(placed.parent) : dialog;
        windows[placed.row.key()] = layout::createFromRow(parent, placed.row);
    }
    return windows;
}

Row panel(const char* key, int id, int x, int y, int w, int h) {
    Row r = layout::make(Kind::Panel, id, "panel", "", {x, y}, {w, h});
    r.member = key;
    return r;
}

Row label(int id, const char* name, const char* text, int x, int y) {
    return layout::make(Kind::StaticText, id, name, text, {x, y});
}

Row field(int id, const char* name, int x, int y, int w, int h, long style) {
    return layout::make(Kind::Text, id, name, "", {x, y}, {w, h}).withStyle(style);
}

Row button(int id, const char* name, const char* text, int x, int y, int w, int h) {
    return layout::make(Kind::Button, id, name, text, {x, y}, {w, h});
}

Row choice(int id, const char* name, std::vector<std::string> items, int selection, int x, int y,
           int w, int h) {
    Row r = layout::make(Kind::Choice, id, name, "", {x, y}, {w, h});
    r.items = std::move(items);
    return r.select(selection);
}

Row listBox(int id, const char* name, int x, int y, int w, int h, long style) {
    return layout::make(Kind::ListBox, id, name, "", {x, y}, {w, h}).withStyle(style);
}

} // namespace service_layout
