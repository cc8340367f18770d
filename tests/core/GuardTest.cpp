// The protocol guard's rules, without windows.
#include "core/Parameters.h"
#include "core/ProtocolGuard.h"
#include "core/ProtocolGuardDlg.h"
#include "support/DefaultStore.h"
#include "support/ScopedProcessState.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Log entries end in a newline, so counting newlines counts the corrections logged; an empty log
// gives 0.
int countLines(const wxString& log) { return static_cast<int>(log.Freq('\n')); }

// Drives the guard through global state: check() sends one text for one preset through
// validateAndStore, stored() reads back what ended up in ParameterValues, and GuardLog holds a
// line for each logged correction. Since values, parameter table and log are shared, a test starts
// from defaults and an empty log, and the order of checks inside it matters.
class GuardTest : public ::testing::Test {
protected:
    testenv::ScopedProcessState processState_; // first: outlives SetUp and TearDown
    // Besides running before each test, this is called by hand from the case table below, so it
    // must be able to run repeatedly within one test.
    void SetUp() override {
        testenv::resetStoreToDefaults();
        resetGuardLog("loading from device");
    }
    // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    // An unknown name is reported with its text.
    static int idx(const char* name) {
        int i = parameterIndex(name);
        EXPECT_GE(i, 0) << name;
        return i;
    }
    static std::string stored(const char* name, int preset) {
        return ParameterValues[idx(name)][preset].text;
    }
    // The guard gets a local char array, not the caller's string. The array starts zeroed and at
    // most 199 characters are copied, so the text is always terminated.
    static void check(const char* name, int preset, const std::string& text) {
        char buffer[200] = {};
        std::strncpy(buffer, text.c_str(), sizeof buffer - 1);
        validateAndStore(idx(name), preset, buffer);
    }
};

