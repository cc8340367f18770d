// The user window's permitted editing: the settings controls into the store
// (and, while connected, to the device), the stored values into the controls,
// presets, help and the BWF metadata.
#include "user/VELORA_User_SWFrm.h"

#include "core/ControlValue.h"
#include "core/DeviceState.h"
#include "core/FormatChoices.h"
#include "core/HelpFile.h"
#include "core/LevelTexts.h"
#include "core/MetaDataDlg.h"
#include "core/MetaDataStore.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"
#include "core/SettingsTransfer.h"
#include "user/DisplayUpdate.h"
#include "user/PermissionGate.h"

#include <cstring>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace {

// Exact, case-sensitive comparison with the stored text: "0" matches "0" but not "00" or an empty
// text.
bool storedIs(int parameter, int preset, const char* text) {
    return std::strcmp(ParameterValues[parameter][preset].text, text) == 0;
}

// The flag lives in the store beside the text, one per preset. Setting it does not touch the
// control, so callers also call Enable on the matching control.
void setEnabledCell(int parameter, int preset, bool enabled) {
    ParameterValues[parameter][preset].enabled = enabled ? 1 : 0;
}

} // namespace

// Permissions are worked out again after the new value is stored, because
// permission_gate::evaluate takes ParameterValues as input.
void VELORA_User_SWFrm::onParameterControl(wxCommandEvent& event) {
    storeControlValue(dynamic_cast<wxWindow*>(event.GetEventObject()));
    applyPermissions();
}

void VELORA_User_SWFrm::storeControlValue(wxWindow* control) {
    // A text field is set to what was stored, so it shows what is sent.
    bool changed = false;
    // Edits go into the cell of currentPreset_, which therefore has to match the preset on screen.
    // A null record ends the edit here, before anything is sent.
    const SettingParameter* record = control_value::storeControl(control, currentPreset_, &changed);
    if (!record || !connected_)
        return; // offline the dependent controls stay as they are
    // Showing a stored text raises the field's text event, but it is no edit:
    // only a text the filter changed goes back, and never a default that stands
    // for a value the load did not get (it would overwrite the device's own).
    if (showingStoredValue_ &&
        (!changed || settings_transfer::loadedAsMissing(record->index, currentPreset_)))
        return;
    // For a format change, onParameterChanged calls storeControlValue again for bitrate and sample
    // rate. The nesting ends there, since those two parameters only update the remaining record
    // time.
    writeParameterToDevice(record->index);
    updateDspForParameter(record->index);
    onParameterChanged(record->index, currentPreset_, true);
}

