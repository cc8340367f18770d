// The user window as it starts: bindings, parameter sets, stored start contents,
// the preselected port, event routing and the start state before any connect.
#include <gtest/gtest.h>

#include "UserWindowFixture.h"
#include "core/Config.h"
#include "core/MainFrame.h"
#include "core/Parameters.h"
#include "support/ControlEvents.h"
#include "user/LevelMeterPanel.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {

using UserWindowStart = UserWindowFixture;

// Each case gets a configuration home of its own, opens the window there and reads back the
// chooser. The stored number is used as a zero-based list position, not as the number in the
// port's name.
TEST_F(UserWindowStart, PortChooserOffersCom1ToCom99AndPreselectsTheStoredPort) {
    struct Case {
        const char* config; // nullptr: no configuration file
        int selection;
    };
    // LastCOMPort=4 selects entry 4, which reads "COM5", and 98 selects the last entry, "COM99".
    // With 99 entries the valid positions are 0 to 98, so 99 and -1 leave the chooser without a
    // selection. Without a file the first port is selected.
    const Case cases[] = {
        {nullptr, 0},
        {"[Global]\nLastCOMPort=4\n", 4},
        {"[Global]\nLastCOMPort=98\n", 98},
        {"[Global]\nLastCOMPort=99\n", wxNOT_FOUND},
        {"[Global]\nLastCOMPort=-1\n", wxNOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config ? c.config : "none");
        // Declared before the window opens and destroyed after close(), because the window reads
        // its configuration at the start and writes it when it closes. One case's file therefore
        // cannot reach the next case.
        testenv::ScopedConfigHome caseHome;
        if (c.config) {
            // The stream below creates a file but no folders, so the whole path has to exist
            // first.
            wxFileName::Mkdir(caseHome.configFolder(), 0777, wxPATH_MKDIR_FULL);
            // The stream is a temporary: it is flushed and closed at the end of this statement,
            // before open() reads the file.
            std::ofstream(caseHome.configFolder() + "/Qyx.cfg") << c.config;
        }
        open();
        auto* ports = wxDynamicCast(byId(1107), wxChoice);
        ASSERT_NE(ports, nullptr);
        ASSERT_EQ(ports->GetCount(), 99u);
        EXPECT_EQ(ports->GetString(0), "COM1");
        EXPECT_EQ(ports->GetString(4), "COM5");
        EXPECT_EQ(ports->GetString(98), "COM99");
        EXPECT_EQ(ports->GetSelection(), c.selection);
        close();
    }
}

// Checks the links in both directions, from the table row to the control and from the control back
// to its row. The total of 17 together with the 17 named rows leaves no room for a further bound
// parameter.
TEST_F(UserWindowStart, SeventeenControlsAreBoundToTheirParametersByKind) {
    struct Case {
        const char* parameter;
        int control;
        ControlKind kind;
    };
    const Case cases[] = {
        {"mic_label", 1058, CONTROL_TEXT},
        {"preset_name", 1068, CONTROL_TEXT},
        {"rec_filename_prefix", 1053, CONTROL_TEXT},
        {"rec_file_format", 1051, CONTROL_CHOICE},
        {"rec_sample_rate", 1083, CONTROL_CHOICE},
        {"rec_bitrate", 1052, CONTROL_CHOICE},
        {"roi_enable", 1119, CONTROL_CHECK_BOX},
        {"li_enable", 1120, CONTROL_CHECK_BOX},
        {"combine_date_prefix", 1142, CONTROL_CHOICE},
        {"rec_file_stereo", 1136, CONTROL_CHECK_BOX},
        {"pm_prefered_power_source", 1084, CONTROL_CHOICE},
        {"play_output_selection", 1050, CONTROL_CHOICE},
        {"mess_enabled", 1069, CONTROL_CHECK_BOX},
        {"rec_mic_level", 1018, CONTROL_SLIDER},
        {"rec_line_level", 1079, CONTROL_SLIDER},
        {"play_headset_level", 1081, CONTROL_SLIDER},
        {"play_lineout_level", 1116, CONTROL_SLIDER},
    };
    open();
    int bound = 0;
    for (const SettingParameter& p : ParameterTable)
        bound += p.control != nullptr;
    EXPECT_EQ(bound, 17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        const int index = parameterIndex(c.parameter);
        // Must stop the test here, since a negative index would reach outside ParameterTable on
        // the lines below.
        ASSERT_GE(index, 0);
        wxWindow* control = byId(c.control);
        EXPECT_EQ(ParameterTable[index].control, control);
        EXPECT_EQ(ParameterTable[index].controlKind, c.kind);
        EXPECT_EQ(frame->parameterOf(control), &ParameterTable[index]);
    }
    EXPECT_EQ(frame->parameterOf(byId(1085)), nullptr); // the battery-only chooser edits nothing
    close();
    // The table outlives the window, so a link left behind would point to a destroyed control.
    for (const SettingParameter& p : ParameterTable)
        EXPECT_EQ(p.control, nullptr) << p.name; // links are dropped with the window
}

