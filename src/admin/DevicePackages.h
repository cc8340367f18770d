#pragma once
// Installation packages the user copies onto the device ("/mnt/qyx/" is its
// "Qyx" folder in mass-storage mode): the check that one is there and the start
// of the device's own installation script.

struct DevicePackage {
    const char* path;            // the package on the device
    const char* checkLineFormat; // lists the package (%s, the path) into the result file
    const char* checkKeyword;    // file name of the check command
    const char* resultFile;      // read back; also the name the install command goes under
    const char* installFormat;   // the install script (%s, the device scripts folder)
};

extern const DevicePackage kFirmwareUpdatePackage;
extern const DevicePackage kSystemUpgradePackage;

// True only when the device answered with its listing naming the package
// exactly. Takes LinkSemaphore itself.
bool packagePresent(const DevicePackage& package);

// Sends the install command and returns without waiting: the device shuts down
// when it is done. Takes LinkSemaphore itself.
void startInstallation(const DevicePackage& package);
