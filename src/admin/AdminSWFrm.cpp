#include "admin/AdminSWFrm.h"

#include "admin/AdminIcon.h"
#include "admin/AdminLayout.h"
#include "admin/LevelLabels.h"
#include "admin/SettingsBinding.h"
#include "admin/AuthDialog.h"
#include "admin/CreateUserDlg.h"
#include "admin/DevInfoDialog.h"
#include "admin/FirmwareUpdateDlg.h"
#include "admin/MicSettings.h"
#include "admin/SerialNoDlg.h"
#include "admin/ServiceNotesDlg.h"
#include "admin/TestresultsDlg.h"
#include "core/Config.h"
#include "core/DeviceCharset.h"
#include "core/Fonts.h"
#include "core/MainFrame.h"
#include "core/MicTypes.h"
#include "core/Parameters.h"
#include "core/ProtocolGuard.h"
#include "core/ProtocolGuardDlg.h"
#include "core/Version.h"
#include "core/SerialLink.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {

// Parses a whole base-10 integer (surrounding white space allowed).
bool parseInt(const char* text, long* value) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    if (*end)
        return false;
    *value = v;
    return true;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AdminSWFrm, wxFrame)
    EVT_CLOSE(AdminSWFrm::onClose)
    EVT_MENU(ID_MENU_OFFLINE, AdminSWFrm::onUiStateChange)
    EVT_MENU(ID_MENU_LOAD_FROM_DEVICE, AdminSWFrm::onLoadSettingsFromDevice)
    EVT_MENU(ID_MENU_SEND_TO_DEVICE, AdminSWFrm::onSendSettingsToDevice)
    EVT_MENU(ID_MENU_LOAD_FROM_COMPUTER, AdminSWFrm::onLoadSettingsFromComputer)
    EVT_MENU(ID_MENU_SAVE_TO_COMPUTER, AdminSWFrm::onSaveSettingsToComputer)
    EVT_MENU(ID_MENU_ENABLE_PRESETS, AdminSWFrm::onEnablePresetsMenu)
    EVT_MENU(ID_MENU_SEND_SINGLE_PRESET, AdminSWFrm::onSendSinglePreset)
    EVT_MENU(ID_MENU_READ_SINGLE_PRESET, AdminSWFrm::onReadSinglePreset)
    EVT_MENU(ID_MENU_DEVICE_INFO, AdminSWFrm::onDeviceInfoMenu)
    EVT_MENU(ID_MENU_UPDATE_FIRMWARE, AdminSWFrm::onUpdateFirmware)
    EVT_MENU(ID_MENU_ADD_FEATURE, AdminSWFrm::onSystemUpgrade)
    EVT_MENU(ID_MENU_EDIT_USERS, AdminSWFrm::onEditUsersMenu)
    EVT_MENU(1037, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1038, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1039, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1040, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1041, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1042, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1043, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1044, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1045, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1046, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1047, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1048, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1318, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1319, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1320, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1321, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1322, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1323, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(1324, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_SERIAL_NUMBER, AdminSWFrm::onSerialNumberMenu)
    EVT_MENU(ID_MENU_TEST_RESULTS, AdminSWFrm::onTestResultsMenu)
    EVT_MENU(ID_MENU_SERVICE_NOTES, AdminSWFrm::onServiceNotesMenu)
    EVT_MENU(ID_MENU_HELP, AdminSWFrm::onHelp)
    EVT_MENU(ID_MENU_ABOUT, AdminSWFrm::onAbout)
    EVT_TIMER(ID_WATCHDOG_TIMER, AdminSWFrm::onWatchdogTimer)
    EVT_TIMER(ID_CLOCK_TIMER, AdminSWFrm::onClockTimer)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET0, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1049, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1050, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1051, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1052, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1053, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1054, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1055, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1056, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1057, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(ID_CONNECT_BUTTON, AdminSWFrm::onConnectButton)
    EVT_COMMAND_SCROLL(ID_HE_TH_SLIDER, AdminSWFrm::onHeThSlider)
    EVT_COMMAND_SCROLL(ID_ROI_UP_TH_SLIDER, AdminSWFrm::onRoiUpThSlider)
    EVT_COMMAND_SCROLL(ID_ROI_LOW_TH_SLIDER, AdminSWFrm::onRoiLowThSlider)
    EVT_COMMAND_SCROLL(ID_ROI_NO_TH_SLIDER, AdminSWFrm::onRoiNoThSlider)
    EVT_COMMAND_SCROLL(ID_LI_TH_SLIDER, AdminSWFrm::onLiThSlider)
    EVT_SPIN(ID_HE_PGA_DOWN_SPIN, AdminSWFrm::onHePgaDownSpin)
    EVT_SPIN(ID_HE_STEP_TIMEOUT_SPIN, AdminSWFrm::onHeStepTimeoutSpin)
    EVT_SPIN(ID_HE_MAX_OVERS_SPIN, AdminSWFrm::onHeMaxOversSpin)
    EVT_SPIN(ID_ROI_PGA_DOWN_SPIN, AdminSWFrm::onRoiPgaDownSpin)
    EVT_SPIN(ID_ROI_PGA_DOWN_HOLD_SPIN, AdminSWFrm::onRoiPgaDownHoldSpin)
    EVT_SPIN(ID_ROI_ATT_SPIN, AdminSWFrm::onRoiAttSpin)
    EVT_SPIN(ID_ROI_PGA_UP_SPIN, AdminSWFrm::onRoiPgaUpSpin)
    EVT_SPIN(ID_ROI_PGA_UP_HOLD_SPIN, AdminSWFrm::onRoiPgaUpHoldSpin)
    EVT_SPIN(ID_ROI_REL_SPIN, AdminSWFrm::onRoiRelSpin)
    EVT_SPIN(ID_LI_ATT_SPIN, AdminSWFrm::onLiAttSpin)
    EVT_SPIN(ID_LI_REL_SPIN, AdminSWFrm::onLiRelSpin)
    EVT_SPIN(ID_LI_ADV_SPIN, AdminSWFrm::onLiAdvSpin)
    EVT_SPIN(ID_PLAY_HEADSET_LEVEL_SPIN, AdminSWFrm::onHeadphoneLevelSpin)
    EVT_SPIN(ID_PLAY_LINEOUT_LEVEL_SPIN, AdminSWFrm::onLineoutLevelSpin)
    EVT_SPIN(ID_MESS_LEVEL_SPIN, AdminSWFrm::onMessagingLevelSpin)
    EVT_SPIN(ID_PM_SHUTDOWN_TIME_SPIN, AdminSWFrm::onShutdownTimeSpin)
    EVT_CHECKBOX(ID_VAR_ON_AFTER_BOOT, AdminSWFrm::onUiStateChange)
    EVT_CHECKBOX(ID_ROI_ENABLE_CHECKBOX, AdminSWFrm::onUiStateChange)
    EVT_CHECKBOX(ID_LI_ENABLE_CHECKBOX, AdminSWFrm::onUiStateChange)
    EVT_BUTTON(ID_RTC_SYNC_NOW, AdminSWFrm::onSyncNow)
    EVT_BUTTON(ID_META_DATA_BTN, AdminSWFrm::onMetaDataButton)
wxEND_EVENT_TABLE()
// clang-format on

AdminSWFrm::AdminSWFrm(wxWindow*, wxWindowID, const wxString& title, const wxPoint&,
                       const wxSize&, long)
    : wxFrame(nullptr, ID_FRAME, title, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX, "frame") {
    TheMainFrame = this;
    initConfig();
    createControls();
    offlineMode_ = false;
    connected_ = false;
    hardwareType_ = HW_NONE;
    checkDefaults(); // ends the program when a default breaks its own rules
    for (int p = 0; p < PresetCount; ++p) {
        for (int i = 0; i < ParameterCount; ++i) {
            storeValue(i, p, ParameterDefaults[i]);
            ParameterValues[i][p].enabled = 1;
        }
    }
    selectPreset(presetButtons_[1].second);
    activePresetChooser_->SetSelection(1);
    Show();
}

AdminSWFrm::~AdminSWFrm() {
    watchdogTimer_->Stop();
    clockTimer_->Stop();
    delete wxConfigBase::Set(nullptr); // writes the configuration file
    for (auto& list : boundControls_)
        for (wxWindow* w : list)
            static_cast<wxEvtHandler*>(w)->SetClientData(nullptr);
}

wxWindow* AdminSWFrm::control(const std::string& key) const {
    auto it = windows_.find(key);
    return it == windows_.end() ? nullptr : it->second;
}

SettingParameter* AdminSWFrm::parameterOf(wxWindow* control) {
    return control ? static_cast<SettingParameter*>(
                         static_cast<wxEvtHandler*>(control)->GetClientData())
                   : nullptr;
}

const std::vector<wxWindow*>& AdminSWFrm::boundControls(int kind) const {
    switch (kind) {
    case CONTROL_SPIN_CTRL:
        return boundControls_[LIST_SPIN_CTRL];
    case CONTROL_SPIN_BUTTON:
        return boundControls_[LIST_SPIN_BUTTON];
    case CONTROL_CHECK_BOX:
        return boundControls_[LIST_CHECK_BOX];
    case CONTROL_CHOICE:
        return boundControls_[LIST_CHOICE];
    case CONTROL_TEXT:
        return boundControls_[LIST_TEXT];
    default:
        return boundControls_[LIST_SLIDER];
    }
}

// ---------------------------------------------------------------------------
// Building

void AdminSWFrm::createControls() {
    createLayout();

    clockTimer_ = new wxTimer(this, ID_CLOCK_TIMER);
    clockTimer_->Start(2000, wxTIMER_CONTINUOUS);
    watchdogTimer_ = new wxTimer(this, ID_WATCHDOG_TIMER);

    createMenus();

    SetTitle(wxString::Format("Qyx Administration Software v%s", kProgramVersion));
    SetSize(8, 8, 710, 620);
    Centre(wxBOTH);
    SetIcons(adminIconBundle());

    createDialogs();

    for (const admin_layout::Block& block : admin_layout::mainWindowLayout())
        for (const layout::Row& row : block.rows)
            if (row.kind == layout::Kind::Choice)
                static_cast<wxChoice*>(windows_.at(row.key()))->SetSelection(row.selection);

    for (int p = 0; p < PresetCount; ++p)
        presetButtons_.emplace_back(
            p, control<wxToggleButton>(wxString::Format("BTN_PRESET%d", p).ToStdString()));

    bindSettingsControls();
    fillPortChoice();

    wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, ID_MENU_HELP);
    SetAcceleratorTable(wxAcceleratorTable(1, &help));
}