// The reload set is the permission set plus further parameters, so it is built from a copy and
// both are compared whole: a missing number fails as much as an additional one.
TEST_F(UserWindowStart, PermissionAndReloadSetsHoldTheGatedParameters) {
    open();
    const std::set<int32_t> permission = {0,  2,  3,  6,  7,  22, 23, 37, 38, 39,
                                          40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
                                          50, 53, 54, 55, 56, 62, 66, 71, 81};
    std::set<int32_t> reload = permission;
    // None of these 14 numbers is among the 29 of the permission set, which gives the 43 checked
    // below. A number listed twice by mistake would make that size check fail.
    for (int32_t p : {4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        reload.insert(p);
    EXPECT_EQ(frame->permissionParams(), permission);
    EXPECT_EQ(frame->reloadParams(), reload);
    EXPECT_EQ(reload.size(), 43u);
}

// Opening the window stores what the controls show at that moment. A choice without a selection
// and an empty text field give an empty text, an unticked box and a slider at zero give "0".
TEST_F(UserWindowStart, StartContentsOfTheBoundControlsAreStoredIntoPresetOne) {
    struct Case {
        const char* parameter;
        const char* stored;
    };
    const Case cases[] = {
        {"mic_label", ""},
        {"preset_name", ""},
        {"rec_filename_prefix", ""},
        {"rec_file_format", ""},
        {"rec_sample_rate", ""},
        {"rec_bitrate", ""},
        {"roi_enable", "0"},
        {"li_enable", "0"},
        {"combine_date_prefix", ""},
        {"rec_file_stereo", "0"},
        {"pm_prefered_power_source", ""},
        {"play_output_selection", ""},
        {"mess_enabled", "0"},
        {"rec_mic_level", "0"},
        {"rec_line_level", "0"},
        {"play_headset_level", "0"},
        {"play_lineout_level", "0"},
    };
    // The marker has to be in every slot before the window opens. Afterwards a slot that still
    // reads "before" was not written by the start.
    for (int p = 0; p < ParameterCount; ++p)
        for (int preset = 0; preset < PresetCount; ++preset)
            std::strcpy(ParameterValues[p][preset].text, "before");
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        const int index = parameterIndex(c.parameter);
        // Preset 1 is the current one in a window that has just started, so the contents land in
        // column 1; column 2 stands for the presets that are not current.
        EXPECT_STREQ(ParameterValues[index][1].text, c.stored);
        // Only the global microphone label reaches the other presets.
        EXPECT_STREQ(ParameterValues[index][2].text,
                     index == parameterIndex("mic_label") ? "" : "before");
    }
    EXPECT_STREQ(ParameterValues[parameterIndex("rtc_autosync")][1].text, "before"); // no control
    EXPECT_STREQ(ParameterValues[parameterIndex("allow_set_time")][1].text, "before");
}

TEST_F(UserWindowStart, NothingButConnectionAndHelpIsUsableBeforeAConnect) {
    open();
    EXPECT_EQ(TheMainFrame, frame);
    EXPECT_FALSE(frame->connected());
    EXPECT_EQ(frame->currentPreset(), 1);
    const int disabled[] = {1050, 1051, 1052, 1053, 1058, 1068, 1069, 1083, 1084, 1085,
                            1119, 1120, 1136, 1142, 1018, 1079, 1081, 1116, 1022, 1145,
                            1139, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067};
    // IsThisEnabled looks at the control's own state, so a disabled parent panel is not enough to
    // pass here. IsEnabled below also takes the parents into account, so those three controls must
    // really be usable.
    for (int id : disabled)
        EXPECT_FALSE(byId(id)->IsThisEnabled()) << id;
    for (int id : {1107, 1106, 1144})
        EXPECT_TRUE(byId(id)->IsEnabled()) << id;
    EXPECT_EQ(byId(1134)->GetLabel(), "none");
    // The label 1134 reading "none" does not bring this text up by itself; before a connect no
    // head has been read.
    EXPECT_FALSE(byId(1132)->IsShown());
    wxtest::runLoop(100); // the level timer runs, but nothing lights the bar
    EXPECT_EQ(frame->levelMeter()->litHeight(), 0);
    EXPECT_FLOAT_EQ(frame->shownLevel(), -120.0f);
}

// Sends made-up events straight to the frame and looks at whether a handler took them. A handler
// that skips its event counts as not having handled it.
TEST_F(UserWindowStart, EventsReachOnlyTheirRoutedHandlers) {
    open();
    struct Case {
        wxEventType type;
        int id;
        bool handled;
    };
    // The rows with false show that neither the id nor the event type is enough alone: 1145
    // answers a button press but no menu command, and slider 1018 answers thumb tracking but no
    // single line step.
    const Case cases[] = {
        {wxEVT_MENU, 1144, true}, // F1 arrives this way on GTK
        {wxEVT_BUTTON, 1144, true},
        {wxEVT_TOGGLEBUTTON, 1106, true},
        {wxEVT_BUTTON, 1022, true},
        {wxEVT_BUTTON, 1145, true},
        {wxEVT_TOGGLEBUTTON, 1139, true},
        {wxEVT_TOGGLEBUTTON, 1059, true},
        {wxEVT_TOGGLEBUTTON, 1067, true},
        {wxEVT_CHOICE, 1084, true},
        {wxEVT_CHOICE, 1085, false}, // the battery-only chooser is never bound
        {wxEVT_CHECKBOX, 1069, true},
        {wxEVT_TEXT, 1053, true},
        {wxEVT_SCROLL_THUMBTRACK, 1018, true},
        {wxEVT_SCROLL_CHANGED, 1116, true},
        {wxEVT_SCROLL_LINEUP, 1018, false},
        {wxEVT_MENU, 1145, false},
        {wxEVT_CHOICE, 1107, false}, // choosing a port does nothing by itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        wxWindow* source = byId(c.id);
        ASSERT_NE(source, nullptr);
        bool handled;
        // Scroll handlers receive their event as a wxScrollEvent, so these types need an object of
        // that class; a plain wxCommandEvent would be treated as something it is not.
        if (c.type == wxEVT_SCROLL_THUMBTRACK || c.type == wxEVT_SCROLL_CHANGED ||
            c.type == wxEVT_SCROLL_LINEUP) {
            wxScrollEvent event(c.type, c.id);
            // A real event carries its control as the source, and the handlers that run here get
            // the same.
            event.SetEventObject(source);
            handled = frame->ProcessWindowEvent(event);
        } else {
            wxCommandEvent event(c.type, c.id);
            event.SetEventObject(source);
            handled = frame->ProcessWindowEvent(event);
        }
        EXPECT_EQ(handled, c.handled);
    }
}

TEST_F(UserWindowStart, AControlChangeWhileOfflineIsStoredInDeviceForm) {
    open();
    auto* power = wxDynamicCast(byId(1084), wxChoice);
    auto* format = wxDynamicCast(byId(1051), wxChoice);
    auto* stereo = wxDynamicCast(byId(1136), wxCheckBox);
    auto* hp = wxDynamicCast(byId(1081), wxSlider);
    auto* prefix = wxDynamicCast(byId(1053), wxTextCtrl);
    auto* label = wxDynamicCast(byId(1058), wxTextCtrl);
    auto* name = wxDynamicCast(byId(1068), wxTextCtrl);
    // A text field's change is typed into an emptied field.
    const auto retype = [](wxTextCtrl* field, const char* text) {
        // ChangeValue sends no text event, so emptying the field stores nothing; the typing that
        // follows is what the window reacts to.
        field->ChangeValue("");
        wxtest::type(field, wxString::FromUTF8(text));
    };
    struct Case {
        const char* parameter;
        std::function<void()> change;
        const char* stored;
    };
    // The rows run in this order in one window. The power source goes to entry 1 and back to 0 so
    // that both rows are real changes. Replacement is character by character: in "Mic (1)" the
    // blank and both brackets each become "_", giving "Mic__1_". The preset name keeps blank,
    // brackets and hyphen and loses just the euro sign, which Latin-1 does not have.
    const Case cases[] = {
        {"pm_prefered_power_source", [&] { wxtest::choose(power, 1); }, "accu"},
        {"pm_prefered_power_source", [&] { wxtest::choose(power, 0); }, "battery"},
        {"rec_file_format", [&] { wxtest::choose(format, 1); }, "BWF"},
        {"rec_file_stereo", [&] { wxtest::tick(stereo, true); }, "1"},
        {"play_headset_level", [&] { wxtest::slide(hp, -20, wxEVT_SCROLL_CHANGED); }, "-20"},
        {"rec_filename_prefix", [&] { retype(prefix, "Take"); }, "Take"},
        // File-name parts keep only the name characters; others keep the device set.
        {"rec_filename_prefix", [&] { retype(prefix, "Täke-1 x"); }, "T\xE4ke_1_x"},
        {"mic_label", [&] { retype(label, "Mic (1)"); }, "Mic__1_"},
        {"preset_name", [&] { retype(name, "Hall (A)-1 €"); }, "Hall (A)-1 _"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        c.change();
        EXPECT_STREQ(ParameterValues[parameterIndex(c.parameter)][1].text, c.stored);
    }
    // The global label went into every preset, the preset name only into the current one.
    EXPECT_STREQ(ParameterValues[parameterIndex("mic_label")][7].text, "Mic__1_");
    // Counterpart to the line above: a parameter that belongs to one preset must leave the others
    // alone.
    EXPECT_STRNE(ParameterValues[parameterIndex("preset_name")][7].text, "Hall (A)-1 _");
}

TEST_F(UserWindowStart, ClosingTheWindowWritesTheConfiguration) {
    open();
    ASSERT_TRUE(frame->GetAcceleratorTable()->IsOk());
    ASSERT_TRUE(writeLastComPort(6)); // as a connect does
    frame->Close();
    // The closed window destroys itself, so the fixture must not hold on to the pointer; the loop
    // run that follows gives the pending destruction time to happen.
    frame = nullptr;
    wxtest::runLoop(50);
    std::ifstream file(home.configFolder() + "/Qyx.cfg");
    // The additional parentheses around the first iterator keep the compiler from reading this
    // line as the declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[Global]"), std::string::npos);
    EXPECT_NE(text.find("LastCOMPort=6"), std::string::npos);
    open(); // and the next start preselects it
    // Position 6 counted from zero is the seventh port.
    EXPECT_EQ(wxDynamicCast(byId(1107), wxChoice)->GetStringSelection(), "COM7");
}

TEST_F(UserWindowStart, PrefixFieldTakesAtMost59Characters) {
    open();
    auto* prefix = wxDynamicCast(byId(1053), wxTextCtrl);
    // The field is disabled until a connect, so the test enables it itself.
    prefix->Enable();
    // Fills the field exactly to its limit, so the appended "b" would be character 60 and has to
    // be dropped.
    prefix->ChangeValue(std::string(59, 'a'));
    prefix->AppendText("b");
    EXPECT_EQ(prefix->GetValue(), std::string(59, 'a'));
}

} // namespace
