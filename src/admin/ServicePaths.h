#pragma once
// Device files, keywords and command lines of the service dialogs, in one place.
namespace service_paths {

// User accounts: one file per user, named after the user.
constexpr const char* kUsersFolder = "/velora/users/";
constexpr const char* kListKeyword = "SYSTEMCALL";
constexpr const char* kUserListFile = "/tmp/userlist";
constexpr const char* kUserListCommand = "ls -1 /velora/users/ > /tmp/userlist";
constexpr const char* kUserDeleteKeyword = "CALLUSERDELETE";
constexpr const char* kUserDeleteCommand = "rm /velora/users/"; // followed by the name

constexpr const char* kSerialNumberFile = "/velora/serialnumber";
constexpr const char* kServiceNotesFile = "/velora/service_notes";
constexpr const char* kTestResultsFile = "/velora/test_results";

// Device information: read once per connection.
constexpr const char* kHardwareRevisionFile = "/velora/hw_version";
constexpr const char* kFirmwareSecondFile = "/velora/fw_version";
constexpr const char* kFirmwareFirstFile = "/velora/firmware_version";
constexpr const char* kAccuCalibrationFile = "/tmp/accu_cal";
constexpr const char* kBatteryCalibrationFile = "/tmp/batt_cal";
constexpr const char* kCapsuleCalibrationFile = "/tmp/caps_cal";
// Device information: polled.
constexpr const char* kAccuVoltageFile = "/tmp/accu_voltage";
constexpr const char* kAccuChargeFile = "/tmp/power_accu";
constexpr const char* kBatteryVoltageFile = "/tmp/batt_voltage";
constexpr const char* kBatteryChargeFile = "/tmp/power_batt";
constexpr const char* kCapsuleVoltageFile = "/tmp/caps_voltage";
constexpr const char* kCurrentMicFile = "/velora/mics/current_mic";

} // namespace service_paths