void AdminSWFrm::createLayout() {
    for (const admin_layout::Block& block : admin_layout::mainWindowLayout()) {
        wxWindow* parent = block.parent ? windows_.at(block.parent) : this;
        for (const layout::Row& row : block.rows)
            windows_[row.key()] = layout::createFromRow(parent, row);
    }
    connectButton_ = control<wxToggleButton>("ConnectButton");
    portChoice_ = control<wxChoice>("PortChoice");
    activePresetChooser_ = control<wxChoice>("ActivePresetChooser");
    notebook_ = control<wxNotebook>("notebook");
    heThSlider_ = control<wxSlider>("he_th_slider");
    roiUpThSlider_ = control<wxSlider>("roi_up_th_slider");
    roiLowThSlider_ = control<wxSlider>("roi_low_th_slider");
    roiNoThSlider_ = control<wxSlider>("roi_no_th_slider");
    liThSlider_ = control<wxSlider>("li_th_slider");
    liAttSpin_ = control<wxSpinButton>("li_att_spinbutton");
    liRelSpin_ = control<wxSpinButton>("li_rel_spinbutton");
    liAdvSpin_ = control<wxSpinButton>("li_adv_spinbutton");
}

void AdminSWFrm::createMenus() {
    menuBar_ = new wxMenuBar;

    auto* file = new wxMenu;
    file->AppendCheckItem(ID_MENU_OFFLINE, "Offline mode");
    file->Check(ID_MENU_OFFLINE, false);
    file->Append(ID_MENU_LOAD_FROM_DEVICE, "Load settings from device");
    file->Append(ID_MENU_SEND_TO_DEVICE, "Send settings to device");
    file->Append(ID_MENU_LOAD_FROM_COMPUTER, "Load settings from computer");
    file->Append(ID_MENU_SAVE_TO_COMPUTER, "Save settings to computer");
    menuBar_->Append(file, "File");

    auto* preset = new wxMenu;
    preset->AppendCheckItem(ID_MENU_ENABLE_PRESETS, "Enable/disable presets");
    preset->Check(ID_MENU_ENABLE_PRESETS, false);
    preset->Append(ID_MENU_SEND_SINGLE_PRESET, "Send single preset to device");
    preset->Append(ID_MENU_READ_SINGLE_PRESET, "Read single preset from device");
    menuBar_->Append(preset, "Preset");

    auto* device = new wxMenu;
    device->Append(ID_MENU_DEVICE_INFO, "Display device information");
    device->Append(ID_MENU_UPDATE_FIRMWARE, "Update firmware");
    device->Append(ID_MENU_ADD_FEATURE, "Add Feature");
    menuBar_->Append(device, "Device");

    auto* administration = new wxMenu;
    administration->Append(ID_MENU_EDIT_USERS, "Edit users");
    menuBar_->Append(administration, "Administration");

    auto* service = new wxMenu;
    auto* mics = new wxMenu;
    for (int t = 0; t < MicTypeCount; ++t) {
        const int id = t < 12 ? ID_MENU_MIC_TYPE_A + t : ID_MENU_MIC_TYPE_M + (t - 12);
        mics->Append(id, wxString::Format("Type %c", 'A' + t));
    }
    service->Append(ID_MENU_MIC_SETTINGS, "Microphone settings", mics);
    service->Append(ID_MENU_SERIAL_NUMBER, "Read and write serial number");
    service->Append(ID_MENU_TEST_RESULTS, "Read production test results");
    service->Append(ID_MENU_SERVICE_NOTES, "Store and read service notes");
    menuBar_->Append(service, "Service");

    auto* help = new wxMenu;
    help->Append(ID_MENU_HELP, "Qyx administration help");
    help->Append(ID_MENU_ABOUT, "About");
    menuBar_->Append(help, "Help");

    SetMenuBar(menuBar_);
}

