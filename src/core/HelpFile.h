#pragma once
// The help file "Qyx_help.chm" in the folder "Doc" beside the program, opened
// with the desktop's default application for its type (no shell, no command line).
#include <wx/string.h>

// The help file of a program at `programPath`, and of the running program.
wxString helpFilePath(const wxString& programPath);
wxString helpFilePath();

using HelpLauncher = bool (*)(const wxString& path);

// Opens the file when it exists; nothing happens when it is missing or no
// application opens it. True when it was handed to an application.
bool openHelpFile(const wxString& path, HelpLauncher launch = nullptr);
