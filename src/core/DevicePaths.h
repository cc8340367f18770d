#pragma once
// Paths, keywords and command lines of the device, in one place. The device
// echoes file names byte for byte, so every request and its wait use these.
#include <cstddef>

namespace device_path {

// Folders.
constexpr const char* kRoot = "/velora/";
constexpr const char* kSettingsFolder = "/velora/settings/";
constexpr const char* kScriptsFolder = "/velora/scripts/";
constexpr const char* kUsersFolder = "/velora/users/";
constexpr const char* kMicsFolder = "/velora/mics/";
constexpr const char* kTmpFolder = "/tmp/";

// Settings files: a parameter of a preset, its live value in the active preset,
// the number of the active preset.
constexpr const char* kSettingsFileFormat = "%s%d/%s";           // folder, preset, name
constexpr const char* kCurrentSettingFormat = "%scurrent/%s";    // folder, name
constexpr const char* kCurrentPresetFormat = "%scurrent_preset"; // folder

// Device files read by the programs.
constexpr const char* kHardwareType = "/tmp/hw_type";
constexpr const char* kDateString = "/tmp/datestring";
constexpr const char* kMemInfoSize = "/tmp/mem_info_size";
constexpr const char* kMemInfoFree = "/tmp/mem_info_free";
constexpr const char* kPowerAccu = "/tmp/power_accu";
constexpr const char* kPowerBatt = "/tmp/power_batt";
constexpr const char* kDspSource = "/proc/dsp_source";
constexpr const char* kDspLevel = "/proc/dsp_level";
constexpr const char* kUserList = "/tmp/userlist";
constexpr const char* kUpdateCheck = "/tmp/update_check";
constexpr const char* kUpgradeCheck = "/tmp/upgrade_check";
// Installation packages the user copies into the device's "Qyx" folder.
constexpr const char* kFirmwarePackagePath = "/mnt/qyx/firmware.upk";
constexpr const char* kUpgradePackagePath = "/mnt/qyx/upgrade.upk";
constexpr const char* kCurrentMicFormat = "%smics/current_mic"; // kRoot
constexpr const char* kSerialNumberFormat = "%sserialnumber";   // kRoot
constexpr const char* kServiceNotesFormat = "%sservice_notes";  // kRoot
constexpr const char* kTestResultsFormat = "%stest_results";    // kRoot
constexpr const char* kUserFileFormat = "%susers/%s";           // kRoot, name
// Device information: read once per connection, then polled.
constexpr const char* kHardwareRevisionFormat = "%shw_version";    // kRoot
constexpr const char* kFirmwareSecondFormat = "%sfw_version";      // kRoot
constexpr const char* kFirmwareFirstFormat = "%sfirmware_version"; // kRoot
constexpr const char* kAccuCalibrationFormat = "%saccu_cal";       // kTmpFolder
constexpr const char* kBatteryCalibrationFormat = "%sbatt_cal";    // kTmpFolder
constexpr const char* kCapsuleCalibrationFormat = "%scaps_cal";    // kTmpFolder
constexpr const char* kAccuVoltageFormat = "%saccu_voltage";       // kTmpFolder
constexpr const char* kBatteryVoltageFormat = "%sbatt_voltage";    // kTmpFolder
constexpr const char* kCapsuleVoltageFormat = "%scaps_voltage";    // kTmpFolder

// Keywords of CMD_SYSTEM_CALL (the file name of the request and its answer).
constexpr const char* kSystemCall = "SYSTEMCALL";
constexpr const char* kSystemCallTempTime = "SYSTEMCALL_TEMPTIME";
constexpr const char* kTimeToTemp = "TIMETOTEMP";
constexpr const char* kSetTime = "SETTIME";
constexpr const char* kSetPreset = "SETPRESET";
constexpr const char* kRunScript = "RUNSCRIPT";
constexpr const char* kUpdateDsp = "UPDATEDSP";
constexpr const char* kCallUserDelete = "CALLUSERDELETE";
constexpr const char* kUpdateCheckKeyword = "SYSTEMCALL_UPDATECHECK";
constexpr const char* kUpgradeCheckKeyword = "SYSTEMCALL_UPGRADECHECK";

// Command lines.
constexpr const char* kDateToFileLine = "date +%Y/%m/%d-%H:%M:%S > /tmp/datestring";
constexpr const char* kSetTimeFormat = "date -s %04d.%02d.%02d-%02d:%02d:%02d; %ssync_with_rtc";
constexpr const char* kSetPresetFormat = "%sset_preset %d";             // kScriptsFolder, preset
constexpr const char* kRunScriptFormat = "%sscripts/%s";                // kRoot, script name
constexpr const char* kDspSetFormat = "%sdaemons/dsp_set %s";           // kRoot, parameter name
constexpr const char* kUserListLine = "ls -1 %susers/ > /tmp/userlist"; // kRoot
constexpr const char* kUserDeleteFormat = "rm %susers/%s";              // kRoot, name
constexpr const char* kUpdateCheckLine = "ls %s > /tmp/update_check";   // package path
constexpr const char* kUpgradeCheckLine = "ls %s > /tmp/upgrade_check"; // package path
constexpr const char* kUpdateFirmwareFormat = "%supdate_firmware";      // kScriptsFolder
constexpr const char* kRunUpgradeFormat = "%srun_upgrade";              // kScriptsFolder

// Device scripts run through kRunScript.
constexpr const char* kScriptBufferOn = "buffer_on";
constexpr const char* kScriptBufferOff = "buffer_off";
constexpr const char* kScriptMonitoringOn = "monitoring_on";
constexpr const char* kScriptMonitoringOff = "monitoring_off";
constexpr const char* kScriptSetMemInfo = "set_mem_info";

// Notices and the handshake.
constexpr const char* kLoopbackName = "LOOPBACKTEST";
constexpr const char* kLoopbackFinished = "LOOPBACK_FINISHED";
// The notice sent instead of a settings write the access level does not permit:
// by the administration program's transfer (name) and by the user program's
// live write (name, editLevel, AccessLevel).
constexpr const char* kDeniedNoticeFormat = "permission denied writing setting %s\n";
constexpr const char* kDeniedLiveNoticeFormat = "permission denied writing setting %s %d, %d\n";

} // namespace device_path
