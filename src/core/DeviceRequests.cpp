#include "core/DeviceRequests.h"

#include "core/SerialLink.h"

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
