/*
 * Builds the administration window from the layout table, routes its events and ties its controls
 * to the settings parameters. The constructor runs in a fixed order: configuration, windows,
 * menus, dialogs, parameter links, default values, first preset, and only then Show. The windows
 * are kept by key in windows_, where the later steps look them up. Fixed routes stand in the event
 * table, while the settings controls share one handler that is bound at run time. Closing runs the
 * other way: disconnect, Destroy, then the destructor with the timers, the configuration and the
 * links.
 */
#include "admin/AdminSWFrm.h"

#include "admin/AdminIcon.h"
#include "admin/AdminLayout.h"
#include "admin/AuthDialog.h"
#include "admin/CreateUserDlg.h"
#include "admin/DevInfoDialog.h"
#include "admin/FirmwareUpdateDlg.h"
#include "admin/MenuRights.h"
#include "admin/MicSettings.h"
#include "admin/SerialNoDlg.h"
#include "admin/ServiceNotesDlg.h"
#include "admin/SettingsBinding.h"
#include "admin/TestresultsDlg.h"
#include "core/Config.h"
#include "core/ControlValue.h"
#include "core/MainFrame.h"
#include "core/MicTypes.h"
#include "core/Parameters.h"
#include "core/ProtocolGuard.h"
#include "core/ProtocolGuardDlg.h"
#include "core/SerialLink.h"
#include "core/Version.h"

#include <stdexcept>
#include <wx/accel.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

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
    EVT_MENU(ID_MENU_MIC_TYPE_A + 0, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 1, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 2, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 3, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 4, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 5, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 6, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 7, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 8, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 9, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 10, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_A + 11, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_M + 0, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_M + 1, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_M + 2, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_M + 3, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_M + 4, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_M + 5, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_MIC_TYPE_M + 6, AdminSWFrm::onMicTypeMenu)
    EVT_MENU(ID_MENU_SERIAL_NUMBER, AdminSWFrm::onSerialNumberMenu)
    EVT_MENU(ID_MENU_TEST_RESULTS, AdminSWFrm::onTestResultsMenu)
    EVT_MENU(ID_MENU_SERVICE_NOTES, AdminSWFrm::onServiceNotesMenu)
    EVT_MENU(ID_MENU_HELP, AdminSWFrm::onHelp)
    EVT_MENU(ID_MENU_ABOUT, AdminSWFrm::onAbout)
    EVT_TIMER(ID_WATCHDOG_TIMER, AdminSWFrm::onWatchdogTimer)
    EVT_TIMER(ID_CLOCK_TIMER, AdminSWFrm::onClockTimer)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET0, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET1 + 0, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET1 + 1, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET1 + 2, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET1 + 3, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET1 + 4, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET1 + 5, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET1 + 6, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET1 + 7, AdminSWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(ID_BTN_PRESET1 + 8, AdminSWFrm::onPresetButton)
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
    // Set first, so code reached from the steps below can already find the window, although its
    // controls do not exist yet.
    TheMainFrame = this;
    initConfig();
    createControls();
    checkDefaults(); // ends the program when a default breaks its own rules
    // Each preset starts from the same defaults with every parameter enabled. This comes after
    // createControls, which links parameters to controls, and after the check of the defaults.
    for (int p = 0; p < PresetCount; ++p) {
        for (int i = 0; i < ParameterCount; ++i) {
            storeValue(i, p, ParameterDefaults[i]);
            ParameterValues[i][p].enabled = 1;
        }
    }
    // The list is filled in preset order, so index 1 is the button labelled "1"; index 0 would be
    // DEFAULT.
    selectPreset(presetButtons_[1].second);
    activePresetChooser_->SetSelection(1);
    // Comes last, so the window appears only once it is filled.
    Show();
}

AdminSWFrm::~AdminSWFrm() {
    // Both timers stop first, so no tick arrives while the settings and controls are being taken
    // down.
    watchdogTimer_.Stop();
    clockTimer_.Stop();
    releaseConfig(); // writes the configuration file
    // The records outlive the window; neither side may point at the other
    // once the controls are gone.
    unbindSettingsControls();
}

// Evaluated on each call with the current access level and connection state, so an answer kept by
// a caller goes stale when either changes.
bool AdminSWFrm::hasDeviceRight(int id) const {
    return menu_rights::hasRight(id, AccessLevel, connected_);
}

