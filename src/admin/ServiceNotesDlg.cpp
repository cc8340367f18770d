/*
 * Shows the device's service notes in a read-only window and sends one typed note at a time. The
 * constructor builds the controls once from the row table and keeps pointers to the two text
 * fields, which loadNotes and onAddNote then use. An acknowledged note is appended to the window
 * directly, so the file is not read again after an add.
 */
#include "admin/ServiceNotesDlg.h"

#include "admin/ServiceAccess.h"
#include "admin/ServiceLayout.h"
#include "admin/ServiceRequests.h"
#include "core/CodePage.h"
#include "core/DevicePaths.h"

#include <ctime>
#include <wx/textctrl.h>

namespace {

const std::vector<service_layout::Placed>& rows() {
    using namespace service_layout;
    // The button ids must equal ID_CLOSE and ID_ADD, which the event table binds; with another
    // number a button would lose its handler.
    static const std::vector<Placed> table = {
        {nullptr, panel("outer", wxID_ANY, 0, 0, 560, 325)},
        {"outer", panel("inner", wxID_ANY, 15, 15, 515, 285)},
        {"inner", field(1002, "NewNote", 5, 181, 500, 19).limit(service_request::kNoteMax)},
        {"inner", field(1001, "NotesWindow", 5, 3, 500, 170, wxTE_MULTILINE | wxTE_READONLY)},
        {"inner", panel("buttons", wxID_ANY, 0, 225, 515, 35)},
        {"buttons", button(1004, "AddNoteButton", "Add service note", 144, 0, 105, 25)},
        {"buttons", button(1003, "CloseButton", "Close", 273, 0, 75, 25)},
    };
    return table;
}

} // namespace

// Chains to wxDialog because ServiceDialog declares no event table of its own.
wxBEGIN_EVENT_TABLE(ServiceNotesDlg, wxDialog) EVT_SHOW(ServiceNotesDlg::centreOnShow)
    EVT_BUTTON(ID_ADD, ServiceNotesDlg::onAddNote) EVT_BUTTON(ID_CLOSE, ServiceNotesDlg::hideDialog)
        wxEND_EVENT_TABLE()

            ServiceNotesDlg::ServiceNotesDlg(wxWindow* parent, wxWindowID, const wxString& title,
                                             const wxPoint&, const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

ServiceNotesDlg::~ServiceNotesDlg() = default;

void ServiceNotesDlg::createControls() {
    const layout::Controls windows = layout::place(this, rows());
    notesWindow_ = windows.get<wxTextCtrl>("NotesWindow");
    newNote_ = windows.get<wxTextCtrl>("NewNote");
    notesWindow_->SetFocus();
    notesWindow_->SetInsertionPointEnd();
    SetTitle("Service notes");
    SetSize(560, 325);
}

void ServiceNotesDlg::loadNotes() {
    showDeviceLines(
        notesWindow_,
        service_request::devicePath(device_path::kServiceNotesFormat, device_path::kRoot).c_str(),
        ServiceItem::ServiceNotes);
}

void ServiceNotesDlg::onAddNote(wxCommandEvent&) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const wxString note = newNote_->GetValue();
    // An empty note or a missing right ends here without a message, and the typed text stays.
    if (note.empty() || !serviceAllowed(ServiceItem::ServiceNotes))
        return;
    const std::string line = service_request::serviceNoteLine(local, note);
    if (!service_request::appendServiceNote(line)) {
        // Kept for another try; the window shows only what the device took.
        reportNoAcknowledgement();
        return;
    }
    // Converted back from the bytes sent, so the window shows the note as cut and with its control
    // characters replaced; the line brings its own newline.
    notesWindow_->AppendText(fromSystemCodePage(line));
    newNote_->Clear();
}

void ServiceNotesDlg::hideDialog(wxCommandEvent&) { Hide(); }

void ServiceNotesDlg::centreOnShow(wxShowEvent& event) {
    // The event also arrives on hiding, when there is nothing to centre.
    if (event.IsShown())
        CentreOnParent(wxBOTH);
}
