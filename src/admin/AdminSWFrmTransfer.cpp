// Settings between the device and memory: all presets or the shown one, sent
// or loaded.
#include "admin/AdminSWFrm.h"

// Routed and not built yet: each does nothing.
void AdminSWFrm::onLoadSettingsFromDevice(wxCommandEvent&) {}
void AdminSWFrm::onSendSettingsToDevice(wxCommandEvent&) {}
void AdminSWFrm::onSendSinglePreset(wxCommandEvent&) {}
void AdminSWFrm::onReadSinglePreset(wxCommandEvent&) {}
