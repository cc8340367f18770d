/*
 * Forwards reads and calls to an AdminSWFrm so that tests reach members the window does not offer
 * publicly. The struct keeps only a borrowed pointer, and results come from the window as it is at
 * that moment. The two static functions need no instance.
 */
#pragma once
// The administration window's private members for tests: its link state set
// without a device, and the operations and handlers a test drives directly.
#include "admin/AdminSWFrm.h"
#include "core/ControlValue.h"

struct AdminSWFrmTestAccess {
    // Not owned and not checked, so it must point to a living window whenever a member is used.
    AdminSWFrm* frame;

    // Sets the two fields and nothing else: no port is opened and no control is refreshed.
    static void setLink(AdminSWFrm* frame, bool connected, int hardwareType) {
        frame->connected_ = connected;
        frame->hardwareType_ = hardwareType;
    }
    static SettingParameter* parameterOf(wxWindow* control) {
        return control_value::parameterOf(control);
    }

    int currentPreset() const { return frame->currentPreset_; }
    bool presetsEnabled() const { return frame->presetsEnabled_; }
    // The reference points into the window and must not be kept beyond its life.
    const std::vector<wxWindow*>& boundControls(int kind) const {
        return frame->boundControls(kind);
    }
    wxWindow* control(const std::string& key) const { return frame->control(key); }
    template <class T> T* control(const std::string& key) const { return frame->control<T>(key); }
    bool hasRight(int id) const { return frame->hasDeviceRight(id); }
    const IdleRepeatTimer& watchdogTimer() const { return frame->watchdogTimer_; }
    const IdleRepeatTimer& clockTimer() const { return frame->clockTimer_; }

    void selectPreset(wxToggleButton* button) { frame->selectPreset(button); }
    void fillActivePresetChooser(bool enabled) { frame->fillActivePresetChooser(enabled); }
    void showParameterValue(int parameter, int preset) {
        frame->showParameterValue(parameter, preset);
    }
    void onParameterChanged(int parameter, int preset, bool fromControl) {
        frame->onParameterChanged(parameter, preset, fromControl);
    }
    void setSampleRate(int rate) { frame->setSampleRate(rate); }
    void updateLevelManagementLabels() { frame->updateLevelManagementLabels(); }
};
