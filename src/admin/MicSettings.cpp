/*
 * Edits the sensitivity and three filters of one microphone type as 13 rows, each tying a device
 * file to a control and a cached text. loadFromDevice fills the cache valueTexts_ from the device
 * and showValues moves it into the controls; in the other direction validateControl corrects a
 * control's value and caches it, and onConfirm writes the cache to the device. Confirm stays
 * disabled until a load has brought all files. SelectedMicType chooses the device folder and must
 * be set before a load.
 */
#include "admin/MicSettings.h"

#include "admin/MicValues.h"
#include "admin/ServiceAccess.h"
#include "core/CodePage.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/IntegerText.h"
#include "core/LayoutRows.h"
#include "core/MicTypes.h"
#include "core/SerialLink.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace layout;

// wxTE_PROCESS_ENTER is what makes a text field send the Enter event that the event table binds to
// onValueEntered.
constexpr long kFieldStyle = wxTE_RIGHT | wxTE_PROCESS_ENTER;

struct RowInfo {
    const char* name; // the device file
    const char* key;  // the control's key in the layout
};
// The position in this table is the row index, and the code picks the kind of value by it: 0 is
// the sensitivity, 1 to 3 frequencies, 4 to 6 levels, 7 to 9 Q values, 10 to 12 the active flags.
// Moving a row means changing the index tests in validateControl, showValues and micValueGroup.
// Each key must also be the name of a control in rows().
const RowInfo kRows[MicSettings::kRowCount] = {
    {"mic_sensitivity", "wxSpinCtrl"},   {"mic_filter1_freq", "mic_f1freq"},
    {"mic_filter2_freq", "mic_f2freq"},  {"mic_filter3_freq", "mic_f3freq"},
    {"mic_filter1_gain", "mic_f1lev"},   {"mic_filter2_gain", "mic_f2lev"},
    {"mic_filter3_gain", "mic_f3lev"},   {"mic_filter1_q", "mic_f1q"},
    {"mic_filter2_q", "mic_f2q"},        {"mic_filter3_q", "mic_f3q"},
    {"mic_filter1_enable", "mic_f1act"}, {"mic_filter2_enable", "mic_f2act"},
    {"mic_filter3_enable", "mic_f3act"},
};

Row entry(int id, const char* name, const char* text, int x, int y, int width) {
    return field(id, name, text, x, y, width, 19).withStyle(kFieldStyle);
}

// Creation (and tab) order, each row with the key of its parent.
const std::vector<Placed>& rows() {
    using M = MicSettings;
    static const std::vector<Placed> r = {
        {nullptr, panel(M::ID_OUTER_PANEL, "outer", 0, 0, 475, 240)},
        {"outer", panel(wxID_ANY, "inner", 10, 15, 430, 190)},
        {"inner", label(1002, "WxStaticText1", "Mic sensitivity", 26, 10)},
        {"inner", label(1003, "WxStaticText2", "Parametric Filter 1", 9, 55)},
        {"inner", label(1004, "WxStaticText3", "Parametric Filter 2", 9, 80)},
        {"inner", label(1005, "WxStaticText4", "Parametric Filter 3", 9, 105)},
        {"inner", spinCtrl(M::ID_SENSITIVITY, "wxSpinCtrl", "0", -60, 0, 0, 115, 6, 50, 22)},
        {"inner", label(1007, "WxStaticText5", "dB", 176, 10)},
        {"inner", label(1009, "WxStaticText6", "Frequency (Hz)", 118, 35)},
        {"inner", label(1010, "WxStaticText7", "Level (dB)", 228, 35)},
        {"inner", label(1011, "WxStaticText8", "Bandwidth (Q)", 308, 35)},
        {"inner", entry(M::ID_F1_FREQ, "mic_f1freq", "250", 115, 53, 80)},
        {"inner", entry(M::ID_F1_LEVEL, "mic_f1lev", "0.0", 219, 53, 60)},
        {"inner", entry(M::ID_F1_Q, "mic_f1q", "0.7", 315, 53, 50)},
        {"inner", entry(M::ID_F2_FREQ, "mic_f2freq", "1000", 115, 79, 80)},
        {"inner", entry(M::ID_F2_LEVEL, "mic_f2lev", "0.0", 220, 79, 60)},
        {"inner", entry(M::ID_F2_Q, "mic_f2q", "0.7", 315, 79, 50)},
        {"inner", entry(M::ID_F3_FREQ, "mic_f3freq", "6000", 115, 104, 80)},
        {"inner", entry(M::ID_F3_LEVEL, "mic_f3lev", "0.0", 220, 104, 60)},
        {"inner", entry(M::ID_F3_Q, "mic_f3q", "0.7", 315, 104, 50)},
        {"inner", label(1033, "WxStaticText9", "active", 397, 35)},
        {"inner", check(M::ID_F1_ACTIVE, "mic_f1act", "", 405, 53, 19, 17)},
        {"inner", check(M::ID_F2_ACTIVE, "mic_f2act", "", 405, 79, 18, 17)},
        {"inner", check(M::ID_F3_ACTIVE, "mic_f3act", "", 405, 104, 16, 17)},
        {"inner", panel(wxID_ANY, "buttons", 0, 140, 330, 35)},
        {"buttons", button(M::ID_CONFIRM, "Confirm_Button", "Confirm", 113, 0, 75, 25)},
        {"buttons", button(M::ID_CANCEL, "CancelButton", "Cancel", 253, 0, 75, 25)},
    };
    return r;
}

