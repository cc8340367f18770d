#include "admin/UserAccounts.h"

#include "core/DeviceCharset.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/SerialLink.h"

#include <cstdio>
#include <cstring>

namespace user_accounts {

namespace {

bool isNameByte(unsigned char byte) { return isDeviceChar(byte, true); }

std::string accountPath(const wxString& name) {
    char path[kFilenameSize];
    std::snprintf(path, sizeof path, device_path::kUserFileFormat, device_path::kRoot,
                  toDeviceBytes(name, true).c_str());
    return path;
}

} // namespace

bool isReserved(const wxString& name) {
    for (const char* reserved : ReservedUserNames)
        if (name == reserved)
            return true;
    return false;
}

wxString sanitizeName(wxString name) {
    name.Trim(true);
    sanitizeDeviceText(name, true);
    return name;
}

int levelFor(const wxString& name, bool superadministratorChosen) {
    return superadministratorChosen || name == kProtectedUserName ? LEVEL_SUPERADMINISTRATOR
                                                                  : LEVEL_ADMINISTRATOR;
}

std::vector<ListedUser> list() {
    {
        // The device writes the listing into a file; it is read whatever the answer.
        LinkLock lock;
        CommandFrame request = makeRequest(CMD_SYSTEM_CALL, device_path::kSystemCall);
        std::snprintf(request.payload_text, kPayloadSize, device_path::kUserListLine,
                      device_path::kRoot);
        CommandFrame answer;
        device_request::exchange(request, answer, true);
    }
    std::vector<std::string> lines;
    {
        LinkLock lock;
        lines = serial_link::protocol::read_lines(device_path::kUserList);
    }
    std::vector<ListedUser> users;
    for (const std::string& line : lines) {
        // The name's own bytes end at the first line end (a line may carry more
        // than one); what is shown also loses its end white space (before the
        // conversion, which would make a tab "_").
        ListedUser user;
        user.bytes = line.substr(0, line.find('\n'));
        std::string shown = user.bytes;
        while (!shown.empty() && std::strchr(" \t\n\r\v\f", shown.back()))
            shown.pop_back();
        user.shown = fromDeviceBytes(shown.c_str());
        if (!isReserved(user.shown))
            users.push_back(std::move(user));
    }
    return users;
}

bool setAccount(const wxString& name, const wxString& password, int level) {
    const std::string path = accountPath(name);
    SecretFrame request;
    request.frame = makeRequest(CMD_SET_USER_PASSWORD, path.c_str());
    // Straight into the frame, so no other buffer holds the password's bytes.
    toDeviceBytes(password, request.frame.payload_text, kPayloadSize, true);

    LinkLock lock;
    if (!device_request::acknowledged(request.frame))
        return false;
    CommandFrame levelRequest = makeRequest(CMD_SET_USER_LEVEL, path.c_str());
    setFrameValue(levelRequest, level);
    return device_request::acknowledged(levelRequest);
}

bool deleteCommandLine(const std::string& nameBytes, std::string& line) {
    if (nameBytes.empty() || nameBytes == kProtectedUserName)
        return false;
    for (const char* reserved : ReservedUserNames)
        if (nameBytes == reserved)
            return false;
    for (char c : nameBytes)
        if (!isNameByte(static_cast<unsigned char>(c)))
            return false;
    // The name holds name characters only, so it cannot change the line's shape.
    char candidate[kPayloadSize];
    const int length = std::snprintf(candidate, sizeof candidate, device_path::kUserDeleteFormat,
                                     device_path::kRoot, nameBytes.c_str());
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof candidate)
        return false; // never sent cut
    line = candidate;
    return true;
}

bool remove(const std::string& commandLine) {
    LinkLock lock;
    return device_request::systemCall(device_path::kCallUserDelete, commandLine.c_str());
}

} // namespace user_accounts
