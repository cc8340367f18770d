#pragma once
// The administration window's controls as data: one row per window, grouped
// in blocks by parent, in creation (and tab) order. AdminSWFrm::createLayout
// places each block on its parent with layout::place.
#include "core/LayoutRows.h"

#include <vector>

namespace admin_layout {

struct Block {
    const char* parent; // member key of the parent; nullptr: the frame
    std::vector<layout::Row> rows;
};

// Every window of the main window, in creation order.
const std::vector<Block>& mainWindowLayout();

} // namespace admin_layout