// validateControl tints a field with this when it had to replace the typed value; the next check
// that passes sets it back to white.
const wxColour kBadTint(255, 200, 200);
const wxColour kGoodTint(255, 255, 255);

} // namespace

wxBEGIN_EVENT_TABLE(MicSettings, wxDialog) EVT_SHOW(MicSettings::centreOnShow) EVT_BUTTON(
    MicSettings::ID_CANCEL, MicSettings::hideDialog) EVT_CHECKBOX(MicSettings::ID_F1_ACTIVE,
                                                                  MicSettings::onValueEntered)
    EVT_TEXT_ENTER(MicSettings::ID_F3_Q,
                   MicSettings::onValueEntered) EVT_TEXT_ENTER(MicSettings::ID_F3_LEVEL,
                                                               MicSettings::onValueEntered)
        EVT_TEXT_ENTER(MicSettings::ID_F3_FREQ,
                       MicSettings::onValueEntered) EVT_TEXT_ENTER(MicSettings::ID_F2_Q,
                                                                   MicSettings::onValueEntered)
            EVT_TEXT_ENTER(MicSettings::ID_F2_LEVEL,
                           MicSettings::onValueEntered) EVT_TEXT_ENTER(MicSettings::ID_F2_FREQ,
                                                                       MicSettings::onValueEntered)
                EVT_TEXT_ENTER(MicSettings::ID_F1_Q, MicSettings::onValueEntered)
                    EVT_TEXT_ENTER(MicSettings::ID_F1_LEVEL, MicSettings::onValueEntered)
                        EVT_TEXT_ENTER(MicSettings::ID_F1_FREQ, MicSettings::onValueEntered)
                            EVT_BUTTON(MicSettings::ID_CONFIRM, MicSettings::onConfirm)
                                EVT_TEXT_ENTER(MicSettings::ID_SENSITIVITY,
                                               MicSettings::onValueEntered)
                                    EVT_COMMAND(MicSettings::ID_SENSITIVITY, wxEVT_SPIN_UP,
                                                MicSettings::onValueEntered)
                                        EVT_COMMAND(MicSettings::ID_SENSITIVITY, wxEVT_SPIN_DOWN,
                                                    MicSettings::onValueEntered) wxEND_EVENT_TABLE()

                                            MicSettings::MicSettings(wxWindow* parent, wxWindowID,
                                                                     const wxString& title,
                                                                     const wxPoint&, const wxSize&,
                                                                     long)
    : ServiceDialog(parent, title) {
    createControls();
}

