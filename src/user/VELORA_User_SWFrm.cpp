#include "user/VELORA_User_SWFrm.h"

#include "PowerMeter/PowerMeter.h"
#include "core/Config.h"
#include "core/ControlValue.h"
#include "core/Fonts.h"
#include "core/Icons.h"
#include "core/MainFrame.h"
#include "core/MicTypes.h"
#include "core/Parameters.h"
#include "core/Version.h"
#include "user/LevelMeterPanel.h"
#include "user/UserLayout.h"

#include <chrono>
#include <cstring>
#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "battery_struck.xpm"
#include "head_cardioid.xpm"
#include "head_circle.xpm"
#include "head_invalid.xpm"
#include "head_rear_lobe.xpm"
#include "user_icon_16.xpm"
#include "user_icon_32.xpm"
#include "user_icon_48.xpm"

namespace {

// The parameters the window shows or gates.
const int32_t PermissionParameters[] = {
    param::mic_label,             param::preset_name,           param::presets_enabled,
    param::allow_set_time,        param::allow_set_preset,      param::rec_mic_level,
    param::rec_line_level,        param::rec_file_format,       param::rec_sample_rate,
    param::rec_bitrate,           param::rec_file_stereo,       param::rec_filename_prefix,
    param::combine_date_prefix,   param::rec_meta_description0, param::rec_meta_description1,
    param::rec_meta_description2, param::rec_meta_description3, param::rec_meta_description4,
    param::rec_meta_originator,   param::rec_meta_cc,           param::rec_meta_ooo,
    param::play_output_selection, param::play_headset_level,    param::play_lineout_level,
    param::mess_enabled,          param::pm_prefered_power_source, param::rtc_autosync,
    param::roi_enable,            param::li_enable};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(VELORA_User_SWFrm, wxFrame)
    EVT_CLOSE(VELORA_User_SWFrm::onClose)
    EVT_TIMER(VELORA_User_SWFrm::ID_STATUSTIMER, VELORA_User_SWFrm::onStatusTimer)
    EVT_TIMER(VELORA_User_SWFrm::ID_LEVELTIMER, VELORA_User_SWFrm::onLevelTimer)
    EVT_BUTTON(VELORA_User_SWFrm::ID_HELP, VELORA_User_SWFrm::onHelp)
    // GTK delivers the F1 accelerator as a menu event of the same id.
    EVT_MENU(VELORA_User_SWFrm::ID_HELP, VELORA_User_SWFrm::onHelp)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_CONNECTBUTTON, VELORA_User_SWFrm::onConnectButton)
    EVT_BUTTON(VELORA_User_SWFrm::ID_SETDATETIMEBUTTON, VELORA_User_SWFrm::onSetDateTimeButton)
    EVT_BUTTON(VELORA_User_SWFrm::ID_METADATABTN, VELORA_User_SWFrm::onMetaDataButton)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_BTN_PRESET0, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_BTN_PRESET1 + 8, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_BTN_PRESET1 + 7, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_BTN_PRESET1 + 6, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_BTN_PRESET1 + 5, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_BTN_PRESET1 + 4, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_BTN_PRESET1 + 3, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_BTN_PRESET1 + 2, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_BTN_PRESET1 + 1, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(VELORA_User_SWFrm::ID_BTN_PRESET1 + 0, VELORA_User_SWFrm::onPresetButton)
wxEND_EVENT_TABLE()
// clang-format on

VELORA_User_SWFrm::VELORA_User_SWFrm(const wxString& title)
    : wxFrame(nullptr, 1, title, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX, "frame") {
    reloadParams.clear();
    permissionParams.clear();
    presetButtons.clear();
    boundControls = BoundControls{};
    TheMainFrame = this;
    initConfig();
    initParameterTable();
    connected = allowSetPreset = presetsEnabled = memoryShown = false;
    micHeadValid = levelMeterEnabled = false;
    shownLevel = -120.0f;
    recordSampleRate = 48000;
    levelTick = 0;
    measuredLevel = -120.0f;
    freeMemoryBytes = 0;
    hardwareType = HW_NONE;
    createControls();
    readMicHead();
    Show();
}

