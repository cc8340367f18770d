#pragma once
// The user window's controls as data, one row per window in creation (and tab)
// order, grouped by parent panel. VELORA_User_SWFrm::createControls makes each
// window from its row with layout::createFromRow.
#include "core/LayoutRows.h"

#include <vector>

namespace user_layout {

using layout::Row;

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

} // namespace user_layout
