// The user window's permitted editing: the settings controls into the store
// (and, while connected, to the device), the stored values into the controls,
// presets, help and the BWF metadata.
#include "user/VELORA_User_SWFrm.h"

#include "core/ControlValue.h"
#include "core/HelpFile.h"
#include "core/Parameters.h"

void VELORA_User_SWFrm::onParameterControl(wxCommandEvent& event) {
    storeControlValue(dynamic_cast<wxWindow*>(event.GetEventObject()));
    applyPermissions();
}

void VELORA_User_SWFrm::storeControlValue(wxWindow* control) {
    // The control keeps showing what the user typed.
    const SettingParameter* record = control_value::storeControl(control, currentPreset);
    if (!record || !connected)
        return; // offline the dependent controls stay as they are
    writeParameterToDevice(record->index);
    updateDspForParameter(record->index);
    onParameterChanged(record->index, currentPreset, true);
}

void VELORA_User_SWFrm::showParameterValue(int parameter, int preset) {
    control_value::showStored(parameter, preset);
    onParameterChanged(parameter, preset, false);
}

void VELORA_User_SWFrm::onHelp(wxCommandEvent&) { openHelpFile(helpFilePath()); }

// The permission rules and the device writes are not built yet; until they are,
// the window never connects and these do nothing.
void VELORA_User_SWFrm::onPresetButton(wxCommandEvent&) {}
void VELORA_User_SWFrm::onMetaDataButton(wxCommandEvent&) {}
void VELORA_User_SWFrm::applyPermissions() {}
bool VELORA_User_SWFrm::writeParameterToDevice(int) { return false; }
void VELORA_User_SWFrm::updateDspForParameter(int) {}
void VELORA_User_SWFrm::onParameterChanged(int, int, bool) {}
void VELORA_User_SWFrm::refreshParameterControls() {}
void VELORA_User_SWFrm::updatePresetButtons() {}
void VELORA_User_SWFrm::updateLineoutLevelText() {}
