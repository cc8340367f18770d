#pragma once
// The modal report of the protocol guard's corrections after a load. It is
// created for one report and destroys itself when closed.
#include <wx/dialog.h>

// Shows GuardLog in a modal report when it holds anything; the log stays as it is.
void showGuardReport();

// Start-up self-check: every default must pass its own parameter's rules;
// otherwise a "DESIGN ERROR" box and the program ends with exit code -1.
void checkDefaults();

class wxButton;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class ProtocolGuardDlg : public wxDialog {
public:
    enum { ID_ERR_LOG = 1001, ID_ERR_ACTION = 1002, ID_OK = 1003 };

    // Always a child of the main window with id 1, whatever is passed.
    ProtocolGuardDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& position = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~ProtocolGuardDlg() override;

    // Shows the context's explanation and the log modally; returns when the
    // dialog has closed, and the dialog is then destroyed.
    void showReport(wxString context, wxString log);

private:
    void onOk(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);
    void finish(); // ends the modal run; the dialog is destroyed afterwards

    wxPanel* outerPanel_ = nullptr;
    wxPanel* innerPanel_ = nullptr;
    wxButton* okButton_ = nullptr;
    wxStaticText* errAction_ = nullptr;
    wxTextCtrl* errLog_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
