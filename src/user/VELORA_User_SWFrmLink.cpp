// The user window's device connection: connect and disconnect, the status
// cycle and the lost link, the device clock, and the level reading that runs
// while connected.
#include "user/VELORA_User_SWFrm.h"

#include "core/CommandFrame.h"
#include "core/DeviceRequests.h"
#include "core/SerialLink.h"
#include "user/LevelMeterPanel.h"

#include <chrono>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace {

const char* const LevelFile = "/proc/dsp_level";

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

void VELORA_User_SWFrm::readMicHead() {
    for (wxStaticBitmap* head : headBitmaps)
        if (head)
            head->Hide();
    invalidHeadBitmap->Hide();
    if (!connected) {
        noMicText->Hide();
        micTypeLabel->SetLabel("none");
        return;
    }
}

void VELORA_User_SWFrm::onLevelTimer(wxTimerEvent&) {
    levelTick = static_cast<int8_t>((levelTick + 1) % 5);
    if (!connected || !levelMeterEnabled) {
        measuredLevel = -120.0f;
    } else if (levelTick == 1) {
        LinkLock lock;
        CommandFrame request = makeRequest(CMD_READ_FILE, LevelFile);
        CommandFrame answer;
        if (device_request::exchange(request, answer, false, 10) && answer.command == CMD_REPLY) {
            if (const std::optional<float> db = readingToDb(answer.payload_text))
                measuredLevel = *db;
        }
    }
    shownLevel = levelDecay.step(shownLevel, measuredLevel, monotonicMs());
    levelMeter->setLevel(shownLevel);
}

// The connection and the status cycle are not built yet; until they are, the
// window never connects and these do nothing.
void VELORA_User_SWFrm::onConnectButton(wxCommandEvent&) {}
void VELORA_User_SWFrm::onStatusTimer(wxTimerEvent&) {}
void VELORA_User_SWFrm::onSetDateTimeButton(wxCommandEvent&) {}
void VELORA_User_SWFrm::connect() {}
void VELORA_User_SWFrm::disconnect() {}
void VELORA_User_SWFrm::linkLost() {}
void VELORA_User_SWFrm::setDeviceTime() {}
void VELORA_User_SWFrm::autoSyncDeviceTime() {}
void VELORA_User_SWFrm::readMemoryStatus() {}
void VELORA_User_SWFrm::resetMemoryStatus() {}
void VELORA_User_SWFrm::showMemoryStatus() {}
void VELORA_User_SWFrm::updateRecordTimeLeft() {}
void VELORA_User_SWFrm::readPowerStatus() {}
void VELORA_User_SWFrm::readInputSource() {}
void VELORA_User_SWFrm::setHardwareType(int32_t) {}
void VELORA_User_SWFrm::runDeviceScript(const char*) {}
void VELORA_User_SWFrm::updateDsp(int32_t) {}
