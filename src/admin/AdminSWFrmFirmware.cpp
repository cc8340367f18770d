// The Device menu's installations: the firmware update dialog and the system upgrade.
#include "admin/AdminSWFrm.h"

#include "admin/DevicePackages.h"
#include "admin/FirmwareUpdateDlg.h"
#include "core/SerialLink.h"

#include <wx/msgdlg.h>

// Show() is modeless and returns at once; the rights check and confirmation of onSystemUpgrade
// have no counterpart here.
void AdminSWFrm::onUpdateFirmware(wxCommandEvent&) { firmwareUpdateDlg_->Show(); }

// Three conditions must hold in turn before anything starts: the right for ID_MENU_ADD_FEATURE, an
// explicit Yes (No is the default button) and the package being present. Failing one returns with
// the link still open.
void AdminSWFrm::onSystemUpgrade(wxCommandEvent&) {
    if (!hasDeviceRight(ID_MENU_ADD_FEATURE))
        return;
    const int answer = wxMessageBox(
        "The system upgrade will now be performed.\nTherefore the administration software will "
        "disconnect.\nThe device will be automatically shut down after upgrading.\nDO NOT TURN THE "
        "DEVICE OFF DURING THE UPGRADE PROCESS!\nDO NOT UNPLUG THE USB CABLE UNTIL THE DEVICE IS "
        "SHUT "
        "DOWN!\n\nAre you sure to continue?",
        "Confirm system upgrade", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this);
    if (answer != wxYES)
        return;
    if (!packagePresent(kSystemUpgradePackage)) {
        wxMessageBox("No upgrade file ( \"upgrade.upk\" ) was found.\nMake sure you placed a copy "
                     "of that file in "
                     "the \"Qyx\" directory \nof the device in mass storage mode before you start "
                     "the upgrade "
                     "process.",
                     "No upgrade file found.", wxOK | wxICON_ERROR, this);
        return;
    }
    startInstallation(kSystemUpgradePackage);
    // Comes last because it closes the port. It also stops the watchdog, so the announced shutdown
    // of the device is not taken for a lost link.
    disconnect();
}
