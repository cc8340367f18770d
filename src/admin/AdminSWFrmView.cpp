// Settings view: the preset being edited, stored values in the controls,
// what a change stores and sets off, and which menus and controls are enabled.
#include "admin/AdminSWFrm.h"

#include "admin/LevelLabels.h"
#include "admin/MenuRights.h"
#include "core/ControlValue.h"
#include "core/DeviceCharset.h"
#include "core/FormatChoices.h"
#include "core/IntegerText.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"
#include "core/SettingsTransfer.h"

#include <algorithm>
#include <cstring>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

// Keeps the settings window in step with the edited preset and the user's rights. Selecting a
// preset sets currentPreset_, shows the stored values through refreshView, then updates buttons,
// menus and controls. Showing a value and changing a control both lead to onParameterChanged,
// which applies the side effects; its fromControl flag tells the two apart. These functions can
// re-enter each other: showing presets_enabled may select another preset. refreshView stops once
// its argument differs from currentPreset_, so that member is set first, and updateUi follows
// because it reads the enabled flags the refresh has written.
void AdminSWFrm::selectPreset(wxToggleButton* button) {
    for (const auto& entry : presetButtons_) {
        if (entry.second != button)
            continue;
        button->SetValue(true);
        currentPreset_ = entry.first;
        refreshView(entry.first);
        break;
    }
    updatePresetButtons();
    updateUi();
}

// The preset must already be currentPreset_, or the loop does not run and the texts stay as they
// are. Example: preset 4 is current and its presets_enabled is "0". Showing that value selects
// preset 1, whose own refresh runs inside this one; back here 1 differs from 4, so the loop ends
// and the function returns.
void AdminSWFrm::refreshView(int preset) {
    // The lower target narrows the noise floor's range while it is dragged;
    // a preset shown afterwards must not be clamped by that.
    const SettingParameter& noiseFloor = ParameterTable[param::roi_no_th];
    roiNoThSlider_->SetRange(noiseFloor.minValue, noiseFloor.maxValue);

    // Showing presets_enabled can select preset 1 from inside this loop; that
    // nested refresh shows everything, so this one stops.
    for (int p = 0; p < ParameterCount && currentPreset_ == preset; ++p)
        showParameterValue(p, preset);
    if (currentPreset_ != preset)
        return;
    updateLevelManagementLabels();
    // Has to follow the loop, since these texts are worked out from the spin buttons the loop has
    // just set.
    updateLevelTexts();
}

void AdminSWFrm::updatePresetButtons() {
    if (!presetsEnabled_ && currentPreset_ >= 2) {
        // selectPreset calls this function again with preset 1 current, and that inner call sets
        // the other buttons, hence the return.
        selectPreset(presetButtons_[1].second);
        return;
    }
    for (const auto& entry : presetButtons_) {
        // The current button is skipped because selectPreset is what presses it; popping it up
        // here would leave no preset marked.
        if (entry.first == currentPreset_)
            continue;
        entry.second->SetValue(false);
        entry.second->Enable(presetsEnabled_ || entry.first <= 1);
    }
}

// Item positions equal preset numbers, with 0 for "DEFAULT", so the selection can be carried over
// the refill as a plain number. It is read before Clear, which drops it.
void AdminSWFrm::fillActivePresetChooser(bool enabled) {
    const int s = activePresetChooser_->GetSelection();
    activePresetChooser_->Clear();
    activePresetChooser_->Append("DEFAULT");
    activePresetChooser_->Append("PRESET 1");
    if (enabled)
        for (int p = 2; p < PresetCount; ++p)
            activePresetChooser_->Append(wxString::Format("PRESET %d", p));
    // With presets off, 4 becomes 1 while 0 and 1 stay; with presets on, 4 stays 4. An empty
    // selection is -1, passes this line unchanged and is caught by the next check.
    int selection = (enabled || s <= 1) ? s : 1;
    if (selection < 0 || selection >= static_cast<int>(activePresetChooser_->GetCount()))
        selection = 1; // no selection would leave nothing to activate
    activePresetChooser_->SetSelection(selection);
}

// Passing false makes the side effects show dependent values from storage instead of resetting
// them, as a change by the user would.
void AdminSWFrm::showParameterValue(int parameter, int preset) {
    control_value::showStored(parameter, preset);
    onParameterChanged(parameter, preset, false);
}

void AdminSWFrm::storeControlValue(wxWindow* w) {
    // Taken once, so that storing and the side effects concern the same preset even if the change
    // selects another one.
    const int preset = currentPreset_;
    const SettingParameter* record = control_value::storeControl(w, preset);
    if (!record)
        return;
    onParameterChanged(record->index, preset, true);
}

void AdminSWFrm::onParameterControl(wxEvent& event) {
    // Lets the event travel on, so other handlers of the same control still receive it.
    event.Skip();
    storeControlValue(dynamic_cast<wxWindow*>(event.GetEventObject()));
}

