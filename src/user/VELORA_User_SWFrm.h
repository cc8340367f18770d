#pragma once
// The user program's one window: device status, the settings the administrator
// lets the owner change, level settings with the input level bar, connection.
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>
#include <wx/frame.h>

#include "core/IdleRepeatTimer.h"
#include "core/LayoutRows.h"
#include "user/InputLevel.h"
#include "user/StatusCycle.h"

class LevelMeterPanel;
class PowerMeter;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxPanel;
class wxSlider;
class wxStaticBitmap;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;
struct SettingParameter;

class VELORA_User_SWFrm : public wxFrame {
public:
    enum {
        ID_MAINPANEL = 1001,
        ID_DEVICESTATUSPANEL = 1002,
        ID_PRESETPROFILEPANEL = 1003,
        ID_LEVELSETTINGSPANEL = 1004,
        ID_PRESETPROFILEBOX = 1015,
        ID_DEVICESTATUSBOX = 1016,
        ID_MICLEVEL = 1018,
        ID_LEVELSETTINGSBOX = 1019,
        ID_SETDATETIMEBUTTON = 1022,
        ID_LEVELTIMER = 1048,
        ID_OUTPUTCHOOSER = 1050,
        ID_RECFORMATCHOOSER = 1051,
        ID_BITRATECHOOSER = 1052,
        ID_PREFIXNAME = 1053,
        ID_MICLABEL = 1058,
        ID_BTN_PRESET1 = 1059,
        ID_BTN_PRESET9 = 1067,
        ID_PRESETNAME = 1068,
        ID_MESSAGINGCHOOSER = 1069,
        ID_STATUSTIMER = 1074,
        ID_HEADPLACEHOLDER = 1078,
        ID_LINELEVEL = 1079,
        ID_HPLEVEL = 1081,
        ID_RECSAMPLERATE = 1083,
        ID_POWERSOURCE = 1084,
        ID_BATTERYONLYCHOICE = 1085,
        ID_CONNECTIONPANEL = 1102,
        ID_CONNECTBUTTON = 1106,
        ID_PORTCHOICE = 1107,
        ID_CONNECTIONBOX = 1108,
        ID_LINEOUTLEVEL = 1116,
        ID_ILMROIENABLE = 1119,
        ID_ILMLIENABLE = 1120,
        ID_LEVELMETERPLACEHOLDER = 1122,
        ID_MEMORYCARDBITMAP = 1123,
        ID_BATTERYIMAGEPLACEHOLDER = 1124,
        ID_ACCUIMAGEPLACEHOLDER = 1126,
        ID_RECSTEREOFILE = 1136,
        ID_BTN_PRESET0 = 1139,
        ID_RECDATENAME = 1142,
        ID_HELP = 1144,
        ID_METADATABTN = 1145,
    };

    explicit VELORA_User_SWFrm(const wxString& title);
    ~VELORA_User_SWFrm() override;

    // For tests and the status display.
    int32_t currentPreset() const { return currentPreset_; }
    bool connected() const { return connected_; }
    float shownLevel() const { return shownLevel_; }
    LevelMeterPanel* levelMeter() const { return levelMeter_; }
    PowerMeter* accuMeter() const { return accuMeter_.get(); }
    PowerMeter* batteryMeter() const { return batteryMeter_.get(); }
    // The head picture of a head category (null for 2, which has none).
    wxStaticBitmap* headPicture(int32_t category) const { return headBitmaps_[category]; }
    wxStaticBitmap* invalidHeadPicture() const { return invalidHeadBitmap_; }
    const std::set<int32_t>& permissionParams() const { return permissionParams_; }
    const std::set<int32_t>& reloadParams() const { return reloadParams_; }
    // The parameter a bound control edits, or null.
    SettingParameter* parameterOf(wxWindow* control) const;

    // Idle passes reach the controls at most every kChildIdleIntervalMs while
    // only marked windows get idle and update-UI events; the frame every pass.
    static constexpr int64_t kChildIdleIntervalMs = 100;
    bool SendIdleEvents(wxIdleEvent& event) override;

private:
    // Building and routing (VELORA_User_SWFrm.cpp).
    // createControls in steps: the rows and their lookups, the pictures over
    // the placeholders and the preset buttons, the settings controls' bindings.
    void createControls();
    void createLayout();
    void createPictures();
    void bindSettingsControls();
    void bindControl(wxWindow* control, int parameter);
    std::vector<wxWindow*> boundWindows() const; // the four lists in one
    layout::Controls controls_;                  // every window the layout made, by key

    // Connect, status cycle, lost link (VELORA_User_SWFrmLink.cpp).
    void onClose(wxCloseEvent& event);
    void onConnectButton(wxCommandEvent& event);
    void onStatusTimer(wxTimerEvent& event);
    void onLevelTimer(wxTimerEvent& event);
    void onSetDateTimeButton(wxCommandEvent& event);
    void connect();
    void disconnect();
    void linkLost(); // the keep-alive failed: the link ends with one message
    void setDeviceTime();
    void autoSyncDeviceTime();
    void readMemoryStatus();
    void resetMemoryStatus();
    void showMemoryStatus();
    void updateRecordTimeLeft();
    void readPowerStatus();
    void readInputSource();
    void readMicHead();
    void showHeadPicture(int32_t picture, bool invalid); // picture -1: none
    void setHardwareType(int32_t type);
    // Both send only while connected.
    void runDeviceScript(const char* name);
    void updateDsp(int32_t parameter);

