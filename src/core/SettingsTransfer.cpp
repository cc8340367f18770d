/*
 * Moves parameter values between the value store and the device's settings files, one file per
 * exchange. A write sends the stored value, or a notice where the access level does not allow it,
 * and waits for the acknowledgement. A load stores defaults first and replaces them with validated
 * answers, while missingAfterLoad records which values are still defaults. Each exchange takes the
 * lock itself, so the calling thread must not already hold it.
 */
#include "core/SettingsTransfer.h"

#include "core/DeviceCharset.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/ProtocolGuard.h"
#include "core/SerialLink.h"

#include <cstdio>
#include <cstring>

namespace settings_transfer {

namespace {

using device_request::Outcome;
using device_request::Wait;

constexpr int kDspParameters[] = {
    param::rec_mic_level,      param::rec_line_level,     param::play_output_selection,
    param::play_headset_level, param::play_lineout_level, param::roi_enable,
    param::li_enable,
};

// The tables are indexed directly with these numbers, so the exported functions that do so check
// them first.
bool validParameter(int parameter) { return parameter >= 0 && parameter < ParameterCount; }
bool validPreset(int preset) { return preset >= 0 && preset < PresetCount; }

// Set where a load left a default in place of the device's value.
bool missingAfterLoad[ParameterCount][PresetCount] = {};

// A global value is stored into every preset, so its mark follows it there.
void markMissing(int parameter, int preset, bool missing) {
    if (!ParameterTable[parameter].isGlobal) {
        missingAfterLoad[parameter][preset] = missing;
        return;
    }
    for (int n = 0; n < PresetCount; ++n)
        missingAfterLoad[parameter][n] = missing;
}

void setSettingsPath(CommandFrame& frame, int preset, int parameter) {
    std::snprintf(frame.filename, sizeof frame.filename, device_path::kSettingsFileFormat,
                  device_path::kSettingsFolder, preset, ParameterTable[parameter].name);
}

// CMD_WRITE_FILE of the stored value of (parameter, source) into the file of
// (parameter, target), with the bytes outside the device set as "_".
CommandFrame writeRequest(int parameter, int source, int target) {
    CommandFrame request = makeRequest(CMD_WRITE_FILE, "");
    setSettingsPath(request, target, parameter);
    // The whole field is copied and its last byte then set to zero, so the text ends even if the
    // stored value fills the field. kPayloadSize must not be smaller than kParameterTextSize.
    std::memcpy(request.payload_text, ParameterValues[parameter][source].text, kParameterTextSize);
    request.payload_text[kParameterTextSize - 1] = '\0';
    sanitizeDeviceBytes(request.payload_text);
    return request;
}

// Smaller levels mean more rights: an editLevel of 4 is refused at AccessLevel 5 (4 < 5) and
// allowed at 4 or 3.
bool refused(int parameter) { return ParameterTable[parameter].editLevel < AccessLevel; }

// The refusal notice for the file of (parameter, target), in a frame of its
// own: nothing of the refused value may travel after the notice's end.
CommandFrame refusalNotice(int parameter, int target, const char* notice) {
    CommandFrame request = makeRequest(CMD_MESSAGE, "");
    setSettingsPath(request, target, parameter);
    // Printed through "%s", so that a percent sign in the notice is not taken for a format.
    std::snprintf(request.payload_text, kPayloadSize, "%s", notice);
    return request;
}

// One exchange under its own hold of the lock.
Outcome lockedExchange(const CommandFrame& request, CommandFrame& answer, Wait wait) {
    // Given back on return, so a keep-alive can get in between two reads of a long load.
    LinkLock lock;
    return device_request::exchange(request, answer, wait);
}

} // namespace

bool writePresetToDevice(int preset, bool globalsToAllPresets) {
    if (!validPreset(preset))
        return false;
    for (int p = 0; p < ParameterCount; ++p) {
        // With preset 3 and the globals rule, a global parameter is sent ten times, to the files
        // of presets 0 to 9, each time with preset 3's value. Any other parameter goes to preset 3
        // only.
        const bool everywhere = globalsToAllPresets && ParameterTable[p].isGlobal;
        const int first = everywhere ? 0 : preset;
        const int last = everywhere ? PresetCount - 1 : preset;
        for (int target = first; target <= last; ++target) {
            CommandFrame request = writeRequest(p, preset, target);
            if (refused(p)) {
                char notice[kPayloadSize];
                std::snprintf(notice, sizeof notice, device_path::kDeniedNoticeFormat,
                              ParameterTable[p].name);
                request = refusalNotice(p, target, notice);
            }
            // Lives for one pass of the loop, so the link is free between two files. When an
            // acknowledgement fails to come, the files sent before it stay written.
            LinkLock lock;
            if (!device_request::acknowledged(request))
                return false;
        }
    }
    return true;
}

bool presetWritable(int preset, int level) {
    return preset > 0 || level <= LEVEL_SUPERADMINISTRATOR;
}

bool writeAllPresetsToDevice() {
    // The level is read once for the range of presets, while refused() reads it anew for each
    // file.
    const int first = presetWritable(0, AccessLevel) ? 0 : 1;
    for (int preset = first; preset < PresetCount; ++preset)
        if (!writePresetToDevice(preset, false))
            return false;
    return true;
}

LoadResult readPresetFromDevice(int preset, int& silentReads) {
    if (!validPreset(preset))
        return LoadResult::Incomplete;
    // Comes before the first read, so a load that breaks off leaves defaults and not a mixture
    // with older values.
    resetPresetToDefaults(preset);
    // The mark of a global parameter covers all presets. While preset 5 loads, a global value that
    // arrived with preset 4 therefore counts as missing again until its new answer comes.
    for (int p = 0; p < ParameterCount; ++p)
        markMissing(p, preset, true); // defaults until their answers come
    bool complete = true;
    for (int p = 0; p < ParameterCount; ++p) {
        CommandFrame request = makeRequest(CMD_READ_FILE, "");
        setSettingsPath(request, preset, p);
        CommandFrame answer;
        const Outcome outcome = lockedExchange(request, answer, Wait::ForName);
        // The name wait accepts any command, so the command is tested here. A frame of the right
        // name without CMD_REPLY gives no value, but it proves the link is alive and sets the
        // count back to 0.
        if (outcome == Outcome::Answered && answer.command == CMD_REPLY) {
            silentReads = 0;
            validateAndStore(p, preset, answer.payload_text);
            markMissing(p, preset, false);
            continue;
        }
        complete = false;
        // Frames of other names only (texts without their ends, a line out of
        // step) count as silence: else such a device holds the window for an hour.
        silentReads = outcome == Outcome::Answered ? 0 : silentReads + 1;
        char fallback[kParameterTextSize];
        // A separate copy, so the table of defaults itself is not handed to the two calls below.
        std::memcpy(fallback, ParameterDefaults[p], kParameterTextSize);
        logMissingValue(p, preset, fallback);
        validateAndStore(p, preset, fallback);
        // Two silent reads at the end of preset 4 and one at the start of preset 5 make three and
        // stop the load. The test comes last, so this parameter's default is already logged and
        // stored; the later ones keep their missing marks without a log entry.
        if (silentReads >= kSilentReadsForLostLink)
            return LoadResult::LinkLost;
    }
    return complete ? LoadResult::Complete : LoadResult::Incomplete;
}

bool loadedAsMissing(int parameter, int preset) {
    // The range checks stand first because && stops at the first false, which keeps bad indexes
    // away from the array.
    return validParameter(parameter) && validPreset(preset) && missingAfterLoad[parameter][preset];
}

LoadResult loadPresetsFromDevice(int first, int last) {
    // Reset once before the loop, so that the log collects the corrections of all the presets
    // loaded.
    resetGuardLog("loading from device");
    int silentReads = 0;
    bool complete = true;
    // An empty range, with first above last, reads nothing and gives Complete.
    for (int preset = first; preset <= last; ++preset) {
        const LoadResult result = readPresetFromDevice(preset, silentReads);
        if (result == LoadResult::LinkLost)
            return result;
        complete = complete && result == LoadResult::Complete;
    }
    return complete ? LoadResult::Complete : LoadResult::Incomplete;
}

WriteResult writeParameterToDevice(int parameter, int preset, bool connected) {
    if (!connected)
        return WriteResult::NotConnected;
    // Nothing is sent for an index outside the tables, yet the result is NoAck, which the caller
    // reports.
    if (!validParameter(parameter) || !validPreset(preset))
        return WriteResult::NoAck;
    CommandFrame request = writeRequest(parameter, preset, preset);
    // Kept for the result: the device acknowledges a notice like a write, so the answer alone
    // cannot tell Refused from Written.
    const bool denied = refused(parameter);
    if (denied) {
        char notice[kPayloadSize];
        std::snprintf(notice, sizeof notice, device_path::kDeniedLiveNoticeFormat,
                      ParameterTable[parameter].name, ParameterTable[parameter].editLevel,
                      AccessLevel);
        request = refusalNotice(parameter, preset, notice);
    }
    LinkLock lock;
    if (!device_request::acknowledged(request))
        return WriteResult::NoAck;
    return denied ? WriteResult::Refused : WriteResult::Written;
}

bool isDspParameter(int parameter) {
    for (int p : kDspParameters)
        if (p == parameter)
            return true;
    return false;
}

std::vector<int> dspNoticesFor(int parameter, bool roiEnableTicked) {
    std::vector<int> notices;
    if (isDspParameter(parameter))
        notices.push_back(parameter);
    // roi_enable unticked gives roi_enable and then rec_mic_level; ticked, it gives roi_enable
    // alone. A parameter outside the list gives an empty result.
    if (parameter == param::roi_enable && !roiEnableTicked)
        notices.push_back(param::rec_mic_level);
    return notices;
}

void updateDsp(int parameter, bool connected) {
    if (!connected || !validParameter(parameter))
        return;
    char line[kPayloadSize];
    // The line carries the parameter's name but not its value.
    std::snprintf(line, sizeof line, device_path::kDspSetFormat, device_path::kRoot,
                  ParameterTable[parameter].name);
    LinkLock lock;
    device_request::systemCall(device_path::kUpdateDsp, line);
}

} // namespace settings_transfer
