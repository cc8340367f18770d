#pragma once
// The user window's controls as data, one row per window in creation (and tab)
// order, each with the key of its parent. VELORA_User_SWFrm::createLayout
// places them with layout::place.
#include "core/LayoutRows.h"

#include <functional>
#include <vector>

namespace user_layout {

using layout::Placed;
using layout::Row;

// The four framed panels on the main panel, and what each holds; the
// connection panel comes after the level meter.
const std::vector<Placed>& statusProfileLevelRows();
const std::vector<Placed>& connectionRows();

// The dB scale beside the level bar, each text level with the bar's row for
// its level (`rowOf` gives the bar's row of a level).
std::vector<Placed> dbScaleRows(const std::function<int(float)>& rowOf);

} // namespace user_layout