void AdminSWFrm::createDialogs() {
    micSettings_ = new MicSettings(this, 1, "Microphone settings");
    micSettings_->Hide();
    authDialog_ = new AuthDialog(this, 1, "User Authentication");
    authDialog_->Hide();
    firmwareUpdateDlg_ = new FirmwareUpdateDlg(this, 1, "Firmware Update");
    firmwareUpdateDlg_->Hide();
    serialNoDlg_ = new SerialNoDlg(this, 1, "Device serial number");
    serialNoDlg_->Hide();
    testresultsDlg_ = new TestresultsDlg(this, 1, "Production test results");
    testresultsDlg_->Hide();
    serviceNotesDlg_ = new ServiceNotesDlg(this, 1, "Service notes");
    serviceNotesDlg_->Hide();
    createUserDlg_ = new CreateUserDlg(this, 1, "Edit users");
    createUserDlg_->Hide();
    devInfoDialog_ = new DevInfoDialog(this, 1, "Device information");
    devInfoDialog_->Hide();
}

void AdminSWFrm::bindSettingsControls() {
    struct Linked {
        wxWindow* control;
        int parameter;
    };
    std::vector<Linked> linked;
    for (const SettingsBinding& b : settingsBindings()) {
        wxWindow* w = control(b.control);
        static_cast<wxEvtHandler*>(w)->SetClientData(&ParameterTable[b.parameter]);
        switch (b.kind) {
        case CONTROL_SPIN_CTRL:
            boundControls_[LIST_SPIN_CTRL].push_back(w);
            break;
        case CONTROL_SPIN_BUTTON:
            boundControls_[LIST_SPIN_BUTTON].push_back(w);
            break;
        case CONTROL_CHECK_BOX:
            boundControls_[LIST_CHECK_BOX].push_back(w);
            break;
        case CONTROL_CHOICE:
            boundControls_[LIST_CHOICE].push_back(w);
            break;
        case CONTROL_TEXT:
            boundControls_[LIST_TEXT].push_back(w);
            break;
        case CONTROL_SLIDER:
            boundControls_[LIST_SLIDER].push_back(w);
            break;
        }
    }

    initParameterTable();

    struct Connect {
        int list;
        ControlKind kind;
        wxEventType event;
    };
    const Connect order[] = {
        {LIST_SPIN_CTRL, CONTROL_SPIN_CTRL, wxEVT_SPINCTRL},
        {LIST_SPIN_BUTTON, CONTROL_SPIN_BUTTON, wxEVT_SPIN},
        {LIST_SLIDER, CONTROL_SLIDER, wxEVT_SLIDER},
        {LIST_CHECK_BOX, CONTROL_CHECK_BOX, wxEVT_CHECKBOX},
        {LIST_CHOICE, CONTROL_CHOICE, wxEVT_CHOICE},
        {LIST_TEXT, CONTROL_TEXT, wxEVT_TEXT},
    };
    for (const Connect& c : order) {
        for (wxWindow* w : boundControls_[c.list]) {
            Bind(c.event, &AdminSWFrm::onParameterControl, this, w->GetId());
            SettingParameter* record = parameterOf(w);
            record->controlKind = c.kind;
            record->control = w;
            if (c.kind == CONTROL_TEXT)
                static_cast<wxTextCtrl*>(w)->SetMaxLength(ParameterTextSize - 1);
        }
    }
}