// The rows are members and are gone before the base class destroys the child windows, so the
// pointers to them are cleared first. validateControl takes a control without client data as not
// its own.
MicSettings::~MicSettings() {
    for (MicParamRow& row : paramRows_)
        if (row.control)
            row.control->SetClientData(nullptr);
}

// Links each row and its control both ways: the row holds the control, and the control's client
// data points into paramRows_. That array is part of the dialog, so the pointers hold as long as
// the dialog does.
void MicSettings::createControls() {
    const layout::Controls controls = layout::place(this, rows());
    confirmButton_ = controls.get<wxButton>("Confirm_Button");
    // Nothing may be written before the values of a type have been read.
    confirmButton_->Disable();

    SetTitle("Microphone settings");
    SetSize(475, 240);

    for (int i = 0; i < kRowCount; ++i) {
        MicParamRow& row = paramRows_[i];
        row.index = i;
        std::snprintf(row.name, sizeof row.name, "%s", kRows[i].name);
        row.control = controls.at(kRows[i].key);
        row.control->SetClientData(&row);
    }
    // Fills valueTexts_ from the start texts of the controls. This needs the client data set
    // above, since validateControl finds the row through it.
    for (MicParamRow& row : paramRows_)
        validateControl(row.control);
}

// SelectedMicType is read at every call, so it has to stay the same from loadFromDevice to
// onConfirm; otherwise the values of one type would go into the folder of another.
std::string MicSettings::devicePath(int index) const {
    return std::string(device_path::kMicsFolder) +
           toSystemCodePage(MicTypeLetters[SelectedMicType]) + "/" + paramRows_[index].name;
}

// Finds the row through the client data and caches the value as the line that the device file
// gets. Filter fields are also rewritten with the corrected text: "1,54" in a Q field becomes
// "1.5" and is cached as "1.5\n", while "10" as a frequency becomes "20", is tinted and returns
// false. Checking the same field again then passes, because it now holds the corrected value. The
// spin control and the check boxes are acceptable as they are.
bool MicSettings::validateControl(wxWindow* control) {
    auto* row = control ? static_cast<MicParamRow*>(control->GetClientData()) : nullptr;
    if (!row)
        return false;
    wxString text;
    bool acceptable = true;
    if (row->index == 0) {
        text = wxString::Format("%d\n", wxStaticCast(control, wxSpinCtrl)->GetValue());
    } else if (row->index >= 10) {
        text = wxStaticCast(control, wxCheckBox)->GetValue() ? "1\n" : "0\n";
    } else {
        auto* field = wxStaticCast(control, wxTextCtrl);
        const MicValueCheck check =
            checkMicValue(micValueGroup(row->index), toSystemCodePage(field->GetValue()));
        acceptable = check.acceptable;
        // ChangeValue, unlike SetValue, sends no text event, so the correction does not look like
        // typing.
        field->ChangeValue(check.shown);
        field->SetBackgroundColour(acceptable ? kGoodTint : kBadTint);
        field->Refresh();
        text = check.shown + "\n";
    }
    // Cuts the text to the 60 characters that fit before the terminating zero.
    std::snprintf(valueTexts_[row->index], kValueSize, "%s", toSystemCodePage(text).c_str());
    return acceptable;
}

void MicSettings::onValueEntered(wxCommandEvent& event) {
    // If the event's source is not a window the cast gives null, which validateControl turns down.
    validateControl(dynamic_cast<wxWindow*>(event.GetEventObject()));
}

