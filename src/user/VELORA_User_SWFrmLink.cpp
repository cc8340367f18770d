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

// The steady clock does not jump when the computer's time is set, so differences between two
// results stay valid. The value itself is not a time of day.
int64_t monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void VELORA_User_SWFrm::onClose(wxCloseEvent&) {
    connectButton_->SetValue(false);
    // The link is ended while the window still exists, since disconnect updates its controls.
    // Destroy is needed because handling the close event replaces the default closing.
    if (connected_)
        disconnect();
    Destroy();
}

void VELORA_User_SWFrm::onConnectButton(wxCommandEvent&) {
    // The toggle has already changed when its event arrives, so a pressed button means the user
    // asks for a connection.
    if (connectButton_->GetValue())
        connect();
    else
        disconnect();
}

// Ends in one of four ways: the port does not open, the loopback test fails, the link is lost
// during the load, or the connection stands. Each way sets the button, connected_ and the controls
// to match.
void VELORA_User_SWFrm::connect() {
    paint_pass::showLabel(connectButton_, "Waiting for device");
    const int port = portChoice_->GetSelection();
    if (serial_link::open_port(port) <= 0) {
        connectButton_->SetValue(false);
        connectButton_->SetLabel("Connect");
        connected_ = false;
    } else if (!serial_link::protocol::loopback_test()) {
        connectButton_->SetValue(false);
        connectButton_->SetLabel("Reconnect");
        // The port was opened successfully here, so it has to be closed again before a new
        // attempt.
        close_port();
        connected_ = false;
        AccessLevel = LEVEL_NOT_CONNECTED;
    } else {
        // Has to be set before resetMemoryStatus, because runDeviceScript does nothing while
        // connected_ is false.
        connected_ = true;
        micHeadValid_ = false;
        levelMeterEnabled_ = false;
        // Begins without the readings of an earlier connection, so the new device's figures are
        // not compared with those of the last one.
        status_ = status_cycle::StatusRecord{};
        writeLastComPort(port);
        resetMemoryStatus();
        paint_pass::showLabel(connectButton_, "Fetching settings...");
        const settings_transfer::LoadResult load = settings_transfer::loadPresetsFromDevice();
        if (load == settings_transfer::LoadResult::LinkLost) {
            // A device that stopped answering mid-load: the presets not read keep
            // their defaults, and the link ends as any lost link does.
            linkLost();
            readMicHead();
            return;
        }
        showGuardReport();
        // The preset is read before updatePresetButtons, which shows the values and rights of
        // currentPreset_. Reversed, the window would show the previously selected preset.
        currentPreset_ = readCurrentPreset();
        updatePresetButtons();
        setHardwareType(readHardwareType());
        levelTick_ = 0;
        shownLevel_ = 0.0f;
        connectButton_->SetLabel("Disconnect");
        applyPermissions();
        // One phase is handled per tick, about 7.5 a second. The timer starts only after a
        // complete load; the lost-link branch above returns before it.
        statusTimer_.Start(133, wxTIMER_CONTINUOUS);
        runDeviceScript(device_path::kScriptBufferOn);
        runDeviceScript(device_path::kScriptMonitoringOn);
        // Depends on the loaded values and on currentPreset_, since the autosync setting is read
        // from that preset's cell.
        autoSyncDeviceTime();
    }
    // Also reached after a failed attempt. connected_ is then false, so this hides the head
    // pictures and sets the type to "none".
    readMicHead();
}

void VELORA_User_SWFrm::disconnect() {
    statusTimer_.Stop();
    // Both scripts must run before close_port and before connected_ is cleared, as they need the
    // open link. They undo the two scripts of connect in reverse order.
    runDeviceScript(device_path::kScriptMonitoringOff);
    runDeviceScript(device_path::kScriptBufferOff);
    close_port();
    connectButton_->SetLabel("Connect");
    // Cleared before the controls are refreshed, so refreshParameterControls sends no notices and
    // the permissions are evaluated as offline.
    connected_ = false;
    AccessLevel = LEVEL_NOT_CONNECTED;
    applyPermissions();
    updatePresetButtons();
    setHardwareType(HW_NONE);
    readMicHead();
}

// Ends the link without running the closing scripts, because the device no longer answers.
void VELORA_User_SWFrm::linkLost() {
    statusTimer_.Stop();
    close_port();
    // The user did not press the button, so it is released here; otherwise the next click would
    // count as a disconnect.
    connectButton_->SetValue(false);
    connectButton_->SetLabel("Connect");
    AccessLevel = LEVEL_NOT_CONNECTED;
    connected_ = false;
    applyPermissions();
    updatePresetButtons();
    // The box is modal and comes last, so the window is already in its offline state while the
    // message is open.
    wxMessageBox("Connection to device lost", "Communication error", wxOK | wxICON_ERROR, this);
}

