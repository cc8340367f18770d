#pragma once
// Sensitivity and parametric filters of one microphone type: 13 small device
// files in the type's folder, read, checked and written back.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"

class wxButton;
class wxShowEvent;

// One of the 13 values; its control links back to it through its client data.
struct MicParamRow {
    int32_t index;
    char name[60];
    wxWindow* control;
};

class MicSettings : public ServiceDialog {
public:
    static constexpr int kRowCount = 13;
    static constexpr int kValueSize = 61;
    enum {
        ID_OUTER_PANEL = 1001,
        ID_SENSITIVITY = 1006,
        ID_CONFIRM = 1008,
        ID_F1_FREQ = 1024, // then level and Q, and so for filters 2 and 3
        ID_F1_LEVEL = 1025,
        ID_F1_Q = 1026,
        ID_F2_FREQ = 1027,
        ID_F2_LEVEL = 1028,
        ID_F2_Q = 1029,
        ID_F3_FREQ = 1030,
        ID_F3_LEVEL = 1031,
        ID_F3_Q = 1032,
        ID_F1_ACTIVE = 1034,
        ID_F2_ACTIVE = 1035,
        ID_F3_ACTIVE = 1036,
        ID_CANCEL = 1037,
    };

    // Only the parent and the title are taken from the caller.
    MicSettings(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Microphone settings",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);
    ~MicSettings() override;

    // Reads the 13 files of the type in SelectedMicType and shows them; "Confirm"
    // is enabled only when all of them came.
    void loadFromDevice();

    // Checks, normalises and stores one control's value; true when acceptable.
    bool validateControl(wxWindow* control);

    const char* valueText(int index) const { return valueTexts_[index]; }

private:
    void createControls();
    void showValues();
    std::string devicePath(int index) const;

    void centreOnShow(wxShowEvent& event);
    void hideDialog(wxCommandEvent& event);
    void onValueEntered(wxCommandEvent& event);
    void onConfirm(wxCommandEvent& event);

    MicParamRow paramRows_[kRowCount];
    char valueTexts_[kRowCount][kValueSize] = {};
    wxButton* confirmButton_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
