/*
 * Holds the setting parameters: their definitions, their default texts and the values stored for
 * each preset. A parameter is known by its index, which selects its row in the definitions, the
 * defaults, ParameterTable and ParameterValues alike. initParameterTable copies the definitions
 * into ParameterTable and has to run before storeValue and resetPresetToDefaults, which look there
 * for the parameters that are global. Values are kept as text in slots of fixed size, cut to fit
 * and padded with zeros, whatever the parameter's type.
 */
#include "core/Parameters.h"

#include <cstring>
#include <wx/string.h>

// Filled by initParameterTable from kDefinitions, in the same order.
SettingParameter ParameterTable[ParameterCount];

// The macro turns each id of the QYX_PARAMETERS list into a string, so the names follow the list
// and an id added there gets its name without an edit here.
const char* const param::kNames[ParameterCount] = {
#define QYX_PARAMETER_NAME(id) #id,
    QYX_PARAMETERS(QYX_PARAMETER_NAME)
#undef QYX_PARAMETER_NAME
};
// One row per parameter, one column per preset. storeValue gives a global parameter the same text
// in every column, so any preset can be read for it.
ParameterValue ParameterValues[ParameterCount][PresetCount];

// clang-format off
const char ParameterDefaults[ParameterCount][kParameterTextSize] = {
    "Station_ID",                        // 0 mic_label
    "1",                                 // 1 combine_label_prefix
    "Factory_settings",                  // 2 preset_name
    "0",                                 // 3 presets_enabled
    "1", "1", "1", "1", "1", "1", "1", "1", // 4..11 allow_*
    "1", "1", "1", "1", "1", "1", "1", "1", // 12..19 allow_*
    "1",                                 // 20 allow_edit_meta_data
    "1",                                 // 21 rec_monitoring_while_record
    "25",                                // 22 rec_mic_level
    "0",                                 // 23 rec_line_level
    "0",                                 // 24 rec_var_active_after_boot
    "-5",                                // 25 rec_var_start_threshold
    "-25",                               // 26 rec_var_stop_threshold
    "15",                                // 27 rec_var_hold_time
    "0",                                 // 28 rec_var_autostop_enabled
    "0",                                 // 29 rec_buffer_mode_after_boot
    "10",                                // 30 rec_buffer_length
    "0",                                 // 31 rec_presence_filter_on
    "3",                                 // 32 rec_presence_filter_gain
    "1",                                 // 33 rec_highpass_on
    "80",                                // 34 rec_highpass_freq
    "marker",                            // 35 rec_break_mode
    "0",                                 // 36 rec_stop_double
    "WAV",                               // 37 rec_file_format
    "48000",                             // 38 rec_sample_rate
    "---",                               // 39 rec_bitrate
    "0",                                 // 40 rec_file_stereo
    "_Qyx_serial_number_",               // 41 rec_filename_prefix
    "none",                              // 42 combine_date_prefix
    "Qyx default recording description", // 43 rec_meta_description0
    "", "", "", "",                      // 44..47 rec_meta_description1..4
    "Qyx default originator",            // 48 rec_meta_originator
    "CC",                                // 49 rec_meta_cc
    "OOO",                               // 50 rec_meta_ooo
    "single file",                       // 51 play_continuous_playback
    "start of recorded file",            // 52 play_playback_start_position
    "Headphone",                         // 53 play_output_selection
    "-10",                               // 54 play_headset_level
    "0",                                 // 55 play_lineout_level
    "1",                                 // 56 mess_enabled
    "1", "1", "1", "1",                  // 57..60 mess2_*
    "-10",                               // 61 mess2_level
    "accu",                              // 62 pm_prefered_power_source
    "0",                                 // 63 pm_shutdown_enable
    "0",                                 // 64 pm_shutdown_onvar
    "60",                                // 65 pm_shutdown_time
    "1",                                 // 66 rtc_autosync
    "25716",                             // 67 he_th
    "-12",                               // 68 he_pga_down
    "1",                                 // 69 he_step_timeout
    "1",                                 // 70 he_max_overs
    "1",                                 // 71 roi_enable
    "11614",                             // 72 roi_up_th
    "-1",                                // 73 roi_pga_down
    "4",                                 // 74 roi_pga_down_hold
    "1",                                 // 75 roi_att
    "4148",                              // 76 roi_low_th
    "1",                                 // 77 roi_pga_up
    "6",                                 // 78 roi_pga_up_hold
    "1",                                 // 79 roi_rel
    "2061",                              // 80 roi_no_th
    "1",                                 // 81 li_enable
    "16384",                             // 82 li_th
    "4",                                 // 83 li_att
    "14",                                // 84 li_rel
    "34",                                // 85 li_adv
};
// clang-format on