VELORA_User_SWFrm::~VELORA_User_SWFrm() {
    statusTimer.Stop();
    levelTimer.Stop();
    delete accuMeter;
    delete batteryMeter;
    delete levelMeter;
    // Deleting the configuration writes the last port to the file.
    delete wxConfigBase::Set(nullptr);
    for (wxWindow* control : boundWindows())
        control_value::unlink(control);
    boundControls = BoundControls{};
    presetButtons.clear();
    reloadParams.clear();
    permissionParams.clear();
}

SettingParameter* VELORA_User_SWFrm::parameterOf(wxWindow* control) const {
    return control_value::parameterOf(control);
}

std::vector<wxWindow*> VELORA_User_SWFrm::boundWindows() const {
    std::vector<wxWindow*> all;
    all.insert(all.end(), boundControls.checkBoxes.begin(), boundControls.checkBoxes.end());
    all.insert(all.end(), boundControls.choices.begin(), boundControls.choices.end());
    all.insert(all.end(), boundControls.sliders.begin(), boundControls.sliders.end());
    all.insert(all.end(), boundControls.textFields.begin(), boundControls.textFields.end());
    return all;
}

// The 10 ms level tick brings an idle pass a hundred times a second, and each
// went through every control. With idle and update-UI events for marked
// windows only, what is left for a control is the toolkit's catch-up after a
// change (tab order, a deferred focus change), which can wait a tenth of a second.
bool VELORA_User_SWFrm::SendIdleEvents(wxIdleEvent& event) {
    if (wxIdleEvent::GetMode() != wxIDLE_PROCESS_SPECIFIED ||
        wxUpdateUIEvent::GetMode() != wxUPDATE_UI_PROCESS_SPECIFIED)
        return wxFrame::SendIdleEvents(event);
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    if (now - childIdleMs >= kChildIdleIntervalMs || now < childIdleMs) {
        childIdleMs = now;
        return wxFrame::SendIdleEvents(event);
    }
    OnInternalIdle();
    if (!HasExtraStyle(wxWS_EX_PROCESS_IDLE))
        return false;
    event.SetEventObject(this);
    HandleWindowEvent(event);
    return event.MoreRequested();
}

void VELORA_User_SWFrm::createControls() {
    createLayout();

    // Nothing here erases a background by hand (the theme draws them), so a
    // repaint builds no drawing context per window for an erase event.
    for (wxWindow* window : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(mainPanel),
                             static_cast<wxWindow*>(deviceStatusPanel), static_cast<wxWindow*>(presetProfilePanel),
                             static_cast<wxWindow*>(levelSettingsPanel), static_cast<wxWindow*>(connectionPanel)})
        window->SetBackgroundStyle(wxBG_STYLE_SYSTEM);

    levelTimer.SetOwner(this, ID_LEVELTIMER);
    statusTimer.SetOwner(this, ID_STATUSTIMER);

    SetSize(0, 0, 815, 585);
    Centre(wxBOTH);
    SetTitle(wxString::Format("Qyx User Software v%s", kProgramVersion));
    SetIcons(iconBundle({user_icon_16_xpm, user_icon_32_xpm, user_icon_48_xpm}));

    createPictures();
    bindSettingsControls();

    fillPortChoice(portChoice, lastComPort());

    levelTimer.Start(10);

    wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, ID_HELP);
    SetAcceleratorTable(wxAcceleratorTable(1, &help));
}

