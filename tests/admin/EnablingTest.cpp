// Which menus, menu items, settings controls and rows the window enables or
// shows for each access level, link state, offline mode, preset and model.
#include "SettingsViewFixture.h"

#include <set>
#include <string>
#include <vector>
#include <wx/notebook.h>
#include <wx/stattext.h>

namespace {

// The menus and items the access level decides, in the order of the
// expected patterns below.
struct Gate {
    // Only whole-menu entries are looked up by this name. For an item it merely says where the
    // item sits, since gatePattern() finds items by id alone.
    const char* menu; // a whole menu when item is 0
    int item;
};
// The order is part of the expectations: entry n here is character n of each pattern. Entries run
// from the most widely enabled to the least, so a level's pattern is a run of ones followed by
// zeros: level 4 opens the first five, level 3 eight, level 2 ten and level 1 all thirteen. A new
// entry needs a new character at the same place in the patterns of both tests that compare them.
const Gate kGates[] = {
    {"Device", 0},     {"File", 1015},        {"File", 1016},    {"Preset", 1021},
    {"Preset", 1020},  {"Administration", 0}, {"Device", 1026},  {"Device", 1443},
    {"Service", 0},    {"Service", 1030},     {"Service", 1031}, {"Service", 1032},
    {"Service", 1033},
};

class EnablingTest : public SettingsViewTest {
protected:
    // Builds one character per gate, so a failed comparison prints the whole state and shows which
    // positions differ.
    std::string gatePattern() const {
        std::string s;
        for (const Gate& g : kGates)
            s += (g.item ? bar()->IsEnabled(g.item) : menuEnabled(g.menu)) ? '1' : '0';
        return s;
    }
};

TEST_F(EnablingTest, MenusFollowTheAccessLevel) {
    struct Case {
        int level;
        const char* enabled; // over kGates
    } cases[] = {
        {1, "1111111111111"}, {2, "1111111111000"}, {3, "1111111100000"},
        {4, "1111100000000"}, {5, "0000000000000"}, {6, "0000000000000"},
    };
    for (const Case& c : cases) {
        // Lower levels only switch entries on. Without this step level 2 would keep the thirteen
        // ones left by level 1 instead of showing its own ten.
        setState(5, true); // every connect passes through level 5
        setState(c.level, true);
        EXPECT_EQ(gatePattern(), c.enabled) << "level " << c.level;
    }
}

// What a handler may do is what its menu item offers: after a connect, at
// every level, each gated item is enabled exactly when its handler's own
// check lets it send.
TEST_F(EnablingTest, EnabledItemsAndHandlerRightsAgree) {
    for (int level : {1, 2, 3, 4, 5}) {
        setState(5, true);
        setState(level, true);
        for (const Gate& g : kGates) {
            // Whole menus are skipped because hasRight() is asked about item ids, and their id
            // here is just the 0 marker.
            if (g.item) {
                EXPECT_EQ(bar()->IsEnabled(g.item), admin().hasRight(g.item))
                    << "level " << level << " item " << g.item;
            }
        }
    }
    // With the link closed the menu state is not compared; the demand is only that no gated item
    // keeps its right.
    setState(6, false);
    for (const Gate& g : kGates) {
        if (g.item) {
            EXPECT_FALSE(admin().hasRight(g.item)) << g.item;
        }
    }
}

// A level at or below a threshold enables its items; nothing but a level
// above 4 disables them again.
TEST_F(EnablingTest, AThresholdOnlyEnables) {
    struct Case {
        // Applied in turn, with no reset in between. In {2, 4} the ten entries of level 2 stay on,
        // because level 4 disables nothing; in {2, 6, 5, 4} levels 6 and 5 clear them first, so
        // just the five of level 4 come back.
        std::vector<int> levels;
        const char* enabled;
    } cases[] = {
        {{2, 6, 5, 4}, "1111100000000"},
        {{1, 3}, "1111111111111"},
        {{2, 4}, "1111111111000"},
        {{1, 5}, "0000000000000"},
    };
    for (const Case& c : cases) {
        setState(5, true);
        std::string trace;
        for (int level : c.levels) {
            setState(level, level < 6);
            trace += std::to_string(level) + " ";
        }
        EXPECT_EQ(gatePattern(), c.enabled) << trace;
    }
}

TEST_F(EnablingTest, ConnectionAndOfflineMode) {
    // The rows are consecutive steps on one window, so each also checks that the state of the row
    // before it is left properly.
    struct Case {
        const char* what;
        bool connected;
        int level;
        bool offline;
        const char* connectLabel;
        // The last flag covers what needs settings to work on, whether from a device or in offline
        // mode: the notebook, loading and saving, the Preset menu and the active preset chooser.
        // It is already true at level 5, where the gated items 1021 and 1020 inside the Preset
        // menu are still off.
        bool connectEnabled, offlineItem, deviceInfo, usable;
    } cases[] = {
        {"start-up", false, 6, false, "Connect", true, true, false, false},
        {"offline", false, 6, true, "Offline mode", false, true, false, true},
        {"offline again off", false, 6, false, "Connect", true, true, false, false},
        {"connected", true, 5, false, "Disconnect", true, false, true, true},
        {"logged in", true, 3, false, "Disconnect", true, false, true, true},
        {"disconnected", false, 6, false, "Connect", true, true, false, false},
    };
    auto* connect = get<wxToggleButton>("ConnectButton");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setState(c.level, c.connected);
        setOffline(c.offline);
        EXPECT_EQ(connect->GetLabel(), c.connectLabel);
        EXPECT_EQ(connect->IsEnabled(), c.connectEnabled);
        EXPECT_EQ(bar()->IsEnabled(AdminSWFrm::ID_MENU_OFFLINE), c.offlineItem);
        EXPECT_EQ(bar()->IsEnabled(AdminSWFrm::ID_MENU_DEVICE_INFO), c.deviceInfo);
        EXPECT_EQ(get("notebook")->IsEnabled(), c.usable);
        EXPECT_EQ(bar()->IsEnabled(AdminSWFrm::ID_MENU_LOAD_FROM_COMPUTER), c.usable);
        EXPECT_EQ(bar()->IsEnabled(AdminSWFrm::ID_MENU_SAVE_TO_COMPUTER), c.usable);
        EXPECT_EQ(menuEnabled("Preset"), c.usable);
        EXPECT_EQ(get("ActivePresetChooser")->IsEnabled(), c.usable);
    }
}

