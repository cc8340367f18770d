#pragma once
// The settings model both programs share: the 86 parameters of the device, their
// default texts and the value store of ten presets. Values are text everywhere.
#include <cstdint>

class wxString;
class wxWindow;

constexpr int ParameterCount = 86;
constexpr int PresetCount = 10;
constexpr int ParameterTextSize = 60; // 59 characters and the NUL
constexpr int MaxChoices = 6;

enum ParameterType : int32_t {
    PARAM_UNTYPED = -1, // stored unchanged
    PARAM_BOOL = 0,
    PARAM_INT_RANGE = 1,
    PARAM_CHOICE = 2,
    PARAM_TEXT = 3,
};

// Kind of the control a window binds to a parameter.
enum ControlKind : int32_t {
    CONTROL_NONE = -1,
    CONTROL_SPIN_CTRL = 0,
    CONTROL_CHECK_BOX = 1,
    CONTROL_CHOICE = 2,
    CONTROL_TEXT = 3, // at most 59 characters
    CONTROL_SLIDER = 4,
    CONTROL_SPIN_BUTTON = 5,
};

// The device model as a bit value.
enum HardwareType : int32_t {
    HW_NONE = 1, // no device
    HW_BASE = 2,
    HW_TAVELIN = 4,
};

struct SettingParameter {
    int32_t index;
    int32_t allowParam;  // the allow_ parameter gating it in the user program; -1 none
    int32_t editLevel;   // highest AccessLevel that may change it
    int32_t controlKind; // a ControlKind
    char name[ParameterTextSize];
    wxWindow* control;   // the bound control, null until a window binds one
    uint8_t isGlobal;    // 1: one value for all ten presets
    int32_t type;        // a ParameterType
    int32_t minValue, maxValue; // PARAM_INT_RANGE, both inclusive
    uint8_t choiceCount;        // PARAM_CHOICE
    char choices[MaxChoices][ParameterTextSize];
};

struct ParameterValue {
    char text[ParameterTextSize];
    uint8_t enabled; // the control is enabled in this preset
};

// One display alias of a choice value (device text <-> display text).
struct ChoiceAlias {
    int32_t parameter;
    const char* deviceText;
    const char* displayText;
};

extern SettingParameter ParameterTable[ParameterCount];
extern const char ParameterDefaults[ParameterCount][ParameterTextSize];
// [parameter][preset]; preset 0 is the factory preset "DEFAULT".
extern ParameterValue ParameterValues[ParameterCount][PresetCount];

// Fills ParameterTable; drops every binding, so call it before controls are bound.
void initParameterTable();

// The index of the parameter with this name, or -1.
int parameterIndex(const char* name);

// The plain way into the store: a global parameter goes into all ten presets,
// a preset outside 0 to 9 stores nothing, texts are cut to 59 characters.
void storeValue(int index, int preset, const char* value);

// Stores every default into the preset (and so the globals into all presets).
void resetPresetToDefaults(int preset);

// Translates a choice text in place between its device form and its display
// form (toDisplay: device -> display). `text` must hold ParameterTextSize bytes.
void mapChoiceAlias(int index, char* text, bool toDisplay);
void mapChoiceAlias(int index, wxString& text, bool toDisplay);
