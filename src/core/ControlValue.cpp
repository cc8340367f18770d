/*
 * Moves setting values between ParameterValues and the wx controls bound to them. link and attach
 * each set one direction of the binding, and unlink clears both. storeControl takes a value from
 * control to store through readControl and storeValue, and showStored brings it back. In both
 * directions controlKind picks the cast, so it must match the control's real class.
 */
#include "core/ControlValue.h"

#include "core/DeviceCharset.h"
#include "core/IntegerText.h"

#include <algorithm>
#include <string>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace control_value {

namespace {

// The link lives in the control's own client data (the event handler's, not a
// choice's per-item data).
wxEvtHandler* handlerOf(wxWindow* control) { return static_cast<wxEvtHandler*>(control); }

} // namespace

// The control keeps a plain pointer and no copy, so the record must stay in place for as long as
// the link exists.
void link(wxWindow* control, SettingParameter& record) {
    handlerOf(control)->SetClientData(&record);
}

void attach(SettingParameter& record, wxWindow* control, ControlKind kind) {
    record.control = control;
    record.controlKind = kind;
    if (kind == CONTROL_TEXT)
        wxStaticCast(control, wxTextCtrl)->SetMaxLength(kParameterTextSize - 1);
}

// Client data is untyped and the cast checks nothing, so a control passed here must carry either
// nothing or what link put there.
SettingParameter* parameterOf(wxWindow* control) {
    return control ? static_cast<SettingParameter*>(handlerOf(control)->GetClientData()) : nullptr;
}

void unlink(wxWindow* control) {
    SettingParameter* record = parameterOf(control);
    if (!record)
        return;
    handlerOf(control)->SetClientData(nullptr);
    // The record may have been attached to another control in the meantime; that newer binding is
    // left alone.
    if (record->control == control) {
        record->control = nullptr;
        record->controlKind = CONTROL_NONE;
    }
}

bool readControl(wxWindow* control, const SettingParameter& record, wxString& text) {
    switch (record.controlKind) {
        case CONTROL_SPIN_CTRL:
            text.Printf("%d", wxStaticCast(control, wxSpinCtrl)->GetValue());
            return true;
        case CONTROL_SPIN_BUTTON:
            text.Printf("%d", wxStaticCast(control, wxSpinButton)->GetValue());
            return true;
        case CONTROL_SLIDER:
            text.Printf("%d", wxStaticCast(control, wxSlider)->GetValue());
            return true;
        case CONTROL_CHECK_BOX:
            text = wxStaticCast(control, wxCheckBox)->GetValue() ? "1" : "0";
            return true;
        case CONTROL_CHOICE:
            text = wxStaticCast(control, wxChoice)->GetStringSelection();
            // The flag is false from the shown item to the device form, and true in showStored for
            // the way back. A choice with no selection gives an empty text here.
            mapChoiceAlias(record.index, text, false);
            return true;
        case CONTROL_TEXT:
            text = wxStaticCast(control, wxTextCtrl)->GetValue();
            sanitizeDeviceText(text, isNameParameter(record.index));
            return true;
        default:
            return false;
    }
}

SettingParameter* storeControl(wxWindow* control, int preset, bool* changed) {
    SettingParameter* record = parameterOf(control);
    wxString text;
    if (!record || !readControl(control, *record, text))
        return nullptr;
    char bytes[kParameterTextSize];
    toDeviceBytes(text, bytes, sizeof bytes, true);
    // The preset is checked before ParameterValues is indexed with it. With one outside the range,
    // storeValue is still called and the record returned, but changed is left untouched and the
    // field is not rewritten.
    const bool validPreset = preset >= 0 && preset < PresetCount;
    // Copied into a std::string, because storeValue may write over the buffer that a plain pointer
    // would refer to.
    const std::string before = validPreset ? ParameterValues[record->index][preset].text : "";
    storeValue(record->index, preset, bytes);
    if (!validPreset)
        return record;
    // Compares what the store holds after the call, not the bytes handed in, so a value stored in
    // another form is judged by its final text.
    if (changed)
        *changed = before != ParameterValues[record->index][preset].text;
    if (record->controlKind == CONTROL_TEXT) {
        auto* field = wxStaticCast(control, wxTextCtrl);
        const wxString stored = fromDeviceBytes(ParameterValues[record->index][preset].text);
        // Rewriting only on a difference leaves the field alone during normal typing. ChangeValue
        // raises no text event, so a handler that calls storeControl is not entered again from
        // here.
        if (field->GetValue() != stored) {
            const long at = field->GetInsertionPoint();
            field->ChangeValue(stored);
            // The stored text can be shorter than the typed one, so the old caret position is
            // limited to the new end.
            field->SetInsertionPoint(std::min<long>(at, field->GetLastPosition()));
        }
    }
    return record;
}

// Both arguments index the tables unchecked, so the caller must pass a valid parameter and preset.
// A parameter with no bound control is skipped.
void showStored(int parameter, int preset) {
    const SettingParameter& record = ParameterTable[parameter];
    wxWindow* control = record.control;
    if (!control || record.controlKind == CONTROL_NONE)
        return;
    wxString text;
    fromDeviceBytes(ParameterValues[parameter][preset].text, text);
    int32_t number = 0;
    const bool isNumber = readInteger(text.utf8_str(), &number);
    switch (record.controlKind) {
        case CONTROL_SPIN_CTRL:
            if (isNumber)
                wxStaticCast(control, wxSpinCtrl)->SetValue(number);
            break;
        case CONTROL_SPIN_BUTTON:
            if (isNumber)
                wxStaticCast(control, wxSpinButton)->SetValue(number);
            break;
        case CONTROL_SLIDER:
            if (isNumber)
                wxStaticCast(control, wxSlider)->SetValue(number);
            break;
        case CONTROL_CHECK_BOX:
            // Only 1 ticks the box; 0, 2 and other whole numbers clear it.
            if (isNumber)
                wxStaticCast(control, wxCheckBox)->SetValue(number == 1);
            break;
        case CONTROL_CHOICE: {
            mapChoiceAlias(parameter, text, true);
            auto* choice = wxStaticCast(control, wxChoice);
            for (unsigned i = 0; i < choice->GetCount(); ++i) {
                // The comparison ignores case and the first matching item wins, so items that
                // differ only in case cannot be told apart.
                if (choice->GetString(i).IsSameAs(text, false)) {
                    choice->SetSelection(static_cast<int>(i));
                    break;
                }
            }
            break;
        }
        case CONTROL_TEXT:
            // The trim works on the local copy, so trailing white space is missing from the field
            // while this line leaves the stored text as it is.
            wxStaticCast(control, wxTextCtrl)->SetValue(text.Trim(true));
            break;
        default:
            return;
    }
    control->Refresh();
}

} // namespace control_value

void fillPortChoice(wxChoice* chooser, long portIndex) {
    chooser->Clear();
    for (int n = 1; n <= 99; ++n)
        chooser->Append(wxString::Format("COM%d", n));
    // The range is tested on the long before the cast, so a huge stored index cannot be narrowed
    // into a valid one. Index 0 selects COM1 and 98 selects COM99.
    chooser->SetSelection(portIndex >= 0 && portIndex < 99 ? static_cast<int>(portIndex)
                                                           : wxNOT_FOUND);
}
