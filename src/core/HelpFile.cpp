/*
 * Derives the help file's path from the program's own path and opens it through a replaceable
 * launcher.
 */
#include "core/HelpFile.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

bool launchDefaultApplication(const wxString& path) { return wxLaunchDefaultApplication(path); }

} // namespace

wxString helpFilePath(const wxString& programPath) {
    wxFileName help(programPath);
    help.AppendDir("Doc");
    // Replaces the program's file name and keeps the folder: /opt/app/tool gives
    // /opt/app/Doc/Qyx_help.chm.
    help.SetFullName("Qyx_help.chm");
    return help.GetFullPath();
}

wxString helpFilePath() { return helpFilePath(wxStandardPaths::Get().GetExecutablePath()); }

bool openHelpFile(const wxString& path, HelpLauncher launch) {
    if (!wxFileName::FileExists(path))
        return false;
    return (launch ? launch : launchDefaultApplication)(path);
}
