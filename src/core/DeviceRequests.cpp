#include "core/DeviceRequests.h"

#include "core/DeviceCharset.h"
#include "core/SerialLink.h"

#include <cstddef>
#include <wx/string.h>

namespace device_request {

bool exchange(const CommandFrame& request, CommandFrame& answer, bool replyOnly, int tries) {
    if (!serial_link::protocol::send_command(request))
        return false;
    return replyOnly ? serial_link::protocol::wait_for_reply(answer, request.filename, tries)
                     : serial_link::protocol::wait_for_name(answer, request.filename, tries);
}

bool readText(const char* path, std::string& text, int tries) {
    CommandFrame request = makeRequest(CMD_READ_FILE, path);
    CommandFrame answer;
    if (!exchange(request, answer, true, tries))
        return false;
    text = answer.payload_text;
    return true;
}

bool writeFile(const char* path, const char* text, int tries) {
    CommandFrame request = makeRequest(CMD_WRITE_FILE, path);
    setFrameText(request, text);
    CommandFrame answer;
    return exchange(request, answer, true, tries);
}

bool systemCall(const char* keyword, const char* commandLine, int tries) {
    CommandFrame request = makeRequest(CMD_SYSTEM_CALL, keyword);
    setFrameText(request, commandLine);
    CommandFrame answer;
    return exchange(request, answer, false, tries);
}

} // namespace device_request

namespace device_request {

namespace {
constexpr const char* kUsersFolder = "/velora/users/";

// Clears a buffer that held a password so no copy stays behind in memory.
void wipe(void* data, std::size_t size) {
    volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
    while (size--)
        *p++ = 0;
}
} // namespace

bool checkLogin(const wxString& name, const wxString& password, int& level) {
    wxString user = name;
    user.Trim(true);
    sanitizeDeviceText(user, true);
    const std::string userBytes = toDeviceBytes(user);
    std::string secret = toDeviceBytes(password);
    const std::string path = kUsersFolder + userBytes;
    const bool fits = !userBytes.empty() && !secret.empty() && path.size() < kFilenameSize &&
                      secret.size() < kPayloadSize;
    bool accepted = false;
    if (fits) {
        CommandFrame request = makeRequest(CMD_CHECK_LOGIN, path.c_str());
        setFrameText(request, secret.c_str());
        CommandFrame answer;
        if (exchange(request, answer, true, 2) && answer.payload_kind == 0) {
            level = answer.payload_value;
            accepted = true;
        }
        wipe(&request, sizeof request);
        wipe(&answer, sizeof answer);
    }
    wipe(&secret[0], secret.size());
    return accepted;
}

} // namespace device_request
