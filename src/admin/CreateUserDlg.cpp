/*
 * Runs the user administration dialog: it places the controls from a table, fills the user list
 * from the device and turns button clicks into account commands. Loading, creating and deleting
 * keep listBox_ and listedBytes_ in step, so one index finds both the shown name and the bytes the
 * device knows it by. Loading, creating and deleting ask serviceAllowed before they talk to the
 * device. The list follows the device: an entry is added or removed only after the matching
 * command has succeeded.
 */
#include "admin/CreateUserDlg.h"

#include "admin/ServiceAccess.h"
#include "admin/ServiceLayout.h"
#include "admin/UserAccounts.h"
#include "core/CommandFrame.h"
#include "core/DeviceCharset.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace {

constexpr unsigned long kFieldLimit = 20;
const wxColour kRefused(255, 200, 200);

// Each row gives the key of its parent, and a parent stands above its children. The numeric ids
// repeat the enum of the class: 1005, 1006, 1011 and 1017 must equal ID_CLOSE, ID_LIST, ID_CREATE
// and ID_DELETE, or the event table no longer reaches the handlers.
const std::vector<service_layout::Placed>& rows() {
    using namespace service_layout;
    static const std::vector<Placed> table = {
        {nullptr, panel("outer", 1004, 0, 0, 388, 225)},
        {"outer", panel("inner", wxID_ANY, 10, 10, 360, 190)},
        {"inner", listBox(1006, "listBox", 7, 22, 121, 96, wxLB_SINGLE)},
        {"inner", label(1007, "WxStaticText1", "Existing users:", 8, 3)},
        {"inner", field(1008, "UserName", 225, 20, 121, 19).limit(kFieldLimit)},
        {"inner", field(1009, "Pwd", 225, 72, 121, 19, wxTE_PASSWORD).limit(kFieldLimit)},
        {"inner", field(1010, "RepeatPwd", 225, 98, 121, 19, wxTE_PASSWORD).limit(kFieldLimit)},
        {"inner",
         choice(1012, "UserLevel", {"Administrator", "Superadministrator"}, 0, 225, 45, 121, 21)},
        {"inner", label(1013, "WxStaticText2", "Username:", 169, 23)},
        {"inner", label(1014, "WxStaticText3", "User level:", 170, 48)},
        {"inner", label(1015, "WxStaticText4", "Password:", 171, 74)},
        {"inner", label(1016, "WxStaticText5", "Repeat password:", 133, 100)},
        {"inner", panel("buttons", wxID_ANY, 0, 133, 360, 35)},
        {"buttons", button(1011, "CreateButton", "Create / change", 226, 0, 121, 27)},
        {"buttons", button(1005, "CloseButton", "Close", 133, 0, 89, 27)},
        {"buttons", button(1017, "DeleteButton", "Delete", 7, 0, 121, 27)},
    };
    return table;
}

// Update paints at once instead of at the next idle moment, so the colour is visible before the
// handler goes on to a device command that holds up the window.
void tint(wxTextCtrl* field, const wxColour& colour) {
    field->SetBackgroundColour(colour);
    field->Refresh();
    field->Update();
}

// A copy of a password field's text, wiped on every way out of the handler.
struct PasswordCopy {
    explicit PasswordCopy(const wxTextCtrl* field) : text(field->GetValue()) {}
    ~PasswordCopy() { wipeSecret(text); }
    // Not copyable, so that no further object holds the password text.
    PasswordCopy(const PasswordCopy&) = delete;
    PasswordCopy& operator=(const PasswordCopy&) = delete;
    wxString text;
};

} // namespace

wxBEGIN_EVENT_TABLE(CreateUserDlg, wxDialog) EVT_SHOW(CreateUserDlg::centreOnShow)
    EVT_BUTTON(ID_DELETE, CreateUserDlg::onDeleteUser) EVT_BUTTON(ID_CREATE,
                                                                  CreateUserDlg::onCreateUser)
        EVT_LISTBOX(ID_LIST, CreateUserDlg::onUserSelected)
            EVT_BUTTON(ID_CLOSE, CreateUserDlg::hideDialog) wxEND_EVENT_TABLE()

                CreateUserDlg::CreateUserDlg(wxWindow* parent, wxWindowID, const wxString& title,
                                             const wxPoint&, const wxSize&, long)
    : ServiceDialog(parent, title) {
    createControls();
}

CreateUserDlg::~CreateUserDlg() = default;

void CreateUserDlg::createControls() {
    // The keys looked up here must match the names in rows(), and the type asked for must match
    // the kind of row.
    const layout::Controls windows = layout::place(this, rows());
    listBox_ = windows.get<wxListBox>("listBox");
    userName_ = windows.get<wxTextCtrl>("UserName");
    pwd_ = windows.get<wxTextCtrl>("Pwd");
    repeatPwd_ = windows.get<wxTextCtrl>("RepeatPwd");
    userLevel_ = windows.get<wxChoice>("UserLevel");
    SetTitle("Edit users");
    SetSize(388, 225);
}

