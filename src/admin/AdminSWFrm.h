#pragma once
// The administration program's main window: preset bar, header fields, the
// eight settings pages, menus, timers and the service dialogs it owns.
//
// One class; its definitions live in files named after it, one concern each:
//   AdminSWFrm.cpp            building, routing table, teardown, close
//   AdminSWFrmView.cpp        settings view: presets, values in controls, enabling
//   AdminSWFrmLevels.cpp      level-management page: labels and slider rules
//   AdminSWFrmConnection.cpp  connect, watchdog, disconnect, device clock
//   AdminSWFrmTransfer.cpp    settings sent to and loaded from the device
//   AdminSWFrmFiles.cpp       settings file on the PC
//   AdminSWFrmFirmware.cpp    firmware update and system upgrade
//   AdminSWFrmMenus.cpp       help, About, presets menu, service menus, metadata
#include "admin/AdminIds.h"
#include "core/LayoutRows.h"

#include <map>
#include <string>
#include <vector>
#include <wx/datetime.h>
#include <wx/frame.h>

#include "core/IdleRepeatTimer.h"

class wxChoice;
class wxDateTime;
class wxMenuBar;
class wxNotebook;
class wxSlider;
class wxSpinButton;
class wxSpinEvent;
class wxScrollEvent;
class wxToggleButton;
struct SettingParameter;
namespace settings_transfer {
enum class LoadResult;
}

class AuthDialog;
class CreateUserDlg;
class DevInfoDialog;
class FirmwareUpdateDlg;
class MicSettings;
class SerialNoDlg;
class ServiceNotesDlg;
class TestresultsDlg;

