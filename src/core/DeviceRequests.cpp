/*
 * Carries out small device operations as one request frame and one answer frame over the serial
 * link. The first exchange sends the frame and runs the chosen wait; the other functions build a
 * request, pass it there and reduce the Outcome to what their callers need. Reads copy the
 * answer's text out, changes also demand CMD_REPLY, and the login fills its own frame because that
 * one carries a password.
 */
#include "core/DeviceRequests.h"

#include "core/DeviceCharset.h"
#include "core/DevicePaths.h"
#include "core/SerialLink.h"

#include <cstring>
#include <wx/string.h>

namespace device_request {

Outcome exchange(const CommandFrame& request, CommandFrame& answer, Wait wait, int tries) {
    // Nothing went out, so nothing can come back: no waits.
    if (!serial_link::protocol::send_command(request))
        return Outcome::Silent;
    bool anyFrame = false;
    // Both waits match on the request's file name and report through anyFrame whether something
    // else came in, which separates Unanswered from Silent below.
    const bool taken =
        wait == Wait::ForReply
            ? serial_link::protocol::wait_for_reply(answer, request.filename, tries, anyFrame)
            : serial_link::protocol::wait_for_name(answer, request.filename, tries, anyFrame);
    if (taken)
        return Outcome::Answered;
    return anyFrame ? Outcome::Unanswered : Outcome::Silent;
}

bool exchange(const CommandFrame& request, CommandFrame& answer, bool replyOnly, int tries) {
    return exchange(request, answer, replyOnly ? Wait::ForReply : Wait::ForName, tries) ==
           Outcome::Answered;
}

Outcome readFile(const char* path, std::string& text, Wait wait, int tries) {
    CommandFrame request = makeRequest(CMD_READ_FILE, path);
    CommandFrame answer;
    Outcome outcome = exchange(request, answer, wait, tries);
    if (outcome == Outcome::Answered && answer.command != CMD_REPLY)
        return Outcome::Unanswered;
    // The caller's text is replaced only here, so a failed read leaves its earlier value in place.
    if (outcome == Outcome::Answered)
        text = answer.payload_text;
    return outcome;
}

bool readText(const char* path, std::string& text, int tries) {
    return readFile(path, text, Wait::ForReply, tries) == Outcome::Answered;
}

bool acknowledged(const CommandFrame& request, int tries) {
    CommandFrame answer;
    return exchange(request, answer, Wait::ForName, tries) == Outcome::Answered &&
           answer.command == CMD_REPLY;
}

bool writeFile(const char* path, const char* text, int tries) {
    CommandFrame request = makeRequest(CMD_WRITE_FILE, path);
    setFrameText(request, text);
    return acknowledged(request, tries);
}

bool systemCall(const char* keyword, const char* commandLine, int tries) {
    CommandFrame request = makeRequest(CMD_SYSTEM_CALL, keyword);
    setFrameText(request, commandLine);
    CommandFrame answer;
    return exchange(request, answer, Wait::ForName, tries) == Outcome::Answered;
}

bool checkLogin(const wxString& userName, const wxString& password, int32_t& level) {
    wxString name = userName;
    name.Trim(true);
    sanitizeDeviceText(name, true);
    // Checked after trimming and replacing, on the name as it will be sent. The folder takes 14
    // characters, so the limit of kFilenameSize - 15 leaves room for the closing zero.
    if (name.empty() || name.length() > kMaxUserNameLength || password.empty() ||
        password.length() > kMaxPasswordLength)
        return false;

    SecretFrame request;
    request.frame.command = CMD_CHECK_LOGIN;
    request.frame.payload_kind = 1;
    const std::size_t folder = std::strlen(device_path::kUsersFolder);
    // Copied without its closing zero: the name continues at that position, with the rest of the
    // field as its room.
    std::memcpy(request.frame.filename, device_path::kUsersFolder, folder);
    toDeviceBytes(name, request.frame.filename + folder, kFilenameSize - folder, true);
    // Straight into the frame, so no other buffer holds the password's bytes.
    toDeviceBytes(password, request.frame.payload_text, kPayloadSize, true);

    CommandFrame answer;
    const bool answered =
        exchange(request.frame, answer, Wait::ForReply, kLoginTries) == Outcome::Answered;
    if (!answered || answer.payload_kind != 0)
        return false;
    level = answer.payload_value;
    return true;
}

} // namespace device_request
