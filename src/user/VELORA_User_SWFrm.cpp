/*
 * Builds the user program's window, ties its setting controls to entries of the parameter table,
 * and limits how often idle passes reach the child controls. The constructor prepares
 * configuration and parameter table, then createControls lays out the rows, adds the pictures and
 * preset buttons, binds the settings controls and starts the level timer. Windows made from rows
 * are kept in controls_ by key, and the raw member pointers are lookups into it. Bound controls
 * are also sorted by type into boundControls_, which drives event binding here and unlinking in
 * the destructor. The order matters throughout: a later step uses the windows, links or sets made
 * by an earlier one.
 */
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
#include <memory>
#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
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
const int32_t kPermissionParameters[] = {param::mic_label,
                                         param::preset_name,
                                         param::presets_enabled,
                                         param::allow_set_time,
                                         param::allow_set_preset,
                                         param::rec_mic_level,
                                         param::rec_line_level,
                                         param::rec_file_format,
                                         param::rec_sample_rate,
                                         param::rec_bitrate,
                                         param::rec_file_stereo,
                                         param::rec_filename_prefix,
                                         param::combine_date_prefix,
                                         param::rec_meta_description0,
                                         param::rec_meta_description1,
                                         param::rec_meta_description2,
                                         param::rec_meta_description3,
                                         param::rec_meta_description4,
                                         param::rec_meta_originator,
                                         param::rec_meta_cc,
                                         param::rec_meta_ooo,
                                         param::play_output_selection,
                                         param::play_headset_level,
                                         param::play_lineout_level,
                                         param::mess_enabled,
                                         param::pm_prefered_power_source,
                                         param::rtc_autosync,
                                         param::roi_enable,
                                         param::li_enable};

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
    // The members start at their initialisers' values.
    TheMainFrame = this;
    // The table has to be ready before createControls, because bindControl links controls to its
    // entries and bindSettingsControls ends by storing control values through them.
    initConfig();
    initParameterTable();
    createControls();
    readMicHead();
    // Shown last, so the window first appears with its layout, pictures and head reading already
    // in place.
    Show();
}

VELORA_User_SWFrm::~VELORA_User_SWFrm() {
    // The timers stop before anything else is taken down, so no tick can reach a handler while the
    // window is being dismantled.
    statusTimer_.Stop();
    levelTimer_.Stop();
    // The meters go with their members; the level bar, a child window, with the window.
    releaseConfig(); // writes the last port to the file
    // The links go while the controls still exist: the toolkit deletes child windows in the base
    // class destructor, which runs after this body. ParameterTable is not owned by the window, so
    // a link left in place would keep pointing at a deleted control.
    for (wxWindow* control : boundWindows())
        control_value::unlink(control);
}

SettingParameter* VELORA_User_SWFrm::parameterOf(wxWindow* control) const {
    return control_value::parameterOf(control);
}

// Joins the four typed lists, so the result is ordered by control type and not by the order of the
// bindControl calls. The pointers are borrowed from the toolkit. A control that bindControl could
// not sort into a list does not appear here.
std::vector<wxWindow*> VELORA_User_SWFrm::boundWindows() const {
    std::vector<wxWindow*> all;
    all.insert(all.end(), boundControls_.checkBoxes.begin(), boundControls_.checkBoxes.end());
    all.insert(all.end(), boundControls_.choices.begin(), boundControls_.choices.end());
    all.insert(all.end(), boundControls_.sliders.begin(), boundControls_.sliders.end());
    all.insert(all.end(), boundControls_.textFields.begin(), boundControls_.textFields.end());
    return all;
}

