/*
 * Leads the user through a firmware update: a warning, an optional backup of the settings, then
 * the start of the installation on the device. Loading, saving, the rights check and the
 * disconnect are done by the main window, which is the dialog's parent. The update path hides the
 * dialog first, then checks the right and the package, asks for confirmation, and only then sends
 * the command and disconnects.
 */
#include "admin/FirmwareUpdateDlg.h"

#include "admin/AdminSWFrm.h"
#include "admin/DevicePackages.h"
#include "core/Fonts.h"
#include "core/LayoutRows.h"
#include "core/PaintPass.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

using namespace layout;

const char kWarning[] =
    "Warning!\n"
    "You are about to replace the existing firmware on the Qyx device.\n\n"
    "This will destroy all settings on the device. Therefore it is strongly recommended to save "
    "your settings "
    "before proceeding with the update.\n\n"
    "Also make sure you placed a copy of the file \"firmware.upk\" in the \"Qyx\" directory "
    "of the device in mass storage mode.";

// Creation (and tab) order, each row with the key of its parent.
const std::vector<Placed>& rows() {
    // The ids come from the class enum, which the event table uses too, so rows and handlers
    // cannot get out of step.
    static const std::vector<Placed> r = {
        {nullptr, panel(FirmwareUpdateDlg::ID_OUTER_PANEL, "outer", 0, 0, 520, 280)},
        {"outer", panel(wxID_ANY, "inner", 10, 10, 475, 220)},
        {"inner", field(FirmwareUpdateDlg::ID_WARNING, "FWWarningText", "", 8, 7, 465, 165)
                      .withStyle(wxTE_MULTILINE | wxTE_READONLY)
                      .textFont()},
        {"inner", panel(wxID_ANY, "buttons", 0, 190, 470, 35)},
        {"buttons", button(FirmwareUpdateDlg::ID_CANCEL, "FWCancelBtn", "Cancel", 365, 0, 105, 25)},
        {"buttons", button(FirmwareUpdateDlg::ID_UPDATE, "FWUpdateBtn", "Update", 9, 0, 102, 25)},
        {"buttons", button(FirmwareUpdateDlg::ID_SAVE, "FWSaveButton", "Save settings from device",
                           116, 0, 203, 25)},
    };
    return r;
}

} // namespace

