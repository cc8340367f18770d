#pragma once
// The service dialogs' controls as data: one row per window in creation (and
// tab) order, each with the key of its parent. Every dialog keeps its own rows
// and builds them with buildServiceLayout.
#include "core/LayoutRows.h"

#include <map>
#include <string>
#include <vector>

namespace service_layout {

struct Placed {
    const char* parent; // key of the parent window; nullptr: the dialog
    layout::Row row;
};

using Windows = std::map<std::string, wxWindow*>;

// Creates every row on its parent, in order; the windows by key.
Windows build(wxWindow* dialog, const std::vector<Placed>& rows);

// Row makers. Panels are named "panel"; `key` tells them apart.
layout::Row panel(const char* key, int id, int x, int y, int w, int h);
layout::Row label(int id, const char* name, const char* text, int x, int y);
layout::Row field(int id, const char* name, int x, int y, int w, int h, long style = 0);
layout::Row button(int id, const char* name, const char* text, int x, int y, int w, int h);
layout::Row choice(int id, const char* name, std::vector<std::string> items, int selection,
                   int x, int y, int w, int h);
layout::Row listBox(int id, const char* name, int x, int y, int w, int h, long style);

} // namespace service_layout