// The 10 ms level tick brings an idle pass a hundred times a second, and each
// went through every control. With idle and update-UI events for marked
// windows only, what is left for a control is the toolkit's catch-up after a
// change (tab order, a deferred focus change), which can wait a tenth of a second.
bool VELORA_User_SWFrm::SendIdleEvents(wxIdleEvent& event) {
    // Both modes are application-wide toolkit settings. If either still addresses all windows, a
    // control may depend on getting its events on each pass, so the normal full pass runs and
    // nothing is held back.
    if (wxIdleEvent::GetMode() != wxIDLE_PROCESS_SPECIFIED ||
        wxUpdateUIEvent::GetMode() != wxUPDATE_UI_PROCESS_SPECIFIED)
        return wxFrame::SendIdleEvents(event);
    // A steady clock is used so that changing the computer's time can neither stall the child
    // passes nor bunch them together.
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    // With the last full pass at 5000 ms, passes at 5010 to 5090 go on to the frame-only path, and
    // one at 5100 reaches the children because 5100 - 5000 meets the 100 ms limit. The second test
    // lets a pass through if the clock ever reads below the stored time, where the difference
    // would be negative and could hold the children back for long.
    if (now - childIdleMs_ >= kChildIdleIntervalMs || now < childIdleMs_) {
        childIdleMs_ = now;
        return wxFrame::SendIdleEvents(event);
    }
    // From here on this does for the frame alone what the base class does for a window before
    // visiting its children: internal idle work first, then the idle event if the frame is marked
    // for it.
    OnInternalIdle();
    // False tells the toolkit that no further idle pass is wanted. Children are not asked on this
    // path, so a child's own request for more waits for the next full pass.
    if (!HasExtraStyle(wxWS_EX_PROCESS_IDLE))
        return false;
    event.SetEventObject(this);
    HandleWindowEvent(event);
    // A frame handler that called RequestMore gets its further pass through this result.
    return event.MoreRequested();
}

// Runs once, from the constructor. createLayout must come first, since the pictures copy the
// geometry of its placeholders and the bindings need its controls.
void VELORA_User_SWFrm::createControls() {
    createLayout();

    // Nothing here erases a background by hand (the theme draws them), so a
    // repaint builds no drawing context per window for an erase event.
    for (wxWindow* window :
         {static_cast<wxWindow*>(this), static_cast<wxWindow*>(mainPanel_),
          static_cast<wxWindow*>(deviceStatusPanel_), static_cast<wxWindow*>(presetProfilePanel_),
          static_cast<wxWindow*>(levelSettingsPanel_), static_cast<wxWindow*>(connectionPanel_)})
        window->SetBackgroundStyle(wxBG_STYLE_SYSTEM);

    // The ids must match the EVT_TIMER entries of the event table, or the ticks find no handler.
    // The status timer is given its owner here but is not started.
    levelTimer_.SetOwner(this, ID_LEVELTIMER);
    statusTimer_.SetOwner(this, ID_STATUSTIMER);

    // The frame style has no resize border, so 815 by 585 stays the size a user sees. The position
    // 0, 0 is replaced at once by Centre.
    SetSize(0, 0, 815, 585);
    Centre(wxBOTH);
    SetTitle(wxString::Format("Qyx User Software v%s", kProgramVersion));
    SetIcons(iconBundle({user_icon_16_xpm, user_icon_32_xpm, user_icon_48_xpm}));

    createPictures();
    bindSettingsControls();

    fillPortChoice(portChoice_, lastComPort());

    // Started after the layout, pictures and bindings, so a tick finds the level bar and the
    // controls built.
    levelTimer_.Start(10);

    // The accelerator carries the Help button's id, so F1 and the button end in the same onHelp
    // handler. The 1 below is the number of entries in the table.
    wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, ID_HELP);
    SetAcceleratorTable(wxAcceleratorTable(1, &help));
}

