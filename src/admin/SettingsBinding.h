#pragma once
// Which settings control of the administration window edits which parameter.
#include <vector>

struct SettingsBinding {
    int parameter;       // a param::Id
    const char* control; // member key of the control in the main window
    int kind;            // a ControlKind
};

// The 78 bound controls in binding order.
const std::vector<SettingsBinding>& settingsBindings();
