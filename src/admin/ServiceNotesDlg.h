#pragma once
// Reads the device's service notes and adds one.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class wxTextCtrl;

class ServiceNotesDlg : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    ServiceNotesDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Service notes",
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0);
    ~ServiceNotesDlg() override;

    // Shows the device's notes; called after the dialog is shown.
    void loadNotes();

private:
    enum {
        ID_NOTES = 1001,
        ID_NEW_NOTE = 1002,
        ID_CLOSE = 1003,
        ID_ADD = 1004,
    };

    void createControls();
    void centreOnShow(wxShowEvent& event);
    void onAddNote(wxCommandEvent& event);
    void hideDialog(wxCommandEvent& event);

    wxTextCtrl* notesWindow_ = nullptr;
    wxTextCtrl* newNote_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
