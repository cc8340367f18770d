/*
 * Shows seven rows about the connected device and polls it once a second while the dialog is
 * visible. A tick first reads the fixed rows and the calibrations if resetInfo has marked them
 * stale, then refreshes the three power rows. The path reads go through read(), which counts
 * unanswered attempts and stops sending when there are too many in a row. The calibrations are
 * kept between ticks, because each power row prints its calibration beside the live voltage.
 */
#include "admin/DevInfoDialog.h"

#include "admin/DeviceInfoText.h"
#include "admin/ServiceAccess.h"
#include "admin/ServiceLayout.h"
#include "admin/ServiceRequests.h"
#include "core/DevicePaths.h"
#include "core/DeviceState.h"

#include <wx/clipbrd.h>
#include <wx/stattext.h>

namespace {

// The order is shared by kValueNames, kCaptionNames, captions_ and values_. A new row needs the
// same position in both name tables and a larger ROW_COUNT.
enum Row { FIRMWARE, REVISION, SERIAL, TYPE, ACCU, BATTERY, CAPSULE };

const char* const kValueNames[] = {"devDlgSWVer",     "devDlgHWVer",      "devDlgSerNum",
                                   "devDlgTypeVer",   "devDlgADataValue", "devDlgBDataValue",
                                   "devDlgCDataValue"};
// The caption of SERIAL goes by "devDlgBW", which does not resemble its value's key
// "devDlgSerNum"; only the position pairs them.
const char* const kCaptionNames[] = {"devDlgSW",    "devDlgHW",    "devDlgBW",   "devDlgType",
                                     "devDlgAData", "devDlgBData", "devDlgCData"};

const std::vector<service_layout::Placed>& rows() {
    using namespace service_layout;
    static const std::vector<Placed> table = {
        {nullptr, panel("outer", wxID_ANY, 0, 0, 380, 315)},
        {"outer", panel("inner", wxID_ANY, 10, 10, 340, 295)},
        {"inner", label(1003, "devDlgSWVer", "...", 139, 17)},
        {"inner", label(1004, "devDlgHWVer", "...", 139, 42)},
        {"inner", label(1008, "devDlgSerNum", "...", 139, 67)},
        {"inner", label(1010, "devDlgTypeVer", "...", 139, 92)},
        {"inner", label(1013, "devDlgADataValue", "...", 139, 117).monospace()},
        {"inner", label(1015, "devDlgBDataValue", "...", 139, 142).monospace()},
        {"inner", label(1017, "devDlgCDataValue", "...", 139, 167).monospace()},
        {"inner", label(1001, "devDlgSW", "Firmware version:", 17, 17).bold()},
        {"inner", label(1002, "devDlgHW", "Hardware revision:", 17, 42).bold()},
        {"inner", label(1007, "devDlgBW", "Serial number:", 17, 67).bold()},
        {"inner", label(1009, "devDlgType", "Hardware type:", 17, 92).bold()},
        {"inner", label(1012, "devDlgAData", "Internal:", 17, 117).bold()},
        {"inner", label(1014, "devDlgBData", "Battery:", 17, 142).bold()},
        {"inner", label(1016, "devDlgCData", "Capsule:", 17, 167).bold()},
        {"inner", button(1005, "devDlgClipboardBt", "Copy To Clipboard", 17, 225, 116, 21)},
        {"inner", button(1006, "devDlgOkayBt", "OK", 264, 225, 66, 21)},
    };
    return table;
}

// The device files of the rows, built once from their formats.
struct InfoPaths {
    // Filled by position in paths(). All members are strings, so the compiler would not notice two
    // swapped entries; note that firmwareSecond stands before firmwareFirst.
    std::string revision, serial, firmwareSecond, firmwareFirst;
    std::string accuCalibration, batteryCalibration, capsuleCalibration;
    std::string accuVoltage, batteryVoltage, capsuleVoltage, currentMic;
};

const InfoPaths& paths() {
    using namespace device_path;
    using service_request::devicePath;
    static const InfoPaths table{devicePath(kHardwareRevisionFormat, kRoot),
                                 devicePath(kSerialNumberFormat, kRoot),
                                 devicePath(kFirmwareSecondFormat, kRoot),
                                 devicePath(kFirmwareFirstFormat, kRoot),
                                 devicePath(kAccuCalibrationFormat, kTmpFolder),
                                 devicePath(kBatteryCalibrationFormat, kTmpFolder),
                                 devicePath(kCapsuleCalibrationFormat, kTmpFolder),
                                 devicePath(kAccuVoltageFormat, kTmpFolder),
                                 devicePath(kBatteryVoltageFormat, kTmpFolder),
                                 devicePath(kCapsuleVoltageFormat, kTmpFolder),
                                 devicePath(kCurrentMicFormat, kRoot)};
    return table;
}

} // namespace

