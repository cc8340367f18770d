#pragma once
// The service dialogs' shorthands over the shared row makers: each dialog
// keeps its rows as layout::Placed (the key of each row's parent) and builds
// them with layout::place.
#include "core/LayoutRows.h"

#include <string>
#include <vector>

namespace service_layout {

using layout::button;
using layout::choice;
using layout::label;
using layout::Placed;

// Panels are named "panel"; `key` tells them apart.
layout::Row panel(const char* key, int id, int x, int y, int w, int h);
layout::Row field(int id, const char* name, int x, int y, int w, int h, long style = 0);
layout::Row listBox(int id, const char* name, int x, int y, int w, int h, long style);

} // namespace service_layout