void VELORA_User_SWFrm::createLayout() {
    using namespace user_layout;

    layout::place(this, statusProfileLevelRows(), controls);
    mainPanel = controls.get<wxPanel>("mainPanel");

    deviceStatusPanel = controls.get<wxPanel>("deviceStatusPanel");
    deviceStatusBox = controls.get<wxStaticBox>("deviceStatusBox");
    totalPowerLabel = controls.get<wxStaticText>("TotalPowerLabel");
    memoryLabel = controls.get<wxStaticText>("MemoryLabel");
    recordTimeLeft = controls.get<wxStaticText>("RecordTimeLeft");
    memoryFreeText = controls.get<wxStaticText>("MemoryFreeText");
    recordTimeLabel = controls.get<wxStaticText>("RecordTimeLabel");
    batteryPowerLabel = controls.get<wxStaticText>("BatteryPowerLabel");
    accuPowerLabel = controls.get<wxStaticText>("AccuPowerLabel");
    headPlaceholder = controls.get<wxStaticBitmap>("headPlaceholder");
    accuImagePlaceholder = controls.get<wxStaticBitmap>("accuImagePlaceholder");
    batteryImagePlaceholder = controls.get<wxStaticBitmap>("batteryImagePlaceholder");
    memoryCardBitmap = controls.get<wxStaticBitmap>("memoryCardBitmap");
    memoryMeterLabel = controls.get<wxStaticText>("MemoryMeterLabel");
    noMicText = controls.get<wxStaticText>("NoMicText");
    micTypeLabel = controls.get<wxStaticText>("MicTypeLabel");

    presetProfilePanel = controls.get<wxPanel>("presetProfilePanel");
    presetProfileBox = controls.get<wxStaticBox>("presetProfileBox");
    outputChooser = controls.get<wxChoice>("output_chooser");
    recFormatChooser = controls.get<wxChoice>("rec_format_chooser");
    bitrateChooser = controls.get<wxChoice>("bitrate_chooser");
    prefixName = controls.get<wxTextCtrl>("prefix_name");
    micLabel = controls.get<wxTextCtrl>("mic_label");
    presetName = controls.get<wxTextCtrl>("preset_name");
    messagingChooser = controls.get<wxCheckBox>("messaging_chooser");
    recSampleRate = controls.get<wxChoice>("rec_sample_rate");
    powerSourceChooser = controls.get<wxChoice>("pm_prefered_power_source");
    batteryOnlyChoice = controls.get<wxChoice>("batteryOnlyChoice");
    ilmRoiEnable = controls.get<wxCheckBox>("ilm_roi_enable");
    ilmLiEnable = controls.get<wxCheckBox>("ilm_li_enable");
    recStereoFile = controls.get<wxCheckBox>("RecStereoFile");
    recDateName = controls.get<wxChoice>("RecDateName");
    metaDataBtn = controls.get<wxButton>("MetaDataBtn");

    levelSettingsPanel = controls.get<wxPanel>("levelSettingsPanel");
    levelSettingsBox = controls.get<wxStaticBox>("levelSettingsBox");
    micLevel = controls.get<wxSlider>("MicLevel");
    micLineLabel = controls.get<wxStaticText>("MicLineLabel");
    setDateTimeButton = controls.get<wxButton>("SetDateTimeButton");
    micGainText = controls.get<wxStaticText>("MicGainText");
    dateText = controls.get<wxStaticText>("DateText");
    timeText = controls.get<wxStaticText>("TimeText");
    lineLevel = controls.get<wxSlider>("LineLevel");
    hpLevel = controls.get<wxSlider>("HPLevel");
    hpLevelText = controls.get<wxStaticText>("HPLevelText");
    lineLevelText = controls.get<wxStaticText>("LineLevelText");
    lineOutLevel = controls.get<wxSlider>("LineOutLevel");
    lineOutLevelText = controls.get<wxStaticText>("LineOutLevelText");
    // The bar draws itself on a sunken host the layout rows cannot describe.
    levelMeterPlaceholder = new wxPanel(levelSettingsPanel, ID_LEVELMETERPLACEHOLDER, {45, 47}, {28, 337},
                                        wxTAB_TRAVERSAL | wxBORDER_SUNKEN, "panel");
    levelMeterPlaceholder->SetBackgroundColour(*wxWHITE);
    levelMeterPlaceholder->Hide();
    levelMeter = new LevelMeterPanel(levelMeterPlaceholder);
    levelMeter->SetFont(defaultFont());
    layout::place(this, dbScaleRows([this](float db) { return levelMeter->dbToY(db); }), controls);

    layout::place(this, connectionRows(), controls);
    connectionPanel = controls.get<wxPanel>("connectionPanel");
    connectionBox = controls.get<wxStaticBox>("connectionBox");
    portChoice = controls.get<wxChoice>("PortChoice");
    connectButton = controls.get<wxToggleButton>("ConnectButton");
    helpButton = controls.get<wxButton>("Help");
}

