/*
 * Builds the metadata dialog from a table of layout rows, fills its fields from the caller's
 * record and writes them back on Ok. The record is used through a pointer kept for the dialog's
 * life, so it must outlive the dialog. Cancel is reported in the record, by clearing editable, and
 * not by the modal result, which is 0 either way. While the dialog is open, update-UI passes hold
 * the description to text the device can store.
 */
#include "core/MetaDataDlg.h"

#include "core/DeviceCharset.h"
#include "core/LayoutRows.h"

#include <vector>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(MetaDataDlg, wxDialog) EVT_SHOW(MetaDataDlg::onShow)
    EVT_CLOSE(MetaDataDlg::onClose) EVT_BUTTON(MetaDataDlg::ID_OK, MetaDataDlg::onOk)
        EVT_BUTTON(MetaDataDlg::ID_CANCEL, MetaDataDlg::onCancel)
            EVT_UPDATE_UI(MetaDataDlg::ID_DESC_EDIT, MetaDataDlg::onDescriptionUpdate)
                wxEND_EVENT_TABLE()

                    namespace {

    using namespace layout;
    using D = MetaDataDlg;

    // Creation (and tab) order, each row with the key of its parent.
    const std::vector<Placed>& rows() {
        // Built on the first call and shared by later dialogs. A parent's row has to stand before
        // the rows that name its key.
        static const std::vector<Placed> r = {
            // clang-format off
        {nullptr, panel(D::ID_OUTER_PANEL, "outer", 0, 0, 420, 410)},
        {"outer", panel(wxID_ANY, "inner", 10, 10, 380, 380)},
        {"inner", field(D::ID_DESC_EDIT, "DescEdit", "", 9, 28, 369, 142).withStyle(wxTE_MULTILINE).textFont()},
        {"inner", label(D::ID_DESC_LABEL, "DescLabel", "Description:", 12, 8)},
        {"inner", field(D::ID_ORIGIN_EDIT, "OriginEdit", "", 9, 195, 369, 25).limit(32).textFont()},
        {"inner", label(D::ID_ORIGIN_LABEL, "OriginLabel", "Originator:", 12, 177)},
            // clang-format on
            {"inner", field(D::ID_CC_EDIT, "OriginRefCCEdit", "CC", 10, 248, 33, 25)
                          .withStyle(wxTE_CENTRE)
                          .limit(2)
                          .textFont()},
            {"inner", field(D::ID_OOO_EDIT, "OriginRefOOOEdit", "OOO", 49, 248, 43, 25)
                          .withStyle(wxTE_CENTRE)
                          .limit(3)
                          .textFont()},
            {"inner",
             field(D::ID_SERIAL_EDIT, "OriginRefSerialEdit", "Qyx_01234567", 98, 248, 103, 25)
                 .withStyle(wxTE_CENTRE | wxTE_READONLY)
                 .limit(12)
                 .textFont()},
            {"inner", field(D::ID_TIME_EDIT, "OriginRefTimeEdit", "[Time]", 207, 248, 72, 25)
                          .withStyle(wxTE_CENTRE | wxTE_READONLY)
                          .textFont()},
            {"inner", field(D::ID_RANDOM_EDIT, "OriginRefRandomEdit", "[Random]", 286, 248, 91, 25)
                          .withStyle(wxTE_CENTRE | wxTE_READONLY)
                          .textFont()},
            // clang-format off
        {"inner", label(D::ID_ORIGIN_REF_LABEL, "OriginRefLabel", "Originator Reference (USID):", 13, 229)},
        {"inner", label(D::ID_CC_LABEL, "WxStaticText1", "CC", 18, 278)},
        {"inner", label(D::ID_OOO_LABEL, "WxStaticText2", "OOO", 57, 278)},
        {"inner", label(D::ID_SERIAL_LABEL, "WxStaticText3", "Serial number", 113, 278)},
        {"inner", panel(wxID_ANY, "buttons", 0, 315, 380, 35)},
        {"buttons", button(D::ID_CANCEL, "CancelBtn", "Cancel", 190, 0, 91, 25)},
        {"buttons", button(D::ID_OK, "OkBtn", "Ok", 286, 0, 91, 25)},
            // clang-format on
        };
        return r;
    }

} // namespace

// The title passed in lasts only until createControls sets its own. data is dereferenced there, so
// it must not be null.
MetaDataDlg::MetaDataDlg(wxWindow* parent, MetaData* data, wxWindowID, const wxString& title,
                         const wxPoint&, const wxSize&, long)
    : wxDialog(parent, 1, title, wxDefaultPosition, wxDefaultSize, wxCAPTION, "dialog"),
      data_(data) {
    createControls();
}

MetaDataDlg::~MetaDataDlg() = default;

