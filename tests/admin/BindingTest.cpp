// Which control edits which parameter, and that a change reaches the store.
#include "AdminWindowFixture.h"

#include <map>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "core/Parameters.h"
#include "support/ControlEvents.h"

namespace {

// One expected pairing of a control with its parameter. The window name can differ from the
// parameter name: rec_bitrate is edited by the window "rec_compr_rate".
struct Binding {
    // Index into ParameterTable and first index of ParameterValues.
    int parameter;
    const char* parameterName;
    const char* window; // window name
    int id;             // for the spin controls, which share one name; else -1
    int kind;
};

// The order of the rows matters: KindListsKeepTheBindingOrder compares it with the window's own
// lists, so they must not be sorted by index. Parameter 17 stands after 11, for example, and 35
// between 30 and 31. Indices 43 to 50 are absent because those parameters have no control.
const Binding kBindings[] = {
    {0, "mic_label", "mic_label", -1, CONTROL_TEXT},
    {1, "combine_label_prefix", "combine_label_prefix", -1, CONTROL_CHECK_BOX},
    {2, "preset_name", "preset_name", -1, CONTROL_TEXT},
    {3, "presets_enabled", "presets_enabled", -1, CONTROL_CHECK_BOX},
    {4, "allow_switch_ilm_roi", "allow_switch_ilm_roi", -1, CONTROL_CHECK_BOX},
    {5, "allow_switch_ilm_li", "allow_switch_ilm_li", -1, CONTROL_CHECK_BOX},
    {6, "allow_set_time", "allow_set_time", -1, CONTROL_CHECK_BOX},
    {7, "allow_set_preset", "allow_set_preset", -1, CONTROL_CHECK_BOX},
    {8, "allow_set_messaging", "allow_set_messaging", -1, CONTROL_CHECK_BOX},
    {9, "allow_set_filename_prefix", "allow_set_filename_prefix", -1, CONTROL_CHECK_BOX},
    {10, "allow_set_format", "allow_set_format", -1, CONTROL_CHECK_BOX},
    {11, "allow_set_bitrate", "allow_set_bitrate", -1, CONTROL_CHECK_BOX},
    {17, "allow_set_sample_rate", "allow_set_sample_rate", -1, CONTROL_CHECK_BOX},
    {12, "allow_set_mic_gain", "allow_set_mic_gain", -1, CONTROL_CHECK_BOX},
    {13, "allow_set_line_gain", "allow_set_line_gain", -1, CONTROL_CHECK_BOX},
    {14, "allow_set_output_selection", "allow_set_output_selection", -1, CONTROL_CHECK_BOX},
    {15, "allow_set_lineout_level", "allow_set_lineout_level", -1, CONTROL_CHECK_BOX},
    {16, "allow_set_hp_level", "allow_set_hp_level", -1, CONTROL_CHECK_BOX},
    {19, "allow_set_file_stereo", "allow_set_file_stereo", -1, CONTROL_CHECK_BOX},
    {18, "allow_set_filename_date", "allow_set_filename_date", -1, CONTROL_CHECK_BOX},
    {20, "allow_edit_meta_data", "allow_edit_meta_data", -1, CONTROL_CHECK_BOX},
    {21, "rec_monitoring_while_record", "rec_monitoring_while_record", -1, CONTROL_CHECK_BOX},
    {22, "rec_mic_level", "wxSpinCtrl", 1107, CONTROL_SPIN_CTRL},
    {23, "rec_line_level", "wxSpinCtrl", 1271, CONTROL_SPIN_CTRL},
    {24, "rec_var_active_after_boot", "var_on_after_boot", -1, CONTROL_CHECK_BOX},
    {25, "rec_var_start_threshold", "wxSpinCtrl", 1111, CONTROL_SPIN_CTRL},
    {26, "rec_var_stop_threshold", "wxSpinCtrl", 1278, CONTROL_SPIN_CTRL},
    {28, "rec_var_autostop_enabled", "var_auto_stop", -1, CONTROL_CHECK_BOX},
    {27, "rec_var_hold_time", "wxSpinCtrl", 1281, CONTROL_SPIN_CTRL},
    {29, "rec_buffer_mode_after_boot", "rec_buffer_on", -1, CONTROL_CHECK_BOX},
    {30, "rec_buffer_length", "wxSpinCtrl", 1240, CONTROL_SPIN_CTRL},
    {35, "rec_break_mode", "rec_break_mode", -1, CONTROL_CHOICE},
    {31, "rec_presence_filter_on", "pres_filter_on", -1, CONTROL_CHECK_BOX},
    {32, "rec_presence_filter_gain", "wxSpinCtrl", 1120, CONTROL_SPIN_CTRL},
    {33, "rec_highpass_on", "hpf_on", -1, CONTROL_CHECK_BOX},
    {34, "rec_highpass_freq", "hpf_freq", -1, CONTROL_CHOICE},
    {36, "rec_stop_double", "rec_stop_double", -1, CONTROL_CHECK_BOX},
    {38, "rec_sample_rate", "rec_sample_rate", -1, CONTROL_CHOICE},
    {39, "rec_bitrate", "rec_compr_rate", -1, CONTROL_CHOICE},
    {37, "rec_file_format", "rec_format", -1, CONTROL_CHOICE},
    {40, "rec_file_stereo", "rec_file_stereo", -1, CONTROL_CHECK_BOX},
    {41, "rec_filename_prefix", "rec_filename_prefix", -1, CONTROL_TEXT},
    {42, "combine_date_prefix", "rec_filename_date", -1, CONTROL_CHOICE},
    {51, "play_continuous_playback", "play_continuous_playback", -1, CONTROL_CHOICE},
    {52, "play_playback_start_position", "play_start_at", -1, CONTROL_CHOICE},
    {53, "play_output_selection", "play_output_selection", -1, CONTROL_CHOICE},
    {54, "play_headset_level", "play_headset_level_spin", -1, CONTROL_SPIN_BUTTON},
    {55, "play_lineout_level", "play_lineout_level_spin", -1, CONTROL_SPIN_BUTTON},
    {56, "mess_enabled", "messaging_enabled", -1, CONTROL_CHECK_BOX},
    {57, "mess2_empty_battery", "mess_empty_battery", -1, CONTROL_CHECK_BOX},
    {58, "mess2_full_memory", "mess_full_memory", -1, CONTROL_CHECK_BOX},
    {59, "mess2_file_nr_on_mode", "mess_file_nr_on_mode", -1, CONTROL_CHECK_BOX},
    {60, "mess2_file_nr_play_mode", "mess_file_nr_play_mode", -1, CONTROL_CHECK_BOX},
    {61, "mess2_level", "mess_level_group2_spin", -1, CONTROL_SPIN_BUTTON},
    {62, "pm_prefered_power_source", "pm_prefered_power_source", -1, CONTROL_CHOICE},
    {63, "pm_shutdown_enable", "pm_shutdown_enable_checkbox", -1, CONTROL_CHECK_BOX},
    {65, "pm_shutdown_time", "pm_shutdown_time_spin", -1, CONTROL_SPIN_BUTTON},
    {64, "pm_shutdown_onvar", "pm_shutdown_onvar_checkbox", -1, CONTROL_CHECK_BOX},
    {66, "rtc_autosync", "rtc_autosync_enable", -1, CONTROL_CHECK_BOX},
    {67, "he_th", "he_th_slider", -1, CONTROL_SLIDER},
    {68, "he_pga_down", "he_pga_down_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {69, "he_step_timeout", "he_step_timeout_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {70, "he_max_overs", "he_max_overs_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {71, "roi_enable", "roi_enable_checkbox", -1, CONTROL_CHECK_BOX},
    {72, "roi_up_th", "roi_up_th_slider", -1, CONTROL_SLIDER},
    {73, "roi_pga_down", "roi_pga_down_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {74, "roi_pga_down_hold", "roi_pga_down_hold_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {75, "roi_att", "roi_att_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {76, "roi_low_th", "roi_low_th_slider", -1, CONTROL_SLIDER},
    {77, "roi_pga_up", "roi_pga_up_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {78, "roi_pga_up_hold", "roi_pga_up_hold_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {79, "roi_rel", "roi_rel_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {80, "roi_no_th", "roi_no_th_slider", -1, CONTROL_SLIDER},
    {81, "li_enable", "li_enable_checkbox", -1, CONTROL_CHECK_BOX},
    {82, "li_th", "li_th_slider", -1, CONTROL_SLIDER},
    {83, "li_att", "li_att_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {84, "li_rel", "li_rel_spinbutton", -1, CONTROL_SPIN_BUTTON},
    {85, "li_adv", "li_adv_spinbutton", -1, CONTROL_SPIN_BUTTON},
};

// Adds the lookup of a row's control to the window fixture. Each test gets a new window from
// SetUp, so edits made in one test do not rely on the window of another.
class BindingTest : public AdminWindowTest {
protected:
    wxWindow* find(const Binding& b) const {
        // The search starts at the panel standing at 0,0 directly in the frame, and both ways of
        // finding a control look through its descendants.
        wxWindow* outer = panelAt(frame, 0, 0);
        // The spin controls all carry the name "wxSpinCtrl", so a search by name could not tell
        // them apart and the id decides. The value -1 is free as a marker because wxWidgets uses
        // it for "any id".
        return b.id != -1 ? outer->FindWindow(b.id) : wxtest::findByName(outer, b.window);
    }
};

// Checks the link from both sides: the control leads to its record, and the record points back to
// the control with the expected kind. A one-sided binding fails.
TEST_F(BindingTest, EachControlReachesItsOwnParameter) {
    // Guards the table itself: a row lost or added by mistake would otherwise change what the loop
    // covers without a failure.
    ASSERT_EQ(std::size(kBindings), 78u);
    std::map<int, int> perKind;
    for (const Binding& b : kBindings) {
        // Adds the parameter's name to each failure inside the loop, which would otherwise not
        // show the row.
        SCOPED_TRACE(b.parameterName);
        wxWindow* w = find(b);
        // Ends the test at a missing control, as the lines below need a real window.
        ASSERT_NE(w, nullptr) << b.window;
        const SettingParameter& record = ParameterTable[b.parameter];
        EXPECT_STREQ(record.name, b.parameterName);
        // Compares addresses, so it has to be the very entry of ParameterTable and not a record
        // with equal contents.
        EXPECT_EQ(AdminSWFrmTestAccess::parameterOf(w), &record);
        EXPECT_EQ(record.control, w);
        EXPECT_EQ(record.controlKind, b.kind);
        ++perKind[b.kind];
    }
    // The six totals add up to the 78 rows: 7 + 37 + 10 + 3 + 5 + 16. A row moved to another kind
    // changes two of them.
    EXPECT_EQ(perKind[CONTROL_SPIN_CTRL], 7);
    EXPECT_EQ(perKind[CONTROL_CHECK_BOX], 37);
    EXPECT_EQ(perKind[CONTROL_CHOICE], 10);
    EXPECT_EQ(perKind[CONTROL_TEXT], 3);
    EXPECT_EQ(perKind[CONTROL_SLIDER], 5);
    EXPECT_EQ(perKind[CONTROL_SPIN_BUTTON], 16);
}

TEST_F(BindingTest, KindListsKeepTheBindingOrder) {
    // Relies on the kind constants being consecutive from CONTROL_SPIN_CTRL to
    // CONTROL_SPIN_BUTTON. A new kind outside this range would not be covered.
    for (int kind = CONTROL_SPIN_CTRL; kind <= CONTROL_SPIN_BUTTON; ++kind) {
        std::vector<wxWindow*> expected;
        // Picks the rows of one kind in table order. For CONTROL_TEXT this gives mic_label,
        // preset_name and rec_filename_prefix.
        for (const Binding& b : kBindings)
            if (b.kind == kind)
                expected.push_back(find(b));
        // Vector equality covers length, order and the pointers themselves, so a missing, doubled
        // or swapped control fails.
        EXPECT_EQ(admin().boundControls(kind), expected) << "kind " << kind;
    }
}

TEST_F(BindingTest, MetadataParametersStayUnbound) {
    for (int p = 0; p < ParameterCount; ++p) {
        // The comparison below works in both directions: 43 to 50 must have no control, and every
        // other index must have one. At 42 metadata is false, so an unbound parameter there fails
        // just as a bound one at 43 does. A parameter added without a control is caught here too.
        const bool metadata = p >= 43 && p <= 50;
        EXPECT_EQ(ParameterTable[p].controlKind == CONTROL_NONE, metadata)
            << ParameterTable[p].name;
        EXPECT_EQ(ParameterTable[p].control == nullptr, metadata) << ParameterTable[p].name;
    }
    // Pins both ends of the range by name, so a shift of the table does not go unnoticed behind
    // bare indices.
    EXPECT_STREQ(ParameterTable[43].name, "rec_meta_description0");
    EXPECT_STREQ(ParameterTable[50].name, "rec_meta_ooo");
}

TEST_F(BindingTest, TextFieldsTakeAtMost59Characters) {
    for (const char* name : {"mic_label", "preset_name", "rec_filename_prefix"}) {
        auto* field = dynamic_cast<wxTextCtrl*>(wxtest::findByName(panelAt(frame, 0, 0), name));
        ASSERT_NE(field, nullptr) << name;
        // Exactly 59 characters have to be accepted whole; with a lower limit the comparison below
        // would fail as well.
        field->SetValue(wxString('a', 59));
        // This would be the 60th character, and the field must drop it while keeping the text
        // before it.
        field->AppendText("b");
        EXPECT_EQ(field->GetValue(), wxString('a', 59)) << name;
    }
}

// A user's change of each kind of control is stored into the shown preset
// (a global parameter into all ten), and the event still reaches the
// window's own handler of that control afterwards.
TEST_F(BindingTest, ChangesOfEveryKindAreStored) {
    // The window starts with preset 1 shown, so the edits below are expected in column 1 of
    // ParameterValues. The test goes through all six kinds of control once.
    wxWindow* outer = panelAt(frame, 0, 0);
    auto* micLevel = dynamic_cast<wxSpinCtrl*>(outer->FindWindow(1107));
    wxtest::spin(micLevel, 40);
    EXPECT_STREQ(ParameterValues[22][1].text, "40");
    // Preset 2 still holds its default, which shows that the edit of rec_mic_level stayed in the
    // shown preset.
    EXPECT_STREQ(ParameterValues[22][2].text, "25");

    auto* combine = dynamic_cast<wxCheckBox*>(wxtest::findByName(outer, "combine_label_prefix"));
    wxtest::tick(combine, false);
    // combine_label_prefix is global, so one click has to reach every column, including the
    // presets not on screen.
    for (int p = 0; p < PresetCount; ++p)
        EXPECT_STREQ(ParameterValues[1][p].text, "0") << p;

    auto* hpf = dynamic_cast<wxChoice*>(wxtest::findByName(outer, "hpf_freq"));
    // Ends the test if the entry could not be chosen, since the stored text would then say nothing
    // about the binding.
    ASSERT_TRUE(wxtest::choose(hpf, "150"));
    EXPECT_STREQ(ParameterValues[34][1].text, "150");

    auto* name = dynamic_cast<wxTextCtrl*>(wxtest::findByName(outer, "preset_name"));
    // SetValue raises the text event by itself in wxWidgets, unlike ChangeValue, so no helper is
    // needed to imitate the user.
    name->SetValue("Stage_A");
    EXPECT_STREQ(ParameterValues[2][1].text, "Stage_A");
    // Preset 0 keeps its own name although the same field edits the name of each preset.
    EXPECT_STREQ(ParameterValues[2][0].text, "Factory_settings");

    auto* limiter = dynamic_cast<wxSlider*>(wxtest::findByName(outer, "li_th_slider"));
    wxtest::slide(limiter, 20000);
    // The slider's position is stored as plain decimal text, without conversion to a unit.
    EXPECT_STREQ(ParameterValues[82][1].text, "20000");

    auto* lookAhead = dynamic_cast<wxSpinButton*>(wxtest::findByName(outer, "li_adv_spinbutton"));
    wxtest::spin(lookAhead, 40);
    EXPECT_STREQ(ParameterValues[85][1].text, "40");
    auto* label = dynamic_cast<wxTextCtrl*>(wxtest::findByName(outer, "li_adv_label"));
    // The store holds the raw 40 while the label shows a converted text. The label can only be
    // right if the window's own handler ran as well, so this line checks the second half of the
    // event's path.
    EXPECT_EQ(label->GetValue(), "0.83 ms");
}

} // namespace