// Offline, settings files can be loaded, looked at and saved, but nothing
// can be edited.
TEST_F(EnablingTest, OfflineModeLeavesPagesAndPresetsUsableAndControlsDisabled) {
    setOffline(true);
    // Counting from the first kind to the last relies on the kinds being consecutive numbers; one
    // numbered outside this span would go untested.
    for (int kind = CONTROL_SPIN_CTRL; kind <= CONTROL_SPIN_BUTTON; ++kind)
        for (wxWindow* w : admin().boundControls(kind))
            EXPECT_FALSE(w->IsEnabled()) << AdminSWFrmTestAccess::parameterOf(w)->name;
    EXPECT_TRUE(bar()->IsEnabled(AdminSWFrm::ID_MENU_ENABLE_PRESETS));
    // Presets are still off here, which leaves the default preset and preset 1 as the ones with a
    // usable button.
    EXPECT_TRUE(presetButton(0)->IsEnabled());
    EXPECT_TRUE(presetButton(1)->IsEnabled());
    EXPECT_FALSE(get("MetaDataBtn")->IsEnabled());

    showPreset(0);
    EXPECT_EQ(admin().currentPreset(), 0);
    EXPECT_TRUE(get("notebook")->IsEnabled());
    EXPECT_EQ(get<wxToggleButton>("ConnectButton")->GetLabel(), "Offline mode");
    // Presets switched on from a loaded file open the other buttons too.
    enablePresets();
    EXPECT_TRUE(presetButton(7)->IsEnabled());
    showPreset(7);
    EXPECT_EQ(admin().currentPreset(), 7);
    // Switching the shown preset refreshes the controls, and that must not enable them while
    // offline.
    EXPECT_FALSE(get("preset_name")->IsEnabled());
}