void AdminSWFrm::fillPortChoice() {
    portChoice_->Clear();
    for (int n = 1; n <= 99; ++n)
        portChoice_->Append(wxString::Format("COM%d", n));
    const long last = lastComPort();
    portChoice_->SetSelection(last >= 0 && last < 99 ? static_cast<int>(last) : wxNOT_FOUND);
}

// ---------------------------------------------------------------------------
// Settings view: presets, values in controls, side effects, enabling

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

void AdminSWFrm::refreshView(int preset) {
    // The lower target narrows the noise floor's range while it is dragged;
    // a preset shown afterwards must not be clamped by that.
    const SettingParameter& noiseFloor = ParameterTable[parameterIndex("roi_no_th")];
    roiNoThSlider_->SetRange(noiseFloor.minValue, noiseFloor.maxValue);

    // Showing presets_enabled can select preset 1 from inside this loop; that
    // nested refresh shows everything, so this one stops.
    for (int p = 0; p < ParameterCount && currentPreset_ == preset; ++p)
        showParameterValue(p, preset);
    if (currentPreset_ != preset)
        return;
    updateLevelManagementLabels();
    updateLevelTexts();
}

void AdminSWFrm::updatePresetButtons() {
    if (!presetsEnabled_ && currentPreset_ >= 2) {
        selectPreset(presetButtons_[1].second);
        return;
    }
    for (const auto& entry : presetButtons_) {
        if (entry.first == currentPreset_)
            continue;
        entry.second->SetValue(false);
        entry.second->Enable(presetsEnabled_ || entry.first <= 1);
    }
}

void AdminSWFrm::fillActivePresetChooser(bool enabled) {
    const int s = activePresetChooser_->GetSelection();
    activePresetChooser_->Clear();
    activePresetChooser_->Append("DEFAULT");
    activePresetChooser_->Append("PRESET 1");
    if (enabled)
        for (int p = 2; p < PresetCount; ++p)
            activePresetChooser_->Append(wxString::Format("PRESET %d", p));
    int selection = (enabled || s <= 1) ? s : 1;
    if (selection < 0 || selection >= static_cast<int>(activePresetChooser_->GetCount()))
        selection = 1; // no selection would leave nothing to activate
    activePresetChooser_->SetSelection(selection);
}

void AdminSWFrm::showParameterValue(int parameter, int preset) {
    const SettingParameter& record = ParameterTable[parameter];
    wxWindow* w = record.control;
    wxString text;
    fromDeviceBytes(ParameterValues[parameter][preset].text, text);
    long number = 0;
    const bool isNumber = parseInt(text.utf8_str(), &number);
    switch (record.controlKind) {
    case CONTROL_SPIN_CTRL:
        if (isNumber)
            static_cast<wxSpinCtrl*>(w)->SetValue(static_cast<int>(number));
        break;
    case CONTROL_SPIN_BUTTON:
        if (isNumber)
            static_cast<wxSpinButton*>(w)->SetValue(static_cast<int>(number));
        break;
    case CONTROL_SLIDER:
        if (isNumber)
            static_cast<wxSlider*>(w)->SetValue(static_cast<int>(number));
        break;
    case CONTROL_CHECK_BOX:
        if (isNumber)
            static_cast<wxCheckBox*>(w)->SetValue(number == 1);
        break;
    case CONTROL_CHOICE: {
        mapChoiceAlias(parameter, text, true);
        auto* choice = static_cast<wxChoice*>(w);
        for (unsigned i = 0; i < choice->GetCount(); ++i) {
            if (choice->GetString(i).IsSameAs(text, false)) {
                choice->SetSelection(static_cast<int>(i));
                break;
            }
        }
        break;
    }
    case CONTROL_TEXT:
        static_cast<wxTextCtrl*>(w)->SetValue(text.Trim(true));
        break;
    default:
        break;
    }
    if (w)
        w->Refresh();
    onParameterChanged(parameter, preset, false);
}