// Each row is one check in preset 4. Settings in "before" go in through storeValue, which applies
// no rules: that is how a sample rate such as "3000" or "48000x", which is not among the choices,
// gets there for li_adv to read.
TEST_F(GuardTest, RulesPerTypeAndBetweenParameters) {
    struct Setting {
        const char* name;
        const char* value;
    };
    struct Case {
        const char* name;
        std::string value;
        std::vector<Setting> before; // stored in the same preset first
        std::string expected;
        // A count of 0 does not mean the value was kept as sent. Trimming and filtering are
        // silent, and so is autostop going from "1" to "0" when recording is not active after
        // boot.
        int logLines;
    } cases[] = {
        // trim and filter
        // clang-format off
        {"rec_mic_level", "25 ", {}, "25", 0},
        {"rec_mic_level", "25\t\r\n", {}, "25", 0},
        {"preset_name", " \t\n", {}, "", 0},
        {"preset_name", "5\x80", {}, "5_", 0},               // euro sign of the PC code page
        {"preset_name", "a\tb/c", {}, "a_b/c", 0},           // tab inside is filtered, slash is a member
        // clang-format on
        // integer ranges
        {"rec_mic_level", "61", {}, "25", 1},
        {"rec_mic_level", "abc", {}, "abc", 0},   // reads as 0
        {"rec_mic_level", "007x", {}, "007x", 0}, // stored as it came
        {"rec_mic_level", "99999999999", {}, "25", 1},
        {"rec_line_level", "-16", {}, "0", 1},
        {"rec_line_level", " -15", {}, " -15", 0},
        {"rec_var_hold_time", "0", {}, "15", 1},
        // booleans
        {"rec_stop_double", "2", {}, "0", 1},
        {"rec_stop_double", "-1", {}, "0", 1},
        {"rec_highpass_on", "2", {}, "1", 1},
        {"rec_stop_double", "", {}, "", 0},
        {"rec_stop_double", "x", {}, "x", 0},
        {"rec_stop_double", "1", {}, "1", 0},
        // choices
        {"rec_break_mode", "marker ", {}, "marker", 0},
        {"rec_break_mode", "Marker", {}, "marker", 1},
        {"rec_bitrate", "160", {{"rec_file_format", "WAV"}}, "---", 1},
        {"rec_bitrate", "---", {{"rec_file_format", "WAV"}}, "---", 0},
        {"rec_bitrate", "---", {{"rec_file_format", "MP2"}}, "128", 1},
        {"rec_bitrate", "abc", {{"rec_file_format", "MP2"}}, "---", 1},
        {"rec_bitrate", "192", {{"rec_file_format", "MP2"}}, "192", 0},
        {"rec_sample_rate", "32000", {{"rec_file_format", "BWF"}}, "44100", 1},
        {"rec_sample_rate", "32000", {{"rec_file_format", "WAV"}}, "32000", 0},
        {"rec_sample_rate", "22050", {{"rec_file_format", "WAV"}}, "48000", 1},
        {"rec_var_autostop_enabled", "1", {{"rec_var_active_after_boot", "0"}}, "0", 0},
        {"rec_var_autostop_enabled", "1", {{"rec_var_active_after_boot", "1"}}, "1", 0},
        {"rec_var_autostop_enabled", "2", {{"rec_var_active_after_boot", "1"}}, "0", 1},
        {"allow_set_bitrate", "0", {{"allow_set_format", "1"}}, "1", 1},
        {"allow_set_sample_rate", "0", {{"allow_set_format", "1"}}, "1", 1},
        {"allow_set_bitrate", "0", {{"allow_set_format", "0"}}, "0", 0},
        // li_adv follows the stored sample rate
        // clang-format off
        {"li_adv", "400", {{"rec_sample_rate", "32000"}}, "34", 1},
        {"li_adv", "320", {{"rec_sample_rate", "32000"}}, "320", 0},
        {"li_adv", "400", {{"rec_sample_rate", "48000"}}, "400", 0},
        {"li_adv", "481", {{"rec_sample_rate", "48000"}}, "34", 1},
        {"li_adv", "31", {{"rec_sample_rate", "3000"}}, "0", 1},   // default above the maximum: minimum
        {"li_adv", "400", {{"rec_sample_rate", "48000x"}}, "400", 0}, // not a whole number: maximum kept
        // clang-format on
        // name-like texts keep to the name set
        {"rec_filename_prefix", "a/b c", {}, "a_b_c", 1},
        {"rec_filename_prefix", "Gro\xDF_\xE4", {}, "Gro__\xE4", 1},
        {"mic_label", "Studio_3", {}, "Studio_3", 0},
        {"rec_meta_originator", "a/b c", {}, "a/b c", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" \"" + c.value + "\""));
        // gtest runs SetUp once per test, not per row. Without this call, log lines and stored
        // values of earlier rows would count towards later ones.
        SetUp();
        for (const Setting& s : c.before)
            storeValue(idx(s.name), 4, s.value);
        // A li_adv check rewrites the maximum in the shared table, so these rows start from 480.
        // The "48000x" row depends on it: that rate can't be read, the maximum stays as it was,
        // and 400 must fit below it. For rate 3000 the maximum becomes 30, so 31 is refused, and
        // as the default 34 is also too high, the minimum 0 is stored.
        if (std::strcmp(c.name, "li_adv") == 0)
            ParameterTable[idx("li_adv")].maxValue = 480;
        check(c.name, 4, c.value);
        EXPECT_EQ(stored(c.name, 4), c.expected);
        EXPECT_EQ(countLines(GuardLog), c.logLines) << GuardLog;
        // Preset 5 is the neighbour that was not addressed. A global parameter must show the new
        // value there too, while any other parameter must still have its default.
        bool global = ParameterTable[idx(c.name)].isGlobal;
        EXPECT_EQ(stored(c.name, 5), global ? c.expected : ParameterDefaults[idx(c.name)]);
    }
}

// The li_adv maximum is the sample rate divided by 100, kept once in the table and not per preset.
// Preset 2 with 32000 leaves 320 behind, and the next check must work it out again from its own
// preset.
TEST_F(GuardTest, LookAheadMaximumStaysForLaterChecks) {
    check("rec_sample_rate", 2, "32000");
    // The value 100 fits either maximum; the call is here because checking li_adv is what updates
    // the maximum.
    check("li_adv", 2, "100");
    EXPECT_EQ(ParameterTable[idx("li_adv")].maxValue, 320);
    check("li_adv", 6, "400"); // preset 6 still has 48000, which sets 480 again
    EXPECT_EQ(stored("li_adv", 6), "400");
    EXPECT_EQ(ParameterTable[idx("li_adv")].maxValue, 480);
}

