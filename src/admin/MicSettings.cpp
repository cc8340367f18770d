#include "admin/MicSettings.h"

#include "admin/ServiceAccess.h"
#include "admin/MicValues.h"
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

using layout::Kind;
using layout::make;
using layout::Row;

constexpr long kFieldStyle = wxTE_RIGHT | wxTE_PROCESS_ENTER;

struct RowInfo {
    const char* name;
    int controlId;
};
const RowInfo kRows[MicSettings::kRowCount] = {
    {"mic_sensitivity", 1006},    {"mic_filter1_freq", 1024},   {"mic_filter2_freq", 1027},
    {"mic_filter3_freq", 1030},   {"mic_filter1_gain", 1025},   {"mic_filter2_gain", 1028},
    {"mic_filter3_gain", 1031},   {"mic_filter1_q", 1026},      {"mic_filter2_q", 1029},
    {"mic_filter3_q", 1032},      {"mic_filter1_enable", 1034}, {"mic_filter2_enable", 1035},
    {"mic_filter3_enable", 1036},
};

Row field(int id, const char* name, const char* text, int x, int y, int width) {
    return make(Kind::Text, id, name, text, {x, y}, {width, 19}).withStyle(kFieldStyle);
}

// Creation (and tab) order, all on the inner panel.
const Row kControls[] = {
    make(Kind::StaticText, 1002, "WxStaticText1", "Mic sensitivity", {26, 10}),
    make(Kind::StaticText, 1003, "WxStaticText2", "Parametric Filter 1", {9, 55}),
    make(Kind::StaticText, 1004, "WxStaticText3", "Parametric Filter 2", {9, 80}),
    make(Kind::StaticText, 1005, "WxStaticText4", "Parametric Filter 3", {9, 105}),
    make(Kind::SpinCtrl, 1006, "wxSpinCtrl", "0", {115, 6}, {50, 22}).range(-60, 0, 0),
    make(Kind::StaticText, 1007, "WxStaticText5", "dB", {176, 10}),
    make(Kind::StaticText, 1009, "WxStaticText6", "Frequency (Hz)", {118, 35}),
    make(Kind::StaticText, 1010, "WxStaticText7", "Level (dB)", {228, 35}),
    make(Kind::StaticText, 1011, "WxStaticText8", "Bandwidth (Q)", {308, 35}),
    field(1024, "mic_f1freq", "250", 115, 53, 80),
    field(1025, "mic_f1lev", "0.0", 219, 53, 60),
    field(1026, "mic_f1q", "0.7", 315, 53, 50),
    field(1027, "mic_f2freq", "1000", 115, 79, 80),
    field(1028, "mic_f2lev", "0.0", 220, 79, 60),
    field(1029, "mic_f2q", "0.7", 315, 79, 50),
    field(1030, "mic_f3freq", "6000", 115, 104, 80),
    field(1031, "mic_f3lev", "0.0", 220, 104, 60),
    field(1032, "mic_f3q", "0.7", 315, 104, 50),
    make(Kind::StaticText, 1033, "WxStaticText9", "active", {397, 35}),
    make(Kind::CheckBox, 1034, "mic_f1act", "", {405, 53}, {19, 17}),
    make(Kind::CheckBox, 1035, "mic_f2act", "", {405, 79}, {18, 17}),
    make(Kind::CheckBox, 1036, "mic_f3act", "", {405, 104}, {16, 17}),
};
const Row kButtonPanel = make(Kind::Panel, wxID_ANY, "panel", "", {0, 140}, {330, 35});
const Row kButtons[] = {
    make(Kind::Button, MicSettings::ID_CONFIRM, "Confirm_Button", "Confirm", {113, 0}, {75, 25}),
    make(Kind::Button, MicSettings::ID_CANCEL, "CancelButton", "Cancel", {253, 0}, {75, 25}),
};

const wxColour kBadTint(255, 200, 200);
const wxColour kGoodTint(255, 255, 255);

} // namespace

wxBEGIN_EVENT_TABLE(MicSettings, wxDialog)
    EVT_SHOW(MicSettings::centreOnShow)
    EVT_BUTTON(MicSettings::ID_CANCEL, MicSettings::hideDialog)
    EVT_CHECKBOX(1034, MicSettings::onValueEntered)
    EVT_TEXT_ENTER(1032, MicSettings::onValueEntered)
    EVT_TEXT_ENTER(1031, MicSettings::onValueEntered)
    EVT_TEXT_ENTER(1030, MicSettings::onValueEntered)
    EVT_TEXT_ENTER(1029, MicSettings::onValueEntered)
    EVT_TEXT_ENTER(1028, MicSettings::onValueEntered)
    EVT_TEXT_ENTER(1027, MicSettings::onValueEntered)
    EVT_TEXT_ENTER(1026, MicSettings::onValueEntered)
    EVT_TEXT_ENTER(1025, MicSettings::onValueEntered)
    EVT_TEXT_ENTER(1024, MicSettings::onValueEntered)
    EVT_BUTTON(MicSettings::ID_CONFIRM, MicSettings::onConfirm)
    EVT_TEXT_ENTER(MicSettings::ID_SENSITIVITY, MicSettings::onValueEntered)
    EVT_COMMAND(MicSettings::ID_SENSITIVITY, wxEVT_SPIN_UP, MicSettings::onValueEntered)
    EVT_COMMAND(MicSettings::ID_SENSITIVITY, wxEVT_SPIN_DOWN, MicSettings::onValueEntered)
