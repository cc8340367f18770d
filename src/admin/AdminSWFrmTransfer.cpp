// Settings between the device and memory: all presets or the shown one, sent
// or loaded. The steps are SettingsTransfer's; the window adds the busy
// button, the question, the messages, the guard report and the view.
#include "admin/AdminSWFrm.h"

#include "admin/AuthDialog.h"
#include "core/DeviceState.h"
#include "core/PaintPass.h"
#include "core/ProtocolGuard.h"
#include "core/ProtocolGuardDlg.h"
#include "core/SerialLink.h"
#include "core/SettingsTransfer.h"

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/tglbtn.h>

using settings_transfer::LoadResult;

namespace {

constexpr const char* kDeviceContext = "loading from device";

// The Connect button reads "Busy" and is disabled for the time of a transfer.
// The transfer handles no events, so the outermost indication lets the toolkit
// paint the button once before the first frame goes out, and again when it
// ends, since the road after a transfer may block again (activating a preset);
// an indication inside another keeps the outer one's state and puts it back.
// The outermost one ends with the label of the link's state: a watchdog tick
// inside a message box of the transfer may have ended the link meanwhile.
class BusyIndication {
public:
    BusyIndication(wxToggleButton* button, const bool& connected)
        : button_(button), connected_(connected), label_(button->GetLabel()),
          enabled_(button->IsEnabled()) {
        if (label_ == kBusy && !enabled_)
            return;
        outermost_ = true;
        button_->SetLabel(kBusy);
        button_->Disable();
        paint_pass::run(button_);
    }
    ~BusyIndication() {
        if (label_ == kBusy)
            button_->SetLabel(label_);
        else
            button_->SetLabel(connected_ ? "Disconnect" : "Connect");
        button_->Enable(enabled_);
        if (outermost_)
            paint_pass::run(button_);
    }
    BusyIndication(const BusyIndication&) = delete;
    BusyIndication& operator=(const BusyIndication&) = delete;

private:
    static constexpr const char* kBusy = "Busy";
    wxToggleButton* button_;
    const bool& connected_;
    wxString label_;
    bool enabled_;
    bool outermost_ = false;
};

// The result of several loads: a lost link, else any incomplete one.
LoadResult worse(LoadResult a, LoadResult b) {
    if (a == LoadResult::LinkLost || b == LoadResult::LinkLost)
        return LoadResult::LinkLost;
    if (a == LoadResult::Incomplete || b == LoadResult::Incomplete)
        return LoadResult::Incomplete;
    return LoadResult::Complete;
}

void reportWriteFailure(wxWindow* parent) {
    wxMessageBox("An error occured while transfering settings to the device.",
                 "Communication error", wxOK | wxICON_WARNING, parent);
}

} // namespace

bool AdminSWFrm::writePresetToDevice(int preset, bool globalsToAllPresets) {
    BusyIndication busy(connectButton_, connected_);
    if (settings_transfer::writePresetToDevice(preset, globalsToAllPresets))
        return true;
    reportWriteFailure(this);
    return false;
}

LoadResult AdminSWFrm::readPresetFromDevice(int preset, int& silentReads) {
    BusyIndication busy(connectButton_, connected_);
    return settings_transfer::readPresetFromDevice(preset, silentReads);
}

void AdminSWFrm::onSendSettingsToDevice(wxCommandEvent&) {
    if (!hasDeviceRight(ID_MENU_SEND_TO_DEVICE))
        return;
    if (wxMessageBox("This overwrites all settings on the device.\nAre you sure?", "Confirm action",
                     wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) != wxYES)
        return;
    {
        BusyIndication busy(connectButton_, connected_); // one for all presets
        if (!settings_transfer::writeAllPresetsToDevice()) {
            reportWriteFailure(this);
            return;
        }
    }
    activatePreset(activePresetChooser_->GetSelection());
}

void AdminSWFrm::onLoadSettingsFromDevice(wxCommandEvent&) {
    lastLoadComplete_ = false;
    if (!hasDeviceRight(ID_MENU_LOAD_FROM_DEVICE))
        return;
    LoadResult result = LoadResult::Complete;
    {
        BusyIndication busy(connectButton_, connected_);
        resetGuardLog(kDeviceContext);
        // One count for all ten: a device that went quiet in one preset is not
        // asked three more times in the next.
        int silentReads = 0;
        for (int n = 0; n < PresetCount && result != LoadResult::LinkLost; ++n)
            result = worse(result, readPresetFromDevice(n, silentReads));
    }
    if (result == LoadResult::LinkLost) {
        refreshView(currentPreset_);
        loseLink();
        return;
    }
    lastLoadComplete_ = result == LoadResult::Complete;
    showGuardReport();
    refreshView(currentPreset_);
    const int active = readCurrentPreset();
    selectActivePresetItem(active);
    selectPreset(presetButtons_[active].second);
}

void AdminSWFrm::onSendSinglePreset(wxCommandEvent&) {
    if (!hasDeviceRight(ID_MENU_SEND_SINGLE_PRESET))
        return;
    if (settings_transfer::presetWritable(currentPreset_, AccessLevel))
        writePresetToDevice(currentPreset_, true);
    if (connected_)
        activatePreset(activePresetChooser_->GetSelection());
}

void AdminSWFrm::onReadSinglePreset(wxCommandEvent&) {
    if (!hasDeviceRight(ID_MENU_READ_SINGLE_PRESET))
        return;
    resetGuardLog(kDeviceContext);
    int silentReads = 0;
    const LoadResult result = readPresetFromDevice(currentPreset_, silentReads);
    if (result == LoadResult::LinkLost) {
        refreshView(currentPreset_);
        loseLink();
        return;
    }
    showGuardReport();
    refreshView(currentPreset_);
    selectActivePresetItem(readCurrentPreset());
    updateUi();
}

void AdminSWFrm::selectActivePresetItem(int preset) {
    // With presets switched off the chooser holds "DEFAULT" and "PRESET 1" only.
    const bool isItem = preset >= 0 && preset < static_cast<int>(activePresetChooser_->GetCount());
    activePresetChooser_->SetSelection(isItem ? preset : 1);
}

void AdminSWFrm::loseLink() {
    disconnect();
    authDialog_->Hide();
    wxMessageBox("Connection to device lost", "Communication error", wxOK | wxICON_WARNING, this);
}
