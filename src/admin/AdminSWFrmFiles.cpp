// The settings file on the PC: all presets saved to and loaded from a file.
// The format, the checks and the atomic save are SettingsFile's; the window
// chooses the file, asks, shows the notices and refreshes the view.
#include "admin/AdminSWFrm.h"

#include "admin/SettingsFile.h"
#include "core/ProtocolGuardDlg.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {

const char kWildcard[] = "*.Qyx";

// GTK tells the path only from its widget; a chooser answered without being
// shown (a modal hook) still knows its folder and name.
wxString chosenPath(const wxFileDialog& chooser) {
    const wxString path = chooser.GetPath();
    if (!path.empty() || chooser.GetFilename().empty())
        return path;
    return wxFileName(chooser.GetDirectory(), chooser.GetFilename()).GetFullPath();
}

void showNotice(wxWindow* parent, SettingsFileStatus status) {
    const SettingsFileNotice notice = settingsFileNotice(status);
    if (notice.message)
        wxMessageBox(notice.message, notice.caption, wxOK | notice.icon, parent);
}

} // namespace

void AdminSWFrm::onSaveSettingsToComputer(wxCommandEvent&) {
    wxFileDialog chooser(this, "Choose a name for settings file", "", "", kWildcard,
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK)
        return;
    const wxString chosen = chosenPath(chooser);
    if (chosen.empty())
        return;
    const wxString path = settingsFilePath(chosen);
    // The chooser asked about the name typed, not about the name with ".Qyx".
    if (mustConfirmReplace(chosen) &&
        wxMessageBox(
            wxString::Format("The file \"%s\" already exists.\nDo you want to replace it?", path),
            "Confirm action", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) != wxYES)
        return;
    showNotice(this, saveSettingsFile(path));
}

void AdminSWFrm::onLoadSettingsFromComputer(wxCommandEvent&) {
    wxFileDialog chooser(this, "Choose a settings file to load", "", "", kWildcard,
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return;
    const SettingsFileStatus status = loadSettingsFile(chosenPath(chooser));
    if (status != SettingsFileStatus::Ok) {
        showNotice(this, status); // memory is unchanged
        return;
    }
    showGuardReport();
    refreshView(currentPreset_);
    updateUi();
}
