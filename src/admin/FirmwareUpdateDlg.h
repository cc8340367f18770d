#pragma once
// Starts a firmware update from the package copied onto the device, and offers
// to save the device's settings first (the update destroys them).
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class wxActivateEvent;
class wxButton;
class wxShowEvent;
class AdminSWFrm;

class FirmwareUpdateDlg : public ServiceDialog {
public:
    enum {
        ID_OUTER_PANEL = 1006,
        ID_CANCEL = 1009,
        ID_UPDATE = 1010,
        ID_SAVE = 1011,
        ID_WARNING = 1014,
    };

    // Only the parent and the title are taken from the caller.
    FirmwareUpdateDlg(wxWindow* parent, wxWindowID id = 1,
                      const wxString& title = "Firmware Update",
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0);
    ~FirmwareUpdateDlg() override;

private:
    void createControls();
    AdminSWFrm* mainWindow() const;

    void centreOnShow(wxShowEvent& event);
    void onActivate(wxActivateEvent& event);
    void onSaveSettings(wxCommandEvent& event);
    void onUpdate(wxCommandEvent& event);
    void hideDialog(wxCommandEvent& event);

    wxButton* cancelButton_ = nullptr;
    wxButton* updateButton_ = nullptr;
    wxButton* saveButton_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