wxBEGIN_EVENT_TABLE(FirmwareUpdateDlg, wxDialog) EVT_SHOW(FirmwareUpdateDlg::centreOnShow)
    EVT_ACTIVATE(FirmwareUpdateDlg::onActivate)
        EVT_BUTTON(FirmwareUpdateDlg::ID_SAVE, FirmwareUpdateDlg::onSaveSettings)
            EVT_BUTTON(FirmwareUpdateDlg::ID_UPDATE, FirmwareUpdateDlg::onUpdate)
                EVT_BUTTON(FirmwareUpdateDlg::ID_CANCEL, FirmwareUpdateDlg::hideDialog)
                    wxEND_EVENT_TABLE()

                        FirmwareUpdateDlg::FirmwareUpdateDlg(wxWindow* parent, wxWindowID,
                                                             const wxString& title, const wxPoint&,
                                                             const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

FirmwareUpdateDlg::~FirmwareUpdateDlg() = default;

void FirmwareUpdateDlg::createControls() {
    const layout::Controls controls = layout::place(this, rows());
    auto* warning = controls.get<wxTextCtrl>("FWWarningText");
    cancelButton_ = controls.get<wxButton>("FWCancelBtn");
    updateButton_ = controls.get<wxButton>("FWUpdateBtn");
    saveButton_ = controls.get<wxButton>("FWSaveButton");

    SetTitle("Firmware Update");
    SetSize(520, 280);
    // Unlike SetValue, ChangeValue sends no text event.
    warning->ChangeValue(kWarning);
    // Keyboard input goes to the harmless button first, so a stray Enter or space does not start
    // an update.
    cancelButton_->SetFocus();
}

// The parent has to be an AdminSWFrm. wxStaticCast checks this in debug builds only; otherwise it
// is a plain cast.
AdminSWFrm* FirmwareUpdateDlg::mainWindow() const { return wxStaticCast(GetParent(), AdminSWFrm); }

void FirmwareUpdateDlg::centreOnShow(wxShowEvent& event) {
    if (event.IsShown())
        Centre(wxBOTH);
    event.Skip();
}

void FirmwareUpdateDlg::onActivate(wxActivateEvent& event) {
    // Applies at each activation, so coming back from another window or a message box puts the
    // focus on Cancel again.
    cancelButton_->SetFocus();
    event.Skip();
}

// Load and save run one after the other inside this handler. The button's caption serves as
// progress display, so the original is kept and put back at the end on both the success and the
// failure path.
void FirmwareUpdateDlg::onSaveSettings(wxCommandEvent& event) {
    const wxString label = saveButton_->GetLabel();
    // All three are locked so that neither a second load nor an update can be started by button
    // while the settings are being fetched.
    saveButton_->Disable();
    updateButton_->Disable();
    cancelButton_->Disable();
    saveButton_->SetLabel("Getting settings from device");
    paint_pass::run(this); // the buttons look disabled while the load blocks
    AdminSWFrm* frame = mainWindow();
    // The result is not returned but asked for afterwards with lastLoadComplete, so the two calls
    // belong together in this order.
    frame->onLoadSettingsFromDevice(event);
    // An incomplete load would save a file that mixes the device's settings
    // with what was in memory before.
    if (frame->lastLoadComplete()) {
        saveButton_->SetLabel("Saving settings to PC");
        frame->onSaveSettingsToComputer(event);
    } else {
        wxMessageBox(
            "The settings could not be read completely from the device.\nNothing was saved.",
            "Communication error", wxOK | wxICON_WARNING, this);
    }
    saveButton_->SetLabel(label);
    saveButton_->Enable();
    updateButton_->Enable();
    cancelButton_->Enable();
}

void FirmwareUpdateDlg::onUpdate(wxCommandEvent&) {
    AdminSWFrm* frame = mainWindow();
    // The dialog disappears before the checks, which is why the message boxes below have the main
    // window as parent and give the focus back to it.
    Hide();
    if (!frame->hasDeviceRight(AdminSWFrm::ID_MENU_UPDATE_FIRMWARE))
        return;
    // Asked before the confirmation, so the user is not made to decide about an update that has no
    // package.
    if (!packagePresent(kFirmwareUpdatePackage)) {
        wxMessageBox("No firmware file ( \"firmware.upk\" ) was found.\nMake sure you placed a "
                     "copy of that file "
                     "in the \"Qyx\" directory \nof the device in mass storage mode before you "
                     "start the update "
                     "process.",
                     "No firmware file found.", wxOK | wxICON_WARNING, frame);
        frame->SetFocus();
        return;
    }
    // "No" is the default button, so confirming by reflex does not start the update. Closing the
    // box also counts as no, because only wxYES goes on.
    const int answer = wxMessageBox(
        "The firmware update will now be performed.\nTherefore the administration software will "
        "disconnect.\nThe device will be automatically shut down after updating.\nDO NOT TURN THE "
        "DEVICE OFF DURING THE UPDATE PROCESS!\nDO NOT UNPLUG THE USB CABLE UNTIL THE DEVICE IS "
        "SHUT "
        "DOWN!\n\nAre you sure to continue?",
        "Confirm firmware update", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, frame);
    frame->SetFocus();
    if (answer != wxYES)
        return;
    // The command needs the link, so it goes out before the disconnect. startInstallation does not
    // wait for the device, and the link is given up right after sending.
    startInstallation(kFirmwareUpdatePackage);
    frame->disconnect();
}

void FirmwareUpdateDlg::hideDialog(wxCommandEvent&) { Hide(); }