// A sample of controls: mic_label (level 3, global), preset_name (4),
// presets_enabled (4, global), rtc_autosync (4, global), he_th (2),
// rec_file_format (4), combine_label_prefix (3, global) and the automatic
// stop (4, whose enabled cell is cleared while voice activation is off).
TEST_F(EnablingTest, EachControlByLevelPresetAndEnabledCell) {
    const char* sample[] = {
        "mic_label",    "preset_name", "presets_enabled",      "rtc_autosync_enable",
        "he_th_slider", "rec_format",  "combine_label_prefix", "var_auto_stop"};
    // Each pattern has one character per sample name. Level 4 on preset 1 gives 01110100:
    // mic_label and combine_label_prefix need level 3, he_th needs level 2, and the automatic stop
    // is held off by its cell. On preset 0 the same level keeps just the two globals it may edit,
    // 00110000.
    struct Case {
        int level, preset;
        const char* enabled;
    } cases[] = {
        {1, 1, "11111110"}, {1, 0, "11111110"}, {2, 1, "11111110"},
        {3, 1, "11110110"}, {3, 0, "11110110"}, {4, 1, "01110100"},
        {4, 0, "00110000"}, {5, 1, "00000000"}, {6, 0, "00000000"},
    };
    for (const Case& c : cases) {
        showPreset(c.preset);
        // No pass through level 5 is needed here. Unlike the menu items, controls are also
        // disabled when the level gets weaker: he_th is on at level 2 and off at level 3.
        setState(c.level, c.level < 6);
        std::string got;
        for (const char* name : sample)
            got += get(name)->IsEnabled() ? '1' : '0';
        EXPECT_EQ(got, c.enabled) << "level " << c.level << " preset " << c.preset;
    }
}

TEST_F(EnablingTest, DefaultPresetAtLevelFourAllowsOnlyTheGlobals) {
    // These are parameter names, not window names: he_th is the parameter behind he_th_slider.
    const std::set<std::string> levelTwo = {"he_th",        "he_pga_down",  "he_step_timeout",
                                            "he_max_overs", "roi_pga_down", "roi_pga_down_hold",
                                            "roi_att",      "roi_pga_up",   "roi_pga_up_hold",
                                            "roi_rel"};
    showPreset(0);
    struct Case {
        int level;
        std::set<std::string> enabled; // empty: all but the level-2 rows and the autostop
    } cases[] = {
        {4, {"presets_enabled", "allow_set_preset", "rtc_autosync"}},
        {3, {}},
    };
    for (const Case& c : cases) {
        setState(c.level, true);
        size_t count = 0;
        for (int kind = CONTROL_SPIN_CTRL; kind <= CONTROL_SPIN_BUTTON; ++kind)
            for (wxWindow* w : admin().boundControls(kind)) {
                const std::string name = AdminSWFrmTestAccess::parameterOf(w)->name;
                const bool expected =
                    c.enabled.empty() ? !levelTwo.count(name) && name != "rec_var_autostop_enabled"
                                      : c.enabled.count(name) > 0;
                EXPECT_EQ(w->IsEnabled(), expected) << "level " << c.level << " " << name;
                count += w->IsEnabled();
            }
        // The total guards against a loop that visits too few controls and so passes without
        // checking them. The 67 enabled at level 3, the ten level-2 parameters and the automatic
        // stop add up to the 78 bound controls.
        EXPECT_EQ(count, c.enabled.empty() ? 67u : 3u) << "level " << c.level;
    }
}