wxEND_EVENT_TABLE()

MicSettings::MicSettings(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
          const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

MicSettings::~MicSettings() {
    for (MicParamRow& row : paramRows_)
        if (row.control)
            row.control->SetClientData(nullptr);
}

void MicSettings::createControls() {
    wxWindow* outer = layout::createFromRow(
        this, make(Kind::Panel, ID_OUTER_PANEL, "panel", "", {0, 0}, {475, 240}));
    wxWindow* inner = layout::createFromRow(outer, make(Kind::Panel, wxID_ANY, "panel", "", {10, 15}, {430, 190}));
    for (const Row& row : kControls)
        layout::createFromRow(inner, row);
    wxWindow* buttons = layout::createFromRow(inner, kButtonPanel);
    for (const Row& row : kButtons)
        layout::createFromRow(buttons, row);
    confirmButton_ = wxStaticCast(FindWindow(ID_CONFIRM), wxButton);
    // Nothing may be written before the values of a type have been read.
    confirmButton_->Disable();

    SetTitle("Microphone settings");
    SetSize(475, 240);

    for (int i = 0; i < kRowCount; ++i) {
        MicParamRow& row = paramRows_[i];
        row.index = i;
        std::snprintf(row.name, sizeof row.name, "%s", kRows[i].name);
        row.control = FindWindow(kRows[i].controlId);
        wxASSERT_MSG(row.control, kRows[i].name);
        row.control->SetClientData(&row);
    }
    for (MicParamRow& row : paramRows_)
        validateControl(row.control);
}

std::string MicSettings::devicePath(int index) const {
    return std::string(device_path::kMicsFolder) + toSystemCodePage(MicTypeLetters[SelectedMicType]) + "/" +
           paramRows_[index].name;
}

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
        field->ChangeValue(check.shown);
        field->SetBackgroundColour(acceptable ? kGoodTint : kBadTint);
        field->Refresh();
        text = check.shown + "\n";
    }
    std::snprintf(valueTexts_[row->index], kValueSize, "%s", toSystemCodePage(text).c_str());
    return acceptable;
}

void MicSettings::onValueEntered(wxCommandEvent& event) {
    validateControl(dynamic_cast<wxWindow*>(event.GetEventObject()));
}

void MicSettings::onConfirm(wxCommandEvent&) {
    bool allAcceptable = true;
    for (MicParamRow& row : paramRows_)
        allAcceptable = validateControl(row.control) && allAcceptable;
    if (!allAcceptable) {
        wxMessageBox("Some entered values where out of range.\nPlease re-check!", "Configuration error",
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Only with the link and the level that the Service menu needs.
    if (!serviceAllowed(ServiceItem::MicSettings))
        return;
    bool written = true;
    {
        LinkLock lock;
        for (int i = 0; i < kRowCount && written; ++i)
            written = device_request::writeFile(devicePath(i).c_str(), valueTexts_[i]);
    }
    if (!written)
        wxMessageBox("An error occured while transfering settings to the device.", "Communication error",
                     wxOK | wxICON_EXCLAMATION, this);
    Hide();
}

void MicSettings::loadFromDevice() {
    SetTitle("Microphone settings for type '" + wxString(MicTypeLetters[SelectedMicType]).Upper() + "'");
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

void MicSettings::showValues() {
    for (const MicParamRow& row : paramRows_) {
        wxString text = fromSystemCodePage(valueTexts_[row.index]);
        text.Trim(true);
        bool parsed;
        if (row.index == 0 || row.index <= 3 || row.index >= 10) {
            int32_t number = 0;
            parsed = readInteger(toSystemCodePage(text).c_str(), &number);
            if (parsed && row.index == 0)
                wxStaticCast(row.control, wxSpinCtrl)->SetValue(int(number));
            else if (parsed && row.index <= 3)
                wxStaticCast(row.control, wxTextCtrl)->ChangeValue(wxString::Format("%d", int(number)));
            else if (parsed)
                wxStaticCast(row.control, wxCheckBox)->SetValue(number == 1);
        } else {
            double number = 0;
            parsed = parseDecimal(toSystemCodePage(text), number);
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
    if (event.IsShown())
        Centre(wxBOTH);
    event.Skip();
}

void MicSettings::hideDialog(wxCommandEvent&) { Hide(); }
