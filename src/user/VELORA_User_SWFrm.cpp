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

wxPanel* makePanel(wxWindow* parent, int id, wxPoint pos, wxSize size) {
    return wxStaticCast(layout::createFromRow(parent, layout::make(layout::Kind::Panel, id, "panel", "", pos, size)),
                        wxPanel);
}

void createRows(wxWindow* parent, const std::vector<layout::Row>& rows) {
    for (const layout::Row& row : rows)
        layout::createFromRow(parent, row);
}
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
    EVT_TOGGLEBUTTON(1067, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1066, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1065, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1064, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1063, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1062, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1061, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1060, VELORA_User_SWFrm::onPresetButton)
    EVT_TOGGLEBUTTON(1059, VELORA_User_SWFrm::onPresetButton)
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

template <class T> T* VELORA_User_SWFrm::child(int id) const {
    return wxStaticCast(FindWindow(id), T);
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
    using namespace user_layout;

    mainPanel = makePanel(this, ID_MAINPANEL, {0, 0}, {815, 585});

    deviceStatusPanel = makePanel(mainPanel, ID_DEVICESTATUSPANEL, {10, 10}, {480, 230});
    createRows(deviceStatusPanel, deviceStatusRows());
    deviceStatusBox = child<wxStaticBox>(ID_DEVICESTATUSBOX);
    totalPowerLabel = child<wxStaticText>(1035);
    memoryLabel = child<wxStaticText>(1040);
    recordTimeLeft = child<wxStaticText>(1042);
    memoryFreeText = child<wxStaticText>(1043);
    recordTimeLabel = child<wxStaticText>(1073);
    batteryPowerLabel = child<wxStaticText>(1112);
    accuPowerLabel = child<wxStaticText>(1113);
    headPlaceholder = child<wxStaticBitmap>(ID_HEADPLACEHOLDER);
    accuImagePlaceholder = child<wxStaticBitmap>(ID_ACCUIMAGEPLACEHOLDER);
    batteryImagePlaceholder = child<wxStaticBitmap>(ID_BATTERYIMAGEPLACEHOLDER);
    memoryCardBitmap = child<wxStaticBitmap>(ID_MEMORYCARDBITMAP);
    memoryMeterLabel = child<wxStaticText>(1127);
    noMicText = child<wxStaticText>(1132);
    micTypeLabel = child<wxStaticText>(1134);

    presetProfilePanel = makePanel(mainPanel, ID_PRESETPROFILEPANEL, {10, 250}, {480, 280});
    createRows(presetProfilePanel, presetProfileRows());
    presetProfileBox = child<wxStaticBox>(ID_PRESETPROFILEBOX);
    outputChooser = child<wxChoice>(ID_OUTPUTCHOOSER);
    recFormatChooser = child<wxChoice>(ID_RECFORMATCHOOSER);
    bitrateChooser = child<wxChoice>(ID_BITRATECHOOSER);
    prefixName = child<wxTextCtrl>(ID_PREFIXNAME);
    micLabel = child<wxTextCtrl>(ID_MICLABEL);
    presetName = child<wxTextCtrl>(ID_PRESETNAME);
    messagingChooser = child<wxCheckBox>(ID_MESSAGINGCHOOSER);
    recSampleRate = child<wxChoice>(ID_RECSAMPLERATE);
    powerSourceChooser = child<wxChoice>(ID_POWERSOURCE);
    batteryOnlyChoice = child<wxChoice>(ID_BATTERYONLYCHOICE);
    ilmRoiEnable = child<wxCheckBox>(ID_ILMROIENABLE);
    ilmLiEnable = child<wxCheckBox>(ID_ILMLIENABLE);
    recStereoFile = child<wxCheckBox>(ID_RECSTEREOFILE);
    recDateName = child<wxChoice>(ID_RECDATENAME);
    metaDataBtn = child<wxButton>(ID_METADATABTN);

    levelSettingsPanel = makePanel(mainPanel, ID_LEVELSETTINGSPANEL, {500, 100}, {295, 430});
    createRows(levelSettingsPanel, levelSettingsRows());
    levelSettingsBox = child<wxStaticBox>(ID_LEVELSETTINGSBOX);
    micLevel = child<wxSlider>(ID_MICLEVEL);
    micLineLabel = child<wxStaticText>(1020);
    setDateTimeButton = child<wxButton>(ID_SETDATETIMEBUTTON);
    micGainText = child<wxStaticText>(1023);
    dateText = child<wxStaticText>(1027);
    timeText = child<wxStaticText>(1028);
    lineLevel = child<wxSlider>(ID_LINELEVEL);
    hpLevel = child<wxSlider>(ID_HPLEVEL);
    hpLevelText = child<wxStaticText>(1114);
    lineLevelText = child<wxStaticText>(1115);
    lineOutLevel = child<wxSlider>(ID_LINEOUTLEVEL);
    lineOutLevelText = child<wxStaticText>(1118);
    levelMeterPlaceholder = new wxPanel(levelSettingsPanel, ID_LEVELMETERPLACEHOLDER, {45, 47}, {28, 337},
                                        wxTAB_TRAVERSAL | wxBORDER_SUNKEN, "panel");
    levelMeterPlaceholder->SetBackgroundColour(*wxWHITE);
    levelMeterPlaceholder->Hide();
    levelMeter = new LevelMeterPanel(levelMeterPlaceholder);
    levelMeter->SetFont(defaultFont());
    // Each scale text sits level with the bar's row for its level.
    for (const ScaleMark& mark : dbScale()) {
        layout::createFromRow(levelSettingsPanel, layout::make(layout::Kind::StaticText, mark.id, mark.name, mark.label,
                                                               {mark.x, levelMeter->dbToY(mark.db) + 44}));
    }

    connectionPanel = makePanel(mainPanel, ID_CONNECTIONPANEL, {500, 10}, {295, 80});
    createRows(connectionPanel, connectionRows());
    connectionBox = child<wxStaticBox>(ID_CONNECTIONBOX);
    portChoice = child<wxChoice>(ID_PORTCHOICE);
    connectButton = child<wxToggleButton>(ID_CONNECTBUTTON);
    helpButton = child<wxButton>(ID_HELP);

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

    const auto overlay = [this](wxStaticBitmap* placeholder, const char* const* xpm) {
        layout::Row row = layout::make(layout::Kind::Picture, wxID_ANY, "staticBitmap", "", placeholder->GetPosition(),
                                       placeholder->GetSize())
                              .disable();
        row.bitmap = xpm;
        return wxStaticCast(layout::createFromRow(deviceStatusPanel, row), wxStaticBitmap);
    };
    noAccuBitmap = overlay(accuImagePlaceholder, battery_struck_xpm);
    noAccuBitmap->Hide();
    invalidHeadBitmap = overlay(headPlaceholder, head_invalid_xpm);
    headBitmaps[0] = overlay(headPlaceholder, head_cardioid_xpm);
    headBitmaps[1] = overlay(headPlaceholder, head_rear_lobe_xpm);
    headBitmaps[3] = overlay(headPlaceholder, head_circle_xpm);

    presetButtons.emplace_back(0, child<wxToggleButton>(ID_BTN_PRESET0));
    for (int preset = 1; preset <= 9; ++preset)
        presetButtons.emplace_back(preset, child<wxToggleButton>(ID_BTN_PRESET1 + preset - 1));

    batteryMeter = new PowerMeter(batteryImagePlaceholder);
    accuMeter = new PowerMeter(accuImagePlaceholder);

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

    fillPortChoice(portChoice, lastComPort());

    levelTimer.Start(10);

    wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, ID_HELP);
    SetAcceleratorTable(wxAcceleratorTable(1, &help));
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
