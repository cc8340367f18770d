#include "core/DeviceState.h"

#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/IntegerText.h"
#include "core/SerialLink.h"

#include <cstdio>
#include <string>

namespace {

// The device text of a file, or false without an answer.
bool readDeviceText(const char* path, std::string& text) {
    LinkLock lock;
    return device_request::readText(path, text);
}

} // namespace

int readCurrentPreset() {
    char path[128];
    std::snprintf(path, sizeof path, device_path::kCurrentPresetFormat,
                  device_path::kSettingsFolder);
    std::string text;
    if (!readDeviceText(path, text))
        return 1;
    int32_t number = 0;
    if (!readIntegerTrimmed(text.c_str(), &number))
        return 1;
    // Callers index the store with it, so a number outside the presets is not one.
    if (number < 0 || number >= PresetCount)
        return 1;
    return static_cast<int>(number);
}

void activatePreset(int preset) {
    if (preset < 0 || preset >= PresetCount)
        return;
    char line[128];
    std::snprintf(line, sizeof line, device_path::kSetPresetFormat, device_path::kScriptsFolder,
                  preset);
    LinkLock lock;
    device_request::systemCall(device_path::kSetPreset, line);
}

HardwareType readHardwareType() {
    std::string text;
    if (!readDeviceText(device_path::kHardwareType, text))
        return HW_BASE;
    return leadingInteger(text.c_str()) == 1 ? HW_TAVELIN : HW_BASE;
}
