// The control-value layer both windows use: stored texts shown in controls by
// their kind, controls read back into the store, and the control links.
#include "core/ControlValue.h"
#include "core/Parameters.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace {

// Runs real wx controls on a hidden frame against the global parameter table and value store. Each
// test binds controls to table records, then moves values one way with showStored or the other way
// with storeControl, and compares the control or the stored text. The tests pick different preset
// columns of ParameterValues, which SetUp empties. The table and the store outlive a test, so
// SetUp and TearDown must leave no old values or control pointers behind. The port chooser test
// needs only the frame, since its control is never bound.
class ControlValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        initParameterTable();
        std::memset(ParameterValues, 0, sizeof ParameterValues);
        frame = new wxFrame(nullptr, wxID_ANY, "control values");
    }
    void TearDown() override {
        // The links go before the frame does. The records are global and would otherwise keep
        // pointers to destroyed controls into the next test.
        for (SettingParameter& p : ParameterTable)
            if (p.control)
                control_value::unlink(p.control);
        frame->Destroy();
    }

    // Binds a control to a parameter the way both windows do.
    template <class T> T* bind(T* control, int parameter, ControlKind kind) {
        // The tie runs both ways, hence two calls: parameterOf leads from the control to its
        // record, while the record's control and controlKind fields lead back.
        control_value::link(control, ParameterTable[parameter]);
        control_value::attach(ParameterTable[parameter], control, kind);
        return control;
    }

    wxFrame* frame = nullptr;
};

TEST_F(ControlValueTest, StoredTextsAreShownByKindAndUnshowableOnesLeaveTheControl) {
    auto* spin =
        bind(new wxSpinCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, 0, 60, 7),
             param::rec_mic_level, CONTROL_SPIN_CTRL);
    auto* button = bind(new wxSpinButton(frame), param::play_headset_level, CONTROL_SPIN_BUTTON);
    button->SetRange(-68, 0);
    auto* slider = bind(new wxSlider(frame, wxID_ANY, 0, 0, 32767), param::he_th, CONTROL_SLIDER);
    auto* check =
        bind(new wxCheckBox(frame, wxID_ANY, "x"), param::rec_stop_double, CONTROL_CHECK_BOX);
    // The choice lists display texts, not device texts: "internal" is what the device calls
    // "accu", so showing and storing must translate.
    const wxString powerItems[] = {"battery", "internal"};
    auto* power =
        bind(new wxChoice(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, powerItems),
             param::pm_prefered_power_source, CONTROL_CHOICE);

    struct Case {
        int parameter;
        const char* stored;
        int expected; // control value (check box 0/1, choice index) after showing
    };
    // The order of the rows matters, because the controls keep their state from row to row. An
    // "unchanged" row expects what the last accepted row for that control left, as 30 stays
    // through three bad texts. 4294967327 is 2^32 + 31, so a value cut to 32 bits would show up as
    // 31.
    const Case cases[] = {
        {param::rec_mic_level, "25", 25},
        {param::rec_mic_level, " 30", 30},        // white space before a number
        {param::rec_mic_level, "31 \n", 30},      // and after it: not a whole number, unchanged
        {param::rec_mic_level, "4294967327", 30}, // beyond 32 bits: unchanged
        {param::rec_mic_level, "3x", 30},         // not a whole number: unchanged
        {param::play_headset_level, "-10", -10},
        {param::play_headset_level, "", -10}, // empty: unchanged
        {param::he_th, "25716", 25716},
        {param::rec_stop_double, "1", 1},
        {param::rec_stop_double, "2", 0}, // any other number unticks
        {param::rec_stop_double, "1", 1},
        {param::rec_stop_double, "yes", 1},              // no number: unchanged
        {param::pm_prefered_power_source, "accu", 1},    // shown by its display text
        {param::pm_prefered_power_source, "BATTERY", 0}, // letter case ignored
        {param::pm_prefered_power_source, "mains", 0},   // no such item: unchanged
    };
    for (const Case& c : cases) {
        storeValue(c.parameter, 3, c.stored);
        control_value::showStored(c.parameter, 3);
        int shown = 0;
        // The record's kind, set by attach, tells which widget to read; the choice is the one kind
        // left for the default branch.
        switch (ParameterTable[c.parameter].controlKind) {
            case CONTROL_SPIN_CTRL:
                shown = spin->GetValue();
                break;
            case CONTROL_SPIN_BUTTON:
                shown = button->GetValue();
                break;
            case CONTROL_SLIDER:
                shown = slider->GetValue();
                break;
            case CONTROL_CHECK_BOX:
                shown = check->GetValue() ? 1 : 0;
                break;
            default:
                shown = power->GetSelection();
                break;
        }
        EXPECT_EQ(shown, c.expected)
            << ParameterTable[c.parameter].name << " \"" << c.stored << "\"";
    }
}