void AdminSWFrm::storeControlValue(wxWindow* w) {
    SettingParameter* record = parameterOf(w);
    if (!record)
        return;
    const int preset = currentPreset_;
    wxString text;
    switch (record->controlKind) {
    case CONTROL_SPIN_CTRL:
        text.Printf("%d", static_cast<wxSpinCtrl*>(w)->GetValue());
        break;
    case CONTROL_SPIN_BUTTON:
        text.Printf("%d", static_cast<wxSpinButton*>(w)->GetValue());
        break;
    case CONTROL_SLIDER:
        text.Printf("%d", static_cast<wxSlider*>(w)->GetValue());
        break;
    case CONTROL_CHECK_BOX:
        text = static_cast<wxCheckBox*>(w)->GetValue() ? "1" : "0";
        break;
    case CONTROL_CHOICE:
        text = static_cast<wxChoice*>(w)->GetStringSelection();
        mapChoiceAlias(record->index, text, false);
        break;
    case CONTROL_TEXT: {
        text = static_cast<wxTextCtrl*>(w)->GetValue();
        const bool nameOnly = std::string(record->name) == "mic_label" ||
                              std::string(record->name) == "rec_filename_prefix";
        sanitizeDeviceText(text, nameOnly);
        break;
    }
    default:
        return;
    }
    storeValue(record->index, preset, toDeviceBytes(text, true).c_str());
    if (record->controlKind == CONTROL_TEXT) {
        // The field shows what is stored, not what was typed or loaded.
        auto* field = static_cast<wxTextCtrl*>(w);
        const wxString stored = fromDeviceBytes(ParameterValues[record->index][preset].text);
        if (field->GetValue() != stored) {
            const long at = field->GetInsertionPoint();
            field->ChangeValue(stored);
            field->SetInsertionPoint(std::min<long>(at, field->GetLastPosition()));
        }
    }
    onParameterChanged(record->index, preset, true);
}

void AdminSWFrm::onParameterControl(wxEvent& event) {
    event.Skip();
    storeControlValue(dynamic_cast<wxWindow*>(event.GetEventObject()));
}

void AdminSWFrm::onParameterChanged(int p, int n, bool fromControl) {
    const int cp = currentPreset_;
    const std::string value = ParameterValues[p][n].text;
    const std::string name = ParameterTable[p].name;
    auto indexOf = [](const char* parameter) { return parameterIndex(parameter); };
    auto enableDependent = [&](const char* key, bool on) {
        wxWindow* w = control(key);
        w->Enable(on);
        if (SettingParameter* r = parameterOf(w))
            ParameterValues[r->index][cp].enabled = on ? 1 : 0;
    };

    if (name == "allow_set_format") {
        if (value == "1") {
            const int bitrate = indexOf("allow_set_bitrate");
            const int rate = indexOf("allow_set_sample_rate");
            storeValue(bitrate, n, "1");
            storeValue(rate, n, "1");
            if (n == cp) {
                showParameterValue(bitrate, n);
                showParameterValue(rate, n);
            }
        }
    } else if (name == "allow_set_bitrate" || name == "allow_set_sample_rate") {
        if (value == "0") {
            const int format = indexOf("allow_set_format");
            storeValue(format, n, "0");
            if (n == cp)
                showParameterValue(format, n);
        }
    } else if (name == "presets_enabled") {
        presetsEnabled_ = value == "1";
        updatePresetButtons();
        fillActivePresetChooser(presetsEnabled_);
        menuBar_->Check(ID_MENU_ENABLE_PRESETS, presetsEnabled_);
    } else if (name == "rec_var_active_after_boot") {
        if (value != "1") {
            const int autostop = indexOf("rec_var_autostop_enabled");
            storeValue(autostop, n, "0");
            if (n == cp) {
                showParameterValue(autostop, n);
                enableDependent("var_auto_stop", false);
            }
        } else if (n == cp) {
            enableDependent("var_auto_stop", true);
        }
    } else if (name == "rec_file_format" && n == cp) {
        const SettingParameter& bitrate = ParameterTable[indexOf("rec_bitrate")];
        const SettingParameter& rate = ParameterTable[indexOf("rec_sample_rate")];
        auto* comprRate = control<wxChoice>("rec_compr_rate");
        auto* sampleRate = control<wxChoice>("rec_sample_rate");
        comprRate->Clear();
        if (value == "MP2")
            for (int i = 0; i + 1 < bitrate.choiceCount; ++i)
                comprRate->Append(bitrate.choices[i]);
        else
            comprRate->Append(bitrate.choices[bitrate.choiceCount - 1]);
        sampleRate->Clear();
        for (int i = (value == "BWF") ? 1 : 0; i < rate.choiceCount; ++i)
            sampleRate->Append(rate.choices[i]);
        control("MetaDataBtn")->Enable(value == "BWF" && !offlineMode_);
        if (fromControl) {
            comprRate->SetSelection(0);
            storeControlValue(comprRate);
            sampleRate->SetSelection(0);
            storeControlValue(sampleRate);
        } else {
            showParameterValue(bitrate.index, n);
            showParameterValue(rate.index, n);
        }
    } else if (name == "rec_sample_rate" && n == cp) {
        long rate = 0;
        if (parseInt(value.c_str(), &rate))
            setSampleRate(static_cast<int>(rate));
    } else if (name == "play_output_selection" && n == cp) {
        updateLineoutLevelText();
    } else if (name == "pm_shutdown_time" && n == cp) {
        updateShutdownTimeText();
    } else if (name == "rtc_autosync" && n == cp) {
        const bool manual = !control<wxCheckBox>("rtc_autosync_enable")->GetValue();
        for (const char* key :
             {"DatePicker", "rtc_hour_spin", "rtc_minute_spin", "rtc_sync_now", "rtc_use_realtime"})
            control(key)->Enable(manual);
    } else if (name == "roi_enable" && n == cp) {
        const bool on = control<wxCheckBox>("roi_enable_checkbox")->GetValue();
        for (const char* key :
             {"roi_rel_spinbutton", "he_th_slider", "he_pga_down_spinbutton",
              "he_step_timeout_spinbutton", "he_max_overs_spinbutton", "roi_up_th_slider",
              "roi_pga_down_spinbutton", "roi_pga_down_hold_spinbutton", "roi_att_spinbutton",
              "roi_low_th_slider", "roi_pga_up_spinbutton", "roi_pga_up_hold_spinbutton",
              "roi_no_th_slider"})
            enableDependent(key, on);
    } else if (name == "li_enable" && n == cp) {
        const bool on = control<wxCheckBox>("li_enable_checkbox")->GetValue();
        for (const char* key :
             {"li_th_slider", "li_att_spinbutton", "li_rel_spinbutton", "li_adv_spinbutton"})
            enableDependent(key, on);
    }
}

