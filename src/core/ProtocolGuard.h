#pragma once
// The validating way into the value store for every value that comes from
// outside (the device, a settings file): it cleans the text, checks it against
// its parameter and a few rules between parameters, stores the value or a
// replacement, and logs each replacement for a report after the load.
#include <wx/string.h>

// The operation being checked ("loading from device", "loading from file").
extern wxString GuardContext;
// One line per replacement since the last reset.
extern wxString GuardLog;

// Starts a load: sets the context and empties the log.
void resetGuardLog(const char* context = "loading from device");

// Trims and filters `value` in place, then stores it or its replacement into the
// preset (0 to 9; -1 checks without storing). Loaders call it in table order:
// the rules between parameters read values stored earlier in the same preset.
void validateAndStore(int index, int preset, char* value);

void logInvalidValue(int index, int preset, const char* rejected, const char* replacement);
void logMissingValue(int index, int preset, const char* replacement);

// Runs every default through its own parameter's rules without storing it; the
// log then holds a line for each default that breaks them. The report and the
// start-up check that show these lines are in ProtocolGuardDlg.h.
bool defaultsPassTheirRules();
