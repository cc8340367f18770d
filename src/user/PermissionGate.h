#pragma once
// What the owner may change: from the link state, the preset shown and the
// administrator's allow_ values of that preset to each shown parameter's
// editLevel and its control's enabled state. Plain data in, plain data out.
#include "core/Parameters.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace permission_gate {

// editLevel of a gated parameter. While connected AccessLevel is 5, so 5 lets a
// write through and 4 turns it into the refusal notice.
constexpr int32_t kEditAllowed = 5;
constexpr int32_t kEditDenied = 4;

// A permission is 1 when its text, trimmed of trailing white space, parses as the
// decimal number 1: "1", "01" and "1\n" are; "1a", "0" and "" are not.
bool permissionIsSet(std::string_view text);

// The metadata dialog is editable only for the exact text "1".
bool metaDataEditable(std::string_view allowEditMetaDataText);
// In a preset: never in DEFAULT (0) nor outside 1 to 9, else by the text.
bool metaDataEditable(int32_t preset, std::string_view allowEditMetaDataText);

struct ParameterPermission {
    int32_t parameter;
    bool allowed;        // the change may be made
    bool controlEnabled; // allowed and its enabled cell in the preset is set
    int32_t editLevel;   // kEditAllowed or kEditDenied
};

struct Permissions {
    bool presetsEnabled = false;  // presets_enabled is 1
    bool allowSetPreset = false;  // allow_set_preset is 1
    bool setTimeEnabled = false;  // SetDateTimeButton: allow_set_time is 1
    bool metaDataEnabled = false; // MetaDataBtn: rec_file_format is exactly "BWF"
    // Every other parameter of the set, in ascending order.
    std::vector<ParameterPermission> parameters;
};

// The rule over `shown` (the window's permissionParams), reading the values of
// `preset` in `values` and the gates (allowParam) of ParameterTable. A change is
// allowed when connected, in a preset 1 to 9 and with the parameter's allow_
// permission at 1 where it has one. Every flag is false while not connected.
Permissions evaluate(bool connected, int32_t preset, const std::set<int32_t>& shown,
                     const ParameterValue (&values)[ParameterCount][PresetCount]);

// Writes the editLevel of each evaluated parameter into ParameterTable.
void storeEditLevels(const Permissions& permissions);

} // namespace permission_gate