    // Permitted editing (VELORA_User_SWFrmEditing.cpp).
    // Bound at run time to every settings control.
    void onParameterControl(wxCommandEvent& event);
    void onPresetButton(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    void onMetaDataButton(wxCommandEvent& event);
    void applyPermissions();
    // Stores a bound control's value into the current preset and, while
    // connected, writes it to the device.
    void storeControlValue(wxWindow* control);
    bool writeParameterToDevice(int parameter);
    void updateDspForParameter(int parameter);
    void onParameterChanged(int parameter, int preset, bool fromControl);
    // The stored value in its control, then this window's own dependent controls.
    void showParameterValue(int parameter, int preset);
    bool showingStoredValue_ = false; // a text event now comes from showing, not typing
    void refreshParameterControls();
    void updatePresetButtons();
    void updateLineoutLevelText();

    // Device status
    wxPanel* mainPanel_ = nullptr;
    wxPanel* deviceStatusPanel_ = nullptr;
    wxStaticBox* deviceStatusBox_ = nullptr;
    wxStaticText* totalPowerLabel_ = nullptr;
    wxStaticText* memoryLabel_ = nullptr;
    wxStaticText* recordTimeLeft_ = nullptr;
    wxStaticText* memoryFreeText_ = nullptr;
    wxStaticText* recordTimeLabel_ = nullptr;
    wxStaticText* batteryPowerLabel_ = nullptr;
    wxStaticText* accuPowerLabel_ = nullptr;
    wxStaticBitmap* headPlaceholder_ = nullptr;
    wxStaticBitmap* accuImagePlaceholder_ = nullptr;
    wxStaticBitmap* batteryImagePlaceholder_ = nullptr;
    wxStaticBitmap* memoryCardBitmap_ = nullptr;
    wxStaticText* memoryMeterLabel_ = nullptr;
    wxStaticText* noMicText_ = nullptr;
    wxStaticText* micTypeLabel_ = nullptr;
    wxStaticBitmap* noAccuBitmap_ = nullptr;
    wxStaticBitmap* invalidHeadBitmap_ = nullptr;
    wxStaticBitmap* headBitmaps_[4] = {}; // by head category; 2 has no picture
    // Preset profile
    wxPanel* presetProfilePanel_ = nullptr;
    wxStaticBox* presetProfileBox_ = nullptr;
    wxChoice* outputChooser_ = nullptr;
    wxChoice* recFormatChooser_ = nullptr;
    wxChoice* bitrateChooser_ = nullptr;
    wxTextCtrl* prefixName_ = nullptr;
    wxTextCtrl* micLabel_ = nullptr;
    wxTextCtrl* presetName_ = nullptr;
    wxCheckBox* messagingChooser_ = nullptr;
    wxChoice* recSampleRate_ = nullptr;
    wxChoice* powerSourceChooser_ = nullptr;
    wxChoice* batteryOnlyChoice_ = nullptr;
    wxCheckBox* ilmRoiEnable_ = nullptr;
    wxCheckBox* ilmLiEnable_ = nullptr;
    wxCheckBox* recStereoFile_ = nullptr;
    wxChoice* recDateName_ = nullptr;
    wxButton* metaDataBtn_ = nullptr;
    // Level settings
    wxPanel* levelSettingsPanel_ = nullptr;
    wxStaticBox* levelSettingsBox_ = nullptr;
    wxSlider* micLevel_ = nullptr;
    wxStaticText* micLineLabel_ = nullptr;
    wxButton* setDateTimeButton_ = nullptr;
    wxStaticText* micGainText_ = nullptr;
    wxStaticText* dateText_ = nullptr;
    wxStaticText* timeText_ = nullptr;
    wxSlider* lineLevel_ = nullptr;
    wxSlider* hpLevel_ = nullptr;
    wxStaticText* hpLevelText_ = nullptr;
    wxStaticText* lineLevelText_ = nullptr;
    wxSlider* lineOutLevel_ = nullptr;
    wxStaticText* lineOutLevelText_ = nullptr;
    wxPanel* levelMeterPlaceholder_ = nullptr;
    // Connection
    wxPanel* connectionPanel_ = nullptr;
    wxStaticBox* connectionBox_ = nullptr;
    wxChoice* portChoice_ = nullptr;
    wxToggleButton* connectButton_ = nullptr;
    wxButton* helpButton_ = nullptr;

    IdleRepeatTimer statusTimer_;
    IdleRepeatTimer levelTimer_;
    LevelMeterPanel* levelMeter_ = nullptr; // a child window: the toolkit deletes it
    std::unique_ptr<PowerMeter> accuMeter_;
    std::unique_ptr<PowerMeter> batteryMeter_;

    int32_t currentPreset_ = 1;
    std::set<int32_t> reloadParams_;
    std::set<int32_t> permissionParams_;
    std::vector<std::pair<int32_t, wxToggleButton*>> presetButtons_;
    struct BoundControls {
        std::vector<wxCheckBox*> checkBoxes;
        std::vector<wxChoice*> choices;
        std::vector<wxSlider*> sliders;
        std::vector<wxTextCtrl*> textFields;
    } boundControls_;
    bool connected_ = false;
    bool allowSetPreset_ = false;
    bool presetsEnabled_ = false;
    bool memoryShown_ = false;
    uint64_t freeMemoryBytes_ = 0;
    int32_t recordSampleRate_ = 48000;
    int8_t levelTick_ = 0;
    float shownLevel_ = -120.0f;
    float measuredLevel_ = -120.0f;
    bool micHeadValid_ = false;
    bool levelMeterEnabled_ = false;
    int32_t hardwareType_ = 1;          // HW_NONE
    LevelDecay levelDecay_;             // holds the time of the previous level tick
    status_cycle::StatusRecord status_; // what the status cycle read last
    int64_t childIdleMs_ = 0;           // monotonic time of the last idle pass through the controls

    wxDECLARE_EVENT_TABLE();
};