// Returns true only when the transfer ended neither in NotConnected nor in NoAck. Being offline is
// silent, while a missing acknowledgement opens a modal message box before false is returned.
bool VELORA_User_SWFrm::writeParameterToDevice(int parameter) {
    const settings_transfer::WriteResult result =
        settings_transfer::writeParameterToDevice(parameter, currentPreset_, connected_);
    if (result == settings_transfer::WriteResult::NotConnected)
        return false;
    if (result == settings_transfer::WriteResult::NoAck) {
        wxMessageBox("An error occured while transfering settings to the device.",
                     "Communication error", wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

void VELORA_User_SWFrm::updateDspForParameter(int parameter) {
    // One parameter can lead to several notices or to none. The ROI switch is read from its
    // control rather than from the store, so the notices follow what the window shows at that
    // moment.
    for (int notice : settings_transfer::dspNoticesFor(parameter, ilmRoiEnable_->GetValue()))
        updateDsp(notice);
}

// Evaluates all rights in one go and then hands them out. The two preset rights are only
// remembered here; the preset buttons follow them when updatePresetButtons runs.
void VELORA_User_SWFrm::applyPermissions() {
    const permission_gate::Permissions rights =
        permission_gate::evaluate(connected_, currentPreset_, permissionParams_, ParameterValues);
    metaDataBtn_->Enable(rights.metaDataEnabled);
    presetsEnabled_ = rights.presetsEnabled;
    setDateTimeButton_->Enable(rights.setTimeEnabled);
    allowSetPreset_ = rights.allowSetPreset;
    for (const permission_gate::ParameterPermission& p : rights.parameters)
        if (wxWindow* control = ParameterTable[p.parameter].control)
            control->Enable(p.controlEnabled);
    permission_gate::storeEditLevels(rights);
}

void VELORA_User_SWFrm::showParameterValue(int parameter, int preset) {
    // The previous value is put back instead of plain false, so a showing nested inside another
    // one does not clear the flag too early.
    const bool outer = showingStoredValue_;
    showingStoredValue_ = true;
    control_value::showStored(parameter, preset);
    showingStoredValue_ = outer;
    // Runs with the flag restored and fromControl false, so dependent controls are refreshed from
    // the store and not treated as a user's edit.
    onParameterChanged(parameter, preset, false);
}

// Brings the controls that depend on a parameter in line with its stored text. Only
// rec_file_format treats a user's edit differently from a stored value being shown.
void VELORA_User_SWFrm::onParameterChanged(int parameter, int preset, bool fromControl) {
    switch (parameter) {
        case param::rec_file_format: {
            // The lists are refilled first, because the selections below refer to entries of the
            // new format's lists.
            fillFormatChoices(ParameterValues[parameter][preset].text, bitrateChooser_,
                              recSampleRate_);
            metaDataBtn_->Enable(storedIs(parameter, preset, "BWF"));
            if (fromControl) {
                // After a user's change of format the old choices may no longer be on offer, so
                // the first entry of each list is taken. SetSelection raises no event in
                // wxWidgets, hence the explicit storeControlValue calls, which also send the
                // values while connected.
                bitrateChooser_->SetSelection(0);
                storeControlValue(bitrateChooser_);
                recSampleRate_->SetSelection(0);
                storeControlValue(recSampleRate_);
            } else {
                // When a stored format is shown, the preset's own bitrate and sample rate are
                // selected again in the refilled lists; nothing is reset to the first entry.
                showParameterValue(param::rec_bitrate, preset);
                showParameterValue(param::rec_sample_rate, preset);
            }
            break;
        }
        case param::rec_sample_rate:
        case param::rec_bitrate:
        case param::rec_file_stereo:
            updateRecordTimeLeft();
            break;
        case param::play_output_selection: {
            // Exactly one of the two level controls is usable: "Headphone" enables hpLevel_ and
            // disables lineOutLevel_, and any other stored text does the reverse.
            const bool headphone = storedIs(parameter, preset, "Headphone");
            hpLevel_->Enable(headphone);
            lineOutLevel_->Enable(!headphone);
            setEnabledCell(param::play_headset_level, currentPreset_, headphone);
            setEnabledCell(param::play_lineout_level, currentPreset_, !headphone);
            updateLineoutLevelText();
            break;
        }
        case param::play_lineout_level:
            updateLineoutLevelText();
            break;
        case param::roi_enable: {
            // A stored "0" leaves the microphone level to the user; any other text locks the
            // control and clears the cell's enabled flag.
            const bool manual = storedIs(parameter, preset, "0");
            micLevel_->Enable(manual);
            setEnabledCell(param::rec_mic_level, currentPreset_, manual);
            break;
        }
        case param::rec_mic_level:
            // The text is taken from the control, not from the store, so the control must already
            // show the value: 25 gives "25dB".
            display::setLabel(micGainText_, wxString::Format("%ddB", micLevel_->GetValue()));
            break;
        case param::play_headset_level:
            display::setLabel(hpLevelText_, levelText(hpLevel_->GetValue(), hpLevel_->GetMin()));
            break;
        case param::rec_line_level:
            display::setLabel(lineLevelText_, wxString::Format("%ddB", lineLevel_->GetValue()));
            break;
        default:
            break;
    }
}

void VELORA_User_SWFrm::updateLineoutLevelText() {
    // Selection index 2, the third entry, counts as balanced. The text therefore depends on the
    // output as well as on the level, which is why both parameters call this method.
    const bool balanced = outputChooser_->GetSelection() == 2;
    display::setLabel(lineOutLevelText_, lineoutLevelText(lineOutLevel_->GetValue(),
                                                          lineOutLevel_->GetMin(), balanced));
}

void VELORA_User_SWFrm::refreshParameterControls() {
    for (int32_t parameter : reloadParams_) {
        showParameterValue(parameter, currentPreset_);
        // The value is shown before the notices go out, because updateDspForParameter reads the
        // ROI control.
        if (connected_ && settings_transfer::isDspParameter(parameter))
            updateDspForParameter(parameter);
    }
    // onParameterChanged enables and disables some controls by itself, so the permissions come
    // after the loop and have the last word.
    applyPermissions();
}

void VELORA_User_SWFrm::updatePresetButtons() {
    // The new preset's permissions first, so no control is usable for a moment
    // with the rights of the preset shown before.
    applyPermissions();
    refreshParameterControls();
    applyPermissions();
    for (const auto& [preset, button] : presetButtons_) {
        if (preset == currentPreset_) {
            // The shown preset's button stays enabled and pressed whatever the rights are. A click
            // on it releases the toggle, and this presses it again.
            button->Enable();
            button->SetValue(true);
            continue;
        }
        button->SetValue(false);
        // Without allowSetPreset_ no other preset can be chosen. With it but without
        // presetsEnabled_, presets 0 and 1 stay selectable while 2 and above are disabled.
        button->Enable(allowSetPreset_ && (presetsEnabled_ || preset <= 1));
    }
}

void VELORA_User_SWFrm::onPresetButton(wxCommandEvent& event) {
    for (const auto& [preset, button] : presetButtons_)
        if (button == event.GetEventObject())
            currentPreset_ = preset;
    // The preset is activated before the window is refreshed. updatePresetButtons then shows its
    // values and also sets the toggle buttons, which do not release each other.
    activatePreset(currentPreset_);
    updatePresetButtons();
}

void VELORA_User_SWFrm::onHelp(wxCommandEvent&) { openHelpFile(helpFilePath()); }

void VELORA_User_SWFrm::onMetaDataButton(wxCommandEvent&) {
    MetaData record;
    // Zeroing makes each text in the record start out empty before the serial number and the
    // preset's texts are filled in.
    std::memset(&record, 0, sizeof record);
    readMetaSerialNumber(record);
    record.editable = permission_gate::metaDataEditable(
        currentPreset_, ParameterValues[param::allow_edit_meta_data][currentPreset_].text);
    metaDataFromPreset(currentPreset_, record);
    auto* dialog = new MetaDataDlg(this, &record, 1, "BWF Metadata");
    // The dialog works on a pointer to record. ShowModal returns only after the dialog is closed,
    // so the code below reads what the dialog left there.
    dialog->ShowModal();
    // Only a changed text is stored and sent back.
    if (record.editable && storeMetaData(currentPreset_, record) && connected_)
        for (int parameter = param::rec_meta_description0; parameter <= param::rec_meta_ooo;
             ++parameter)
            writeParameterToDevice(parameter);
    dialog->Destroy();
}