TEST_F(EnablingTest, LevelTwoRowsShownOnlyFromLevelTwoDown) {
    struct Row {
        const char* caption;
        const char* control;
        const char* label;
    } rows[] = {
        {"Hard end threshold", "he_th_slider", "he_th_label"},
        {"Hard end damping level", "he_pga_down_spinbutton", "he_pga_down_label"},
        {"Hard end recovery time", "he_step_timeout_spinbutton", "he_step_timeout_label"},
        {"Over samples", "he_max_overs_spinbutton", "he_max_overs_label"},
        {"Damping level", "roi_pga_down_spinbutton", "roi_pga_down_label"},
        {"Damping hold time", "roi_pga_down_hold_spinbutton", "roi_pga_down_hold_label"},
        {"Ref raise time", "roi_att_spinbutton", "roi_att_label"},
        {"Gain level", "roi_pga_up_spinbutton", "roi_pga_up_label"},
        {"Gain hold time", "roi_pga_up_hold_spinbutton", "roi_pga_up_hold_label"},
        {"Ref fall time", "roi_rel_spinbutton", "roi_rel_label"},
    };
    wxWindow* zel = page("ZEL");
    ASSERT_NE(zel, nullptr);
    // Captions are found by their exact text, so "Damping level" does not match "Hard end damping
    // level". The return type is spelled out because the two return statements would otherwise
    // deduce different types.
    auto caption = [zel](const char* text) -> wxWindow* {
        for (wxWindow* child : zel->GetChildren())
            if (dynamic_cast<wxStaticText*>(child) && child->GetLabel() == text)
                return child;
        return nullptr;
    };
    // The closing 2 checks that rows hidden by levels 3 to 6 come back.
    for (int level : {1, 2, 3, 4, 5, 6, 2}) {
        setState(level, level < 6);
        const bool shown = level <= 2;
        for (const Row& r : rows) {
            SCOPED_TRACE(r.caption);
            // Stops the test before the next line would use a null pointer.
            ASSERT_NE(caption(r.caption), nullptr);
            EXPECT_EQ(caption(r.caption)->IsShown(), shown) << level;
            EXPECT_EQ(get(r.control)->IsShown(), shown) << level;
            EXPECT_EQ(get(r.label)->IsShown(), shown) << level;
        }
        // The rows every level sees stay.
        EXPECT_TRUE(get("roi_up_th_slider")->IsShown()) << level;
        EXPECT_TRUE(caption("Noise floor threshold")->IsShown()) << level;
    }
}

TEST_F(EnablingTest, PowerSourceRowHiddenOnTheTavelinModel) {
    wxWindow* power = page("Power");
    ASSERT_NE(power, nullptr);
    wxWindow* caption = nullptr;
    for (wxWindow* child : power->GetChildren())
        if (dynamic_cast<wxStaticText*>(child) && child->GetLabel() == "Preferred power source")
            caption = child;
    ASSERT_NE(caption, nullptr);
    auto* choice = get("pm_prefered_power_source");
    // The steps build on each other: the row is still hidden after the link is lost because the
    // model is remembered, and returns only when the type is reset to HW_NONE.
    struct Step {
        const char* what;
        bool connected;
        int hardware; // -1: a lost link, which keeps the type
        bool shown;
    } steps[] = {
        {"base model", true, HW_BASE, true},
        {"Tavelin", true, HW_TAVELIN, false},
        {"link lost", false, -1, false},
        {"button released", false, HW_NONE, true},
    };
    for (const Step& s : steps) {
        if (s.hardware < 0)
            frame->disconnect();
        else
            setState(s.connected ? 4 : 6, s.connected, s.hardware);
        EXPECT_EQ(caption->IsShown(), s.shown) << s.what;
        EXPECT_EQ(choice->IsShown(), s.shown) << s.what;
    }
}

