// The user window's device connection: connect and disconnect, the status
// cycle and the lost link, the device clock, and the level reading that runs
// while connected.
#include "user/VELORA_User_SWFrm.h"

#include "PowerMeter/PowerMeter.h"
#include "core/CommandFrame.h"
#include "core/Config.h"
#include "core/DeviceClock.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/DeviceState.h"
#include "core/PaintPass.h"
#include "core/Parameters.h"
#include "core/ProtocolGuard.h"
#include "core/ProtocolGuardDlg.h"
#include "core/SerialLink.h"
#include "core/SettingsTransfer.h"
#include "user/DisplayUpdate.h"
#include "user/LevelMeterPanel.h"
#include "user/StatusCycle.h"

#include <chrono>
#include <cstdio>
#include <iterator>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace {

int64_t monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void VELORA_User_SWFrm::onClose(wxCloseEvent&) {
    connectButton->SetValue(false);
    if (connected)
        disconnect();
    Destroy();
}

void VELORA_User_SWFrm::onConnectButton(wxCommandEvent&) {
    if (connectButton->GetValue())
        connect();
    else
        disconnect();
}

void VELORA_User_SWFrm::connect() {
    paint_pass::showLabel(connectButton, "Waiting for device");
    const int port = portChoice->GetSelection();
    if (serial_link::open_port(port) <= 0) {
        connectButton->SetValue(false);
        connectButton->SetLabel("Connect");
        connected = false;
    } else if (!serial_link::protocol::loopback_test()) {
        connectButton->SetValue(false);
        connectButton->SetLabel("Reconnect");
        close_port();
        connected = false;
        AccessLevel = LEVEL_NOT_CONNECTED;
    } else {
        connected = true;
        micHeadValid = false;
        levelMeterEnabled = false;
        status = status_cycle::StatusRecord{};
        writeLastComPort(port);
        resetMemoryStatus();
        paint_pass::showLabel(connectButton, "Fetching settings...");
        const settings_transfer::LoadResult load = settings_transfer::loadPresetsFromDevice();
        if (load == settings_transfer::LoadResult::LinkLost) {
            // A device that stopped answering mid-load: the presets not read keep
            // their defaults, and the link ends as any lost link does.
            linkLost();
            readMicHead();
            return;
        }
        showGuardReport();
        currentPreset = readCurrentPreset();
        updatePresetButtons();
        setHardwareType(readHardwareType());
        levelTick = 0;
        shownLevel = 0.0f;
        connectButton->SetLabel("Disconnect");
        applyPermissions();
        statusTimer.Start(133, wxTIMER_CONTINUOUS);
        runDeviceScript(device_path::kScriptBufferOn);
        runDeviceScript(device_path::kScriptMonitoringOn);
        autoSyncDeviceTime();
    }
    readMicHead();
}

void VELORA_User_SWFrm::disconnect() {
    statusTimer.Stop();
    runDeviceScript(device_path::kScriptMonitoringOff);
    runDeviceScript(device_path::kScriptBufferOff);
    close_port();
    connectButton->SetLabel("Connect");
    connected = false;
    AccessLevel = LEVEL_NOT_CONNECTED;
    applyPermissions();
    updatePresetButtons();
    setHardwareType(HW_NONE);
    readMicHead();
}

void VELORA_User_SWFrm::linkLost() {
    statusTimer.Stop();
    close_port();
    connectButton->SetValue(false);
    connectButton->SetLabel("Connect");
    AccessLevel = LEVEL_NOT_CONNECTED;
    connected = false;
    applyPermissions();
    updatePresetButtons();
    wxMessageBox("Connection to device lost", "Communication error", wxOK | wxICON_ERROR, this);
}