namespace {

// The constant part of one parameter, from which initParameterTable fills a SettingParameter.
struct Definition {
    const char* name;
    ParameterType type;
    // Used for integer ranges only; the other types have 0 in both.
    int32_t minValue, maxValue;
    // Ends at the first null pointer, or after kMaxChoices entries when all places are taken.
    const char* choices[kMaxChoices];
    int32_t editLevel;
    bool isGlobal;
    // The parameter that allowParam will point to, given by name so that the row does not depend
    // on positions; nullptr for none.
    const char* allowName;
};

constexpr ParameterType kBool = PARAM_BOOL, kInt = PARAM_INT_RANGE, kChoice = PARAM_CHOICE,
                        kText = PARAM_TEXT;

// The rows must stand in the order of the ids, which the checks below enforce when compiling.
// ParameterDefaults carries no names and has no such check here, so a row inserted or moved in
// this table needs the same change there by hand, or parameters would start with the default of a
// neighbour.
constexpr Definition kDefinitions[ParameterCount] = {
    // clang-format off
    {"mic_label", kText, 0, 0, {}, 3, true, nullptr},
    {"combine_label_prefix", kBool, 0, 0, {}, 3, true, nullptr},
    {"preset_name", kText, 0, 0, {}, 4, false, nullptr},
    {"presets_enabled", kBool, 0, 0, {}, 4, true, nullptr},
    {"allow_switch_ilm_roi", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_switch_ilm_li", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_time", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_preset", kBool, 0, 0, {}, 4, true, nullptr},
    {"allow_set_messaging", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_filename_prefix", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_format", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_bitrate", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_mic_gain", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_line_gain", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_output_selection", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_lineout_level", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_hp_level", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_sample_rate", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_filename_date", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_set_file_stereo", kBool, 0, 0, {}, 4, false, nullptr},
    {"allow_edit_meta_data", kBool, 0, 0, {}, 4, false, nullptr},
    {"rec_monitoring_while_record", kBool, 0, 0, {}, 4, false, nullptr},
    {"rec_mic_level", kInt, 0, 60, {}, 4, false, "allow_set_mic_gain"},
    {"rec_line_level", kInt, -15, 30, {}, 4, false, "allow_set_line_gain"},
    {"rec_var_active_after_boot", kBool, 0, 0, {}, 4, false, nullptr},
    {"rec_var_start_threshold", kInt, -50, 0, {}, 4, false, nullptr},
    {"rec_var_stop_threshold", kInt, -50, 0, {}, 4, false, nullptr},
    {"rec_var_hold_time", kInt, 1, 300, {}, 4, false, nullptr},
    {"rec_var_autostop_enabled", kBool, 0, 0, {}, 4, false, nullptr},
    {"rec_buffer_mode_after_boot", kBool, 0, 0, {}, 4, false, nullptr},
    {"rec_buffer_length", kInt, 1, 30, {}, 4, false, nullptr},
    {"rec_presence_filter_on", kBool, 0, 0, {}, 4, false, nullptr},
    {"rec_presence_filter_gain", kInt, 1, 6, {}, 4, false, nullptr},
    {"rec_highpass_on", kBool, 0, 0, {}, 4, false, nullptr},
    {"rec_highpass_freq", kChoice, 0, 0, {"80", "100", "120", "150", "180", "200"}, 4, false, nullptr},
    {"rec_break_mode", kChoice, 0, 0, {"marker", "split", "pause"}, 4, false, nullptr},
    {"rec_stop_double", kBool, 0, 0, {}, 4, false, nullptr},
    {"rec_file_format", kChoice, 0, 0, {"WAV", "BWF", "MP2"}, 4, false, "allow_set_format"},
    {"rec_sample_rate", kChoice, 0, 0, {"32000", "44100", "48000"}, 4, false, "allow_set_sample_rate"},
    {"rec_bitrate", kChoice, 0, 0, {"128", "160", "192", "---"}, 4, false, "allow_set_bitrate"},
    {"rec_file_stereo", kBool, 0, 0, {}, 4, false, "allow_set_file_stereo"},
    {"rec_filename_prefix", kText, 0, 0, {}, 4, false, "allow_set_filename_prefix"},
    // clang-format on
    {"combine_date_prefix",
     kChoice,
     0,
     0,
     {"none", "date only", "time only", "date and time"},
     4,
     false,
     "allow_set_filename_date"},
    {"rec_meta_description0", kText, 0, 0, {}, 4, false, nullptr},
    {"rec_meta_description1", kText, 0, 0, {}, 4, false, nullptr},
    {"rec_meta_description2", kText, 0, 0, {}, 4, false, nullptr},
    {"rec_meta_description3", kText, 0, 0, {}, 4, false, nullptr},
    {"rec_meta_description4", kText, 0, 0, {}, 4, false, nullptr},
    {"rec_meta_originator", kText, 0, 0, {}, 4, false, nullptr},
    {"rec_meta_cc", kText, 0, 0, {}, 4, false, nullptr},
    {"rec_meta_ooo", kText, 0, 0, {}, 4, false, nullptr},
    {"play_continuous_playback", kChoice, 0, 0, {"continuous", "single file"}, 4, false, nullptr},
    {"play_playback_start_position",
     kChoice,
     0,
     0,
     {"start of recorded file", "resume previous position"},
     4,
     false,
     nullptr},
    {"play_output_selection",
     kChoice,
     0,
     0,
     {"Headphone", "Lineout", "Lineout (balanced)"},
     4,
     false,
     "allow_set_output_selection"},
    {"play_headset_level", kInt, -68, 0, {}, 4, false, "allow_set_hp_level"},
    {"play_lineout_level", kInt, -68, 0, {}, 4, false, "allow_set_lineout_level"},
    {"mess_enabled", kBool, 0, 0, {}, 4, false, "allow_set_messaging"},
    {"mess2_empty_battery", kBool, 0, 0, {}, 4, false, nullptr},
    {"mess2_full_memory", kBool, 0, 0, {}, 4, false, nullptr},
    {"mess2_file_nr_on_mode", kBool, 0, 0, {}, 4, false, nullptr},
    {"mess2_file_nr_play_mode", kBool, 0, 0, {}, 4, false, nullptr},
    {"mess2_level", kInt, -68, 0, {}, 4, false, nullptr},
    {"pm_prefered_power_source", kChoice, 0, 0, {"battery", "accu"}, 4, false, nullptr},
    {"pm_shutdown_enable", kBool, 0, 0, {}, 4, false, nullptr},
    {"pm_shutdown_onvar", kBool, 0, 0, {}, 4, false, nullptr},
    {"pm_shutdown_time", kInt, 10, 179, {}, 4, false, nullptr},
    {"rtc_autosync", kBool, 0, 0, {}, 4, true, nullptr},
    {"he_th", kInt, 0, 32767, {}, 2, false, nullptr},
    {"he_pga_down", kInt, -36, 0, {}, 2, false, nullptr},
    {"he_step_timeout", kInt, 0, 20, {}, 2, false, nullptr},
    {"he_max_overs", kInt, 1, 10, {}, 2, false, nullptr},
    {"roi_enable", kBool, 0, 0, {}, 4, false, "allow_switch_ilm_roi"},
    {"roi_up_th", kInt, 0, 32767, {}, 4, false, nullptr},
    {"roi_pga_down", kInt, -6, 0, {}, 2, false, nullptr},
    {"roi_pga_down_hold", kInt, 0, 20, {}, 2, false, nullptr},
    {"roi_att", kInt, 0, 10, {}, 2, false, nullptr},
    {"roi_low_th", kInt, 0, 32767, {}, 4, false, nullptr},
    {"roi_pga_up", kInt, 0, 6, {}, 2, false, nullptr},
    {"roi_pga_up_hold", kInt, 0, 20, {}, 2, false, nullptr},
    {"roi_rel", kInt, 0, 10, {}, 2, false, nullptr},
    {"roi_no_th", kInt, 0, 32767, {}, 4, false, nullptr},
    {"li_enable", kBool, 0, 0, {}, 4, false, "allow_switch_ilm_li"},
    {"li_th", kInt, 0, 32767, {}, 4, false, nullptr},
    {"li_att", kInt, 0, 16, {}, 4, false, nullptr},
    {"li_rel", kInt, 0, 16, {}, 4, false, nullptr},
    {"li_adv", kInt, 0, 480, {}, 4, false, nullptr},
};

// A comparison that can run while compiling, which std::strcmp is not guaranteed to do.
constexpr bool sameName(const char* a, const char* b) {
    while (*a && *a == *b)
        ++a, ++b;
    // The loop ends at the first difference or at the end of a, so this is true only if both
    // strings ended together. "li_at" against "li_att" stops at NUL and "t" and gives false.
    return *a == *b;
}

// Every id names the parameter at its own place in the table.
constexpr bool idsMatchTable() {
// Uses each id twice, as an index into the table and as text. A row out of its place makes the two
// differ, and the whole check returns false.
#define QYX_PARAMETER_CHECK(id)                                                                    \
    if (!sameName(kDefinitions[param::id].name, #id))                                              \
        return false;
    QYX_PARAMETERS(QYX_PARAMETER_CHECK)
#undef QYX_PARAMETER_CHECK
    return true;
}
// Stops the build, since a shifted row would give a parameter the type, range and allow link of
// another.
static_assert(idsMatchTable(), "a parameter id does not match the table's order");

// Each id adds "+1" to the sum below, so a list of three ids would give 0 +1 +1 +1 = 3.
#define QYX_PARAMETER_COUNT(id) +1
// The name check sees only ids that are in the list; comparing the count with ParameterCount also
// catches one that was left out.
static_assert(0 QYX_PARAMETERS(QYX_PARAMETER_COUNT) == ParameterCount, "one id per parameter");
#undef QYX_PARAMETER_COUNT

// Choices that have one wording on the device and another on screen. aliasOf returns the first row
// it finds for a parameter, so each parameter can have one such pair here.
const ChoiceAlias kChoiceAliases[] = {
    {param::pm_prefered_power_source, "accu", "internal"},
};

// Copies at most 59 characters and zero-fills the rest of the slot.
void copyValue(char* slot, const char* value) {
    // A null value counts as empty. strnlen looks at no more than 59 characters, so a longer value
    // is cut rather than read to its end.
    std::size_t n = value ? strnlen(value, kParameterTextSize - 1) : 0;
    // The slot is cleared before the copy, so value must not point into it: its text would be
    // gone. The zeros also terminate the text and let whole slots be compared byte by byte.
    std::memset(slot, 0, kParameterTextSize);
    if (n)
        std::memcpy(slot, value, n);
}

// Gives null for a parameter whose wording is the same on both sides, and for an index out of
// range.
const ChoiceAlias* aliasOf(int index) {
    for (const ChoiceAlias& alias : kChoiceAliases)
        if (alias.parameter == index)
            return &alias;
    return nullptr;
}

} // namespace

void initParameterTable() {
    // The first pass resets every entry, so the function can run again. A later call also drops
    // the controls that were assigned to the parameters.
    for (int i = 0; i < ParameterCount; ++i) {
        SettingParameter& p = ParameterTable[i];
        std::memset(&p, 0, sizeof p);
        p.index = i;
        // Zero is a valid index, that of mic_label, so -1 has to mark a parameter without an allow
        // parameter.
        p.allowParam = -1;
        p.controlKind = CONTROL_NONE;
        p.control = nullptr;
        p.isGlobal = 0;
        p.type = PARAM_UNTYPED;
    }
    // The second pass copies the definitions. Types, ranges and choices come from the row at the
    // same index.
    for (int i = 0; i < ParameterCount; ++i) {
        const Definition& d = kDefinitions[i];
        SettingParameter& p = ParameterTable[i];
        // copyValue clears kParameterTextSize bytes whatever it is given, so the name and each
        // choice must be slots of that size, like a value's text.
        copyValue(p.name, d.name);
        p.type = d.type;
        p.editLevel = d.editLevel;
        p.isGlobal = d.isGlobal ? 1 : 0;
        // Other types keep the range of 0 to 0 from the reset.
        if (d.type == PARAM_INT_RANGE) {
            p.minValue = d.minValue;
            p.maxValue = d.maxValue;
        }
        if (d.type == PARAM_CHOICE) {
            // The bound comes first because a row with all places filled has no null pointer at
            // its end. choiceCount ends as the number of choices copied, 3 for rec_file_format,
            // and stays 0 for other types.
            for (int c = 0; c < kMaxChoices && d.choices[c]; ++c) {
                copyValue(p.choices[c], d.choices[c]);
                p.choiceCount = static_cast<uint8_t>(c + 1);
            }
        }
    }
    // The last pass turns the allow names into indexes: rec_mic_level, at 22, gets 12, the place
    // of allow_set_mic_gain. A name that is not found gives -1, the same as no link, so the
    // spelling in the table has to match exactly.
    for (int i = 0; i < ParameterCount; ++i)
        if (kDefinitions[i].allowName)
            ParameterTable[i].allowParam = parameterIndex(kDefinitions[i].allowName);
}

// Searches the constant definitions and not ParameterTable, so it also works before
// initParameterTable, which itself relies on it. The match is exact, including case, and name must
// not be null.
int parameterIndex(const char* name) {
    for (int i = 0; i < ParameterCount; ++i)
        if (std::strcmp(kDefinitions[i].name, name) == 0)
            return i;
    return -1;
}

// An unknown parameter, index -1, gives false.
bool isNameParameter(int index) {
    return index == param::mic_label || index == param::rec_filename_prefix;
}

void storeValue(int index, int preset, const char* value) {
    // An index of -1 from parameterIndex ends here without effect, so callers may pass its result
    // on unchecked.
    if (index < 0 || index >= ParameterCount)
        return;
    // As unsigned, a negative preset becomes a large number and fails the same comparison. This
    // holds for global parameters too, although the preset does not select their slot.
    if (static_cast<unsigned>(preset) >= static_cast<unsigned>(PresetCount))
        return;
    // A global parameter is written to every preset, so storing rtc_autosync for one preset sets
    // it for all. The flag is read from ParameterTable, which must be initialised by then. The
    // enabled field is left alone in both branches.
    if (ParameterTable[index].isGlobal) {
        for (int p = 0; p < PresetCount; ++p)
            copyValue(ParameterValues[index][p].text, value);
    } else {
        copyValue(ParameterValues[index][preset].text, value);
    }
}

void resetPresetToDefaults(int preset) {
    if (static_cast<unsigned>(preset) >= static_cast<unsigned>(PresetCount))
        return;
    // Since storeValue spreads global parameters, resetting one preset also puts these, such as
    // mic_label, back to their defaults in all the others.
    for (int i = 0; i < ParameterCount; ++i) {
        storeValue(i, preset, ParameterDefaults[i]);
        // Unlike a global text, enabled is set for this preset only.
        ParameterValues[i][preset].enabled = 1;
    }
}

// Rewrites text in place, which must be a full slot of kParameterTextSize bytes: copyValue clears
// all of it, however short the new wording is.
void mapChoiceAlias(int index, char* text, bool toDisplay) {
    const ChoiceAlias* alias = aliasOf(index);
    if (!alias)
        return;
    // The direction only decides which wording is looked for and which replaces it.
    const char* from = toDisplay ? alias->deviceText : alias->displayText;
    const char* to = toDisplay ? alias->displayText : alias->deviceText;
    // Only an exact match is replaced. A text already in the wanted wording stays as it is, so a
    // second call does no harm, and so does a choice without an alias, such as "battery".
    if (std::strcmp(text, from) == 0)
        copyValue(text, to);
}

// The same mapping for a wxString, which grows as needed, so the slot size required by the
// overload above does not matter here.
void mapChoiceAlias(int index, wxString& text, bool toDisplay) {
    const ChoiceAlias* alias = aliasOf(index);
    if (!alias)
        return;
    const char* from = toDisplay ? alias->deviceText : alias->displayText;
    const char* to = toDisplay ? alias->displayText : alias->deviceText;
    if (text == from)
        text = to;
}
