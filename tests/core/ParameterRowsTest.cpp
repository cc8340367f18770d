// The 86 settings parameters, row by row, against the table of the settings
// model as written down for it (type, range or choices, default, edit level,
// global, gating parameter). The rows here are kept apart from the code's own
// table on purpose: a change to one must be made to the other by hand.
#include <gtest/gtest.h>

#include "core/Parameters.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// One-letter names for the types keep nearly every parameter on a single line of the table below.
constexpr ParameterType B = PARAM_BOOL, I = PARAM_INT_RANGE, C = PARAM_CHOICE, T = PARAM_TEXT;

// One parameter as the settings model describes it. Fields that don't apply to a type are still
// filled in, with 0, an empty list or a null pointer, and the test checks that the code's table
// leaves them empty as well.
struct Row {
    int index;
    // The exact name, compared with case. It also labels the failures of its row.
    const char* name;
    ParameterType type;
    // Both ends belong to the range. For li_adv the 480 is only the maximum the table starts with,
    // since checking a value changes it to suit the sample rate.
    int32_t minValue, maxValue;       // I only
    // The order counts, because choices are compared position by position.
    std::vector<std::string> choices; // C only
    // A text for every type, including numbers and switches, since values are stored as texts. The
    // default of a choice parameter has to be spelled exactly like one of its choices.
    const char* defaultText;
    // Compared as a plain number; the rows use 2, 3 and 4.
    int32_t editLevel;
    bool isGlobal;
    // Given by name so that the row stays readable; the code's table holds the index instead, with
    // -1 for none. For rec_mic_level, "allow_set_mic_gain" must resolve to 12.
    const char* allowName; // nullptr: none
};

