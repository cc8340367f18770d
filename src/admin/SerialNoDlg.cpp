/*
 * Shows the serial number stored in the device and replaces it after a confirmation.
 * loadSerialNumber fills the read-only field and the entry field before the dialog is shown;
 * onWriteSerialNumber cleans the entry, sends it and updates the read-only field only once the
 * write has succeeded. Both check the service right before they touch the device.
 */
#include "admin/SerialNoDlg.h"

#include "admin/ServiceAccess.h"
#include "admin/ServiceLayout.h"
#include "admin/ServiceRequests.h"
#include "core/CodePage.h"
#include "core/DevicePaths.h"

#include <wx/textctrl.h>

namespace {

const std::vector<service_layout::Placed>& rows() {
    using namespace service_layout;
    // The numbers repeat the ids of the enum in SerialNoDlg. 1004 and 1005 must equal ID_WRITE and
    // ID_CLOSE, or the event table no longer reaches the buttons.
    static const std::vector<Placed> table = {
        {nullptr, panel("outer", 1001, 0, 0, 250, 165)},
        {"outer", panel("inner", wxID_ANY, 10, 10, 210, 120)},
        {"inner", field(1002, "DeviceSerialNumber", 79, 8, 121, 19, wxTE_READONLY)},
        {"inner",
         field(1003, "NewSerialNumber", 79, 34, 121, 19).limit(service_request::kSerialNumberMax)},
        {"inner", label(1006, "WxStaticText1", "SN in device:", 10, 11)},
        {"inner", label(1007, "WxStaticText2", "New SN:", 10, 36)},
        {"inner", panel("buttons", wxID_ANY, 0, 75, 210, 35)},
        {"buttons", button(1004, "Write_SN", "Write SN", 20, 0, 75, 25)},
        {"buttons", button(1005, "WxButton2", "Close", 120, 0, 75, 25)},
    };
    return table;
}

} // namespace

wxBEGIN_EVENT_TABLE(SerialNoDlg, wxDialog) EVT_SHOW(SerialNoDlg::centreOnShow)
    EVT_BUTTON(ID_CLOSE, SerialNoDlg::onCloseButton)
        EVT_BUTTON(ID_WRITE, SerialNoDlg::onWriteSerialNumber) wxEND_EVENT_TABLE()

            SerialNoDlg::SerialNoDlg(wxWindow* parent, wxWindowID, const wxString& title,
                                     const wxPoint&, const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

SerialNoDlg::~SerialNoDlg() = default;

void SerialNoDlg::createControls() {
    const layout::Controls windows = layout::place(this, rows());
    deviceSerialNumber_ = windows.get<wxTextCtrl>("DeviceSerialNumber");
    newSerialNumber_ = windows.get<wxTextCtrl>("NewSerialNumber");
    SetTitle("Device serial number");
    SetSize(250, 165);
}

void SerialNoDlg::loadSerialNumber() {
    wxString number;
    // The right is tested first, so without it no request is sent. If either step fails, both
    // fields stay as they were.
    if (!serviceAllowed(ServiceItem::SerialNumber) ||
        !service_request::readShownText(
            service_request::devicePath(device_path::kSerialNumberFormat, device_path::kRoot)
                .c_str(),
            number))
        return;
    deviceSerialNumber_->SetValue(number);
    // A number longer than the entry limit is still shown in full, because setWhole lifts the
    // limit for it.
    setWhole(newSerialNumber_, number, service_request::kSerialNumberMax);
}

void SerialNoDlg::onWriteSerialNumber(wxCommandEvent&) {
    if (!serviceAllowed(ServiceItem::SerialNumber))
        return;
    // The message box handles events while it waits, so the link or the level may have changed by
    // the time it is answered; the right is therefore asked again.
    if (wxMessageBox("This overwrites the device's serial number.\nAre you sure?", "Confirm action",
                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES ||
        !serviceAllowed(ServiceItem::SerialNumber))
        return;
    // The field keeps what was typed; the device gets one line without end blanks.
    wxString number = service_request::controlCharsToSpaces(newSerialNumber_->GetValue());
    number.Trim(true);
    const std::string text = service_request::serialNumberText(number);
    if (!service_request::writeSerialNumber(text)) {
        // The old number stays shown: the device may not hold the new one.
        reportNoAcknowledgement();
        return;
    }
    // Shows the text that was sent, without its last character, rather than what was typed.
    deviceSerialNumber_->SetValue(fromSystemCodePage(text.substr(0, text.size() - 1)));
}

void SerialNoDlg::onCloseButton(wxCommandEvent&) {
    Hide();
    // Emptied so that a later load that fails leaves blank fields and not the number of an earlier
    // device.
    deviceSerialNumber_->Clear();
    // The empty text also puts back the length limit that a longer number may have lifted.
    setWhole(newSerialNumber_, wxString(), service_request::kSerialNumberMax);
}

void SerialNoDlg::centreOnShow(wxShowEvent& event) {
    // Hiding sends this event too, and only showing should centre the dialog.
    if (event.IsShown())
        CentreOnParent(wxBOTH);
}
