#include "core/ProtocolGuardDlg.h"

#include "core/Fonts.h"
#include "core/MainFrame.h"
#include "core/ProtocolGuard.h"

#include <cstdlib>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(ProtocolGuardDlg, wxDialog)
    EVT_CLOSE(ProtocolGuardDlg::onClose)
    EVT_BUTTON(ProtocolGuardDlg::ID_OK, ProtocolGuardDlg::onOk)
wxEND_EVENT_TABLE()

ProtocolGuardDlg::ProtocolGuardDlg(wxWindow*, wxWindowID, const wxString& title, const wxPoint&,
                                   const wxSize&, long)
    : wxDialog(TheMainFrame, 1, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX,
               "dialog") {
    outerPanel_ = new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(585, 325),
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    outerPanel_->SetFont(defaultFont());
    innerPanel_ = new wxPanel(outerPanel_, wxID_ANY, wxPoint(10, 10), wxSize(540, 280),
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    innerPanel_->SetFont(defaultFont());

    errAction_ = new wxStaticText(innerPanel_, ID_ERR_ACTION, "err_action" + wxString('-', 91),
                                  wxPoint(17, 12), wxDefaultSize, 0, "err_action");
    errAction_->SetFont(textFont());
    errLog_ = new wxTextCtrl(innerPanel_, ID_ERR_LOG, "err_log", wxPoint(12, 81), wxSize(525, 129),
                             wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxVSCROLL, wxDefaultValidator,
                             "err_log");
    errLog_->SetFont(textFont());
    okButton_ = new wxButton(innerPanel_, ID_OK, "OK", wxPoint(221, 235), wxSize(90, 25), 0,
                             wxDefaultValidator, "OK");
    okButton_->SetFont(defaultFont());

    SetTitle("Qyx protocol guard");
    SetSize(0, 0, 585, 325);
    Hide();
}

ProtocolGuardDlg::~ProtocolGuardDlg() = default;

void ProtocolGuardDlg::showReport(wxString context, wxString log) {
    errAction_->SetLabel("The protocol guard has detected invalid parameter values while " + context + ".\n" +
                         "This may happen from a version update or a setting corruption.\n" +
                         "The invalid values have been exchanged, please check the listing below for details.");
    errLog_->SetValue(log);
    Centre(wxBOTH);
    ShowModal();
    // Destroyed only now: idle time inside the modal run would otherwise delete
    // the dialog before the toolkit has left its ShowModal.
    Destroy();
}

void ProtocolGuardDlg::finish() {
    if (IsModal()) {
        EndModal(0); // showReport destroys the dialog when its modal run is over
        Hide();
    } else {
        Destroy();
    }
}

void ProtocolGuardDlg::onOk(wxCommandEvent&) { finish(); }

void ProtocolGuardDlg::onClose(wxCloseEvent&) { finish(); }

void showGuardReport() {
    if (GuardLog.empty())
        return;
    auto* dialog = new ProtocolGuardDlg(TheMainFrame, 1, "the guard");
    dialog->showReport(GuardContext, GuardLog);
}

void checkDefaults() {
    if (defaultsPassTheirRules())
        return;
    {
        wxMessageDialog box(TheMainFrame,
                            "Dear Developer,\nYour GUI doesn't match with your setting constraints !\n\n" +
                                GuardLog + "\n",
                            "DESIGN ERROR", wxOK | wxICON_WARNING);
        box.ShowModal();
    }
    std::exit(-1);
}