void VELORA_User_SWFrm::onStatusTimer(wxTimerEvent&) {
    const int32_t phase = status_cycle::nextPhase();
    switch (phase) {
    case status_cycle::kKeepAlivePhase: {
        const status_cycle::KeepAlive alive = status_cycle::keepAlive();
        if (alive == status_cycle::KeepAlive::Lost) {
            linkLost();
            return;
        }
        if (alive == status_cycle::KeepAlive::Alive &&
            status_cycle::readPhase(phase, memoryShown, status_cycle::readFromDevice, status) &
                status_cycle::kClockChanged) {
            display::setLabel(dateText, status.dateText);
            display::setLabel(timeText, status.timeText);
        }
        break;
    }
    case status_cycle::kMemoryPhase:
        readMemoryStatus();
        break;
    case status_cycle::kPowerPhase:
        readPowerStatus();
        break;
    case status_cycle::kInputSourcePhase:
        readInputSource();
        break;
    case status_cycle::kMicHeadPhase:
        readMicHead();
        break;
    default:
        break;
    }
}

void VELORA_User_SWFrm::readMemoryStatus() {
    if (memoryShown)
        return;
    if (!(status_cycle::readPhase(status_cycle::kMemoryPhase, memoryShown, status_cycle::readFromDevice,
                                  status) &
          status_cycle::kMemoryChanged))
        return;
    freeMemoryBytes = status_cycle::freeMemoryBytes(status);
    display::setLabel(memoryFreeText, status_cycle::memoryFreeText(status));
    display::setLabel(memoryMeterLabel, status_cycle::memoryPercentText(status));
    showMemoryStatus();
}

void VELORA_User_SWFrm::resetMemoryStatus() {
    memoryShown = false;
    updateRecordTimeLeft();
    display::setLabel(memoryFreeText, status_cycle::kMemoryResetText);
    display::setLabel(memoryMeterLabel, status_cycle::kMemoryResetPercent);
    for (wxWindow* text : {static_cast<wxWindow*>(memoryFreeText), static_cast<wxWindow*>(memoryMeterLabel),
                           static_cast<wxWindow*>(recordTimeLeft), static_cast<wxWindow*>(recordTimeLabel)})
        text->Disable();
    freeMemoryBytes = 0;
    // The two memory figures are fetched anew for every connection.
    status.memorySizeMb = status.memoryFreeMb = -1;
    runDeviceScript(device_path::kScriptSetMemInfo);
}

void VELORA_User_SWFrm::showMemoryStatus() {
    memoryShown = true;
    updateRecordTimeLeft();
    for (wxWindow* text : {static_cast<wxWindow*>(memoryFreeText), static_cast<wxWindow*>(memoryMeterLabel),
                           static_cast<wxWindow*>(recordTimeLeft), static_cast<wxWindow*>(recordTimeLabel)})
        text->Enable();
}

void VELORA_User_SWFrm::updateRecordTimeLeft() {
    const status_cycle::RecordSettings settings{
        ParameterValues[param::rec_sample_rate][currentPreset].text,
        ParameterValues[param::rec_file_stereo][currentPreset].text,
        ParameterValues[param::rec_bitrate][currentPreset].text,
        std::string(recFormatChooser->GetStringSelection().utf8_str()) == "MP2" ? "MP2" : "",
    };
    if (const std::optional<std::string> text =
            status_cycle::recordTimeLeft(freeMemoryBytes, settings, recordSampleRate))
        display::setLabel(recordTimeLeft, *text);
}

void VELORA_User_SWFrm::readPowerStatus() {
    const unsigned changed =
        status_cycle::readPhase(status_cycle::kPowerPhase, memoryShown, status_cycle::readFromDevice, status);
    if (changed & status_cycle::kAccuChanged) {
        accuMeter->setValue(status.accuPercent);
        display::setLabel(accuPowerLabel, status_cycle::chargeText(status.accuPercent));
    }
    if (changed & status_cycle::kBatteryChanged) {
        batteryMeter->setValue(status.batteryPercent);
        display::setLabel(batteryPowerLabel, status_cycle::chargeText(status.batteryPercent));
    }
}