TEST_F(GuardTest, WholePresetInTableOrder) {
    // A preset as a device might send it; the rules depend on what came before.
    std::map<std::string, std::string> device = {
        {"allow_set_format", "1"},
        {"allow_set_bitrate", "0"},
        {"allow_set_sample_rate", "0"},
        {"rec_var_active_after_boot", "0"},
        {"rec_var_autostop_enabled", "1"},
        {"rec_file_format", "BWF"},
        {"rec_sample_rate", "32000"},
        {"rec_bitrate", "160"},
        {"li_adv", "441"},
        {"mic_label", "Mic 1"},
    };
    // Table order matters because rules read values already stored: allow_set_format comes before
    // the two permissions that depend on it, the file format before sample rate and bitrate, and
    // the sample rate before li_adv. Parameters the device did not send get their default.
    for (int i = 0; i < ParameterCount; ++i) {
        auto it = device.find(ParameterTable[i].name);
        std::string value = it != device.end() ? it->second : ParameterDefaults[i];
        check(ParameterTable[i].name, 3, value);
    }
    EXPECT_EQ(stored("allow_set_bitrate", 3), "1");
    EXPECT_EQ(stored("allow_set_sample_rate", 3), "1");
    // This correction leaves no log line, unlike the others here.
    EXPECT_EQ(stored("rec_var_autostop_enabled", 3), "0");
    // BWF does not take 32000, and the replacement is 44100, not the parameter's general default
    // of 48000.
    EXPECT_EQ(stored("rec_sample_rate", 3), "44100");
    EXPECT_EQ(stored("rec_bitrate", 3), "---");
    EXPECT_EQ(stored("li_adv", 3), "441"); // maximum 441 from the corrected 44100
    EXPECT_EQ(stored("mic_label", 3), "Mic_1");
    EXPECT_EQ(stored("mic_label", 8), "Mic_1"); // a global parameter
    // The five are allow_set_bitrate, allow_set_sample_rate, rec_sample_rate, rec_bitrate and
    // mic_label.
    EXPECT_EQ(countLines(GuardLog), 5) << GuardLog;
}

// Preset -1 runs the rules and writes the log but stores nothing, which lets values be judged
// without touching any preset.
TEST_F(GuardTest, LogLinesAndChecksWithoutPreset) {
    check("rec_mic_level", 2, "61");
    logMissingValue(idx("preset_name"), 7, "Factory_settings");
    check("rec_mic_level", -1, "70");
    EXPECT_EQ(
        GuardLog,
        "    parameter: \"rec_mic_level\" preset: #2 invalid_value: \"61\" new value: \"25\"\n"
        "    parameter: \"preset_name\" preset: #7 -missing- new value: \"Factory_settings\"\n"
        "    parameter: \"rec_mic_level\" preset: #-1 invalid_value: \"70\" new value: \"25\"\n");
    // Both texts pass the rules, so only the preset number keeps them out of the store. mic_label
    // is global and would otherwise show up in every preset.
    check("preset_name", -1, "changed");
    check("mic_label", -1, "changed");
    for (int p = 0; p < PresetCount; ++p) {
        EXPECT_EQ(stored("preset_name", p), "Factory_settings");
        EXPECT_EQ(stored("mic_label", p), "Station_ID");
    }
    // Device texts hold one byte per character, and the log must show them as Unicode: byte E4
    // becomes a-umlaut and FC u-umlaut. EndsWith skips the three lines already in the log.
    logInvalidValue(idx("rec_meta_cc"), 1, "\xE4", "\xFC");
    EXPECT_TRUE(GuardLog.EndsWith(
        wxString::FromUTF8("invalid_value: \"\xC3\xA4\" new value: \"\xC3\xBC\"\n")));

    resetGuardLog("loading from file");
    EXPECT_EQ(GuardContext, "loading from file");
    EXPECT_TRUE(GuardLog.empty());
    // Without an argument the context goes back to the device text, whatever was set before.
    resetGuardLog();
    EXPECT_EQ(GuardContext, "loading from device");
}

TEST_F(GuardTest, ShippedDefaultsPassTheirOwnRules) {
    // With the store zeroed, a default written to preset 0 would show up in the loop below.
    std::memset(ParameterValues, 0, sizeof ParameterValues);
    // The log starts with old text, so finding it empty afterwards proves that checkDefaults
    // clears it as well as adding nothing.
    GuardLog = "left from an earlier load\n";
    checkDefaults(); // returns: no box, no exit
    EXPECT_TRUE(GuardLog.empty()) << GuardLog;
    for (int i = 0; i < ParameterCount; ++i)
        EXPECT_STREQ(ParameterValues[i][0].text, "") << i; // nothing stored
}

TEST_F(GuardTest, UntypedValuesAreOnlyCleaned) {
    // Taking the type away switches off the 0 to 60 range. What remains is the cleaning: trailing
    // white space goes, leading spaces stay, and the foreign byte becomes an underscore.
    ParameterTable[idx("rec_mic_level")].type = PARAM_UNTYPED;
    check("rec_mic_level", 1, "  x\x80 \n");
    EXPECT_EQ(stored("rec_mic_level", 1), "  x_");
    EXPECT_TRUE(GuardLog.empty());
}

} // namespace