namespace {

// The controls a switch turns on and off.
const char* const kManualClockControls[] = {"DatePicker", "rtc_hour_spin", "rtc_minute_spin",
                                            "rtc_sync_now", "rtc_use_realtime"};
// Each key must name an existing control, since enableDependent uses the result of the lookup at
// once.
const char* const kAutolevelingControls[] = {
    "roi_rel_spinbutton",      "he_th_slider",
    "he_pga_down_spinbutton",  "he_step_timeout_spinbutton",
    "he_max_overs_spinbutton", "roi_up_th_slider",
    "roi_pga_down_spinbutton", "roi_pga_down_hold_spinbutton",
    "roi_att_spinbutton",      "roi_low_th_slider",
    "roi_pga_up_spinbutton",   "roi_pga_up_hold_spinbutton",
    "roi_no_th_slider"};
const char* const kLimiterControls[] = {"li_th_slider", "li_att_spinbutton", "li_rel_spinbutton",
                                        "li_adv_spinbutton"};

} // namespace

// Applies what the value of parameter p in preset n sets off. The linked permissions and the
// autostop are stored for n even when it is not shown; apart from presets_enabled, which concerns
// the whole window, controls are touched only when n is the current preset. The function re-enters
// itself through showParameterValue and storeControlValue, so a new case must not set off a
// circle.
void AdminSWFrm::onParameterChanged(int p, int n, bool fromControl) {
    const int cp = currentPreset_;
    const bool shown = n == cp;
    const std::string value = ParameterValues[p][n].text;
    // Also records the state in the parameter's enabled flag. enableParameterControl reads that
    // flag, so without it the next updateUi would enable a control whose switch is off. Its
    // callers run only when n is the current preset, so cp and n are the same here.
    auto enableDependent = [&](const char* key, bool on) {
        wxWindow* w = control(key);
        w->Enable(on);
        if (SettingParameter* r = control_value::parameterOf(w))
            ParameterValues[r->index][cp].enabled = on ? 1 : 0;
    };

    switch (p) {
        case param::allow_set_format:
            // Permission to set the format brings the other two with it. Each is stored before it
            // is shown: showing a rate still at "0" would run the case below and put the format
            // back to "0". With "1" stored, that case does nothing and the chain ends.
            if (value == "1") {
                const int bitrate = param::allow_set_bitrate;
                const int rate = param::allow_set_sample_rate;
                storeValue(bitrate, n, "1");
                storeValue(rate, n, "1");
                if (shown) {
                    showParameterValue(bitrate, n);
                    showParameterValue(rate, n);
                }
            }
            break;
        case param::allow_set_bitrate:
        case param::allow_set_sample_rate:
            // The reverse rule: withdrawing either permission withdraws the format's as well, but
            // leaves the other one alone. Showing the format at "0" sets off nothing further.
            if (value == "0") {
                const int format = param::allow_set_format;
                storeValue(format, n, "0");
                if (shown)
                    showParameterValue(format, n);
            }
            break;
        case param::presets_enabled:
            // Set before the calls below, because updatePresetButtons reads the member and may
            // move the view from a preset above 1 to preset 1.
            presetsEnabled_ = value == "1";
            updatePresetButtons();
            fillActivePresetChooser(presetsEnabled_);
            menuBar_->Check(ID_MENU_ENABLE_PRESETS, presetsEnabled_);
            break;
        case param::rec_var_active_after_boot:
            // Autostop depends on this setting: any value but "1" stores it as "0" and disables
            // its control. Going back to "1" enables the control again but does not restore the
            // earlier value.
            if (value != "1") {
                const int autostop = param::rec_var_autostop_enabled;
                storeValue(autostop, n, "0");
                if (shown) {
                    showParameterValue(autostop, n);
                    enableDependent("var_auto_stop", false);
                }
            } else if (shown) {
                enableDependent("var_auto_stop", true);
            }
            break;
        case param::rec_file_format:
            if (shown) {
                auto* comprRate = control<wxChoice>("rec_compr_rate");
                auto* sampleRate = control<wxChoice>("rec_sample_rate");
                // The choices offered depend on the format, so both lists are refilled before
                // anything is selected in them.
                fillFormatChoices(value.c_str(), comprRate, sampleRate);
                control("MetaDataBtn")->Enable(value == "BWF" && !offlineMode_);
                // After a change by the user the old rates may not exist in the new format, so the
                // first item of each list is taken. SetSelection sends no event, so each is stored
                // explicitly, and storing the sample rate runs its own case. When a stored preset
                // is shown, its own rates are selected again in the refilled lists.
                if (fromControl) {
                    comprRate->SetSelection(0);
                    storeControlValue(comprRate);
                    sampleRate->SetSelection(0);
                    storeControlValue(sampleRate);
                } else {
                    showParameterValue(param::rec_bitrate, n);
                    showParameterValue(param::rec_sample_rate, n);
                }
            }
            break;
        case param::rec_sample_rate:
            if (shown) {
                int32_t rate = 0;
                // Text that is not a number leaves the sample rate as it was.
                if (readIntegerTrimmed(value.c_str(), &rate))
                    setSampleRate(rate);
            }
            break;
        case param::play_output_selection:
            if (shown)
                updateLineoutLevelText();
            break;
        case param::pm_shutdown_time:
            if (shown)
                updateShutdownTimeText();
            break;
        case param::rtc_autosync:
            if (shown) {
                // The clock can be set by hand only while automatic synchronization is unchecked.
                // These controls are switched directly, without the enabled flag.
                const bool manual = !control<wxCheckBox>("rtc_autosync_enable")->GetValue();
                for (const char* key : kManualClockControls)
                    control(key)->Enable(manual);
            }
            break;
        case param::roi_enable:
            if (shown) {
                const bool on = control<wxCheckBox>("roi_enable_checkbox")->GetValue();
                for (const char* key : kAutolevelingControls)
                    enableDependent(key, on);
            }
            break;
        case param::li_enable:
            if (shown) {
                const bool on = control<wxCheckBox>("li_enable_checkbox")->GetValue();
                for (const char* key : kLimiterControls)
                    enableDependent(key, on);
            }
            break;
        default:
            break;
    }
}