// clang-format off
const Row kRows[] = {
    // clang-format off
    {0, "mic_label", T, 0, 0, {}, "Station_ID", 3, true, nullptr},
    {1, "combine_label_prefix", B, 0, 0, {}, "1", 3, true, nullptr},
    {2, "preset_name", T, 0, 0, {}, "Factory_settings", 4, false, nullptr},
    {3, "presets_enabled", B, 0, 0, {}, "0", 4, true, nullptr},
    {4, "allow_switch_ilm_roi", B, 0, 0, {}, "1", 4, false, nullptr},
    {5, "allow_switch_ilm_li", B, 0, 0, {}, "1", 4, false, nullptr},
    {6, "allow_set_time", B, 0, 0, {}, "1", 4, false, nullptr},
    {7, "allow_set_preset", B, 0, 0, {}, "1", 4, true, nullptr},
    {8, "allow_set_messaging", B, 0, 0, {}, "1", 4, false, nullptr},
    {9, "allow_set_filename_prefix", B, 0, 0, {}, "1", 4, false, nullptr},
    {10, "allow_set_format", B, 0, 0, {}, "1", 4, false, nullptr},
    {11, "allow_set_bitrate", B, 0, 0, {}, "1", 4, false, nullptr},
    {12, "allow_set_mic_gain", B, 0, 0, {}, "1", 4, false, nullptr},
    {13, "allow_set_line_gain", B, 0, 0, {}, "1", 4, false, nullptr},
    {14, "allow_set_output_selection", B, 0, 0, {}, "1", 4, false, nullptr},
    {15, "allow_set_lineout_level", B, 0, 0, {}, "1", 4, false, nullptr},
    {16, "allow_set_hp_level", B, 0, 0, {}, "1", 4, false, nullptr},
    {17, "allow_set_sample_rate", B, 0, 0, {}, "1", 4, false, nullptr},
    {18, "allow_set_filename_date", B, 0, 0, {}, "1", 4, false, nullptr},
    {19, "allow_set_file_stereo", B, 0, 0, {}, "1", 4, false, nullptr},
    {20, "allow_edit_meta_data", B, 0, 0, {}, "1", 4, false, nullptr},
    {21, "rec_monitoring_while_record", B, 0, 0, {}, "1", 4, false, nullptr},
    {22, "rec_mic_level", I, 0, 60, {}, "25", 4, false, "allow_set_mic_gain"},
    {23, "rec_line_level", I, -15, 30, {}, "0", 4, false, "allow_set_line_gain"},
    {24, "rec_var_active_after_boot", B, 0, 0, {}, "0", 4, false, nullptr},
    {25, "rec_var_start_threshold", I, -50, 0, {}, "-5", 4, false, nullptr},
    {26, "rec_var_stop_threshold", I, -50, 0, {}, "-25", 4, false, nullptr},
    {27, "rec_var_hold_time", I, 1, 300, {}, "15", 4, false, nullptr},
    {28, "rec_var_autostop_enabled", B, 0, 0, {}, "0", 4, false, nullptr},
    {29, "rec_buffer_mode_after_boot", B, 0, 0, {}, "0", 4, false, nullptr},
    {30, "rec_buffer_length", I, 1, 30, {}, "10", 4, false, nullptr},
    {31, "rec_presence_filter_on", B, 0, 0, {}, "0", 4, false, nullptr},
    {32, "rec_presence_filter_gain", I, 1, 6, {}, "3", 4, false, nullptr},
    {33, "rec_highpass_on", B, 0, 0, {}, "1", 4, false, nullptr},
    {34, "rec_highpass_freq", C, 0, 0, {"80", "100", "120", "150", "180", "200"}, "80", 4, false, nullptr},
    {35, "rec_break_mode", C, 0, 0, {"marker", "split", "pause"}, "marker", 4, false, nullptr},
    {36, "rec_stop_double", B, 0, 0, {}, "0", 4, false, nullptr},
    {37, "rec_file_format", C, 0, 0, {"WAV", "BWF", "MP2"}, "WAV", 4, false, "allow_set_format"},
    {38, "rec_sample_rate", C, 0, 0, {"32000", "44100", "48000"}, "48000", 4, false, "allow_set_sample_rate"},
    {39, "rec_bitrate", C, 0, 0, {"128", "160", "192", "---"}, "---", 4, false, "allow_set_bitrate"},
    {40, "rec_file_stereo", B, 0, 0, {}, "0", 4, false, "allow_set_file_stereo"},
    {41, "rec_filename_prefix", T, 0, 0, {}, "_Qyx_serial_number_", 4, false, "allow_set_filename_prefix"},
    {42, "combine_date_prefix", C, 0, 0, {"none", "date only", "time only", "date and time"}, "none", 4, false, "allow_set_filename_date"},
    {43, "rec_meta_description0", T, 0, 0, {}, "Qyx default recording description", 4, false, nullptr},
    {44, "rec_meta_description1", T, 0, 0, {}, "", 4, false, nullptr},
    {45, "rec_meta_description2", T, 0, 0, {}, "", 4, false, nullptr},
    {46, "rec_meta_description3", T, 0, 0, {}, "", 4, false, nullptr},
    {47, "rec_meta_description4", T, 0, 0, {}, "", 4, false, nullptr},
    {48, "rec_meta_originator", T, 0, 0, {}, "Qyx default originator", 4, false, nullptr},
    {49, "rec_meta_cc", T, 0, 0, {}, "CC", 4, false, nullptr},
    {50, "rec_meta_ooo", T, 0, 0, {}, "OOO", 4, false, nullptr},
    {51, "play_continuous_playback", C, 0, 0, {"continuous", "single file"}, "single file", 4, false, nullptr},
    {52, "play_playback_start_position", C, 0, 0, {"start of recorded file", "resume previous position"}, "start of recorded file", 4, false, nullptr},
    {53, "play_output_selection", C, 0, 0, {"Headphone", "Lineout", "Lineout (balanced)"}, "Headphone", 4, false, "allow_set_output_selection"},
    {54, "play_headset_level", I, -68, 0, {}, "-10", 4, false, "allow_set_hp_level"},
    {55, "play_lineout_level", I, -68, 0, {}, "0", 4, false, "allow_set_lineout_level"},
    {56, "mess_enabled", B, 0, 0, {}, "1", 4, false, "allow_set_messaging"},
    {57, "mess2_empty_battery", B, 0, 0, {}, "1", 4, false, nullptr},
    {58, "mess2_full_memory", B, 0, 0, {}, "1", 4, false, nullptr},
    {59, "mess2_file_nr_on_mode", B, 0, 0, {}, "1", 4, false, nullptr},
    {60, "mess2_file_nr_play_mode", B, 0, 0, {}, "1", 4, false, nullptr},
    {61, "mess2_level", I, -68, 0, {}, "-10", 4, false, nullptr},
    {62, "pm_prefered_power_source", C, 0, 0, {"battery", "accu"}, "accu", 4, false, nullptr},
    {63, "pm_shutdown_enable", B, 0, 0, {}, "0", 4, false, nullptr},
    {64, "pm_shutdown_onvar", B, 0, 0, {}, "0", 4, false, nullptr},
    {65, "pm_shutdown_time", I, 10, 179, {}, "60", 4, false, nullptr},
    {66, "rtc_autosync", B, 0, 0, {}, "1", 4, true, nullptr},
    {67, "he_th", I, 0, 32767, {}, "25716", 2, false, nullptr},
    {68, "he_pga_down", I, -36, 0, {}, "-12", 2, false, nullptr},
    {69, "he_step_timeout", I, 0, 20, {}, "1", 2, false, nullptr},
    {70, "he_max_overs", I, 1, 10, {}, "1", 2, false, nullptr},
    {71, "roi_enable", B, 0, 0, {}, "1", 4, false, "allow_switch_ilm_roi"},
    {72, "roi_up_th", I, 0, 32767, {}, "11614", 4, false, nullptr},
    {73, "roi_pga_down", I, -6, 0, {}, "-1", 2, false, nullptr},
    {74, "roi_pga_down_hold", I, 0, 20, {}, "4", 2, false, nullptr},
    {75, "roi_att", I, 0, 10, {}, "1", 2, false, nullptr},
    {76, "roi_low_th", I, 0, 32767, {}, "4148", 4, false, nullptr},
    {77, "roi_pga_up", I, 0, 6, {}, "1", 2, false, nullptr},
    {78, "roi_pga_up_hold", I, 0, 20, {}, "6", 2, false, nullptr},
    {79, "roi_rel", I, 0, 10, {}, "1", 2, false, nullptr},
    {80, "roi_no_th", I, 0, 32767, {}, "2061", 4, false, nullptr},
    {81, "li_enable", B, 0, 0, {}, "1", 4, false, "allow_switch_ilm_li"},
    {82, "li_th", I, 0, 32767, {}, "16384", 4, false, nullptr},
    {83, "li_att", I, 0, 16, {}, "4", 4, false, nullptr},
    {84, "li_rel", I, 0, 16, {}, "14", 4, false, nullptr},
    {85, "li_adv", I, 0, 480, {}, "34", 4, false, nullptr},
    // clang-format on
};
// clang-format on

