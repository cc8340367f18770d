/*
 * Checks for an installation package on the device and starts its installation, both driven by a
 * DevicePackage that supplies the paths and command formats.
 */
#include "admin/DevicePackages.h"

#include "core/CodePage.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/SerialLink.h"

#include <cstdio>

namespace dp = device_path;

// The initialisers follow the field order of DevicePackage. All fields are const char*, so a swap
// would compile unnoticed.
const DevicePackage kFirmwareUpdatePackage = {dp::kFirmwarePackagePath, dp::kUpdateCheckLine,
                                              dp::kUpdateCheckKeyword, dp::kUpdateCheck,
                                              dp::kUpdateFirmwareFormat};
const DevicePackage kSystemUpgradePackage = {dp::kUpgradePackagePath, dp::kUpgradeCheckLine,
                                             dp::kUpgradeCheckKeyword, dp::kUpgradeCheck,
                                             dp::kRunUpgradeFormat};

bool packagePresent(const DevicePackage& package) {
    // Held over both steps, so no other user of the link can come between writing the listing and
    // reading it back.
    LinkLock lock;
    char line[kPayloadSize];
    std::snprintf(line, sizeof line, package.checkLineFormat, package.path);
    device_request::systemCall(package.checkKeyword, line);
    CommandFrame answer;
    if (!device_request::exchange(makeRequest(CMD_READ_FILE, package.resultFile), answer, false) ||
        answer.command != CMD_REPLY)
        return false;
    wxString listed = fromSystemCodePage(answer.payload_text);
    // Drops the line end after the listed path, which would make the exact comparison fail.
    listed.Trim(true);
    return listed == package.path;
}

void startInstallation(const DevicePackage& package) {
    LinkLock lock;
    CommandFrame request = makeRequest(CMD_SYSTEM_CALL, package.resultFile);
    char line[kPayloadSize];
    std::snprintf(line, sizeof line, package.installFormat, device_path::kScriptsFolder);
    setFrameText(request, line);
    // Only sends; no reply is read here.
    serial_link::protocol::send_command(request);
}
