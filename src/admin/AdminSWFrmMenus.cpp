// The small menu handlers: help and About, the presets switch, the Device,
// Administration and Service items that open the service dialogs, and the
// BWF metadata editor. The Device menu's installations are in
// AdminSWFrmFirmware.cpp.
#include "admin/AdminSWFrm.h"

#include "admin/CreateUserDlg.h"
#include "admin/DevInfoDialog.h"
#include "admin/MicSettings.h"
#include "admin/SerialNoDlg.h"
#include "admin/ServiceNotesDlg.h"
#include "admin/TestresultsDlg.h"
#include "core/HelpFile.h"
#include "core/MetaDataDlg.h"
#include "core/MetaDataStore.h"
#include "core/MicTypes.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"

#include <cstring>
#include <string>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

void AdminSWFrm::onHelp(wxCommandEvent&) { openHelpFile(helpFilePath()); }

void AdminSWFrm::onAbout(wxCommandEvent&) {
    wxMessageBox(GetTitle(), "About", wxOK | wxICON_INFORMATION, this);
}

void AdminSWFrm::onEnablePresetsMenu(wxCommandEvent&) {
    wxWindow* box = ParameterTable[param::presets_enabled].control;
    auto* check = dynamic_cast<wxCheckBox*>(box);
    if (!check)
        return;
    check->SetValue(menuBar_->IsChecked(ID_MENU_ENABLE_PRESETS));
    check->Refresh();
    storeControlValue(check);
}

void AdminSWFrm::onMicTypeMenu(wxCommandEvent& event) {
    const int id = event.GetId();
    int type;
    if (id >= ID_MENU_MIC_TYPE_A && id <= ID_MENU_MIC_TYPE_L)
        type = id - ID_MENU_MIC_TYPE_A;
    else if (id >= ID_MENU_MIC_TYPE_M && id <= ID_MENU_MIC_TYPE_S)
        type = 12 + (id - ID_MENU_MIC_TYPE_M);
    else
        return;
    if (!hasDeviceRight(ID_MENU_MIC_SETTINGS))
        return;
    SelectedMicType = type;
    micSettings_->Show();
    micSettings_->loadFromDevice();
}

// The dialog reads the device with its own timer while it is shown.
void AdminSWFrm::onDeviceInfoMenu(wxCommandEvent&) {
    if (!hasDeviceRight(ID_MENU_DEVICE_INFO))
        return;
    devInfoDialog_->Show();
}

void AdminSWFrm::onMetaDataButton(wxCommandEvent&) {
    if (!hasDeviceRight(ID_META_DATA_BTN))
        return;
    MetaData record;
    std::memset(&record, 0, sizeof record);
    readMetaSerialNumber(record);
    record.editable = 1;
    metaDataFromPreset(currentPreset_, record);
    {
        MetaDataDlg dialog(this, &record, 1, "BWF Metadata");
        dialog.ShowModal();
        if (record.editable)
            storeMetaData(currentPreset_, record);
    }
}

// The service dialogs load in a fixed order: the serial number before the
// dialog shows, the others after. Each load checks its right itself.
void AdminSWFrm::onEditUsersMenu(wxCommandEvent&) {
    if (!hasDeviceRight(ID_MENU_EDIT_USERS))
        return;
    createUserDlg_->Show();
    createUserDlg_->loadUserList();
}

void AdminSWFrm::onSerialNumberMenu(wxCommandEvent&) {
    if (!hasDeviceRight(ID_MENU_SERIAL_NUMBER))
        return;
    serialNoDlg_->loadSerialNumber();
    serialNoDlg_->Show();
}

void AdminSWFrm::onTestResultsMenu(wxCommandEvent&) {
    if (!hasDeviceRight(ID_MENU_TEST_RESULTS))
        return;
    testresultsDlg_->Show();
    testresultsDlg_->loadResults();
}

void AdminSWFrm::onServiceNotesMenu(wxCommandEvent&) {
    if (!hasDeviceRight(ID_MENU_SERVICE_NOTES))
        return;
    serviceNotesDlg_->Show();
    serviceNotesDlg_->loadNotes();
}