class AdminSWFrm : public wxFrame, public AdminWindowIds {
public:
    // Only the title is taken from the caller; the rest is fixed.
    AdminSWFrm(wxWindow* parent, wxWindowID id, const wxString& title,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
    ~AdminSWFrm() override;

    // Called by the login dialog (and disconnect by the firmware update too).
    void disconnect();
    // After a login: sets the device clock when the device's live rtc_autosync is 1.
    void autoSyncDeviceTime();
    void updateUi();

    int currentPreset() const { return currentPreset_; }
    bool presetsEnabled() const { return presetsEnabled_; }
    int hardwareType() const { return hardwareType_; }
    bool connected() const { return connected_; }
    // Whether the last load of all settings from the device brought every value.
    bool lastLoadComplete() const { return lastLoadComplete_; }

    // Whether the current AccessLevel and link allow what the menu item (or
    // button) with this id does (src/admin/MenuRights.h); every handler that
    // sends checks it first.
    bool hasDeviceRight(int id) const;

    // A window the builder created, by its member key (the window name unless
    // the layout names a member). A key the layout does not hold, or a window
    // of another type, fails at once with the key's name.
    wxWindow* control(const std::string& key) const { return windows_.at(key); }
    template <class T> T* control(const std::string& key) const { return windows_.get<T>(key); }

    // The settings view (AdminSWFrmView.cpp, AdminSWFrmLevels.cpp), which the
    // transfers and the settings file refresh after a load.
    void selectPreset(wxToggleButton* button);
    void updatePresetButtons();
    void fillActivePresetChooser(bool presetsEnabled);
    // Shows every stored value of the preset; stops early when showing them
    // made another preset current.
    void refreshView(int preset);
    void showParameterValue(int parameter, int preset);
    void storeControlValue(wxWindow* control);
    void onParameterChanged(int parameter, int preset, bool fromControl);
    void setSampleRate(int rate);
    void updateLevelManagementLabels();

private:
    // --- building (AdminSWFrm.cpp)
    void createControls();
    void createLayout();
    void createMenus();
    void createDialogs();
    void bindSettingsControls();
    void unbindSettingsControls();

    const std::vector<wxWindow*>& boundControls(int kind) const;

    void onClose(wxCloseEvent& event);

    // --- settings view (AdminSWFrmView.cpp)
    void enableParameterControl(wxWindow* control, bool allowed);
    void showParameterRow(const SettingParameter& record);
    void updateLevelTexts();
    void updateLineoutLevelText();
    void updateShutdownTimeText();

    // The generic value handler bound at run time to every settings control.
    void onParameterControl(wxEvent& event);
    void onPresetButton(wxCommandEvent& event);
    void onUiStateChange(wxCommandEvent& event);
    void onHeadphoneLevelSpin(wxSpinEvent& event);
    void onLineoutLevelSpin(wxSpinEvent& event);
    void onMessagingLevelSpin(wxSpinEvent& event);
    void onShutdownTimeSpin(wxSpinEvent& event);

    // --- level-management page (AdminSWFrmLevels.cpp)
    void applyLookAheadMaximum();

    void onHeThSlider(wxScrollEvent& event);
    void onRoiUpThSlider(wxScrollEvent& event);
    void onRoiLowThSlider(wxScrollEvent& event);
    void onRoiNoThSlider(wxScrollEvent& event);
    void onLiThSlider(wxScrollEvent& event);
    void onHePgaDownSpin(wxSpinEvent& event);
    void onHeStepTimeoutSpin(wxSpinEvent& event);
    void onHeMaxOversSpin(wxSpinEvent& event);
    void onRoiPgaDownSpin(wxSpinEvent& event);
    void onRoiPgaDownHoldSpin(wxSpinEvent& event);
    void onRoiAttSpin(wxSpinEvent& event);
    void onRoiPgaUpSpin(wxSpinEvent& event);
    void onRoiPgaUpHoldSpin(wxSpinEvent& event);
    void onRoiRelSpin(wxSpinEvent& event);
    void onLiAttSpin(wxSpinEvent& event);
    void onLiRelSpin(wxSpinEvent& event);
    void onLiAdvSpin(wxSpinEvent& event);

    // --- connection, watchdog, device clock (AdminSWFrmConnection.cpp)
    // The end of every connect road that leaves no link.
    void finishWithoutLink();
    void setDeviceTime(const wxDateTime& moment);

    void onConnectButton(wxCommandEvent& event);
    void onWatchdogTimer(wxTimerEvent& event);
    void onClockTimer(wxTimerEvent& event);
    void onSyncNow(wxCommandEvent& event);

    // --- settings transfer with the device (AdminSWFrmTransfer.cpp)
    // The plain steps with the busy button: true when the device acknowledged
    // every file (else after the message); a preset loaded through the guard,
    // silentReads counting quiet reads across presets.
    bool writePresetToDevice(int preset, bool globalsToAllPresets);
    settings_transfer::LoadResult readPresetFromDevice(int preset, int& silentReads);
    void selectActivePresetItem(int preset);
    // The road of a link that went quiet: disconnect and say so.
    void loseLink();

    void onLoadSettingsFromDevice(wxCommandEvent& event);
    void onSendSettingsToDevice(wxCommandEvent& event);
    void onSendSinglePreset(wxCommandEvent& event);
    void onReadSinglePreset(wxCommandEvent& event);

    // --- settings file on the PC (AdminSWFrmFiles.cpp)
    void onLoadSettingsFromComputer(wxCommandEvent& event);
    void onSaveSettingsToComputer(wxCommandEvent& event);

    // --- help, About, menus, metadata (AdminSWFrmMenus.cpp)
    void onEnablePresetsMenu(wxCommandEvent& event);
    void onDeviceInfoMenu(wxCommandEvent& event);
    void onUpdateFirmware(wxCommandEvent& event);
    void onSystemUpgrade(wxCommandEvent& event);
    void onEditUsersMenu(wxCommandEvent& event);
    void onMicTypeMenu(wxCommandEvent& event);
    void onSerialNumberMenu(wxCommandEvent& event);
    void onTestResultsMenu(wxCommandEvent& event);
    void onServiceNotesMenu(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    void onAbout(wxCommandEvent& event);
    void onMetaDataButton(wxCommandEvent& event);

    // --- state
    wxMenuBar* menuBar_ = nullptr;
    IdleRepeatTimer watchdogTimer_{this, ID_WATCHDOG_TIMER};
    IdleRepeatTimer clockTimer_{this, ID_CLOCK_TIMER};

    layout::Controls windows_;
    wxToggleButton* connectButton_ = nullptr;
    wxChoice* portChoice_ = nullptr;
    wxChoice* activePresetChooser_ = nullptr;
    wxNotebook* notebook_ = nullptr;

    // Level-management page.
    wxSlider *heThSlider_ = nullptr, *roiUpThSlider_ = nullptr, *roiLowThSlider_ = nullptr,
             *roiNoThSlider_ = nullptr, *liThSlider_ = nullptr;
    wxSpinButton *liAttSpin_ = nullptr, *liRelSpin_ = nullptr, *liAdvSpin_ = nullptr;

    int currentPreset_ = 1;
    bool offlineMode_ = false;
    bool connected_ = false;
    bool lastLoadComplete_ = false;
    bool presetsEnabled_ = false;
    int hardwareType_ = 1; // HW_NONE
    std::vector<std::pair<int, wxToggleButton*>> presetButtons_;

    MicSettings* micSettings_ = nullptr;
    AuthDialog* authDialog_ = nullptr;
    FirmwareUpdateDlg* firmwareUpdateDlg_ = nullptr;
    SerialNoDlg* serialNoDlg_ = nullptr;
    TestresultsDlg* testresultsDlg_ = nullptr;
    ServiceNotesDlg* serviceNotesDlg_ = nullptr;
    CreateUserDlg* createUserDlg_ = nullptr;
    DevInfoDialog* devInfoDialog_ = nullptr;

    // Bound settings controls by kind, in binding order: spin controls, spin
    // buttons, check boxes, choices, text fields, sliders.
    enum {
        LIST_SPIN_CTRL,
        LIST_SPIN_BUTTON,
        LIST_CHECK_BOX,
        LIST_CHOICE,
        LIST_TEXT,
        LIST_SLIDER,
        LIST_COUNT
    };
    std::vector<wxWindow*> boundControls_[LIST_COUNT];

    // Its "Save settings from device" button runs the load and save handlers.
    friend class FirmwareUpdateDlg;
    friend struct AdminSWFrmTestAccess;

    wxDECLARE_EVENT_TABLE();
};