TEST_F(EnablingTest, MetadataButtonNeedsBwfALevelAndNoOfflineMode) {
    struct Case {
        const char* what;
        const char* format;
        int level;
        bool offline;
        bool enabled;
    } cases[] = {
        {"BWF at level 4", "BWF", 4, false, true},
        {"WAV at level 4", "WAV", 4, false, false},
        {"MP2 at level 1", "MP2", 1, false, false},
        {"BWF connected, not logged in", "BWF", 5, false, false},
        {"BWF chosen offline", "BWF", 6, true, false},
    };
    for (const Case& c : cases) {
        // Level 1 enables the format choice, so each case can start from WAV and a BWF left by the
        // case before cannot decide the result.
        setState(1, true);
        choose("rec_format", "WAV");
        setState(c.level, !c.offline);
        setOffline(c.offline);
        // Offline nothing can be chosen by hand; a loaded file shows it.
        storeValue(index("rec_file_format"), 1, c.format);
        showPreset(1);
        EXPECT_EQ(get("MetaDataBtn")->IsEnabled(), c.enabled) << c.what;
        // Leaves offline mode so that the next case can connect again.
        setOffline(false);
    }
}

// Autoleveling, limiter and voice activation enable their dependent
// controls by value, per preset, under the level rule.
TEST_F(EnablingTest, DependentControlsFollowTheirSwitchPerPreset) {
    struct Case {
        const char* box;
        const char* parameter;
        // Window names, from which the check below reaches the parameter and its cell.
        std::vector<const char*> dependents;
    } cases[] = {
        {"roi_enable_checkbox",
         "roi_enable",
         {"roi_rel_spinbutton", "he_th_slider", "he_pga_down_spinbutton",
          "he_step_timeout_spinbutton", "he_max_overs_spinbutton", "roi_up_th_slider",
          "roi_pga_down_spinbutton", "roi_pga_down_hold_spinbutton", "roi_att_spinbutton",
          "roi_low_th_slider", "roi_pga_up_spinbutton", "roi_pga_up_hold_spinbutton",
          "roi_no_th_slider"}},
        {"li_enable_checkbox",
         "li_enable",
         {"li_th_slider", "li_att_spinbutton", "li_rel_spinbutton", "li_adv_spinbutton"}},
        {"var_on_after_boot", "rec_var_active_after_boot", {"var_auto_stop"}},
    };
    enablePresets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Presets 2 and 3 get opposite values, so changing the shown preset alone must flip the
        // dependents.
        storeValue(index(c.parameter), 2, "0");
        storeValue(index(c.parameter), 3, "1");
        setState(1, true);
        // Checks both the control and the enabled cell of its parameter in the given preset. The
        // cell is expected to follow the control unless a value is passed; the two differ when the
        // level, not the switch, disables the control.
        auto expectDependents = [&](bool enabled, int preset, const char* when, int cell = -1) {
            if (cell < 0)
                cell = enabled;
            for (const char* name : c.dependents) {
                EXPECT_EQ(get(name)->IsEnabled(), enabled) << when << " " << name;
                EXPECT_EQ(
                    ParameterValues[AdminSWFrmTestAccess::parameterOf(get(name))->index][preset]
                        .enabled,
                    cell)
                    << when << " " << name;
            }
        };
        showPreset(2);
        // The switch itself must stay enabled while off, or it could not be turned on again.
        EXPECT_TRUE(get(c.box)->IsEnabled());
        expectDependents(false, 2, "preset 2 off");
        showPreset(3);
        expectDependents(true, 3, "preset 3 on");
        tick(c.box, false);
        expectDependents(false, 3, "ticked off");
        EXPECT_STREQ(stored(c.parameter, 3), "0");
        tick(c.box, true);
        expectDependents(true, 3, "ticked on");
        // The switch does not lift the level rule.
        setState(5, true);
        // At level 5 the cells stay 1 because the switch is on, yet the controls are disabled:
        // both conditions have to hold.
        tick(c.box, true);
        expectDependents(false, 3, "not logged in", 1);
    }
}

} // namespace