void MetaDataDlg::createControls() {
    // The keys looked up below must match those in rows(). The map goes away on return, but the
    // windows belong to their parents, so the member pointers stay valid as long as the dialog.
    const layout::Controls controls = layout::place(this, rows());
    outerPanel_ = controls.get<wxPanel>("outer");
    innerPanel_ = controls.get<wxPanel>("inner");
    buttonPanel_ = controls.get<wxPanel>("buttons");
    descEdit_ = controls.get<wxTextCtrl>("DescEdit");
    // Its filter runs from update-UI passes, also where only marked windows get them.
    descEdit_->SetExtraStyle(descEdit_->GetExtraStyle() | wxWS_EX_PROCESS_UI_UPDATES);
    originEdit_ = controls.get<wxTextCtrl>("OriginEdit");
    ccEdit_ = controls.get<wxTextCtrl>("OriginRefCCEdit");
    oooEdit_ = controls.get<wxTextCtrl>("OriginRefOOOEdit");
    serialEdit_ = controls.get<wxTextCtrl>("OriginRefSerialEdit");
    cancelBtn_ = controls.get<wxButton>("CancelBtn");
    okBtn_ = controls.get<wxButton>("OkBtn");

    SetTitle("BWF Metadata");
    SetSize(420, 410);

    // In the read-only view Ok is the only button left, and it merely closes, because onOk writes
    // nothing unless editable is 1.
    if (data_->editable == 0) {
        for (wxTextCtrl* field : {descEdit_, originEdit_, ccEdit_, oooEdit_})
            field->SetEditable(false);
        cancelBtn_->Hide();
        okBtn_->SetDefault();
        okBtn_->SetFocus();
    } else {
        cancelBtn_->SetDefault();
        cancelBtn_->SetFocus();
    }

    // ChangeValue sets a text without sending a text event, unlike SetValue.
    descEdit_->ChangeValue(fromDeviceBytes(data_->description));
    originEdit_->ChangeValue(fromDeviceBytes(data_->originator));
    ccEdit_->ChangeValue(fromDeviceBytes(data_->countryCode));
    oooEdit_->ChangeValue(fromDeviceBytes(data_->organisationCode));
    // The prefix is for display only: the record holds the bare number and onOk never writes this
    // field. Four characters and at most eight from the record make the row's limit of 12.
    serialEdit_->ChangeValue("Qyx_" + fromDeviceBytes(data_->serialNumber));
}

void MetaDataDlg::onShow(wxShowEvent& event) {
    // The event also comes when the dialog is hidden, where there is nothing to centre.
    if (event.IsShown())
        CentreOnParent();
    event.Skip();
}

// Both buttons arrive here through Close. EndModal is valid only for a modal dialog; otherwise the
// dialog is hidden, not destroyed, and can be shown again.
void MetaDataDlg::onClose(wxCloseEvent&) {
    if (IsModal())
        EndModal(0);
    else
        Hide();
}

void MetaDataDlg::onOk(wxCommandEvent&) {
    if (data_->editable == 1) {
        // The record is filled before Close, so it is complete when the modal call returns. Each
        // size counts the whole array, including the place of the terminating NUL.
        toDeviceBytes(descEdit_->GetValue(), data_->description, sizeof data_->description, true);
        toDeviceBytes(originEdit_->GetValue(), data_->originator, sizeof data_->originator, true);
        toDeviceBytes(ccEdit_->GetValue(), data_->countryCode, sizeof data_->countryCode, true);
        toDeviceBytes(oooEdit_->GetValue(), data_->organisationCode, sizeof data_->organisationCode,
                      true);
    }
    Close();
}

void MetaDataDlg::onCancel(wxCommandEvent&) {
    // The texts in the record stay as they were, since only onOk writes them.
    data_->editable = 0;
    Close();
}

void MetaDataDlg::onDescriptionUpdate(wxUpdateUIEvent&) {
    const wxString text = descEdit_->GetValue();
    const std::string replaced = toDeviceBytes(text, true);
    std::string kept = toDeviceBytes(text, false);
    // The limit counts device bytes, not characters in the control. With 250 bytes accepted and 10
    // pasted, kept has 260, so the 250 come back and nothing of the paste remains.
    bool refused = kept.size() > static_cast<std::size_t>(kDescriptionLimit);
    if (refused) // a keystroke or paste beyond the limit is undone as a whole
        kept = lastAcceptedDescription_;
    // On the first pass the last accepted text is still empty, so the initial description is taken
    // over here.
    if (refused || replaced != kept || kept != lastAcceptedDescription_) {
        lastAcceptedDescription_ = kept;
        const wxString accepted = fromDeviceBytes(lastAcceptedDescription_.c_str());
        // Ordinary typing gives equal texts, and the control is then left alone, with its caret
        // and selection.
        if (text != accepted) {
            descEdit_->ChangeValue(accepted);
            // Replacing the text loses the caret, so it goes back to where the previous pass saw
            // it, before the undone edit.
            descEdit_->SetInsertionPoint(caretPosition_);
        }
    }
    // Saved last, after a possible correction, as the place the next pass may return to.
    caretPosition_ = descEdit_->GetInsertionPoint();
}