// Places the rows in three batches around the hand-made level bar and looks up each member by key.
// The key string is the tie between a row and its member, so renaming one means changing both, and
// the type given to get must be the type of control the row creates.
void VELORA_User_SWFrm::createLayout() {
    using namespace user_layout;

    // This batch comes first because it creates the panels, among them levelSettingsPanel, which
    // is the parent of the level bar's host below.
    layout::place(this, statusProfileLevelRows(), controls_);
    mainPanel_ = controls_.get<wxPanel>("mainPanel");

    deviceStatusPanel_ = controls_.get<wxPanel>("deviceStatusPanel");
    deviceStatusBox_ = controls_.get<wxStaticBox>("deviceStatusBox");
    totalPowerLabel_ = controls_.get<wxStaticText>("TotalPowerLabel");
    memoryLabel_ = controls_.get<wxStaticText>("MemoryLabel");
    recordTimeLeft_ = controls_.get<wxStaticText>("RecordTimeLeft");
    memoryFreeText_ = controls_.get<wxStaticText>("MemoryFreeText");
    recordTimeLabel_ = controls_.get<wxStaticText>("RecordTimeLabel");
    batteryPowerLabel_ = controls_.get<wxStaticText>("BatteryPowerLabel");
    accuPowerLabel_ = controls_.get<wxStaticText>("AccuPowerLabel");
    headPlaceholder_ = controls_.get<wxStaticBitmap>("headPlaceholder");
    accuImagePlaceholder_ = controls_.get<wxStaticBitmap>("accuImagePlaceholder");
    batteryImagePlaceholder_ = controls_.get<wxStaticBitmap>("batteryImagePlaceholder");
    memoryCardBitmap_ = controls_.get<wxStaticBitmap>("memoryCardBitmap");
    memoryMeterLabel_ = controls_.get<wxStaticText>("MemoryMeterLabel");
    noMicText_ = controls_.get<wxStaticText>("NoMicText");
    micTypeLabel_ = controls_.get<wxStaticText>("MicTypeLabel");

    presetProfilePanel_ = controls_.get<wxPanel>("presetProfilePanel");
    presetProfileBox_ = controls_.get<wxStaticBox>("presetProfileBox");
    outputChooser_ = controls_.get<wxChoice>("output_chooser");
    recFormatChooser_ = controls_.get<wxChoice>("rec_format_chooser");
    bitrateChooser_ = controls_.get<wxChoice>("bitrate_chooser");
    prefixName_ = controls_.get<wxTextCtrl>("prefix_name");
    micLabel_ = controls_.get<wxTextCtrl>("mic_label");
    presetName_ = controls_.get<wxTextCtrl>("preset_name");
    messagingChooser_ = controls_.get<wxCheckBox>("messaging_chooser");
    recSampleRate_ = controls_.get<wxChoice>("rec_sample_rate");
    powerSourceChooser_ = controls_.get<wxChoice>("pm_prefered_power_source");
    // Unlike powerSourceChooser_, this choice is not linked to a parameter in
    // bindSettingsControls.
    batteryOnlyChoice_ = controls_.get<wxChoice>("batteryOnlyChoice");
    ilmRoiEnable_ = controls_.get<wxCheckBox>("ilm_roi_enable");
    ilmLiEnable_ = controls_.get<wxCheckBox>("ilm_li_enable");
    recStereoFile_ = controls_.get<wxCheckBox>("RecStereoFile");
    recDateName_ = controls_.get<wxChoice>("RecDateName");
    metaDataBtn_ = controls_.get<wxButton>("MetaDataBtn");

    levelSettingsPanel_ = controls_.get<wxPanel>("levelSettingsPanel");
    levelSettingsBox_ = controls_.get<wxStaticBox>("levelSettingsBox");
    micLevel_ = controls_.get<wxSlider>("MicLevel");
    micLineLabel_ = controls_.get<wxStaticText>("MicLineLabel");
    setDateTimeButton_ = controls_.get<wxButton>("SetDateTimeButton");
    micGainText_ = controls_.get<wxStaticText>("MicGainText");
    dateText_ = controls_.get<wxStaticText>("DateText");
    timeText_ = controls_.get<wxStaticText>("TimeText");
    lineLevel_ = controls_.get<wxSlider>("LineLevel");
    hpLevel_ = controls_.get<wxSlider>("HPLevel");
    hpLevelText_ = controls_.get<wxStaticText>("HPLevelText");
    lineLevelText_ = controls_.get<wxStaticText>("LineLevelText");
    lineOutLevel_ = controls_.get<wxSlider>("LineOutLevel");
    lineOutLevelText_ = controls_.get<wxStaticText>("LineOutLevelText");
    // The bar draws itself on a sunken host the layout rows cannot describe.
    levelMeterPlaceholder_ = new wxPanel(levelSettingsPanel_, ID_LEVELMETERPLACEHOLDER, {45, 47},
                                         {28, 337}, wxTAB_TRAVERSAL | wxBORDER_SUNKEN, "panel");
    levelMeterPlaceholder_->SetBackgroundColour(*wxWHITE);
    // Hiding the host hides the level bar too, since the bar is its child. The window therefore
    // starts without a visible bar.
    levelMeterPlaceholder_->Hide();
    levelMeter_ = new LevelMeterPanel(levelMeterPlaceholder_);
    levelMeter_->SetFont(defaultFont());
    // The bar must exist by now, because the rows ask its dbToY where each level lies. This keeps
    // the scale texts in line with the drawn bar if its scaling changes.
    layout::place(this, dbScaleRows([this](float db) { return levelMeter_->dbToY(db); }),
                  controls_);

    // Placed after the level controls because creation order is also tab order, which puts the
    // connection controls at the end.
    layout::place(this, connectionRows(), controls_);
    connectionPanel_ = controls_.get<wxPanel>("connectionPanel");
    connectionBox_ = controls_.get<wxStaticBox>("connectionBox");
    portChoice_ = controls_.get<wxChoice>("PortChoice");
    connectButton_ = controls_.get<wxToggleButton>("ConnectButton");
    helpButton_ = controls_.get<wxButton>("Help");
}

