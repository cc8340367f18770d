#pragma once
// The modal editor of the BWF metadata: description, originator and the parts
// of the originator reference. It works on the caller's record only; the caller
// stores the fields back when `editable` is still 1 after the dialog ended.
#include "core/MetaData.h"

#include <string>
#include <wx/dialog.h>

class wxButton;
class wxPanel;
class wxTextCtrl;

class MetaDataDlg : public wxDialog {
public:
    enum {
        ID_OUTER_PANEL = 1001,
        ID_DESC_EDIT = 1002,
        ID_DESC_LABEL = 1003,
        ID_ORIGIN_EDIT = 1004,
        ID_ORIGIN_LABEL = 1005,
        ID_CC_EDIT = 1006,
        ID_OOO_EDIT = 1007,
        ID_SERIAL_EDIT = 1008,
        ID_TIME_EDIT = 1009,
        ID_RANDOM_EDIT = 1010,
        ID_ORIGIN_REF_LABEL = 1011,
        ID_CC_LABEL = 1012,
        ID_OOO_LABEL = 1013,
        ID_SERIAL_LABEL = 1014,
        ID_CANCEL = 1019,
        ID_OK = 1020,
    };
    static constexpr int kDescriptionLimit = 256;

    // Always id 1 with the caption only (no close box, no resize border), whatever is passed.
    MetaDataDlg(wxWindow* parent, MetaData* data, wxWindowID id = 1,
                const wxString& title = "BWF Metadata", const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCAPTION);
    ~MetaDataDlg() override;

private:
    void createControls();
    void onShow(wxShowEvent& event);
    void onClose(wxCloseEvent& event);
    void onOk(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    void onDescriptionUpdate(wxUpdateUIEvent& event);

    MetaData* data_;
    wxPanel* outerPanel_ = nullptr;
    wxPanel* innerPanel_ = nullptr;
    wxPanel* buttonPanel_ = nullptr;
    wxTextCtrl* descEdit_ = nullptr;
    wxTextCtrl* originEdit_ = nullptr;
    wxTextCtrl* ccEdit_ = nullptr;
    wxTextCtrl* oooEdit_ = nullptr;
    wxTextCtrl* serialEdit_ = nullptr;
    wxButton* cancelBtn_ = nullptr;
    wxButton* okBtn_ = nullptr;

    std::string lastAcceptedDescription_; // device bytes, at most 256
    long caretPosition_ = 0;              // insertion point after the previous filter run

    wxDECLARE_EVENT_TABLE();
};