TEST(ParameterRowsTest, EveryRecordMatchesItsRow) {
    // Must come before any comparison. Other tests change entries of this shared table, such as
    // the li_adv maximum or the type of rec_mic_level, and the rows describe it as it is when
    // freshly set up.
    initParameterTable();
    // Stops the test when a parameter was added or removed on one side only. Without it, a new
    // parameter lacking a row would go unnoticed, as the loop visits rows and not table entries.
    ASSERT_EQ(sizeof kRows / sizeof kRows[0], static_cast<size_t>(ParameterCount));
    int globals = 0;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Both bounds are ASSERTs because the index is used on the table right after them.
        ASSERT_GE(row.index, 0);
        ASSERT_LT(row.index, ParameterCount);
        const SettingParameter& p = ParameterTable[row.index];
        // The record carries its own index, which must agree with its place in the table; a
        // parameter inserted in the middle shifts all later rows and shows up here and in the
        // name.
        EXPECT_EQ(p.index, row.index);
        EXPECT_STREQ(p.name, row.name);
        EXPECT_EQ(p.type, row.type);
        EXPECT_EQ(p.editLevel, row.editLevel);
        EXPECT_EQ(p.isGlobal, row.isGlobal ? 1 : 0);
        // When there is no gating parameter, the record must say -1, the same value parameterIndex
        // gives for an unknown name.
        EXPECT_EQ(p.allowParam, row.allowName ? parameterIndex(row.allowName) : -1);
        if (row.allowName) {
            // Needed besides the comparison above: a misspelt name in the row would give -1 and
            // match a record without any gating parameter.
            EXPECT_GE(p.allowParam, 0) << row.allowName;
            // Compares the six characters of "allow_", so an existing parameter that is no
            // permission can't be named as the gate by mistake.
            EXPECT_EQ(std::strncmp(row.allowName, "allow_", 6), 0);
        }
        EXPECT_STREQ(ParameterDefaults[row.index], row.defaultText);
        // Only the windows bind controls.
        EXPECT_EQ(p.controlKind, CONTROL_NONE);
        EXPECT_EQ(p.control, nullptr);

        if (row.type == I) {
            // Only range parameters have limits. For the other types both must be 0, so that a
            // limit left on a switch or a text is noticed.
            EXPECT_EQ(p.minValue, row.minValue);
            EXPECT_EQ(p.maxValue, row.maxValue);
        } else {
            EXPECT_EQ(p.minValue, 0);
            EXPECT_EQ(p.maxValue, 0);
        }
        if (row.type == C) {
            // ASSERT, so that the loop below never reads more choices than the record has.
            ASSERT_EQ(p.choiceCount, row.choices.size());
            for (size_t c = 0; c < row.choices.size(); ++c)
                EXPECT_EQ(p.choices[c], row.choices[c]) << "choice " << c;
        } else {
            // A leftover choice list on another type counts as an error too.
            EXPECT_EQ(p.choiceCount, 0);
        }
        // A bool adds 1 when true, so this counts the global rows.
        globals += row.isGlobal;
    }
    // The five are mic_label, combine_label_prefix, presets_enabled, allow_set_preset and
    // rtc_autosync. The count comes from the rows, so making a parameter global means changing its
    // row, the code's table and this number together.
    EXPECT_EQ(globals, 5);
}

} // namespace