void VELORA_User_SWFrm::createPictures() {
    // Each overlay sits on its placeholder; the status cycle shows one at a time.
    const auto overlay = [this](wxStaticBitmap* placeholder, const char* key, const char* const* xpm) {
        const wxPoint at = placeholder->GetPosition();
        const wxSize size = placeholder->GetSize();
        layout::place(this, "deviceStatusPanel",
                      {layout::picture(wxID_ANY, xpm, at.x, at.y, size.x, size.y).disable().keyed(key)}, controls);
        return controls.get<wxStaticBitmap>(key);
    };
    noAccuBitmap = overlay(accuImagePlaceholder, "noAccuBitmap", battery_struck_xpm);
    noAccuBitmap->Hide();
    invalidHeadBitmap = overlay(headPlaceholder, "invalidHeadBitmap", head_invalid_xpm);
    headBitmaps[0] = overlay(headPlaceholder, "cardioidHeadBitmap", head_cardioid_xpm);
    headBitmaps[1] = overlay(headPlaceholder, "rearLobeHeadBitmap", head_rear_lobe_xpm);
    headBitmaps[3] = overlay(headPlaceholder, "circleHeadBitmap", head_circle_xpm);

    presetButtons.emplace_back(0, controls.get<wxToggleButton>("BTN_PRESET0"));
    for (int preset = 1; preset <= 9; ++preset)
        presetButtons.emplace_back(
            preset, controls.get<wxToggleButton>(wxString::Format("BTN_PRESET%d", preset).ToStdString()));

    batteryMeter = new PowerMeter(batteryImagePlaceholder);
    accuMeter = new PowerMeter(accuImagePlaceholder);
}

void VELORA_User_SWFrm::bindSettingsControls() {
    bindControl(micLabel, param::mic_label);
    bindControl(presetName, param::preset_name);
    bindControl(prefixName, param::rec_filename_prefix);
    bindControl(recFormatChooser, param::rec_file_format);
    bindControl(recSampleRate, param::rec_sample_rate);
    bindControl(bitrateChooser, param::rec_bitrate);
    bindControl(ilmRoiEnable, param::roi_enable);
    bindControl(ilmLiEnable, param::li_enable);
    bindControl(recDateName, param::combine_date_prefix);
    bindControl(recStereoFile, param::rec_file_stereo);
    bindControl(powerSourceChooser, param::pm_prefered_power_source);
    bindControl(outputChooser, param::play_output_selection);
    bindControl(messagingChooser, param::mess_enabled);
    bindControl(micLevel, param::rec_mic_level);
    bindControl(lineLevel, param::rec_line_level);
    bindControl(hpLevel, param::play_headset_level);
    bindControl(lineOutLevel, param::play_lineout_level);

    const auto bindKind = [](wxWindow* control, ControlKind kind) {
        control_value::attach(*control_value::parameterOf(control), control, kind);
    };
    for (wxCheckBox* c : boundControls.checkBoxes) {
        Bind(wxEVT_CHECKBOX, &VELORA_User_SWFrm::onParameterControl, this, c->GetId());
        bindKind(c, CONTROL_CHECK_BOX);
    }
    for (wxChoice* c : boundControls.choices) {
        Bind(wxEVT_CHOICE, &VELORA_User_SWFrm::onParameterControl, this, c->GetId());
        bindKind(c, CONTROL_CHOICE);
    }
    for (wxSlider* c : boundControls.sliders) {
        Bind(wxEVT_SCROLL_THUMBTRACK, &VELORA_User_SWFrm::onParameterControl, this, c->GetId());
        Bind(wxEVT_SCROLL_CHANGED, &VELORA_User_SWFrm::onParameterControl, this, c->GetId());
        bindKind(c, CONTROL_SLIDER);
    }
    for (wxTextCtrl* c : boundControls.textFields) {
        Bind(wxEVT_TEXT, &VELORA_User_SWFrm::onParameterControl, this, c->GetId());
        bindKind(c, CONTROL_TEXT);
    }

    currentPreset = 1;

    permissionParams.insert(std::begin(PermissionParameters), std::end(PermissionParameters));
    reloadParams = permissionParams;
    for (int32_t p : permissionParams) {
        storeControlValue(ParameterTable[p].control);
        if (ParameterTable[p].allowParam != -1)
            reloadParams.insert(ParameterTable[p].allowParam);
    }
}

void VELORA_User_SWFrm::bindControl(wxWindow* control, int parameter) {
    control_value::link(control, ParameterTable[parameter]);
    if (auto* c = dynamic_cast<wxCheckBox*>(control))
        boundControls.checkBoxes.push_back(c);
    else if (auto* c = dynamic_cast<wxChoice*>(control))
        boundControls.choices.push_back(c);
    else if (auto* c = dynamic_cast<wxSlider*>(control))
        boundControls.sliders.push_back(c);
    else if (auto* c = dynamic_cast<wxTextCtrl*>(control))
        boundControls.textFields.push_back(c);
}