TEST_F(ControlValueTest, ControlsAreStoredInTheFormTheStoreKeeps) {
    auto* button = bind(new wxSpinButton(frame), param::play_headset_level, CONTROL_SPIN_BUTTON);
    // The range comes before the value, since -12 lies outside the 0 to 100 a spin button starts
    // with.
    button->SetRange(-68, 0);
    button->SetValue(-12);
    auto* check =
        bind(new wxCheckBox(frame, wxID_ANY, "x"), param::rec_stop_double, CONTROL_CHECK_BOX);
    check->SetValue(true);
    const wxString powerItems[] = {"battery", "internal"};
    auto* power =
        bind(new wxChoice(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, powerItems),
             param::pm_prefered_power_source, CONTROL_CHOICE);
    power->SetSelection(1);
    auto* prefix = bind(new wxTextCtrl(frame, wxID_ANY), param::rec_filename_prefix, CONTROL_TEXT);
    // The same text, "a b", a euro sign and an a-umlaut, goes into both fields, so the difference
    // in the stored bytes comes from the parameter alone. The blank survives in preset_name but
    // becomes '_' in the file-name prefix; the euro sign is replaced in both.
    prefix->ChangeValue(wxString::FromUTF8("a b\xE2\x82\xAC\xC3\xA4"));
    auto* name = bind(new wxTextCtrl(frame, wxID_ANY), param::preset_name, CONTROL_TEXT);
    name->ChangeValue(wxString::FromUTF8("a b\xE2\x82\xAC\xC3\xA4"));

    struct Case {
        wxWindow* control;
        const char* stored;
    };
    const Case cases[] = {
        {button, "-12"},      {check, "1"}, {power, "accu"}, // back into its device form
        {prefix, "a_b_\xE4"},                                // file-name part: name characters only
        {name, "a b_\xE4"},                                  // other texts: all device characters
    };
    for (const Case& c : cases) {
        // Preset 4 is written; preset 5 next to it must keep the empty text from SetUp, which
        // shows that a store touches one column.
        SettingParameter* record = control_value::storeControl(c.control, 4);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(ParameterValues[record->index][4].text, c.stored) << record->name;
        EXPECT_STREQ(ParameterValues[record->index][5].text, "") << record->name;
    }
}

TEST_F(ControlValueTest, TextFieldsAreLimitedTrimmedAndReportTheirText) {
    auto* field = bind(new wxTextCtrl(frame, wxID_ANY), param::preset_name, CONTROL_TEXT);
    int textEvents = 0;
    // Bound before showStored, so that the single event it causes is counted.
    field->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++textEvents; });
    storeValue(param::preset_name, 2, "Studio   ");
    control_value::showStored(param::preset_name, 2);
    EXPECT_EQ(field->GetValue(), "Studio");
    EXPECT_EQ(textEvents, 1); // as if typed: the window stores the shown text back

    // 59 characters fill the field exactly, so the next one is the first over the limit.
    // ChangeValue sends no text event, unlike SetValue.
    field->ChangeValue(wxString('a', 59));
    field->AppendText("b"); // a 60th character is refused
    EXPECT_EQ(field->GetValue(), wxString('a', 59));
}

TEST_F(ControlValueTest, UnlinkingClearsBothDirections) {
    auto* check =
        bind(new wxCheckBox(frame, wxID_ANY, "x"), param::rec_stop_double, CONTROL_CHECK_BOX);
    EXPECT_EQ(control_value::parameterOf(check), &ParameterTable[param::rec_stop_double]);
    control_value::unlink(check);
    EXPECT_EQ(control_value::parameterOf(check), nullptr);
    EXPECT_EQ(ParameterTable[param::rec_stop_double].control, nullptr);
    EXPECT_EQ(ParameterTable[param::rec_stop_double].controlKind, CONTROL_NONE);
    EXPECT_EQ(control_value::storeControl(check, 1), nullptr); // nothing linked, nothing stored
    // The text is still empty from SetUp, so any write through the removed link would be seen
    // here.
    EXPECT_STREQ(ParameterValues[param::rec_stop_double][1].text, "");

    // A control that was never linked and a null pointer both give no record, so callers may ask
    // about any window.
    auto* unbound = new wxCheckBox(frame, wxID_ANY, "y");
    EXPECT_EQ(control_value::parameterOf(unbound), nullptr);
    EXPECT_EQ(control_value::parameterOf(nullptr), nullptr);
    control_value::showStored(param::rec_meta_cc, 1); // no control: nothing to do
}

TEST_F(ControlValueTest, PortChooserOffersNinetyNinePortsAndSelectsTheConfiguredOne) {
    auto* ports = new wxChoice(frame, wxID_ANY);
    // An old entry must be gone after filling. The count of 99 is checked on each round, which
    // also shows that repeated fills don't pile up.
    ports->Append("stale");
    // The index counts from 0, so 4 selects COM5 and 98 is the last port. 99 comes straight after
    // 98: a selection left over from the earlier round would fail the row.
    const struct {
        long index;
        int selection;
    } cases[] = {{0, 0}, {4, 4}, {98, 98}, {99, wxNOT_FOUND}, {-1, wxNOT_FOUND}};
    for (const auto& c : cases) {
        fillPortChoice(ports, c.index);
        ASSERT_EQ(ports->GetCount(), 99u);
        EXPECT_EQ(ports->GetString(0), "COM1");
        EXPECT_EQ(ports->GetString(98), "COM99");
        EXPECT_EQ(ports->GetSelection(), c.selection) << c.index;
    }
}

} // namespace
