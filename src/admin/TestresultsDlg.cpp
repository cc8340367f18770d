/*
 * Shows the device's production test results in a read-only window. The constructor builds the
 * controls once from the row table; loadResults then fills the window through showDeviceLines,
 * which checks the right for the item. Closing only hides the dialog, so the same window is filled
 * again on the next load.
 */
#include "admin/TestresultsDlg.h"

#include "admin/ServiceAccess.h"
#include "admin/ServiceLayout.h"
#include "admin/ServiceRequests.h"
#include "core/DevicePaths.h"

#include <wx/textctrl.h>

namespace {

const std::vector<service_layout::Placed>& rows() {
    using namespace service_layout;
    // The close button's id must equal ID_CLOSE, which the event table binds, and "ResultWindow"
    // is the name createControls looks up.
    static const std::vector<Placed> table = {
        {nullptr, panel("outer", wxID_ANY, 0, 0, 515, 330)},
        {"outer", panel("inner", wxID_ANY, 15, 15, 470, 270)},
        {"inner", field(1001, "ResultWindow", 5, 4, 457, 210, wxTE_MULTILINE | wxTE_READONLY)},
        {"inner", button(1002, "CloseButton", "Close", 198, 230, 75, 25)},
    };
    return table;
}

} // namespace

wxBEGIN_EVENT_TABLE(TestresultsDlg, wxDialog) EVT_SHOW(TestresultsDlg::centreOnShow)
    EVT_BUTTON(ID_CLOSE, TestresultsDlg::hideDialog) wxEND_EVENT_TABLE()

        TestresultsDlg::TestresultsDlg(wxWindow* parent, wxWindowID, const wxString& title,
                                       const wxPoint&, const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

TestresultsDlg::~TestresultsDlg() = default;

void TestresultsDlg::createControls() {
    const layout::Controls windows = layout::place(this, rows());
    resultWindow_ = windows.get<wxTextCtrl>("ResultWindow");
    resultWindow_->SetFocus();
    resultWindow_->SetInsertionPointEnd();
    // Replaces the title given to the constructor.
    SetTitle("Production test results");
    SetSize(515, 330);
}

void TestresultsDlg::loadResults() {
    showDeviceLines(
        resultWindow_,
        service_request::devicePath(device_path::kTestResultsFormat, device_path::kRoot).c_str(),
        ServiceItem::TestResults);
}

void TestresultsDlg::hideDialog(wxCommandEvent&) { Hide(); }

void TestresultsDlg::centreOnShow(wxShowEvent& event) {
    // Hiding raises the same event, so the position is set only on showing.
    if (event.IsShown())
        CentreOnParent(wxBOTH);
}
