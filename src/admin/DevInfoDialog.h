#pragma once
// Device information with live voltages.
// Created once by the main window, hidden, and only shown and hidden afterwards.
#include "admin/ServiceDialog.h"
#include "core/IdleRepeatTimer.h"

#include <cstdint>
#include <string>

class wxStaticText;

class DevInfoDialog : public ServiceDialog {
public:
    // Only the parent and the title are taken from the caller.
    DevInfoDialog(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Device information",
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0);
    ~DevInfoDialog() override;

    // Marks the per-connection rows stale and shows "..." everywhere; no device
    // traffic. The main window calls it after every successful connect.
    void resetInfo();

private:
    enum {
        ID_SW_CAPTION = 1001,
        ID_HW_CAPTION = 1002,
        ID_SW_VALUE = 1003,
        ID_HW_VALUE = 1004,
        ID_CLIPBOARD = 1005,
        ID_OK = 1006,
        ID_SERIAL_CAPTION = 1007,
        ID_SERIAL_VALUE = 1008,
        ID_TYPE_CAPTION = 1009,
        ID_TYPE_VALUE = 1010,
        ID_POLL_TIMER = 1011,
        ID_ACCU_CAPTION = 1012,
        ID_ACCU_VALUE = 1013,
        ID_BATTERY_CAPTION = 1014,
        ID_BATTERY_VALUE = 1015,
        ID_CAPSULE_CAPTION = 1016,
        ID_CAPSULE_VALUE = 1017,
    };
    enum { ROW_COUNT = 7 };

    void createControls();
    void onShow(wxShowEvent& event);
    void onOk(wxCommandEvent& event);
    void onCopyToClipboard(wxCommandEvent& event);
    void onTimer(wxTimerEvent& event);
    // Firmware, revision, serial number, hardware type and the calibrations.
    void readStaticInfo();
    // One read of a tick. Without a link, or after kSilentReadsMax reads in a row
    // that got no frame at all, it fails without sending, so a silent device
    // does not hold the windows for minutes.
    bool read(const std::string& path, wxString& text);
    // A failed read, or a text without a number, leaves `value` as it was.
    void readNumber(const std::string& path, uint32_t& value);
    bool mayRead() const;
    void showValue(wxStaticText* label, const wxString& text);

    static constexpr int kSilentReadsMax = 3;

    // Captions and values of the seven rows, in row order.
    wxStaticText* captions_[ROW_COUNT] = {};
    wxStaticText* values_[ROW_COUNT] = {};

    IdleRepeatTimer pollTimer_;
    uint32_t accuCalibration_ = 0;
    uint32_t batteryCalibration_ = 0;
    uint32_t capsuleCalibration_ = 0;
    bool staticInfoStale_ = true;
    bool linked_ = false; // during a tick: a device and the right to read it
    int silentReads_ = 0; // during a tick: reads in a row without any frame

    friend struct DevInfoDialogTestAccess; // tests drive the poll directly

    wxDECLARE_EVENT_TABLE();
};