namespace {

// Ties a parameter to the keys of its three controls, so that showParameterRow can show or hide
// the row as a whole.
struct LevelRow {
    param::Id parameter;
    const char* caption;
    const char* control;
    const char* label;
};

// The level-management rows shown only to those who may edit them.
const LevelRow kLevelTwoRows[] = {
    // clang-format off
    {param::he_th, "WxStaticText28", "he_th_slider", "he_th_label"},
    {param::he_pga_down, "WxStaticText53", "he_pga_down_spinbutton", "he_pga_down_label"},
    {param::he_step_timeout, "WxStaticText54", "he_step_timeout_spinbutton", "he_step_timeout_label"},
    {param::he_max_overs, "WxStaticText55", "he_max_overs_spinbutton", "he_max_overs_label"},
    {param::roi_pga_down, "WxStaticText56", "roi_pga_down_spinbutton", "roi_pga_down_label"},
    // clang-format on
    {param::roi_pga_down_hold, "WxStaticText58", "roi_pga_down_hold_spinbutton",
     "roi_pga_down_hold_label"},
    // clang-format off
    {param::roi_att, "WxStaticText59", "roi_att_spinbutton", "roi_att_label"},
    {param::roi_pga_up, "WxStaticText61", "roi_pga_up_spinbutton", "roi_pga_up_label"},
    {param::roi_pga_up_hold, "WxStaticText62", "roi_pga_up_hold_spinbutton", "roi_pga_up_hold_label"},
    {param::roi_rel, "WxStaticText63", "roi_rel_spinbutton", "roi_rel_label"},
    // clang-format on
};

void enableMenu(wxMenuBar* bar, const char* menu, bool on) {
    // FindMenu goes by the title, and a title not in the bar is passed over.
    const int m = bar->FindMenu(menu);
    if (m != wxNOT_FOUND)
        bar->EnableTop(static_cast<size_t>(m), on);
}

} // namespace

