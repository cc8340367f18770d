#pragma once
// User administration: the device's user list, new users, passwords and levels.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

#include <string>
#include <vector>

class wxChoice;
class wxListBox;
class wxTextCtrl;

class CreateUserDlg : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    CreateUserDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Edit users",
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0);
    ~CreateUserDlg() override;

    // Refills the list from the device; called after the dialog is shown.
    void loadUserList();

private:
    enum {
        ID_OUTER_PANEL = 1004,
        ID_CLOSE = 1005,
        ID_LIST = 1006,
        ID_LIST_LABEL = 1007,
        ID_USER_NAME = 1008,
        ID_PWD = 1009,
        ID_REPEAT_PWD = 1010,
        ID_CREATE = 1011,
        ID_USER_LEVEL = 1012,
        ID_NAME_LABEL = 1013,
        ID_LEVEL_LABEL = 1014,
        ID_PWD_LABEL = 1015,
        ID_REPEAT_LABEL = 1016,
        ID_DELETE = 1017,
    };

    void createControls();
    void centreOnShow(wxShowEvent& event);
    void onDeleteUser(wxCommandEvent& event);
    void onCreateUser(wxCommandEvent& event);
    void onUserSelected(wxCommandEvent& event);
    void hideDialog(wxCommandEvent& event);

    void emptyPasswords();
    void appendUser(const wxString& shown, const std::string& bytes);

    wxListBox* listBox_ = nullptr;
    wxTextCtrl* userName_ = nullptr;
    wxTextCtrl* pwd_ = nullptr;
    wxTextCtrl* repeatPwd_ = nullptr;
    wxChoice* userLevel_ = nullptr;
    // The device's own bytes of each list entry, in list order.
    std::vector<std::string> listedBytes_;

    wxDECLARE_EVENT_TABLE();
};