// Both lists are emptied before the access check, so without access the dialog shows no users
// instead of those from an earlier load.
void CreateUserDlg::loadUserList() {
    listBox_->Clear();
    listedBytes_.clear();
    if (!serviceAllowed(ServiceItem::EditUsers))
        return;
    for (const user_accounts::ListedUser& user : user_accounts::list())
        appendUser(user.shown, user.bytes);
}

// Relies on the list box being unsorted (its only style is wxLB_SINGLE): Append then puts the
// entry last, just as push_back does. With sorting, the indexes would drift apart and a deletion
// would send the bytes of another user.
void CreateUserDlg::appendUser(const wxString& shown, const std::string& bytes) {
    listBox_->Append(shown);
    listedBytes_.push_back(bytes);
}

void CreateUserDlg::onUserSelected(wxCommandEvent&) {
    const int selected = listBox_->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    // A name the device listed is shown whole.
    setWhole(userName_, listBox_->GetString(selected), kFieldLimit);
    // Passwords typed for the user selected before must not be applied to this one.
    emptyPasswords();
}

void CreateUserDlg::onDeleteUser(wxCommandEvent&) {
    const int selected = listBox_->GetSelection();
    if (selected == wxNOT_FOUND || !serviceAllowed(ServiceItem::EditUsers))
        return;
    // The protected account is turned down before the question and before anything is sent.
    if (listBox_->GetString(selected) == kProtectedUserName) {
        wxMessageBox("Deleting the user \"superadmin\" is not allowed!", "Deletion failed",
                     wxOK | wxICON_WARNING, this);
        return;
    }
    if (wxMessageBox("This deletes the selected user.\nAre you sure?", "Confirm action",
                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    // The link and the list may have changed while the question was open.
    const int index = listBox_->GetSelection();
    // If the selection is gone, index is wxNOT_FOUND (-1) and differs from selected, which is
    // known to be a real index here. The cast to size_t therefore never sees a negative number.
    if (index != selected || static_cast<std::size_t>(index) >= listedBytes_.size() ||
        !serviceAllowed(ServiceItem::EditUsers))
        return;
    std::string commandLine;
    // The command is built from the device's own bytes, not from the shown text, which has been
    // through a character set conversion.
    if (!user_accounts::deleteCommandLine(listedBytes_[index], commandLine))
        return;
    if (!user_accounts::remove(commandLine)) {
        reportNoAcknowledgement();
        return;
    }
    // Both removals use the same index, which keeps the later entries paired: after deleting 1 of
    // 0 to 3, the old entry 2 is number 1 in both.
    listBox_->Delete(index);
    listedBytes_.erase(listedBytes_.begin() + index);
}

void CreateUserDlg::onCreateUser(wxCommandEvent&) {
    if (!serviceAllowed(ServiceItem::EditUsers))
        return;
    const wxString typedName = userName_->GetValue();
    const PasswordCopy password(pwd_);
    const PasswordCopy repeated(repeatPwd_);
    // Clears the marks of an earlier refused attempt, so only the fields wrong this time end up
    // coloured.
    for (wxTextCtrl* field : {userName_, pwd_, repeatPwd_})
        tint(field, *wxWHITE);

    // A changed name is written back to the field and the handler goes on with it, so the user
    // sees the name that is really used. The empty check comes afterwards because cleaning can
    // leave nothing.
    const wxString name = user_accounts::sanitizeName(typedName);
    if (name != typedName)
        userName_->SetValue(name);
    if (name.empty() || user_accounts::isReserved(name)) {
        tint(userName_, kRefused);
        return;
    }
    // Both fields are marked, since a mismatch does not tell which of the two was mistyped.
    if (password.text.empty() || password.text != repeated.text) {
        tint(pwd_, kRefused);
        tint(repeatPwd_, kRefused);
        return;
    }
    const int level =
        user_accounts::levelFor(name, userLevel_->GetStringSelection() == "Superadministrator");
    // On failure the handler returns before the fields are emptied, so the user can try again
    // without retyping.
    if (!user_accounts::setAccount(name, password.text, level)) {
        reportNoAcknowledgement();
        return;
    }
    // The same button also changes existing users, so a name already listed gets no second entry.
    // The search is case-sensitive: "Anna" and "anna" count as two users. The bytes are made here
    // so that the new entry can be deleted without reloading the list.
    if (listBox_->FindString(name, true) == wxNOT_FOUND)
        appendUser(name, toDeviceBytes(name, true));
    setWhole(userName_, wxString(), kFieldLimit);
    emptyPasswords();
}

void CreateUserDlg::emptyPasswords() {
    pwd_->Clear();
    repeatPwd_->Clear();
}

// Emptying on the hide event covers every way of hiding the dialog, not just its Close button.
void CreateUserDlg::centreOnShow(wxShowEvent& event) {
    if (event.IsShown())
        CentreOnParent(wxBOTH);
    else
        emptyPasswords();
}

void CreateUserDlg::hideDialog(wxCommandEvent&) {
    Hide();
    emptyPasswords();
}