void VELORA_User_SWFrm::createPictures() {
    // Each overlay sits on its placeholder; the status cycle shows one at a time.
    const auto overlay = [this](wxStaticBitmap* placeholder, const char* key,
                                const char* const* xpm) {
        // Positions are relative to the parent window, so the copy covers its placeholder only
        // while that placeholder is also a direct child of deviceStatusPanel.
        const wxPoint at = placeholder->GetPosition();
        const wxSize size = placeholder->GetSize();
        layout::place(
            this, "deviceStatusPanel",
            {layout::picture(wxID_ANY, xpm, at.x, at.y, size.x, size.y).disable().keyed(key)},
            controls_);
        return controls_.get<wxStaticBitmap>(key);
    };
    noAccuBitmap_ = overlay(accuImagePlaceholder_, "noAccuBitmap", battery_struck_xpm);
    noAccuBitmap_->Hide();
    invalidHeadBitmap_ = overlay(headPlaceholder_, "invalidHeadBitmap", head_invalid_xpm);
    headBitmaps_[0] = overlay(headPlaceholder_, "cardioidHeadBitmap", head_cardioid_xpm);
    headBitmaps_[1] = overlay(headPlaceholder_, "rearLobeHeadBitmap", head_rear_lobe_xpm);
    // The array is indexed by head category, so the circle goes to 3 and slot 2 keeps its null.
    // Code that picks a picture by category has to allow for that null.
    headBitmaps_[3] = overlay(headPlaceholder_, "circleHeadBitmap", head_circle_xpm);

    presetButtons_.emplace_back(0, controls_.get<wxToggleButton>("BTN_PRESET0"));
    // Together with preset 0 above, this leaves ten pairs in which the position equals the preset
    // number. The event table reaches presets 1 to 9 as ID_BTN_PRESET1 plus 0 to 8, that is 1059
    // to 1067, while preset 0 has the separate id 1139.
    for (int preset = 1; preset <= 9; ++preset)
        presetButtons_.emplace_back(
            preset,
            controls_.get<wxToggleButton>(wxString::Format("BTN_PRESET%d", preset).ToStdString()));

    // The meters are owned by the frame's members, which are destroyed before the base class
    // deletes the child windows, so the placeholders outlive the meters that were given them.
    batteryMeter_ = std::make_unique<PowerMeter>(batteryImagePlaceholder_);
    accuMeter_ = std::make_unique<PowerMeter>(accuImagePlaceholder_);
}