void VELORA_User_SWFrm::readInputSource() {
    if (!(status_cycle::readPhase(status_cycle::kInputSourcePhase, memoryShown, status_cycle::readFromDevice,
                                  status) &
          status_cycle::kInputSourceChanged))
        return;
    display::setLabel(micLineLabel, status_cycle::inputSourceLabel(status.inputSource));
    levelMeterEnabled = status_cycle::levelMeterEnabledFor(status.inputSource, micHeadValid);
}

void VELORA_User_SWFrm::readMicHead() {
    // The pictures are hidden unless the read names a head; each one is shown or
    // hidden only when that changes, so the window is not laid out again.
    if (!connected) {
        showHeadPicture(-1, false);
        noMicText->Hide();
        display::setLabel(micTypeLabel, "none");
        return;
    }
    if (!(status_cycle::readPhase(status_cycle::kMicHeadPhase, memoryShown, status_cycle::readFromDevice,
                                  status) &
          status_cycle::kHeadChanged)) {
        showHeadPicture(-1, false);
        return;
    }
    const status_cycle::HeadDisplay head = status_cycle::headDisplay(status.headIndex, hardwareType);
    showHeadPicture(head.picture, head.invalidPicture);
    display::setLabel(micTypeLabel, head.typeLabel);
    micHeadValid = head.headValid;
    if (head.noMicTextShown)
        display::setLabel(noMicText, status_cycle::kNoMicHeadText);
    noMicText->Show(head.noMicTextShown);
}

void VELORA_User_SWFrm::showHeadPicture(int32_t picture, bool invalid) {
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(headBitmaps)); ++i)
        if (headBitmaps[i])
            headBitmaps[i]->Show(i == picture);
    invalidHeadBitmap->Show(invalid);
}

void VELORA_User_SWFrm::setHardwareType(int32_t type) {
    hardwareType = type;
    noAccuBitmap->Show((type & 4) == type);
    batteryOnlyChoice->Show((type & 4) == type);
    accuImagePlaceholder->Show((type & 3) == type);
    powerSourceChooser->Show((type & 3) == type);
    // The charge pictures follow the placeholder's new visibility.
    accuMeter->setValue(accuMeter->value());
}

void VELORA_User_SWFrm::onSetDateTimeButton(wxCommandEvent&) { setDeviceTime(); }

void VELORA_User_SWFrm::setDeviceTime() {
    const wxDateTime now = wxDateTime::Now();
    if (!connected)
        return;
    device_clock::setTime(now);
}

void VELORA_User_SWFrm::autoSyncDeviceTime() {
    if (device_clock::autoSyncValue(ParameterValues[param::rtc_autosync][currentPreset].text) == 1)
        setDeviceTime();
}

void VELORA_User_SWFrm::runDeviceScript(const char* name) {
    if (!connected)
        return;
    char line[kPayloadSize];
    std::snprintf(line, sizeof line, device_path::kRunScriptFormat, device_path::kRoot, name);
    LinkLock lock;
    device_request::systemCall(device_path::kRunScript, line);
}

void VELORA_User_SWFrm::updateDsp(int32_t parameter) { settings_transfer::updateDsp(parameter, connected); }

void VELORA_User_SWFrm::onLevelTimer(wxTimerEvent&) {
    levelTick = static_cast<int8_t>((levelTick + 1) % 5);
    if (!connected || !levelMeterEnabled) {
        measuredLevel = -120.0f;
    } else if (levelTick == 1) {
        LinkTryLock lock;
        CommandFrame answer;
        if (lock.held() &&
            device_request::exchange(makeRequest(CMD_READ_FILE, device_path::kDspLevel), answer,
                                     device_request::Wait::ForName, 10) == device_request::Outcome::Answered &&
            answer.command == CMD_REPLY) {
            if (const std::optional<float> db = readingToDb(answer.payload_text))
                measuredLevel = *db;
        }
    }
    shownLevel = levelDecay.step(shownLevel, measuredLevel, monotonicMs());
    levelMeter->setLevel(shownLevel);
}