void MicSettings::onConfirm(wxCommandEvent&) {
    bool allAcceptable = true;
    // validateControl stands on the left of && so that it runs for every row even after one has
    // failed. This also brings the whole cache up to date with the controls, whether or not an
    // event came for each change.
    for (MicParamRow& row : paramRows_)
        allAcceptable = validateControl(row.control) && allAcceptable;
    // The dialog stays open with the corrected values in the tinted fields. The user can look them
    // over, and pressing Confirm again accepts them unless they are changed to something out of
    // range.
    if (!allAcceptable) {
        wxMessageBox("Some entered values where out of range.\nPlease re-check!",
                     "Configuration error", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Only with the link and the level that the Service menu needs.
    if (!serviceAllowed(ServiceItem::MicSettings))
        return;
    bool written = true;
    {
        // The lock spans the whole run of files, and the block ends it before a message box can
        // open and wait for the user.
        LinkLock lock;
        // Stops at the first failure without undoing anything: if row 4 fails, rows 0 to 3 have
        // already been written and rows 5 to 12 are not sent.
        for (int i = 0; i < kRowCount && written; ++i)
            written = device_request::writeFile(devicePath(i).c_str(), valueTexts_[i]);
    }
    if (!written)
        wxMessageBox("An error occured while transfering settings to the device.",
                     "Communication error", wxOK | wxICON_EXCLAMATION, this);
    Hide();
}

void MicSettings::loadFromDevice() {
    SetTitle("Microphone settings for type '" + wxString(MicTypeLetters[SelectedMicType]).Upper() +
             "'");
    // Disabled before reading, because a failed read leaves the cache partly filled while the
    // controls still show earlier values. Only a complete read enables it again.
    confirmButton_->Disable();
    bool complete = true;
    {
        LinkLock lock;
        for (int i = 0; i < kRowCount && complete; ++i) {
            std::string text;
            complete = device_request::readText(devicePath(i).c_str(), text);
            if (complete)
                std::snprintf(valueTexts_[i], kValueSize, "%s", text.c_str());
        }
    }
    if (!complete) {
        wxMessageBox("An error occured while reading settings from the device.\nPlease retry!",
                     "Communication error", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    showValues();
    confirmButton_->Enable();
}

// Moves the cached texts into the controls without checking the filter ranges; that is left to
// validateControl. A text that does not parse leaves its control unchanged and brings up a message
// with the file's name, and the remaining rows are still shown.
void MicSettings::showValues() {
    for (const MicParamRow& row : paramRows_) {
        wxString text = fromSystemCodePage(valueTexts_[row.index]);
        // Removes the line end of the file, since parseDecimal accepts nothing after the number.
        text.Trim(true);
        bool parsed;
        // Sensitivity, frequencies and flags are whole numbers. A flag ticks its box only when it
        // is exactly 1.
        if (row.index == 0 || row.index <= 3 || row.index >= 10) {
            int32_t number = 0;
            parsed = readInteger(toSystemCodePage(text).c_str(), &number);
            if (parsed && row.index == 0)
                wxStaticCast(row.control, wxSpinCtrl)->SetValue(int(number));
            else if (parsed && row.index <= 3)
                wxStaticCast(row.control, wxTextCtrl)
                    ->ChangeValue(wxString::Format("%d", int(number)));
            else if (parsed)
                wxStaticCast(row.control, wxCheckBox)->SetValue(number == 1);
        } else {
            double number = 0;
            parsed = parseDecimal(toSystemCodePage(text), number);
            // One decimal with a full stop in any locale, as checkMicValue formats these groups:
            // "1.26" is shown as "1.3".
            if (parsed)
                wxStaticCast(row.control, wxTextCtrl)
                    ->ChangeValue(wxString::FromCDouble(number, 1));
        }
        if (row.index >= 10)
            row.control->Refresh();
        if (!parsed)
            wxMessageBox(wxString::Format("Could not interpret: %s _", row.name) + text + "_",
                         "Communication error", wxOK, this);
    }
}

void MicSettings::centreOnShow(wxShowEvent& event) {
    // The show event also comes when the dialog is hidden, and only showing should move it.
    if (event.IsShown())
        Centre(wxBOTH);
    event.Skip();
}

// Nothing is written or reset here: typed values stay in the controls until a later load replaces
// them.
void MicSettings::hideDialog(wxCommandEvent&) { Hide(); }