wxBEGIN_EVENT_TABLE(DevInfoDialog, wxDialog) EVT_SHOW(DevInfoDialog::onShow)
    EVT_BUTTON(ID_OK, DevInfoDialog::onOk)
        EVT_BUTTON(ID_CLIPBOARD, DevInfoDialog::onCopyToClipboard)
            EVT_TIMER(ID_POLL_TIMER, DevInfoDialog::onTimer) wxEND_EVENT_TABLE()

                DevInfoDialog::DevInfoDialog(wxWindow* parent, wxWindowID, const wxString& title,
                                             const wxPoint&, const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

// The timer's owner is this dialog, so it has to stop before the dialog is gone.
DevInfoDialog::~DevInfoDialog() { pollTimer_.Stop(); }

void DevInfoDialog::createControls() {
    const layout::Controls windows = layout::place(this, rows());
    for (int row = 0; row < ROW_COUNT; ++row) {
        captions_[row] = windows.get<wxStaticText>(kCaptionNames[row]);
        values_[row] = windows.get<wxStaticText>(kValueNames[row]);
    }
    // The id ties the timer to the EVT_TIMER entry, and so to onTimer.
    pollTimer_.SetOwner(this, ID_POLL_TIMER);
    SetTitle("Device information");
    SetSize(380, 315);
    // Has to follow the loop above, because resetInfo writes through the values_ pointers.
    resetInfo();
}

void DevInfoDialog::resetInfo() {
    staticInfoStale_ = true;
    // Zeroed so that a calibration that cannot be read shows as 0x0000 and not as the value of the
    // device connected before.
    accuCalibration_ = batteryCalibration_ = capsuleCalibration_ = 0;
    for (wxStaticText* value : values_)
        showValue(value, "...");
}

void DevInfoDialog::showValue(wxStaticText* label, const wxString& text) {
    label->SetLabelText(text); // device texts may hold "&"
    layout::fitLabel(label);
}

void DevInfoDialog::onShow(wxShowEvent& event) {
    if (event.IsShown()) {
        CentreOnParent(wxBOTH);
        // Showing the dialog reads nothing itself; the rows are filled by the ticks.
        pollTimer_.Start(1000);
    } else {
        // Nothing polls behind a hidden dialog, whoever hid it.
        pollTimer_.Stop();
    }
}

void DevInfoDialog::onOk(wxCommandEvent&) {
    Hide();
    pollTimer_.Stop();
}

bool DevInfoDialog::mayRead() const { return linked_ && silentReads_ < kSilentReadsMax; }

// Only silent reads in a row count. After two silent reads, a third that gets a frame sets the
// counter back to 0, even if its content makes the read fail. After three silent ones, mayRead
// turns down the remaining reads of the tick.
bool DevInfoDialog::read(const std::string& path, wxString& text) {
    if (!mayRead())
        return false;
    bool silent = false;
    const bool ok = service_request::readShownText(path.c_str(), text, &silent);
    silentReads_ = silent ? silentReads_ + 1 : 0;
    return ok;
}

void DevInfoDialog::readNumber(const std::string& path, uint32_t& value) {
    wxString text;
    if (read(path, text))
        device_info::readNumber(text, value);
}

// Every read can block, so each row is painted with Update as soon as its text is known instead of
// all of them at the end.
void DevInfoDialog::readStaticInfo() {
    const InfoPaths& p = paths();
    // A read that mayRead turns down does not touch its text, so the row then shows "undefined".
    wxString revision = "undefined", serial = "undefined", second = "undefined",
             first = "undefined";
    read(p.revision, revision);
    showValue(values_[REVISION], revision);
    Update();
    read(p.serial, serial);
    showValue(values_[SERIAL], serial);
    Update();
    read(p.firmwareSecond, second);
    read(p.firmwareFirst, first);
    // The parts are shown in the opposite order to the reads: a first part "1.2" and a second part
    // "34" give "1.2 - 34".
    showValue(values_[FIRMWARE], first + " - " + second);
    Update();
    // readHardwareType does not go through read(), so mayRead is asked here to keep a missing or
    // silent device from being queried. Its outcome does not change silentReads_.
    const bool tavelin = mayRead() && readHardwareType() == HW_TAVELIN;
    showValue(values_[TYPE], tavelin ? "Qyx Tavelin" : "Qyx");
    Update();
    readNumber(p.accuCalibration, accuCalibration_);
    readNumber(p.batteryCalibration, batteryCalibration_);
    readNumber(p.capsuleCalibration, capsuleCalibration_);
}

void DevInfoDialog::onTimer(wxTimerEvent&) {
    const InfoPaths& p = paths();
    // Both fields steer mayRead and must be set before the first read of the tick. Starting again
    // from 0 gives a device that was silent in the last tick a new chance.
    linked_ = serviceAllowed(ServiceItem::DeviceInformation);
    silentReads_ = 0;
    if (staticInfoStale_) {
        // Cleared before the reads, so the fixed rows are tried once per resetInfo and not on each
        // tick, and a resetInfo arriving meanwhile would not be lost.
        staticInfoStale_ = false;
        readStaticInfo();
    }
    uint32_t voltage = 0, charge = 0;
    readNumber(p.accuVoltage, voltage);
    readNumber(device_path::kPowerAccu, charge);
    showValue(values_[ACCU], device_info::chargeRow(charge, voltage, accuCalibration_));

    // Without this reset, a failed read would leave the numbers of the row above: an accu at 85%
    // would appear as a battery at 85%.
    voltage = charge = 0;
    readNumber(p.batteryVoltage, voltage);
    readNumber(device_path::kPowerBatt, charge);
    showValue(values_[BATTERY], device_info::chargeRow(charge, voltage, batteryCalibration_));

    voltage = 0;
    // Stays in the row when the read is turned down.
    wxString type = "?";
    readNumber(p.capsuleVoltage, voltage);
    read(p.currentMic, type);
    showValue(values_[CAPSULE], device_info::capsuleRow(type, voltage, capsuleCalibration_));
}

void DevInfoDialog::onCopyToClipboard(wxCommandEvent&) {
    // Opens the clipboard and closes it again on every return; it tests false when another program
    // holds the clipboard.
    wxClipboardLocker locker;
    if (!locker)
        return;
    std::vector<std::pair<wxString, wxString>> rows;
    // GetLabelText undoes the escaping done by SetLabelText in showValue, so a device text "A&B"
    // is copied as "A&B" and not as "A&&B".
    for (int row = 0; row < ROW_COUNT; ++row)
        rows.emplace_back(captions_[row]->GetLabelText(), values_[row]->GetLabelText());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(device_info::clipboardText(rows)));
}
