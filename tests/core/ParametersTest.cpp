// The parameter table, the value store and the microphone-type tables.
#include "core/Parameters.h"
#include "core/MicTypes.h"
#include "support/ScopedProcessState.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <wx/string.h>

namespace {

// Checks the parameter table, the value store and the microphone-type tables against fixed
// expectations. Parameters are looked up by name with parameterIndex, and the tests then read
// ParameterValues[parameter][preset] directly to see what storeValue or resetPresetToDefaults left
// there. The table and the store are shared by the whole process, so the fixture rebuilds the one
// and zeroes the other before each of its tests; an empty text or enabled == 0 therefore means
// that nothing was written. Tests outside the fixture call initParameterTable themselves where
// they read the table.
class StoreTest : public ::testing::Test {
protected:
    testenv::ScopedProcessState processState_; // first: outlives SetUp and TearDown
    void SetUp() override {
        initParameterTable();
        // ParameterValues is a real array, so sizeof covers every preset of every parameter, both
        // text and enabled.
        std::memset(ParameterValues, 0, sizeof ParameterValues);
    }
    // Returns a std::string so that EXPECT_EQ compares characters and not pointers. The name must
    // be in the table: parameterIndex gives -1 for an unknown one, which is no valid row.
    static std::string at(const char* name, int preset) {
        return ParameterValues[parameterIndex(name)][preset].text;
    }
};

TEST_F(StoreTest, GlobalParametersGoIntoEveryPreset) {
    struct Case {
        const char* name;
        bool global;
    } cases[] = {
        {"mic_label", true},        {"combine_label_prefix", true}, {"presets_enabled", true},
        {"allow_set_preset", true}, {"rtc_autosync", true},         {"preset_name", false},
        {"rec_mic_level", false},   {"allow_set_time", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own parameter, so one zeroed store serves them all. Stored under
        // preset 4, a global value must show up in every preset, any other value in preset 4
        // alone.
        storeValue(parameterIndex(c.name), 4, "v");
        for (int p = 0; p < PresetCount; ++p)
            EXPECT_EQ(at(c.name, p), (c.global || p == 4) ? "v" : "");
    }
    // Counting over the whole table catches a parameter that became global without being listed
    // above: the five true rows must be all there are.
    int globals = 0;
    for (const SettingParameter& p : ParameterTable)
        globals += p.isGlobal;
    EXPECT_EQ(globals, 5);
}

TEST_F(StoreTest, PresetOutsideRangeStoresNothingAndLongTextsAreCut) {
    int name = parameterIndex("preset_name");
    int label = parameterIndex("mic_label");
    // -1 and 10 lie just outside the presets 0 to 9. The global label is tried too, because a
    // value accepted for it would land in every preset.
    for (int preset : {-1, 10, 1000}) {
        storeValue(name, preset, "x");
        storeValue(label, preset, "x");
    }
    for (int p = 0; p < PresetCount; ++p) {
        EXPECT_STREQ(ParameterValues[name][p].text, "");
        EXPECT_STREQ(ParameterValues[label][p].text, "");
    }
    std::string seventy(70, 'q');
    // Set by hand to something other than the zeroed state, so that a store which touched the flag
    // would show.
    ParameterValues[name][2].enabled = 1;
    storeValue(name, 2, seventy.c_str());
    EXPECT_EQ(at("preset_name", 2), std::string(59, 'q'));
    EXPECT_EQ(ParameterValues[name][2].enabled, 1); // left as it was
    // Index 2 is the terminator of "ab"; from there on the 59 letters stored before must have been
    // replaced by zeros.
    storeValue(name, 2, "ab");
    for (int i = 2; i < kParameterTextSize; ++i)
        EXPECT_EQ(ParameterValues[name][2].text[i], 0) << i; // no tail of the longer text
}

TEST_F(StoreTest, ResetOfOnePresetAlsoResetsGlobalsEverywhere) {
    storeValue(parameterIndex("mic_label"), 7, "Other");
    storeValue(parameterIndex("preset_name"), 7, "Mine");
    // Only preset 3 is named, yet the global mic_label of preset 7 returns to its default as well,
    // while preset_name of preset 7 keeps "Mine".
    resetPresetToDefaults(3);
    EXPECT_EQ(at("mic_label", 7), "Station_ID");
    EXPECT_EQ(at("preset_name", 7), "Mine");
    EXPECT_EQ(at("preset_name", 3), "Factory_settings");
    EXPECT_EQ(at("rec_meta_description0", 3), "Qyx default recording description");
    EXPECT_EQ(at("li_adv", 3), "34");
    for (int i = 0; i < ParameterCount; ++i) {
        EXPECT_STREQ(ParameterValues[i][3].text, ParameterDefaults[i]) << i;
        EXPECT_EQ(ParameterValues[i][3].enabled, 1) << i;
    }
    EXPECT_EQ(ParameterValues[parameterIndex("preset_name")][7].enabled, 0);
}

// The stored word "accu" is shown as "internal", for the power source parameter only. The match is
// case-sensitive, and a text already in the wanted form stays as it is.
TEST_F(StoreTest, ChoiceAliasBothWays) {
    int power = parameterIndex("pm_prefered_power_source");
    int breakMode = parameterIndex("rec_break_mode");
    struct Case {
        int index;
        const char* text;
        bool toDisplay;
        const char* expected;
    } cases[] = {
        {power, "accu", true, "internal"},   {power, "internal", false, "accu"},
        {power, "battery", true, "battery"}, {power, "battery", false, "battery"},
        {power, "Accu", true, "Accu"},       {power, "internal", true, "internal"},
        {power, "accu", false, "accu"},      {breakMode, "accu", true, "accu"},
    };
    for (const Case& c : cases) {
        // The text is changed in place and may grow, from 4 characters to 8 for "accu", so the
        // buffer has the full field size.
        char text[kParameterTextSize] = {};
        std::strcpy(text, c.text);
        mapChoiceAlias(c.index, text, c.toDisplay);
        EXPECT_STREQ(text, c.expected) << c.text << " " << c.toDisplay;
        wxString wide(c.text);
        mapChoiceAlias(c.index, wide, c.toDisplay);
        EXPECT_EQ(wide, c.expected);
    }
}

TEST_F(StoreTest, TableRecordsAfterInit) {
    // Spoils one record first, so the second initialisation has to reset it and not merely find it
    // clean.
    ParameterTable[5].controlKind = CONTROL_CHOICE;
    initParameterTable();
    for (int i = 0; i < ParameterCount; ++i) {
        EXPECT_EQ(ParameterTable[i].index, i);
        EXPECT_EQ(ParameterTable[i].controlKind, CONTROL_NONE);
        EXPECT_EQ(ParameterTable[i].control, nullptr);
        EXPECT_NE(ParameterTable[i].type, PARAM_UNTYPED) << i;
        // Looking up each record's own name must lead back to its position, which also proves that
        // no name occurs twice.
        EXPECT_EQ(parameterIndex(ParameterTable[i].name), i);
    }
    struct Gate {
        const char* name;
        const char* allow;
    } gates[] = {
        {"rec_mic_level", "allow_set_mic_gain"},
        {"rec_file_format", "allow_set_format"},
        {"combine_date_prefix", "allow_set_filename_date"},
        {"mess_enabled", "allow_set_messaging"},
        {"roi_enable", "allow_switch_ilm_roi"},
        {"li_enable", "allow_switch_ilm_li"},
        {"rec_meta_originator", nullptr},
        {"li_adv", nullptr},
    };
    for (const Gate& g : gates)
        EXPECT_EQ(ParameterTable[parameterIndex(g.name)].allowParam,
                  g.allow ? parameterIndex(g.allow) : -1)
            << g.name;
    const SettingParameter& bitrate = ParameterTable[parameterIndex("rec_bitrate")];
    ASSERT_EQ(bitrate.choiceCount, 4);
    EXPECT_STREQ(bitrate.choices[0], "128");
    EXPECT_STREQ(bitrate.choices[3], "---");
    EXPECT_EQ(parameterIndex("no_such_parameter"), -1);
}

TEST(MicTypes, LettersAndNames) {
    EXPECT_EQ(std::strlen(MicTypeAlphabet), 21u);
    for (int i = 0; i < kMicTypeCount; ++i)
        EXPECT_EQ(MicTypeLetters[i][0], MicTypeAlphabet[i]);
    std::string letters = MicTypeAlphabet;
    struct Case {
        char letter;
        const char* name;
    } cases[] = {
        {'a', "Type A"},  {'j', "Type J"}, {'k', "KESTO"},  {'m', "KESTO"},   {'n', "TOLMIRA"},
        {'q', "TOLMIRA"}, {'r', "Type R"}, {'s', "Type S"}, {'u', "INVALID"}, {'x', "Line in"},
    };
    // A letter's position in the alphabet is its index in the name table, so each letter used here
    // must occur in the alphabet.
    for (const Case& c : cases)
        EXPECT_STREQ(MicTypeNames[letters.find(c.letter)], c.name) << c.letter;
}

} // namespace

TEST(ParameterIds, NameTheParametersAtTheirPlacesInTheTable) {
    initParameterTable();
    for (int i = 0; i < ParameterCount; ++i)
        EXPECT_STREQ(param::kNames[i], ParameterTable[i].name) << i;
    // Spot checks against the numbers of the parameter list.
    const struct {
        int id;
        int number;
    } cases[] = {{param::mic_label, 0},
                 {param::allow_set_format, 10},
                 {param::allow_set_sample_rate, 17},
                 {param::rec_mic_level, 22},
                 {param::rec_file_format, 37},
                 {param::rec_filename_prefix, 41},
                 {param::rec_meta_ooo, 50},
                 {param::pm_prefered_power_source, 62},
                 {param::roi_enable, 71},
                 {param::li_adv, 85}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id, c.number);
}

TEST(ParameterIds, OnlyTheFileNamePartsKeepToTheNameCharacters) {
    // 0 is mic_label and 41 is rec_filename_prefix, as the spot checks above show.
    for (int i = 0; i < ParameterCount; ++i)
        EXPECT_EQ(isNameParameter(i), i == 0 || i == 41) << i;
}