namespace {

struct LevelRow {
    const char* parameter;
    const char* caption;
    const char* control;
    const char* label;
};

// The level-management rows shown only to those who may edit them.
const LevelRow kLevelTwoRows[] = {
    {"he_th", "WxStaticText28", "he_th_slider", "he_th_label"},
    {"he_pga_down", "WxStaticText53", "he_pga_down_spinbutton", "he_pga_down_label"},
    {"he_step_timeout", "WxStaticText54", "he_step_timeout_spinbutton", "he_step_timeout_label"},
    {"he_max_overs", "WxStaticText55", "he_max_overs_spinbutton", "he_max_overs_label"},
    {"roi_pga_down", "WxStaticText56", "roi_pga_down_spinbutton", "roi_pga_down_label"},
    {"roi_pga_down_hold", "WxStaticText58", "roi_pga_down_hold_spinbutton",
     "roi_pga_down_hold_label"},
    {"roi_att", "WxStaticText59", "roi_att_spinbutton", "roi_att_label"},
    {"roi_pga_up", "WxStaticText61", "roi_pga_up_spinbutton", "roi_pga_up_label"},
    {"roi_pga_up_hold", "WxStaticText62", "roi_pga_up_hold_spinbutton", "roi_pga_up_hold_label"},
    {"roi_rel", "WxStaticText63", "roi_rel_spinbutton", "roi_rel_label"},
};

void enableItem(wxMenuBar* bar, const char* menu, const char* item, bool on) {
    const int m = bar->FindMenu(menu);
    if (m == wxNOT_FOUND)
        return;
    const int id = bar->FindMenuItem(menu, item);
    if (id != wxNOT_FOUND)
        bar->Enable(id, on);
}

void enableMenu(wxMenuBar* bar, const char* menu, bool on) {
    const int m = bar->FindMenu(menu);
    if (m != wxNOT_FOUND)
        bar->EnableTop(static_cast<size_t>(m), on);
}

} // namespace

void AdminSWFrm::updateUi() {
    offlineMode_ = menuBar_->IsChecked(ID_MENU_OFFLINE);

    if (offlineMode_) {
        connectButton_->Disable();
        connectButton_->SetLabel("Offline mode");
    } else {
        connectButton_->Enable();
        connectButton_->SetLabel(connectButton_->GetValue() ? "Disconnect" : "Connect");
    }

    enableItem(menuBar_, "File", "Offline mode", !connected_);
    enableItem(menuBar_, "Device", "Display device information", connected_);

    const bool usable = connected_ || offlineMode_;
    notebook_->Enable(usable);
    enableItem(menuBar_, "File", "Load settings from computer", usable);
    enableItem(menuBar_, "File", "Save settings to computer", usable);
    enableMenu(menuBar_, "Preset", usable);
    activePresetChooser_->Enable(usable);

    const int level = AccessLevel;
    wxWindow* metaData = control("MetaDataBtn");
    if (level <= 4) {
        enableMenu(menuBar_, "Device", true);
        enableItem(menuBar_, "File", "Load settings from device", true);
        enableItem(menuBar_, "File", "Send settings to device", true);
        enableItem(menuBar_, "Preset", "Read single preset from device", true);
        enableItem(menuBar_, "Preset", "Send single preset to device", true);
        if (control<wxChoice>("rec_format")->GetStringSelection() == "BWF" && !offlineMode_)
            metaData->Enable();
    }
    if (level <= 3) {
        enableMenu(menuBar_, "Administration", true);
        enableItem(menuBar_, "Device", "Update firmware", true);
        enableItem(menuBar_, "Device", "Add Feature", true);
    }
    if (level <= 2) {
        enableMenu(menuBar_, "Service", true);
        enableItem(menuBar_, "Service", "Microphone settings", true);
    }
    if (level <= 1) {
        enableItem(menuBar_, "Service", "Read and write serial number", true);
        enableItem(menuBar_, "Service", "Read production test results", true);
        enableItem(menuBar_, "Service", "Store and read service notes", true);
    }
    if (level > 4) {
        metaData->Disable();
        enableMenu(menuBar_, "Service", false);
        enableMenu(menuBar_, "Administration", false);
        enableMenu(menuBar_, "Device", false);
        for (const char* item : {"Load settings from device", "Send settings to device"})
            enableItem(menuBar_, "File", item, false);
        for (const char* item : {"Read single preset from device", "Send single preset to device"})
            enableItem(menuBar_, "Preset", item, false);
        for (const char* item : {"Update firmware", "Add Feature"})
            enableItem(menuBar_, "Device", item, false);
        for (const char* item : {"Microphone settings", "Read and write serial number",
                                 "Read production test results", "Store and read service notes"})
            enableItem(menuBar_, "Service", item, false);
    }

    for (int p = 0; p < ParameterCount; ++p) {
        const SettingParameter& record = ParameterTable[p];
        bool allowed = record.editLevel >= level;
        // "DEFAULT" reaches the device only from level 3 down; above that
        // only the global parameters, which every preset shares, can change.
        if (currentPreset_ == 0 && level > 3 && !record.isGlobal)
            allowed = false;
        if (record.control)
            enableParameterControl(record.control, allowed);
        showParameterRow(record);
    }

    const bool powerSource = hardwareType_ != HW_TAVELIN;
    control("WxStaticText5")->Show(powerSource);
    control("pm_prefered_power_source")->Show(powerSource);
}

