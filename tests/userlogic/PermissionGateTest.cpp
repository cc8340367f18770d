// The owner's permission rule as tables: link state, preset and allow_ texts in,
// enabled state and editLevel out.
#include "user/PermissionGate.h"
#include "support/DefaultStore.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace permission_gate;

// The window's 29 shown parameters.
const std::set<int32_t> kShown = {0,  2,  3,  6,  7,  22, 23, 37, 38, 39, 40, 41, 42, 43, 44,
                                  45, 46, 47, 48, 49, 50, 53, 54, 55, 56, 62, 66, 71, 81};

// Which parameters each allow_ parameter gates, by name.
const std::map<std::string, std::set<std::string>> kGates = {
    {"allow_switch_ilm_roi", {"roi_enable"}},
    {"allow_switch_ilm_li", {"li_enable"}},
    {"allow_set_time", {}},
    {"allow_set_preset", {}},
    {"allow_set_messaging", {"mess_enabled"}},
    {"allow_set_filename_prefix", {"rec_filename_prefix"}},
    {"allow_set_format", {"rec_file_format"}},
    {"allow_set_bitrate", {"rec_bitrate"}},
    {"allow_set_mic_gain", {"rec_mic_level"}},
    {"allow_set_line_gain", {"rec_line_level"}},
    {"allow_set_output_selection", {"play_output_selection"}},
    {"allow_set_lineout_level", {"play_lineout_level"}},
    {"allow_set_hp_level", {"play_headset_level"}},
    {"allow_set_sample_rate", {"rec_sample_rate"}},
    {"allow_set_filename_date", {"combine_date_prefix"}},
    {"allow_set_file_stereo", {"rec_file_stereo"}},
    {"allow_edit_meta_data", {}},
};

// The tests share global tables: ParameterValues holds a cell for each parameter and preset, and
// ParameterTable holds the names and edit levels. A test changes cells, calls evaluate, and
// compares the returned Permissions with an expectation written out by hand.
class PermissionGateTest : public ::testing::Test {
protected:
    // Runs before each test because the tests write into the shared store. Two tests also call it
    // inside their loops, so that texts stored in one round cannot decide the next.
    void SetUp() override { testenv::resetStoreToDefaults(); }

    // Looks parameters up by name so that the tests don't depend on table positions. It uses
    // EXPECT_GE because the ASSERT macros need a function that returns void.
    static int idx(const char* name) {
        const int i = parameterIndex(name);
        EXPECT_GE(i, 0) << name;
        return i;
    }
    // Writes the text into one preset's cells only; other presets keep their defaults.
    // presets_enabled is added separately because it gates no parameter and so has no row in
    // kGates.
    static void setEveryAllow(int preset, const char* text) {
        for (const auto& gate : kGates)
            storeValue(idx(gate.first.c_str()), preset, text);
        storeValue(idx("presets_enabled"), preset, text);
    }
    // The result points into p.parameters, so it is valid only as long as p lives. Null means that
    // evaluate made no entry for the parameter.
    static const ParameterPermission* find(const Permissions& p, int parameter) {
        for (const ParameterPermission& e : p.parameters)
            if (e.parameter == parameter)
                return &e;
        return nullptr;
    }
};