// Works in three stages: link each control to its parameter, connect its events and record its
// kind, then take the controls' initial values into the parameters. A new settings control needs a
// bindControl line here; the loops then pick it up by its type.
void VELORA_User_SWFrm::bindSettingsControls() {
    bindControl(micLabel_, param::mic_label);
    bindControl(presetName_, param::preset_name);
    bindControl(prefixName_, param::rec_filename_prefix);
    bindControl(recFormatChooser_, param::rec_file_format);
    bindControl(recSampleRate_, param::rec_sample_rate);
    bindControl(bitrateChooser_, param::rec_bitrate);
    bindControl(ilmRoiEnable_, param::roi_enable);
    bindControl(ilmLiEnable_, param::li_enable);
    bindControl(recDateName_, param::combine_date_prefix);
    bindControl(recStereoFile_, param::rec_file_stereo);
    bindControl(powerSourceChooser_, param::pm_prefered_power_source);
    bindControl(outputChooser_, param::play_output_selection);
    bindControl(messagingChooser_, param::mess_enabled);
    bindControl(micLevel_, param::rec_mic_level);
    bindControl(lineLevel_, param::rec_line_level);
    bindControl(hpLevel_, param::play_headset_level);
    bindControl(lineOutLevel_, param::play_lineout_level);

    // The result of parameterOf is dereferenced unchecked, so a control must have been linked by
    // bindControl before it gets here. The loops keep to this by walking the lists that
    // bindControl fills.
    const auto bindKind = [](wxWindow* control, ControlKind kind) {
        control_value::attach(*control_value::parameterOf(control), control, kind);
    };
    for (wxCheckBox* c : boundControls_.checkBoxes) {
        // The handler is bound on the frame and filtered by id, as command events travel up from
        // the control to its parents. Bound controls therefore need ids of their own; with a
        // shared id one event would be handled twice.
        Bind(wxEVT_CHECKBOX, &VELORA_User_SWFrm::onParameterControl, this, c->GetId());
        bindKind(c, CONTROL_CHECK_BOX);
    }
    for (wxChoice* c : boundControls_.choices) {
        Bind(wxEVT_CHOICE, &VELORA_User_SWFrm::onParameterControl, this, c->GetId());
        bindKind(c, CONTROL_CHOICE);
    }
    for (wxSlider* c : boundControls_.sliders) {
        // Two events are needed: thumb tracking reports values while the slider is being dragged,
        // and the changed event reports the final one, also after keyboard moves.
        Bind(wxEVT_SCROLL_THUMBTRACK, &VELORA_User_SWFrm::onParameterControl, this, c->GetId());
        Bind(wxEVT_SCROLL_CHANGED, &VELORA_User_SWFrm::onParameterControl, this, c->GetId());
        bindKind(c, CONTROL_SLIDER);
    }
    for (wxTextCtrl* c : boundControls_.textFields) {
        // The toolkit sends this event for SetValue as well as for typing, which is why
        // showingStoredValue_ exists to tell the two apart.
        Bind(wxEVT_TEXT, &VELORA_User_SWFrm::onParameterControl, this, c->GetId());
        bindKind(c, CONTROL_TEXT);
    }

    // Must be set before the loop below, because storeControlValue writes into the current preset.
    currentPreset_ = 1;

    permissionParams_.insert(std::begin(kPermissionParameters), std::end(kPermissionParameters));
    reloadParams_ = permissionParams_;
    // Not all of these parameters were given a control above, param::allow_set_time for one, so
    // storeControlValue is also called with whatever the table holds for them. The window is not
    // connected yet, so the values are stored without being written to a device.
    for (int32_t p : permissionParams_) {
        storeControlValue(ParameterTable[p].control);
        // An allowParam of -1 means that no other parameter governs this one. Otherwise the
        // governing parameter joins the reload set, so with parameters 5 and 9, where 5 names 20
        // and 9 names -1, reloadParams_ becomes 5, 9 and 20. Parameters sharing one allowParam add
        // it once, as the set drops duplicates.
        if (ParameterTable[p].allowParam != -1)
            reloadParams_.insert(ParameterTable[p].allowParam);
    }
}

// Links a control to its table entry and files it by its runtime type. A control of any other type
// would be linked but left out of the lists, so it would get no event handler, no kind and no
// unlinking in the destructor; supporting one means extending BoundControls, boundWindows and the
// binding loops together. The parameter is used directly as an index and must be a valid one.
void VELORA_User_SWFrm::bindControl(wxWindow* control, int parameter) {
    control_value::link(control, ParameterTable[parameter]);
    if (auto* c = dynamic_cast<wxCheckBox*>(control))
        boundControls_.checkBoxes.push_back(c);
    else if (auto* c = dynamic_cast<wxChoice*>(control))
        boundControls_.choices.push_back(c);
    else if (auto* c = dynamic_cast<wxSlider*>(control))
        boundControls_.sliders.push_back(c);
    else if (auto* c = dynamic_cast<wxTextCtrl*>(control))
        boundControls_.textFields.push_back(c);
}
