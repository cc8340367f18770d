#include "admin/DevicePackages.h"

#include "core/CodePage.h"
#include "core/DeviceRequests.h"
#include "core/DeviceState.h"
#include "core/SerialLink.h"

#include <string>

const DevicePackage kFirmwarePackage = {"/mnt/qyx/firmware.upk", "ls /mnt/qyx/firmware.upk > /tmp/update_check",
                                        "SYSTEMCALL_UPDATECHECK", "/tmp/update_check", "update_firmware"};
const DevicePackage kUpgradePackage = {"/mnt/qyx/upgrade.upk", "ls /mnt/qyx/upgrade.upk > /tmp/upgrade_check",
                                       "SYSTEMCALL_UPGRADECHECK", "/tmp/upgrade_check", "run_upgrade"};

bool packagePresent(const DevicePackage& package) {
    LinkLock lock;
    device_request::systemCall(package.checkKeyword, package.checkCommand);
    CommandFrame answer;
    if (!device_request::exchange(makeRequest(CMD_READ_FILE, package.resultFile), answer, false) ||
        answer.command != CMD_REPLY)
        return false;
    wxString listed = fromSystemCodePage(answer.payload_text);
    listed.Trim(true);
    return listed == package.path;
}

void startInstallation(const DevicePackage& package) {
    LinkLock lock;
    CommandFrame request = makeRequest(CMD_SYSTEM_CALL, package.resultFile);
    setFrameText(request, (std::string(kDeviceScriptsFolder) + package.installScript).c_str());
    serial_link::protocol::send_command(request);
}