void AdminSWFrm::enableParameterControl(wxWindow* w, bool allowed) {
    const SettingParameter* record = parameterOf(w);
    w->Enable(allowed && record && ParameterValues[record->index][currentPreset_].enabled != 0);
}

void AdminSWFrm::showParameterRow(const SettingParameter& record) {
    for (const LevelRow& row : kLevelTwoRows) {
        if (std::strcmp(row.parameter, record.name) != 0)
            continue;
        const bool shown = AccessLevel <= record.editLevel;
        control(row.caption)->Show(shown);
        control(row.control)->Show(shown);
        control(row.label)->Show(shown);
        return;
    }
}

void AdminSWFrm::onPresetButton(wxCommandEvent& event) {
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
    if (spin->GetValue() == spin->GetMin()) {
        text->SetValue("-Inf dBu");
        return;
    }
    const bool balanced = control<wxChoice>("play_output_selection")->GetSelection() == 2;
    text->SetValue(wxString::Format("%ddBu", spin->GetValue() + (balanced ? 6 : 0)));
}

void AdminSWFrm::updateShutdownTimeText() {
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

// ---------------------------------------------------------------------------
// Level-management labels and slider rules

void AdminSWFrm::applyLookAheadMaximum() {
    const int maximum = static_cast<int>(static_cast<uint32_t>(SampleRate) / 100);
    liAdvSpin_->SetRange(liAdvSpin_->GetMin(), maximum);
    // The spin button clamps silently; the stored value must not stay above
    // what the control can show.
    const int p = parameterIndex("li_adv");
    long stored = 0;
    if (parseInt(ParameterValues[p][currentPreset_].text, &stored) && stored > maximum) {
        liAdvSpin_->SetValue(maximum);
        storeValue(p, currentPreset_, wxString::Format("%d", maximum).utf8_str());
    }
}

void AdminSWFrm::setSampleRate(int rate) {
    SampleRate = rate;
    applyLookAheadMaximum();
    showTimeConstantMs(liAttSpin_, control<wxTextCtrl>("li_att_label"));
    showTimeConstantMs(liRelSpin_, control<wxTextCtrl>("li_rel_label"));
    showSamplesMs(liAdvSpin_, control<wxTextCtrl>("li_adv_label"));
}

void AdminSWFrm::updateLevelManagementLabels() {
    auto field = [this](const char* key) { return control<wxTextCtrl>(key); };
    auto spin = [this](const char* key) { return control<wxSpinButton>(key); };
    showLevelDb(heThSlider_, field("he_th_label"), 2047.0f);
    showHalfDb(spin("he_pga_down_spinbutton"), field("he_pga_down_label"));
    showFiftyMs(spin("he_step_timeout_spinbutton"), field("he_step_timeout_label"));
    showCount(spin("he_max_overs_spinbutton"), field("he_max_overs_label"));
    showLevelDb(roiUpThSlider_, field("roi_up_th_label"), 32767.0f);
    showHalfDb(spin("roi_pga_down_spinbutton"), field("roi_pga_down_label"));
    showFiftyMs(spin("roi_pga_down_hold_spinbutton"), field("roi_pga_down_hold_label"));
    showTimeConstantSeconds(spin("roi_att_spinbutton"), field("roi_att_label"));
    showLevelDb(roiLowThSlider_, field("roi_low_th_label"), 32767.0f);
    showHalfDb(spin("roi_pga_up_spinbutton"), field("roi_pga_up_label"));
    showFiftyMs(spin("roi_pga_up_hold_spinbutton"), field("roi_pga_up_hold_label"));
    showTimeConstantSeconds(spin("roi_rel_spinbutton"), field("roi_rel_label"));
    showLevelDb(roiNoThSlider_, field("roi_no_th_label"), 32767.0f);
    applyLookAheadMaximum();
    showLevelDb(liThSlider_, field("li_th_label"), 32767.0f);
    showTimeConstantMs(liAttSpin_, field("li_att_label"));
    showTimeConstantMs(liRelSpin_, field("li_rel_label"));
    showSamplesMs(liAdvSpin_, field("li_adv_label"));
}

void AdminSWFrm::onHeThSlider(wxScrollEvent&) {
    showLevelDb(heThSlider_, control<wxTextCtrl>("he_th_label"), 2047.0f);
}

void AdminSWFrm::onRoiUpThSlider(wxScrollEvent&) {
    const int v = roiUpThSlider_->GetValue();
    if (v < roiLowThSlider_->GetValue()) {
        roiUpThSlider_->SetValue(roiLowThSlider_->GetValue());
        return;
    }
    showLevelDb(roiUpThSlider_, control<wxTextCtrl>("roi_up_th_label"), 32767.0f);
}

void AdminSWFrm::onRoiLowThSlider(wxScrollEvent&) {
    const int v = roiLowThSlider_->GetValue();
    if (v > roiUpThSlider_->GetValue()) {
        roiLowThSlider_->SetValue(roiUpThSlider_->GetValue());
        return;
    }
    if (v < roiNoThSlider_->GetValue()) {
        roiLowThSlider_->SetValue(roiNoThSlider_->GetValue());
        return;
    }
    roiNoThSlider_->SetRange(roiNoThSlider_->GetMin(), v);
    showLevelDb(roiLowThSlider_, control<wxTextCtrl>("roi_low_th_label"), 32767.0f);
}

void AdminSWFrm::onRoiNoThSlider(wxScrollEvent&) {
    const int v = roiNoThSlider_->GetValue();
    if (v > roiLowThSlider_->GetValue()) {
        roiNoThSlider_->SetValue(roiLowThSlider_->GetValue());
        return;
    }
    showLevelDb(roiNoThSlider_, control<wxTextCtrl>("roi_no_th_label"), 32767.0f);
}

void AdminSWFrm::onLiThSlider(wxScrollEvent&) {
    showLevelDb(liThSlider_, control<wxTextCtrl>("li_th_label"), 32767.0f);
}

#define SPIN_LABEL_HANDLER(handler, spinKey, labelKey, labelFunction)                        \
    void AdminSWFrm::handler(wxSpinEvent&) {                                                 \
        labelFunction(control<wxSpinButton>(spinKey), control<wxTextCtrl>(labelKey));       \
    }
SPIN_LABEL_HANDLER(onHePgaDownSpin, "he_pga_down_spinbutton", "he_pga_down_label", showHalfDb)
SPIN_LABEL_HANDLER(onHeStepTimeoutSpin, "he_step_timeout_spinbutton", "he_step_timeout_label",
                   showFiftyMs)
SPIN_LABEL_HANDLER(onHeMaxOversSpin, "he_max_overs_spinbutton", "he_max_overs_label", showCount)
SPIN_LABEL_HANDLER(onRoiPgaDownSpin, "roi_pga_down_spinbutton", "roi_pga_down_label", showHalfDb)
SPIN_LABEL_HANDLER(onRoiPgaDownHoldSpin, "roi_pga_down_hold_spinbutton",
                   "roi_pga_down_hold_label", showFiftyMs)
SPIN_LABEL_HANDLER(onRoiAttSpin, "roi_att_spinbutton", "roi_att_label", showTimeConstantSeconds)
SPIN_LABEL_HANDLER(onRoiPgaUpSpin, "roi_pga_up_spinbutton", "roi_pga_up_label", showHalfDb)
SPIN_LABEL_HANDLER(onRoiPgaUpHoldSpin, "roi_pga_up_hold_spinbutton", "roi_pga_up_hold_label",
                   showFiftyMs)
SPIN_LABEL_HANDLER(onRoiRelSpin, "roi_rel_spinbutton", "roi_rel_label", showTimeConstantSeconds)
SPIN_LABEL_HANDLER(onLiAttSpin, "li_att_spinbutton", "li_att_label", showTimeConstantMs)
SPIN_LABEL_HANDLER(onLiRelSpin, "li_rel_spinbutton", "li_rel_label", showTimeConstantMs)
SPIN_LABEL_HANDLER(onLiAdvSpin, "li_adv_spinbutton", "li_adv_label", showSamplesMs)
#undef SPIN_LABEL_HANDLER

// ---------------------------------------------------------------------------
// Connection and close

void AdminSWFrm::onClose(wxCloseEvent&) {
    disconnect();
    Destroy();
}

// ---------------------------------------------------------------------------
// Handlers whose roads are not built yet: each is routed here and does nothing.

void AdminSWFrm::onLoadSettingsFromDevice(wxCommandEvent&) {}
void AdminSWFrm::onSendSettingsToDevice(wxCommandEvent&) {}
void AdminSWFrm::onSendSinglePreset(wxCommandEvent&) {}
void AdminSWFrm::onReadSinglePreset(wxCommandEvent&) {}
void AdminSWFrm::onEditUsersMenu(wxCommandEvent&) {}
void AdminSWFrm::onSerialNumberMenu(wxCommandEvent&) {}
void AdminSWFrm::onTestResultsMenu(wxCommandEvent&) {}
void AdminSWFrm::onServiceNotesMenu(wxCommandEvent&) {}
