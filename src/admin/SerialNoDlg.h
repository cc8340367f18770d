#pragma once
// Reads and writes the device serial number.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class wxTextCtrl;

class SerialNoDlg : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    SerialNoDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Device serial number",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);
    ~SerialNoDlg() override;

    // Puts the device's number into both fields; called before the dialog is shown.
    void loadSerialNumber();

private:
    enum {
        ID_OUTER_PANEL = 1001,
        ID_DEVICE_NUMBER = 1002,
        ID_NEW_NUMBER = 1003,
        ID_WRITE = 1004,
        ID_CLOSE = 1005,
        ID_DEVICE_LABEL = 1006,
        ID_NEW_LABEL = 1007,
    };

    void createControls();
    void centreOnShow(wxShowEvent& event);
    void onCloseButton(wxCommandEvent& event);
    void onWriteSerialNumber(wxCommandEvent& event);

    wxTextCtrl* deviceSerialNumber_ = nullptr;
    wxTextCtrl* newSerialNumber_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
