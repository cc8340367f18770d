/*
 * Sets and reads the device clock through device_request, with the text work in functions that
 * need no link. setTime and readLiveAutoSync hold a LinkLock for their own exchange; readTime
 * takes none, so that its two requests can stay together under one lock.
 */
#include "core/DeviceClock.h"

#include "core/CodePage.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/IntegerText.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"

#include <cstdio>
#include <cstdlib>

namespace device_clock {

std::string setTimeCommand(const wxDateTime& moment) {
    if (!moment.IsValid())
        return {};
    const wxDateTime::Tm tm = moment.GetTm(wxDateTime::Local);
    char line[kPayloadSize];
    // tm.mon counts from 0, so March is 2 and goes out as 3. The buffer has the size of the
    // frame's payload, so setFrameText cuts nothing further.
    std::snprintf(line, sizeof line, device_path::kSetTimeFormat, tm.year, tm.mon + 1, tm.mday,
                  tm.hour, tm.min, tm.sec, device_path::kScriptsFolder);
    return line;
}

void setTime(const wxDateTime& moment) {
    const std::string line = setTimeCommand(moment);
    if (line.empty())
        return;
    CommandFrame request = makeRequest(CMD_SYSTEM_CALL, device_path::kSetTime);
    setFrameText(request, line.c_str());
    CommandFrame answer;
    LinkLock lock;
    device_request::exchange(request, answer, device_request::Wait::ForReply);
}

bool readTime(const char* keyword, std::string& bytes) {
    device_request::systemCall(keyword, device_path::kDateToFileLine);
    // The result rests on this read alone; the outcome of the command before it is not looked at.
    return device_request::readFile(device_path::kDateString, bytes,
                                    device_request::Wait::ForName) ==
           device_request::Outcome::Answered;
}

wxString deviceTimeLabel(const char* bytes) { return "Device time: " + fromSystemCodePage(bytes); }

int autoSyncValue(const char* text) {
    int32_t number = 0;
    return text && readIntegerTrimmed(text, &number) ? number : 0;
}

int readLiveAutoSync() {
    char path[kFilenameSize];
    std::snprintf(path, sizeof path, device_path::kCurrentSettingFormat,
                  device_path::kSettingsFolder, ParameterTable[param::rtc_autosync].name);
    std::string text;
    LinkLock lock;
    // A failed read returns 0, which the caller cannot tell from a stored 0.
    if (device_request::readFile(path, text, device_request::Wait::ForName) !=
        device_request::Outcome::Answered)
        return 0;
    return autoSyncValue(text.c_str());
}

} // namespace device_clock