// Works out afresh what is enabled from the offline mark, connected_, AccessLevel and the current
// preset, so it has to run after any of these changes.
void AdminSWFrm::updateUi() {
    offlineMode_ = menuBar_->IsChecked(ID_MENU_OFFLINE);

    if (offlineMode_) {
        connectButton_->Disable();
        connectButton_->SetLabel("Offline mode");
    } else {
        connectButton_->Enable();
        connectButton_->SetLabel(connectButton_->GetValue() ? "Disconnect" : "Connect");
    }

    menuBar_->Enable(ID_MENU_OFFLINE, !connected_);
    menuBar_->Enable(ID_MENU_DEVICE_INFO, connected_);

    const bool usable = connected_ || offlineMode_;
    notebook_->Enable(usable);
    menuBar_->Enable(ID_MENU_LOAD_FROM_COMPUTER, usable);
    menuBar_->Enable(ID_MENU_SAVE_TO_COMPUTER, usable);
    enableMenu(menuBar_, "Preset", usable);
    activePresetChooser_->Enable(usable);

    const int level = AccessLevel;
    // A smaller level means more rights: with a maxLevel of 1, level 1 is within and level 2 is
    // not. This loop runs after the link's state has been applied, so where both concern the same
    // menu, the right decides.
    for (const menu_rights::MenuRight& right : menu_rights::menuRights()) {
        if (!right.byLevel)
            continue;
        const bool within = level <= right.maxLevel;
        // A threshold only enables; only a level without a login disables.
        if (!within && level <= LEVEL_ADMINISTRATOR)
            continue;
        if (right.id == menu_rights::kWholeMenu)
            enableMenu(menuBar_, right.menu, within);
        else if (right.menu)
            menuBar_->Enable(right.id, within);
        else if (right.id == ID_META_DATA_BTN) {
            // The right alone is not enough to enable the button: the format must be BWF and the
            // window not offline, as in the rec_file_format case.
            wxWindow* metaData = control("MetaDataBtn");
            if (!within)
                metaData->Disable();
            else if (control<wxChoice>("rec_format")->GetStringSelection() == "BWF" &&
                     !offlineMode_)
                metaData->Enable();
        }
    }

    for (int p = 0; p < ParameterCount; ++p) {
        const SettingParameter& record = ParameterTable[p];
        // An editLevel of 2 admits levels up to 2 and refuses 3.
        bool allowed = record.editLevel >= level;
        // Where the preset does not reach the device ("DEFAULT" above the
        // Superadministrator) only the global parameters, which every preset
        // shares, can change.
        if (!settings_transfer::presetWritable(currentPreset_, level) && !record.isGlobal)
            allowed = false;
        if (record.control)
            enableParameterControl(record.control, allowed);
        showParameterRow(record);
    }

    const bool powerSource = hardwareType_ != HW_TAVELIN;
    control("WxStaticText5")->Show(powerSource);
    control("pm_prefered_power_source")->Show(powerSource);
}

// Needs both the right and the enabled flag of the current preset, so a control switched off by
// its parent setting stays off for a user who may edit it. A control without a parameter record is
// disabled.
void AdminSWFrm::enableParameterControl(wxWindow* w, bool allowed) {
    const SettingParameter* record = control_value::parameterOf(w);
    w->Enable(allowed && record && ParameterValues[record->index][currentPreset_].enabled != 0);
}

// Parameters without an entry in kLevelTwoRows keep their row visible whatever the level.
void AdminSWFrm::showParameterRow(const SettingParameter& record) {
    for (const LevelRow& row : kLevelTwoRows) {
        if (row.parameter != record.index)
            continue;
        const bool shown = AccessLevel <= record.editLevel;
        control(row.caption)->Show(shown);
        control(row.control)->Show(shown);
        control(row.label)->Show(shown);
        return;
    }
}

void AdminSWFrm::onPresetButton(wxCommandEvent& event) {
    // A second click on a toggle button pops it up; selectPreset presses it again, so clicking the
    // current preset keeps it marked and shows its stored values once more.
    selectPreset(dynamic_cast<wxToggleButton*>(event.GetEventObject()));
}

void AdminSWFrm::onUiStateChange(wxCommandEvent&) { updateUi(); }

void AdminSWFrm::updateLevelTexts() {
    showLevelDbText(control<wxTextCtrl>("play_headset_level_text"),
                    control<wxSpinButton>("play_headset_level_spin"));
    showLevelDbText(control<wxTextCtrl>("mess_level_group2_text"),
                    control<wxSpinButton>("mess_level_group2_spin"));
    updateLineoutLevelText();
}

void AdminSWFrm::updateLineoutLevelText() {
    auto* spin = control<wxSpinButton>("play_lineout_level_spin");
    auto* text = control<wxTextCtrl>("play_lineout_level_text");
    // The text depends on the output selection as well as on the spin button, so a change of
    // either has to come through here.
    const bool balanced = control<wxChoice>("play_output_selection")->GetSelection() == 2;
    text->SetValue(lineoutLevelText(spin->GetValue(), spin->GetMin(), balanced));
}

void AdminSWFrm::updateShutdownTimeText() {
    // The spin button counts minutes: 125 gives 125 / 60 = 2 and 125 % 60 = 5, shown as "02:05".
    const int minutes = control<wxSpinButton>("pm_shutdown_time_spin")->GetValue();
    control<wxTextCtrl>("pm_shutdown_time_edit")
        ->SetValue(wxString::Format("%02d:%02d", minutes / 60, minutes % 60));
}

void AdminSWFrm::onHeadphoneLevelSpin(wxSpinEvent&) {
    showLevelDbText(control<wxTextCtrl>("play_headset_level_text"),
                    control<wxSpinButton>("play_headset_level_spin"));
}
void AdminSWFrm::onMessagingLevelSpin(wxSpinEvent&) {
    showLevelDbText(control<wxTextCtrl>("mess_level_group2_text"),
                    control<wxSpinButton>("mess_level_group2_spin"));
}
void AdminSWFrm::onLineoutLevelSpin(wxSpinEvent&) { updateLineoutLevelText(); }
void AdminSWFrm::onShutdownTimeSpin(wxSpinEvent&) { updateShutdownTimeText(); }
