// The administration window's link with the device: the Connect button and its
// handshake, the watchdog, the shared disconnect road and the device clock.
#include "admin/AdminSWFrm.h"

#include "admin/AuthDialog.h"
#include "admin/DevInfoDialog.h"
#include "core/Config.h"
#include "core/DeviceClock.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/DeviceState.h"
#include "core/PaintPass.h"
#include "core/SerialLink.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include <string>

void AdminSWFrm::onConnectButton(wxCommandEvent&) {
    AccessLevel = LEVEL_NOT_CONNECTED;
    if (connectButton_->GetValue()) {
        paint_pass::showLabel(connectButton_, "Waiting for device");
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
        watchdogTimer_.Start(1000, wxTIMER_CONTINUOUS);
        connectButton_->SetLabel("Disconnect");
        writeLastComPort(port);
        connected_ = true;
        hardwareType_ = readHardwareType();
        devInfoDialog_->resetInfo();
        updateUi();
        // A late "mapped" notice of a quick show and hide can leave the toolkit
        // believing the hidden dialog is shown, and Show() would do nothing.
        authDialog_->Hide();
        authDialog_->Show();
        return;
    }
    authDialog_->Hide();
    watchdogTimer_.Stop();
    wxMilliSleep(100);
    close_port();
    connectButton_->SetLabel("Connect");
    finishWithoutLink();
}

void AdminSWFrm::finishWithoutLink() {
    authDialog_->forgetPassword();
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
        loseLink();
        return;
    }
    LinkTryLock lock;
    std::string clock;
    if (lock.held() && device_clock::readTime(device_path::kSystemCallTempTime, clock))
        // The device's text literally: an "&" in it is no mnemonic.
        control<wxStaticText>("DeviceTimeString")
            ->SetLabelText(device_clock::deviceTimeLabel(clock.c_str()));
}

void AdminSWFrm::disconnect() {
    authDialog_->forgetPassword(); // a password typed for this link is not kept
    watchdogTimer_.Stop();
    close_port();
    connectButton_->SetValue(false);
    connectButton_->SetLabel("Connect");
    AccessLevel = LEVEL_NOT_CONNECTED;
    connected_ = false;
    updateUi();
}

void AdminSWFrm::setDeviceTime(const wxDateTime& moment) {
    if (connected_)
        device_clock::setTime(moment);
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
    // The device's live value, not the one stored in the window's presets.
    if (device_clock::readLiveAutoSync() == 1)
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