TEST_F(PermissionGateTest, APermissionIsTheNumberOne) {
    // The text counts as a whole number that must equal 1. Leading zeros, a plus sign and
    // surrounding white space are accepted, while trailing letters or a decimal part are not. So
    // "01" sets a permission but fails the stricter metadata comparison.
    struct Case {
        const char* text;
        bool set;
        bool metaData; // the dialog's rule: exactly "1"
    } cases[] = {
        {"1", true, true},       {"01", true, false},   {"001", true, false},  {"1\n", true, false},
        {"1 \r\n", true, false}, {" 1", true, false},   {"+1", true, false},   {"0", false, false},
        {"", false, false},      {"1a", false, false},  {"10", false, false},  {"2", false, false},
        {"-1", false, false},    {"yes", false, false}, {"1.0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(permissionIsSet(c.text), c.set);
        EXPECT_EQ(metaDataEditable(c.text), c.metaData);
    }
}

TEST_F(PermissionGateTest, MetadataIsEditableOnlyInPresetsOneToNine) {
    // The preset must be 1 to 9 and the text exactly "1". Presets 0 and 10 test both edges with a
    // valid text, and "01" in preset 5 shows that the strict text rule holds here too.
    struct Case {
        int32_t preset;
        const char* text;
        bool editable;
    } cases[] = {
        {0, "1", false},  {1, "1", true},  {9, "1", true},   {10, "1", false},
        {-1, "1", false}, {5, "0", false}, {5, "01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.preset) + " " + c.text);
        EXPECT_EQ(metaDataEditable(c.preset, c.text), c.editable);
    }
}

TEST_F(PermissionGateTest, LinkPresetAndAllowTextDecideEveryShownParameter) {
    const int micLevel = idx("rec_mic_level"); // gated by allow_set_mic_gain
    const int format = idx("rec_file_format"); // gated by allow_set_format
    const int micLabel = idx("mic_label");     // not gated, has a control
    const int autosync = idx("rtc_autosync");  // not gated, no control
    const int description = idx("rec_meta_description2");
    // gated tells whether the allow text matters for this parameter. Ungated ones depend on link
    // and preset alone.
    struct Param {
        int index;
        bool gated;
    };
    const Param params[] = {{micLevel, true},
                            {format, true},
                            {micLabel, false},
                            {autosync, false},
                            {description, false}};

    // Two link states, three presets and four texts give 24 rounds.
    for (bool connected : {false, true})
        for (int preset : {0, 1, 5})
            for (const char* allow : {"1", "01", "0", ""}) {
                SCOPED_TRACE(::testing::Message() << "connected " << connected << " preset "
                                                  << preset << " allow '" << allow << "'");
                SetUp();
                setEveryAllow(preset, allow);
                // The expectation is spelled out here instead of calling permissionIsSet, so the
                // code isn't checked against itself.
                const bool allowSet = std::string(allow) == "1" || std::string(allow) == "01";
                const Permissions p = evaluate(connected, preset, kShown, ParameterValues);

                for (const Param& param : params) {
                    SCOPED_TRACE(ParameterTable[param.index].name);
                    const ParameterPermission* e = find(p, param.index);
                    ASSERT_NE(e, nullptr);
                    // With a link, preset 5 and text "0", mic_label gets level 5 but rec_mic_level
                    // gets 4. With preset 0 and text "1", both get 4.
                    const bool allowed = connected && preset != 0 && (!param.gated || allowSet);
                    EXPECT_EQ(e->allowed, allowed);
                    EXPECT_EQ(e->controlEnabled, allowed); // every enabled cell is set here
                    EXPECT_EQ(e->editLevel, allowed ? 5 : 4);
                }
                // The three button flags do not depend on the preset.
                EXPECT_EQ(p.presetsEnabled, connected && allowSet);
                // In preset 0 with a link and text "1" these flags are true although every
                // parameter above is denied.
                EXPECT_EQ(p.allowSetPreset, connected && allowSet);
                EXPECT_EQ(p.setTimeEnabled, connected && allowSet);
            }
}

TEST_F(PermissionGateTest, EachAllowParameterGatesExactlyItsParameters) {
    for (const auto& [gate, gated] : kGates) {
        SCOPED_TRACE(gate);
        SetUp();
        // Everything is granted first and then a single gate is closed, so any denial found must
        // come from that gate.
        setEveryAllow(5, "1");
        storeValue(idx(gate.c_str()), 5, "0");
        const Permissions p = evaluate(true, 5, kShown, ParameterValues);
        std::set<std::string> denied;
        for (const ParameterPermission& e : p.parameters)
            if (!e.allowed)
                denied.insert(ParameterTable[e.parameter].name);
        // Comparing whole sets catches a missing denial as well as an extra one. Closing
        // allow_set_mic_gain must give just rec_mic_level; closing allow_set_time must give an
        // empty set and only clear its flag.
        EXPECT_EQ(denied, gated);
        EXPECT_EQ(p.setTimeEnabled, gate != "allow_set_time");
        EXPECT_EQ(p.allowSetPreset, gate != "allow_set_preset");
        EXPECT_TRUE(p.presetsEnabled);
    }
}

TEST_F(PermissionGateTest, OnlyTheShownParametersBesideTheButtonFlagsGetALevel) {
    const Permissions p = evaluate(true, 3, kShown, ParameterValues);
    std::vector<int32_t> got;
    for (const ParameterPermission& e : p.parameters)
        got.push_back(e.parameter);
    // Leaving out 3, 6 and 7 turns the 29 shown parameters into 26 entries. Comparing vectors also
    // fixes their order, which is ascending as in the set.
    std::vector<int32_t> expected;
    for (int32_t i : kShown)
        if (i != 3 && i != 6 && i != 7)
            expected.push_back(i);
    EXPECT_EQ(got, expected);
}

TEST_F(PermissionGateTest, AnAllowedControlFollowsItsEnabledCell) {
    // Autoleveling on keeps the mic level slider off even when its gain may be set.
    ParameterValues[idx("rec_mic_level")][4].enabled = 0;
    // Evaluating preset 4 must ignore this cell of preset 3.
    ParameterValues[idx("play_headset_level")][3].enabled = 0; // another preset's cell
    const Permissions p = evaluate(true, 4, kShown, ParameterValues);
    const ParameterPermission* mic = find(p, idx("rec_mic_level"));
    ASSERT_NE(mic, nullptr);
    EXPECT_TRUE(mic->allowed);
    EXPECT_FALSE(mic->controlEnabled);
    // The level follows the permission alone, so it stays 5 while the control is off.
    EXPECT_EQ(mic->editLevel, 5);
    EXPECT_TRUE(find(p, idx("play_headset_level"))->controlEnabled);

    // Now the reverse: the cell is enabled but the permission is gone. The control needs both.
    storeValue(idx("allow_set_mic_gain"), 4, "0");
    ParameterValues[idx("rec_mic_level")][4].enabled = 1;
    const Permissions denied = evaluate(true, 4, kShown, ParameterValues);
    mic = find(denied, idx("rec_mic_level"));
    ASSERT_NE(mic, nullptr);
    EXPECT_FALSE(mic->controlEnabled);
    EXPECT_EQ(mic->editLevel, 4);
}

TEST_F(PermissionGateTest, MetaDataButtonOnlyForBwfWhileConnected) {
    // The format must match "BWF" exactly, including case and with no trailing newline. Preset 0
    // is accepted here, unlike for editing the metadata.
    struct Case {
        const char* format;
        bool connected;
        int preset;
        bool enabled;
    } cases[] = {
        {"BWF", true, 2, true},    {"BWF", true, 0, true},  {"BWF", false, 2, false},
        {"WAV", true, 2, false},   {"MP2", true, 2, false}, {"bwf", true, 2, false},
        {"BWF\n", true, 2, false}, {"", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.format << " " << c.connected << " " << c.preset);
        storeValue(idx("rec_file_format"), c.preset, c.format);
        EXPECT_EQ(evaluate(c.connected, c.preset, kShown, ParameterValues).metaDataEnabled,
                  c.enabled);
    }
}

TEST_F(PermissionGateTest, PresetsOutsideTheTenAllowNothing) {
    // Valid presets are 0 to 9, so -1 and 10 lie just outside either end.
    for (int preset : {-1, 10, 1000}) {
        SCOPED_TRACE(preset);
        const Permissions p = evaluate(true, preset, kShown, ParameterValues);
        EXPECT_FALSE(p.presetsEnabled || p.allowSetPreset || p.setTimeEnabled || p.metaDataEnabled);
        // Entries are still expected for a bad preset; without this check an empty list would pass
        // the loop below unnoticed.
        ASSERT_FALSE(p.parameters.empty());
        for (const ParameterPermission& e : p.parameters) {
            EXPECT_FALSE(e.allowed);
            EXPECT_EQ(e.editLevel, 4);
        }
    }
}

TEST_F(PermissionGateTest, StoredLevelsReplaceTheTablesOnlyForEvaluatedParameters) {
    // The starting level differs from both 4 and 5, so the later values prove that storing
    // replaced it.
    EXPECT_EQ(ParameterTable[idx("mic_label")].editLevel, 3);
    // Marks that show which levels were written.
    for (int32_t i : {3, 6, 7})
        ParameterTable[i].editLevel = 9;
    // Without a link every evaluated parameter gets 4, whatever its allow text.
    storeEditLevels(evaluate(false, 1, kShown, ParameterValues));
    for (int32_t i : kShown) {
        SCOPED_TRACE(ParameterTable[i].name);
        EXPECT_EQ(ParameterTable[i].editLevel, (i == 3 || i == 6 || i == 7) ? 9 : 4);
    }
    EXPECT_EQ(ParameterTable[idx("he_th")].editLevel, 2);        // not shown
    EXPECT_EQ(ParameterTable[idx("roi_pga_down")].editLevel, 2); // not shown

    // A second store must overwrite the first: the levels go from 4 to 5, while the mark 9 and the
    // levels of parameters not shown stay.
    storeEditLevels(evaluate(true, 1, kShown, ParameterValues));
    EXPECT_EQ(ParameterTable[idx("mic_label")].editLevel, 5);
    EXPECT_EQ(ParameterTable[idx("rec_mic_level")].editLevel, 5);
    EXPECT_EQ(ParameterTable[idx("allow_set_time")].editLevel, 9);
    EXPECT_EQ(ParameterTable[idx("he_th")].editLevel, 2);
}

} // namespace