// Translates a ControlKind into the list that bindSettingsControls filled for it. A kind without a
// case of its own, CONTROL_SLIDER included, gets the slider list.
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
    // Comes first because the lookups by key further down need the windows to exist.
    createLayout();

    clockTimer_.Start(2000, wxTIMER_CONTINUOUS); // the watchdog runs only while connected

    createMenus();

    SetTitle(wxString::Format("Qyx Administration Software v%s", kProgramVersion));
    // The size equals the outer panel's 710 by 620; Centre then replaces the position 8, 8.
    SetSize(8, 8, 710, 620);
    Centre(wxBOTH);
    SetIcons(adminIconBundle());

    createDialogs();

    // Second walk over the layout, for the starting selections of the choices. A row with -1
    // leaves its choice with nothing selected.
    for (const admin_layout::Block& block : admin_layout::mainWindowLayout())
        for (const layout::Row& row : block.rows)
            if (row.kind == layout::Kind::Choice)
                control<wxChoice>(row.key())->SetSelection(row.selection);

    // Forms the keys "BTN_PRESET0", "BTN_PRESET1" and so on, so PresetCount cannot exceed the ten
    // buttons in the layout. The index in the list equals the preset number, which the constructor
    // relies on.
    for (int p = 0; p < PresetCount; ++p)
        presetButtons_.emplace_back(
            p, control<wxToggleButton>(wxString::Format("BTN_PRESET%d", p).ToStdString()));

    bindSettingsControls();
    ::fillPortChoice(portChoice_, lastComPort());

    // F1 sends the same command as the help menu item, so both end in onHelp.
    wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, ID_MENU_HELP);
    SetAcceleratorTable(wxAcceleratorTable(1, &help));
}

void AdminSWFrm::createLayout() {
    for (const admin_layout::Block& block : admin_layout::mainWindowLayout())
        layout::place(this, block.parent, block.rows, windows_);
    // Typed shortcuts into windows_, taken only after the loop has placed every block. They own
    // nothing: wxWidgets deletes child windows with their parent.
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

// The menu bar takes over the menus appended to it, and the frame takes over the menu bar, so
// nothing is deleted here.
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
    for (int t = 0; t < kMicTypeCount; ++t) {
        // The ids come in two runs: t = 11 gives 1048, "Type L", and t = 12 jumps to 1318, "Type
        // M". The event table covers 12 + 7 = 19 types; a twentieth would get 1325, which already
        // belongs to ID_HE_TH_SLIDER.
        const int id = t < 12 ? ID_MENU_MIC_TYPE_A + t : ID_MENU_MIC_TYPE_M + (t - 12);
        mics->Append(id, wxString::Format("Type %c", 'A' + t));
    }
    // Choosing a submenu only opens its list of types, so this id needs no handler.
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
    // The dialogs are made once and kept hidden for later use; as children of the frame they are
    // deleted with it.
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
    // Indexed by ControlKind, so the entries have to follow the order of that enum. A new kind
    // needs an entry here, one in the order table below and a case in boundControls.
    const int listOf[] = {
        /* CONTROL_SPIN_CTRL */ LIST_SPIN_CTRL,
        /* CONTROL_CHECK_BOX */ LIST_CHECK_BOX,
        /* CONTROL_CHOICE */ LIST_CHOICE,
        /* CONTROL_TEXT */ LIST_TEXT,
        /* CONTROL_SLIDER */ LIST_SLIDER,
        /* CONTROL_SPIN_BUTTON */ LIST_SPIN_BUTTON,
    };
    // First pass: ties each control to its parameter record and sorts it into the list of its
    // kind. The second pass further down reads both.
    for (const SettingsBinding& b : settingsBindings()) {
        wxWindow* w = control(b.control);
        control_value::link(w, ParameterTable[b.parameter]);
        boundControls_[listOf[b.kind]].push_back(w);
    }

    // Runs between the two passes: all links exist, but onParameterControl is not bound yet, so a
    // control event raised here does not reach it.
    initParameterTable();

    struct Connect {
        int list;
        ControlKind kind;
        wxEventType event;
    };
    // Pairs each list with the one event that reports a change for its kind of control.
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
            // Command events travel up from the control to the frame, so one handler bound here by
            // id is enough. wxWidgets tries bound handlers before the event table, so a control
            // that is also listed there reaches its table handler only if onParameterControl skips
            // the event.
            Bind(c.event, &AdminSWFrm::onParameterControl, this, w->GetId());
            // parameterOf finds the record that the first pass linked before it put the control in
            // a list.
            control_value::attach(*control_value::parameterOf(w), w, c.kind);
        }
    }
}

// Undoes the links made by the first pass. The controls must still exist, so the destructor calls
// it before wxFrame deletes its children.
void AdminSWFrm::unbindSettingsControls() {
    for (auto& list : boundControls_)
        for (wxWindow* w : list)
            control_value::unlink(w);
}

// Ends the connection while the window is still whole, then asks for its deletion. Destroy puts
// off deleting a top-level window until pending events are handled, and the destructor does the
// rest. The close request is not vetoed here, so it cannot be cancelled.
void AdminSWFrm::onClose(wxCloseEvent&) {
    disconnect();
    Destroy();
}