void VELORA_User_SWFrm::onStatusTimer(wxTimerEvent&) {
    // Each tick handles a single phase, which keeps the time spent on the link per tick short.
    // Phases without a case do nothing.
    const int32_t phase = status_cycle::nextPhase();
    switch (phase) {
        case status_cycle::kKeepAlivePhase: {
            const status_cycle::KeepAlive alive = status_cycle::keepAlive();
            if (alive == status_cycle::KeepAlive::Lost) {
                linkLost();
                return;
            }
            // The clock is read only after a positive answer. A result that is neither Lost nor
            // Alive leaves the labels as they are, and the cycle goes on.
            if (alive == status_cycle::KeepAlive::Alive &&
                status_cycle::readPhase(phase, memoryShown_, status_cycle::readFromDevice,
                                        status_) &
                    status_cycle::kClockChanged) {
                display::setLabel(dateText_, status_.dateText);
                display::setLabel(timeText_, status_.timeText);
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

// Asks until the figures have arrived once, then stays quiet until resetMemoryStatus clears
// memoryShown_ for the next connection.
void VELORA_User_SWFrm::readMemoryStatus() {
    if (memoryShown_)
        return;
    if (!(status_cycle::readPhase(status_cycle::kMemoryPhase, memoryShown_,
                                  status_cycle::readFromDevice, status_) &
          status_cycle::kMemoryChanged))
        return;
    // Set before showMemoryStatus, which calculates the remaining record time from it.
    freeMemoryBytes_ = status_cycle::freeMemoryBytes(status_);
    display::setLabel(memoryFreeText_, status_cycle::memoryFreeText(status_));
    display::setLabel(memoryMeterLabel_, status_cycle::memoryPercentText(status_));
    showMemoryStatus();
}

void VELORA_User_SWFrm::resetMemoryStatus() {
    // Lets readMemoryStatus ask the device again; while the flag is set, it returns at once.
    memoryShown_ = false;
    updateRecordTimeLeft();
    display::setLabel(memoryFreeText_, status_cycle::kMemoryResetText);
    display::setLabel(memoryMeterLabel_, status_cycle::kMemoryResetPercent);
    for (wxWindow* text :
         {static_cast<wxWindow*>(memoryFreeText_), static_cast<wxWindow*>(memoryMeterLabel_),
          static_cast<wxWindow*>(recordTimeLeft_), static_cast<wxWindow*>(recordTimeLabel_)})
        text->Disable();
    freeMemoryBytes_ = 0;
    // The two memory figures are fetched anew for every connection.
    status_.memorySizeMb = status_.memoryFreeMb = -1;
    runDeviceScript(device_path::kScriptSetMemInfo);
}

void VELORA_User_SWFrm::showMemoryStatus() {
    memoryShown_ = true;
    updateRecordTimeLeft();
    for (wxWindow* text :
         {static_cast<wxWindow*>(memoryFreeText_), static_cast<wxWindow*>(memoryMeterLabel_),
          static_cast<wxWindow*>(recordTimeLeft_), static_cast<wxWindow*>(recordTimeLabel_)})
        text->Enable();
}

void VELORA_User_SWFrm::updateRecordTimeLeft() {
    // The format comes from the chooser, the other settings from the current preset's cells. The
    // last entry is one of two string literals, so settings does not refer to the temporary string
    // used in the comparison.
    const status_cycle::RecordSettings settings{
        ParameterValues[param::rec_sample_rate][currentPreset_].text,
        ParameterValues[param::rec_file_stereo][currentPreset_].text,
        ParameterValues[param::rec_bitrate][currentPreset_].text,
        std::string(recFormatChooser_->GetStringSelection().utf8_str()) == "MP2" ? "MP2" : "",
    };
    // When no time can be given, the label keeps its last text.
    if (const std::optional<std::string> text =
            status_cycle::recordTimeLeft(freeMemoryBytes_, settings, recordSampleRate_))
        display::setLabel(recordTimeLeft_, *text);
}

void VELORA_User_SWFrm::readPowerStatus() {
    const unsigned changed = status_cycle::readPhase(status_cycle::kPowerPhase, memoryShown_,
                                                     status_cycle::readFromDevice, status_);
    // The two sources are tested separately, since one reading can report a change of either, both
    // or neither.
    if (changed & status_cycle::kAccuChanged) {
        accuMeter_->setValue(status_.accuPercent);
        display::setLabel(accuPowerLabel_, status_cycle::chargeText(status_.accuPercent));
    }
    if (changed & status_cycle::kBatteryChanged) {
        batteryMeter_->setValue(status_.batteryPercent);
        display::setLabel(batteryPowerLabel_, status_cycle::chargeText(status_.batteryPercent));
    }
}

void VELORA_User_SWFrm::readInputSource() {
    if (!(status_cycle::readPhase(status_cycle::kInputSourcePhase, memoryShown_,
                                  status_cycle::readFromDevice, status_) &
          status_cycle::kInputSourceChanged))
        return;
    display::setLabel(micLineLabel_, status_cycle::inputSourceLabel(status_.inputSource));
    // Worked out when the input source changes, with micHeadValid_ as the last head reading left
    // it. While it is false, onLevelTimer does not ask the device for a level.
    levelMeterEnabled_ = status_cycle::levelMeterEnabledFor(status_.inputSource, micHeadValid_);
}

void VELORA_User_SWFrm::readMicHead() {
    // The pictures are hidden unless the read names a head; each one is shown or
    // hidden only when that changes, so the window is not laid out again.
    if (!connected_) {
        showHeadPicture(-1, false);
        noMicText_->Hide();
        display::setLabel(micTypeLabel_, "none");
        return;
    }
    if (!(status_cycle::readPhase(status_cycle::kMicHeadPhase, memoryShown_,
                                  status_cycle::readFromDevice, status_) &
          status_cycle::kHeadChanged)) {
        // Without the changed bit only the pictures are hidden; the type label, micHeadValid_ and
        // the no-microphone text keep their last state.
        showHeadPicture(-1, false);
        return;
    }
    // The display depends on the hardware type too, so connect calls setHardwareType before its
    // closing readMicHead.
    const status_cycle::HeadDisplay head =
        status_cycle::headDisplay(status_.headIndex, hardwareType_);
    showHeadPicture(head.picture, head.invalidPicture);
    display::setLabel(micTypeLabel_, head.typeLabel);
    micHeadValid_ = head.headValid;
    if (head.noMicTextShown)
        display::setLabel(noMicText_, status_cycle::kNoMicHeadText);
    noMicText_->Show(head.noMicTextShown);
}

void VELORA_User_SWFrm::showHeadPicture(int32_t picture, bool invalid) {
    // A picture of -1 matches no index and so hides them all. Empty entries are skipped.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(headBitmaps_)); ++i)
        if (headBitmaps_[i])
            headBitmaps_[i]->Show(i == picture);
    invalidHeadBitmap_->Show(invalid);
}

void VELORA_User_SWFrm::setHardwareType(int32_t type) {
    hardwareType_ = type;
    // The mask test holds when type has no bits outside the mask. Type 4 shows the first pair and
    // hides the second, types 1 to 3 do the reverse, 0 shows both pairs, and 5 shows neither.
    noAccuBitmap_->Show((type & 4) == type);
    batteryOnlyChoice_->Show((type & 4) == type);
    accuImagePlaceholder_->Show((type & 3) == type);
    powerSourceChooser_->Show((type & 3) == type);
    // The charge pictures follow the placeholder's new visibility.
    accuMeter_->setValue(accuMeter_->value());
}

void VELORA_User_SWFrm::onSetDateTimeButton(wxCommandEvent&) { setDeviceTime(); }

void VELORA_User_SWFrm::setDeviceTime() {
    const wxDateTime now = wxDateTime::Now();
    if (!connected_)
        return;
    device_clock::setTime(now);
}

void VELORA_User_SWFrm::autoSyncDeviceTime() {
    // Only a result of exactly 1 sets the clock; setDeviceTime still checks the connection itself.
    if (device_clock::autoSyncValue(ParameterValues[param::rtc_autosync][currentPreset_].text) == 1)
        setDeviceTime();
}

void VELORA_User_SWFrm::runDeviceScript(const char* name) {
    if (!connected_)
        return;
    char line[kPayloadSize];
    // snprintf never writes past the buffer and cuts a longer line off, so root and script name
    // together have to fit into kPayloadSize.
    std::snprintf(line, sizeof line, device_path::kRunScriptFormat, device_path::kRoot, name);
    // Taken after the line is built, so the link is held only for the request and released on
    // return.
    LinkLock lock;
    device_request::systemCall(device_path::kRunScript, line);
}

void VELORA_User_SWFrm::updateDsp(int32_t parameter) {
    settings_transfer::updateDsp(parameter, connected_);
}

void VELORA_User_SWFrm::onLevelTimer(wxTimerEvent&) {
    // Counts 0 to 4 in a circle, and the device is asked only at 1. As connect sets it to 0, the
    // first tick afterwards reads and the next four only move the display.
    levelTick_ = static_cast<int8_t>((levelTick_ + 1) % 5);
    if (!connected_ || !levelMeterEnabled_) {
        measuredLevel_ = -120.0f;
    } else if (levelTick_ == 1) {
        // Does not wait for a busy link. Without the lock, or without a usable reply,
        // measuredLevel_ keeps its last value until the next reading.
        LinkTryLock lock;
        CommandFrame answer;
        if (lock.held() &&
            device_request::exchange(makeRequest(CMD_READ_FILE, device_path::kDspLevel), answer,
                                     device_request::Wait::ForName,
                                     10) == device_request::Outcome::Answered &&
            answer.command == CMD_REPLY) {
            if (const std::optional<float> db = readingToDb(answer.payload_text))
                measuredLevel_ = *db;
        }
    }
    // Runs on every tick, including those without a reading, so the meter keeps moving between
    // readings and falls towards -120 when there is no input.
    shownLevel_ = levelDecay_.step(shownLevel_, measuredLevel_, monotonicMs());
    levelMeter_->setLevel(shownLevel_);
}
