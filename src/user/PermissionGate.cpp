/*
 * Works out what may be edited in two steps. evaluate reads the preset's stored texts and the
 * gates in ParameterTable and returns a Permissions value without changing anything;
 * storeEditLevels then writes the edit levels from that value into the table. Flags with a field
 * of their own bypass the list and so never reach the table.
 */
#include "user/PermissionGate.h"

#include "user/StatusCycle.h"

#include <cstring>

namespace permission_gate {

namespace {

constexpr int32_t kPresetsEnabled = param::presets_enabled;
constexpr int32_t kAllowSetTime = param::allow_set_time;
constexpr int32_t kAllowSetPreset = param::allow_set_preset;
constexpr int32_t kRecFileFormat = param::rec_file_format;

// The length stops at the cell's end, so a text that fills the cell needs no terminator.
std::string_view textOf(const ParameterValue& value) {
    return std::string_view(value.text, strnlen(value.text, kParameterTextSize));
}

} // namespace

bool permissionIsSet(std::string_view text) {
    const std::optional<int64_t> n = status_cycle::parseDeviceNumber(text);
    return n && *n == 1;
}

// Stricter than permissionIsSet: "01" passes there but not here.
bool metaDataEditable(std::string_view allowEditMetaDataText) {
    return allowEditMetaDataText == "1";
}

bool metaDataEditable(int32_t preset, std::string_view allowEditMetaDataText) {
    return preset >= 1 && preset < PresetCount && metaDataEditable(allowEditMetaDataText);
}

Permissions evaluate(bool connected, int32_t preset, const std::set<int32_t>& shown,
                     const ParameterValue (&values)[ParameterCount][PresetCount]) {
    Permissions result;
    // A preset that is none of the ten has no values to read and allows nothing.
    const bool inRange = preset >= 0 && preset < PresetCount;
    // isSet tests this before it indexes values, so an out-of-range preset is never used as a
    // column.
    const bool linked = connected && inRange;
    auto isSet = [&](int32_t p) { return linked && permissionIsSet(textOf(values[p][preset])); };

    result.metaDataEnabled = linked && textOf(values[kRecFileFormat][preset]) == "BWF";
    for (int32_t p : shown) {
        if (p < 0 || p >= ParameterCount)
            continue;
        switch (p) {
            // continue moves on to the next parameter, so these three get no list entry.
            case kPresetsEnabled:
                result.presetsEnabled = isSet(p);
                continue;
            case kAllowSetTime:
                result.setTimeEnabled = isSet(p);
                continue;
            case kAllowSetPreset:
                result.allowSetPreset = isSet(p);
                continue;
            default:
                break;
        }
        // A gate of -1 means no permission is needed; otherwise the gate's own text in the same
        // preset decides.
        const int32_t gate = ParameterTable[p].allowParam;
        // "DEFAULT" (preset 0) is never editable.
        const bool allowed = linked && preset != 0 && (gate == -1 || isSet(gate));
        const bool enabled = allowed && values[p][preset].enabled != 0;
        result.parameters.push_back({p, allowed, enabled, allowed ? kEditAllowed : kEditDenied});
    }
    return result;
}

void storeEditLevels(const Permissions& permissions) {
    for (const ParameterPermission& p : permissions.parameters)
        ParameterTable[p.parameter].editLevel = p.editLevel;
}

} // namespace permission_gate
