// The administration window's link with the device: the Connect button and its
// handshake, the watchdog, the shared disconnect road and the device clock.
#include "admin/AdminSWFrm.h"

#include "admin/AuthDialog.h"
#include "admin/DevInfoDialog.h"
#include "core/CodePage.h"
#include "core/Config.h"
#include "core/DeviceRequests.h"
#include "core/DeviceState.h"
#include "core/SerialLink.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kTimeKeyword = "SYSTEMCALL_TEMPTIME";
constexpr const char* kTimeCommand = "date +%Y/%m/%d-%H:%M:%S > /tmp/datestring";
constexpr const char* kTimeFile = "/tmp/datestring";

CommandFrame makeSystemCall(const char* keyword, const char* commandLine) {
    CommandFrame request = makeRequest(CMD_SYSTEM_CALL, keyword);
    setFrameText(request, commandLine);
    return request;
}

} // namespace

std::string AdminSWFrm::setTimeCommand(const wxDateTime& moment) {
    const wxDateTime::Tm tm = moment.GetTm(wxDateTime::Local);
    char text[kPayloadSize];
    std::snprintf(text, sizeof text, "date -s %04d.%02d.%02d-%02d:%02d:%02d; %ssync_with_rtc", tm.year,
                  tm.mon + 1, tm.mday, tm.hour, tm.min, tm.sec, kDeviceScriptsFolder);
    return text;
}

int AdminSWFrm::autoSyncValue(const char* text) {
    std::string value(text);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    if (value.empty())
        return 0;
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (*end != '\0' || number < INT32_MIN || number > INT32_MAX)
        return 0;
    return static_cast<int>(number);
}

void AdminSWFrm::onConnectButton(wxCommandEvent&) {
    AccessLevel = LEVEL_NOT_CONNECTED;
    if (connectButton_->GetValue()) {
        connectButton_->SetLabel("Waiting for device");
        const int port = portChoice_->GetSelection();
        if (serial_link::open_port(port) <= 0) {
            connectButton_->SetValue(false);
            connectButton_->SetLabel("Connect");
            finishWithoutLink();
            return;
        }
        if (!serial_link::protocol::loopback_test()) {
            connectButton_->SetValue(false);
            connectButton_->SetLabel("Reconnect");
            connected_ = false;
            hardwareType_ = HW_NONE;
            close_port();
            AccessLevel = LEVEL_NOT_CONNECTED;
            return; // the label "Reconnect" stays until the window is recomputed
        }
        watchdogTimer_->Start(1000, wxTIMER_CONTINUOUS);
        connectButton_->SetLabel("Disconnect");
        writeLastComPort(port);
        connected_ = true;
        hardwareType_ = readHardwareType();
        devInfoDialog_->resetInfo();
        updateUi();
        authDialog_->Show();
        return;
    }
    authDialog_->Hide();
    watchdogTimer_->Stop();
    wxMilliSleep(100);
    close_port();
    connectButton_->SetLabel("Connect");
    finishWithoutLink();
}

void AdminSWFrm::finishWithoutLink() {
    connected_ = false;
    AccessLevel = LEVEL_NOT_CONNECTED;
    hardwareType_ = HW_NONE;
    updateUi();
}

void AdminSWFrm::onWatchdogTimer(wxTimerEvent&) {
    int alive;
    {
        // A tick that arrives while an exchange holds the link (inside a modal
        // loop of that exchange's road) skips its turn instead of waiting for itself.
        LinkTryLock lock;
        if (!lock.held())
            return;
        const int level = AccessLevel;
        alive = serial_link::protocol::loopback_test();
        AccessLevel = level;
    }
    if (!alive) {
        disconnect();
        authDialog_->Hide();
        wxMessageBox("Connection to device lost", "Communication error", wxOK | wxICON_WARNING, this);
        return;
    }
    LinkTryLock lock;
    if (!lock.held())
        return;
    CommandFrame answer;
    device_request::exchange(makeSystemCall(kTimeKeyword, kTimeCommand), answer, false, 10);
    if (device_request::exchange(makeRequest(CMD_READ_FILE, kTimeFile), answer, false, 10) &&
        answer.command == CMD_REPLY)
        control<wxStaticText>("DeviceTimeString")
            ->SetLabel("Device time: " + fromSystemCodePage(answer.payload_text));
}

void AdminSWFrm::disconnect() {
    watchdogTimer_->Stop();
    close_port();
    connectButton_->SetValue(false);
    connectButton_->SetLabel("Connect");
    AccessLevel = LEVEL_NOT_CONNECTED;
    connected_ = false;
    updateUi();
}

void AdminSWFrm::setDeviceTime(const wxDateTime& moment) {
    if (!connected_)
        return;
    LinkLock lock;
    CommandFrame answer;
    CommandFrame request = makeSystemCall("SETTIME", setTimeCommand(moment).c_str());
    device_request::exchange(request, answer, true, 10);
}

void AdminSWFrm::onSyncNow(wxCommandEvent&) {
    wxDateTime moment;
    if (control<wxCheckBox>("rtc_use_realtime")->GetValue()) {
        moment = wxDateTime::Now();
    } else {
        moment = control<wxDatePickerCtrl>("DatePicker")->GetValue();
        moment.SetHour(control<wxSpinCtrl>("rtc_hour_spin")->GetValue());
        moment.SetMinute(control<wxSpinCtrl>("rtc_minute_spin")->GetValue());
        moment.SetSecond(0);
    }
    setDeviceTime(moment);
}

void AdminSWFrm::autoSyncDeviceTime() {
    int value = 0;
    {
        LinkLock lock;
        const std::string path = std::string(kDeviceSettingsFolder) + "current/" + ParameterTable[66].name;
        CommandFrame answer;
        if (device_request::exchange(makeRequest(CMD_READ_FILE, path.c_str()), answer, false, 10) &&
            answer.command == CMD_REPLY)
            value = autoSyncValue(answer.payload_text);
    }
    if (value == 1)
        setDeviceTime(wxDateTime::Now());
}

void AdminSWFrm::onClockTimer(wxTimerEvent&) {
    if (!control<wxCheckBox>("rtc_use_realtime")->GetValue())
        return;
    const wxDateTime now = wxDateTime::Now();
    control<wxSpinCtrl>("rtc_minute_spin")->SetValue(now.GetMinute());
    control<wxSpinCtrl>("rtc_hour_spin")->SetValue(now.GetHour());
    control<wxDatePickerCtrl>("DatePicker")->SetValue(now);
}
