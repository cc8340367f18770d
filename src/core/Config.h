#pragma once
// The small configuration file both programs share ("Qyx.cfg" in the VanTrel
// configuration folder): it remembers the last serial port connected.
#include <wx/string.h>

// Creates the folder when needed and installs the file configuration as the
// toolkit's global one (the main window releases it, which writes the file).
// Returns false in every case.
bool initConfig();

// Deletes the toolkit's global configuration, which writes its file; none is left installed.
void releaseConfig();

// Full path of the configuration file.
wxString configFilePath();

// "/Global/LastCOMPort": the zero-based index of the last port connected.
bool writeLastComPort(long index);
bool readLastComPort(long* index);
long lastComPort(); // 0 when nothing is stored
