/*
 * Drives one exchange with the device per call and aborts through FUZZ_CHECK when a result breaks
 * its bounds. runRoad picks the exchange, hands the returned texts, frames or stored values to the
 * small check helpers, and ends with a test that the link's lock can be taken. Most roads accept a
 * failed exchange, since a short or garbled answer is ordinary input here; what counts is the
 * state it leaves behind. AccessLevel, ParameterValues and the lock are process-wide, so one road
 * can affect the next.
 */
#include "FrameRoads.h"

#include "FuzzSupport.h"

#include "admin/DevicePackages.h"
#include "admin/ServiceRequests.h"
#include "admin/UserAccounts.h"
#include "core/CodePage.h"
#include "core/DeviceCharset.h"
#include "core/DeviceClock.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/DeviceState.h"
#include "core/SerialLink.h"
#include "core/SettingsTransfer.h"
#include "user/StatusCycle.h"

#include <cstring>
#include <string>
#include <vector>
#include <wx/string.h>

namespace fuzz {

namespace {

// Serves both as the name requested and as the name the answer must carry, so the two cannot drift
// apart.
const char* const kAnswerName = device_path::kHardwareType;
const char* const kLinesPath = "/velora/service_notes";

// Also holds for a frame nothing was received into: runRoad zeroes it, so the filename ends at its
// first byte and a payload_kind of 0 skips the payload test.
void checkCut(const CommandFrame& frame) {
    FUZZ_CHECK(std::memchr(frame.filename, 0, kFilenameSize) != nullptr, "filename not cut");
    if (frame.payload_kind != 0)
        FUZZ_CHECK(std::memchr(frame.payload_text, 0, kPayloadSize) != nullptr,
                   "payload_text not cut");
}

// The strict comparison leaves one byte for the terminator: kPayloadSize - 1 characters pass,
// kPayloadSize fail.
void checkText(const std::string& text) {
    FUZZ_CHECK(text.size() < kPayloadSize,
               "text longer than its field: " + std::to_string(text.size()));
    FUZZ_CHECK(text.find('\0') == std::string::npos, "text holds a NUL");
}

void checkLinkFree() {
    LinkTryLock lock;
    FUZZ_CHECK(lock.held(), "LinkSemaphore still held after the road");
}

// One record collects the answers of every phase, so the range checks after the loops see the
// combined result. A failed read is skipped and leaves the record as earlier answers made it.
void statusPhases() {
    status_cycle::StatusRecord record;
    for (int32_t phase = 0; phase < status_cycle::kPhaseCount; ++phase) {
        for (const status_cycle::StatusRequest& request : status_cycle::requestFor(phase, false)) {
            std::string text;
            if (!status_cycle::readFromDevice(request, text))
                continue;
            checkText(text);
            status_cycle::parseStatusText(request.field, text, record);
        }
    }
    // -1 is accepted beside the real values in both checks, and the head's upper bound is
    // inclusive.
    FUZZ_CHECK(record.inputSource >= -1 && record.inputSource <= 1, "input source out of range");
    FUZZ_CHECK(record.headIndex >= -1 && record.headIndex <= kMicAlphabetLength,
               "head out of range");
    // Only a non-negative index may be passed on; the returned display is not examined.
    if (record.headIndex >= 0)
        status_cycle::headDisplay(record.headIndex, HW_TAVELIN);
}

void checkStoredPreset(int preset) {
    for (int p = 0; p < ParameterCount; ++p) {
        const char* text = ParameterValues[p][preset].text;
        // Must come before the loop below, which stops only at a NUL and would otherwise run past
        // the field.
        FUZZ_CHECK(std::memchr(text, 0, kParameterTextSize) != nullptr,
                   "stored value not terminated");
        // The cast keeps high bytes positive where char is signed: 0xE9 is tested as 233, not -23.
        for (const char* c = text; *c; ++c)
            FUZZ_CHECK(isDeviceChar(static_cast<unsigned char>(*c)),
                       "stored a byte outside the device set: " +
                           fuzz::printable(text, std::strlen(text)));
    }
}

} // namespace

// Each case keeps its objects in its own scope, so a lock taken inside a case is released before
// the final lock check. Count is no road and only reaches that check.
void runRoad(Road road) {
    CommandFrame answer;
    std::memset(&answer, 0, sizeof answer);
    switch (road) {
        case Road::WaitForName: {
            CommandFrame request = makeRequest(CMD_READ_FILE, kAnswerName);
            serial_link::protocol::send_command(request);
            // The name is compared only on success, while checkCut runs either way, because a
            // failed wait may have left part of an answer in the frame.
            if (serial_link::protocol::wait_for_name(answer, kAnswerName, device_request::kTries))
                FUZZ_CHECK(std::strcmp(answer.filename, kAnswerName) == 0);
            checkCut(answer);
            break;
        }
        case Road::WaitForReply: {
            CommandFrame request = makeRequest(CMD_READ_FILE, kAnswerName);
            serial_link::protocol::send_command(request);
            if (serial_link::protocol::wait_for_reply(answer, kAnswerName, device_request::kTries))
                FUZZ_CHECK(answer.command == CMD_REPLY);
            checkCut(answer);
            break;
        }
        case Road::ReadLines:
            for (const std::string& line : serial_link::protocol::read_lines(kLinesPath))
                checkText(line);
            break;
        case Road::Handshake: {
            // Saved and put back without a check, so a level changed by the handshake does not
            // outlast this road. KeepAlive instead demands that the level stays the same.
            const int32_t level = AccessLevel;
            serial_link::protocol::loopback_test();
            AccessLevel = level;
            break;
        }
        case Road::ReadFile: {
            std::string text;
            // The result is ignored on purpose of the check: text must be within bounds after a
            // failed read too.
            device_request::readFile(kAnswerName, text, device_request::Wait::ForName);
            checkText(text);
            break;
        }
        case Road::Login: {
            int32_t level = -1;
            device_request::checkLogin("superadmin", "secret", level);
            break;
        }
        case Road::CurrentPreset: {
            const int preset = readCurrentPreset();
            // The preset is the second index of ParameterValues, so a value equal to PresetCount
            // would already lie past the end.
            FUZZ_CHECK(preset >= 0 && preset < PresetCount,
                       "active preset " + std::to_string(preset));
            break;
        }
        case Road::HardwareType: {
            const HardwareType type = readHardwareType();
            FUZZ_CHECK(type == HW_BASE || type == HW_TAVELIN);
            break;
        }
        case Road::StatusPhases:
            statusPhases();
            break;
        case Road::KeepAlive: {
            const int32_t level = AccessLevel;
            status_cycle::keepAlive();
            FUZZ_CHECK(AccessLevel == level, "keep-alive changed the access level");
            break;
        }
        case Road::PresetLoad: {
            int silentReads = 0;
            settings_transfer::readPresetFromDevice(1, silentReads);
            FUZZ_CHECK(silentReads >= 0 &&
                       silentReads <= settings_transfer::kSilentReadsForLostLink);
            // Runs however the load ended, so a preset that was only partly replaced must still
            // hold terminated, valid texts.
            checkStoredPreset(1);
            break;
        }
        case Road::PresetSend:
            settings_transfer::writePresetToDevice(1, false);
            break;
        case Road::LiveWrite:
            settings_transfer::writeParameterToDevice(0, 1, true);
            settings_transfer::updateDsp(0, true);
            break;
        case Road::DeviceClock: {
            std::string bytes;
            // Held over the read and the parsing until the case's closing brace; checkLinkFree
            // would fail if it lived any longer.
            LinkLock lock;
            if (device_clock::readTime(device_path::kTimeToTemp, bytes)) {
                checkText(bytes);
                status_cycle::StatusRecord record;
                status_cycle::parseDeviceClock(bytes, record);
                FUZZ_CHECK(record.dateText.length() <= 10 && record.timeText.length() <= 8,
                           "clock parts too long");
                device_clock::deviceTimeLabel(bytes.c_str());
            }
            break;
        }
        case Road::AutoSync:
            device_clock::readLiveAutoSync();
            break;
        case Road::UserListing:
            for (const user_accounts::ListedUser& user : user_accounts::list()) {
                FUZZ_CHECK(user.bytes.find('\n') == std::string::npos,
                           "a listed name holds its line end");
                FUZZ_CHECK(!user_accounts::isReserved(user.shown), "a reserved account listed");
                checkText(user.bytes);
                std::string line;
                // Built from the raw bytes, not the shown form, and compared whole: "guest1" must
                // give exactly "rm /velora/users/guest1". A refused name yields no line to
                // compare.
                if (user_accounts::deleteCommandLine(user.bytes, line))
                    FUZZ_CHECK(line == "rm /velora/users/" + user.bytes,
                               "delete line of another name: " + line);
            }
            break;
        case Road::ServiceTexts: {
            // Notes and test results line by line, the serial number as one text.
            for (const char* format :
                 {device_path::kServiceNotesFormat, device_path::kTestResultsFormat})
                for (const wxString& line : service_request::readShownLines(
                         service_request::devicePath(format, device_path::kRoot).c_str()))
                    checkText(toSystemCodePage(line));
            wxString number;
            if (service_request::readShownText(
                    service_request::devicePath(device_path::kSerialNumberFormat,
                                                device_path::kRoot)
                        .c_str(),
                    number)) {
                // Converted back to bytes first, because the field limit counts bytes, not
                // characters.
                checkText(toSystemCodePage(number));
                // The empty test comes first since Last() needs at least one character.
                FUZZ_CHECK(number.empty() ||
                               wxString(" \t\r\n\v\f").Find(number.Last()) == wxNOT_FOUND,
                           "serial number keeps end white space");
            }
            break;
        }
        case Road::PackageCheck:
            packagePresent(kFirmwareUpdatePackage);
            break;
        case Road::Count:
            break;
    }
    checkLinkFree();
}

} // namespace fuzz
