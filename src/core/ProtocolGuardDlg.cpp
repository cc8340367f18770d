/*
 * Shows the guard's corrections in a modal window, and ends the program at start-up when the
 * defaults break their own rules. showGuardReport creates the dialog, and showReport fills it,
 * runs it modally and destroys it. The OK button and the close box both lead to finish, which ends
 * the modal run. The constructor builds the controls from a table of rows and fetches them by key.
 */
#include "core/ProtocolGuardDlg.h"

#include "core/LayoutRows.h"
#include "core/MainFrame.h"
#include "core/ProtocolGuard.h"

#include <cstdlib>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using namespace layout;
using G = ProtocolGuardDlg;

// Creation (and tab) order, each row with the key of its parent.
const std::vector<Placed>& rows() {
    // The constructor looks the controls up by these keys, so a key renamed here has to change
    // there too. The label starts as "err_action" and 91 hyphens, 101 characters, until showReport
    // sets the real text.
    static const std::vector<Placed> r = {
        {nullptr, panel(wxID_ANY, "outer", 0, 0, 585, 325)},
        {"outer", panel(wxID_ANY, "inner", 10, 10, 540, 280)},
        {"inner", label(G::ID_ERR_ACTION, "err_action",
                        ("err_action" + std::string(91, '-')).c_str(), 17, 12)
                      .textFont()},
        {"inner", field(G::ID_ERR_LOG, "err_log", "err_log", 12, 81, 525, 129)
                      .withStyle(wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxVSCROLL)
                      .textFont()},
        {"inner", button(G::ID_OK, "OK", "OK", 221, 235, 90, 25)},
    };
    return r;
}

} // namespace

wxBEGIN_EVENT_TABLE(ProtocolGuardDlg, wxDialog) EVT_CLOSE(ProtocolGuardDlg::onClose)
    EVT_BUTTON(ProtocolGuardDlg::ID_OK, ProtocolGuardDlg::onOk) wxEND_EVENT_TABLE()

        ProtocolGuardDlg::ProtocolGuardDlg(wxWindow*, wxWindowID, const wxString& title,
                                           const wxPoint&, const wxSize&, long)
    : wxDialog(TheMainFrame, 1, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX,
               "dialog") {
    const Controls controls = place(this, rows());
    outerPanel_ = controls.get<wxPanel>("outer");
    innerPanel_ = controls.get<wxPanel>("inner");
    errAction_ = controls.get<wxStaticText>("err_action");
    errLog_ = controls.get<wxTextCtrl>("err_log");
    okButton_ = controls.get<wxButton>("OK");

    SetTitle("Qyx protocol guard");
    // The same 585 by 325 as the "outer" row, so the two sizes change together. The position is
    // provisional, since showReport centres the window.
    SetSize(0, 0, 585, 325);
    Hide();
}

ProtocolGuardDlg::~ProtocolGuardDlg() = default;

void ProtocolGuardDlg::showReport(wxString context, wxString log) {
    errAction_->SetLabel(
        "The protocol guard has detected invalid parameter values while " + context + ".\n" +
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
        // No showReport is waiting to destroy the dialog here, so this branch has to do it.
        Destroy();
    }
}

void ProtocolGuardDlg::onOk(wxCommandEvent&) { finish(); }

void ProtocolGuardDlg::onClose(wxCloseEvent&) { finish(); }

void showGuardReport() {
    if (GuardLog.empty())
        return;
    // No delete follows, because showReport ends in Destroy; the pointer must not be used after
    // that call.
    auto* dialog = new ProtocolGuardDlg(TheMainFrame, 1, "the guard");
    dialog->showReport(GuardContext, GuardLog);
}

void checkDefaults() {
    if (defaultsPassTheirRules())
        return;
    {
        // The inner block destroys the box before std::exit, which does not run the destructors of
        // local objects.
        wxMessageDialog box(
            TheMainFrame,
            "Dear Developer,\nYour GUI doesn't match with your setting constraints !\n\n" +
                GuardLog + "\n",
            "DESIGN ERROR", wxOK | wxICON_WARNING);
        box.ShowModal();
    }
    std::exit(-1);
}
