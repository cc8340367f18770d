#pragma once
// The settings model both programs share: the 86 parameters of the device, their
// default texts and the value store of ten presets. Values are text everywhere.
#include <cstdint>

class wxString;
class wxWindow;

constexpr int ParameterCount = 86;
constexpr int PresetCount = 10;
constexpr int kParameterTextSize = 60; // 59 characters and the NUL
constexpr int kMaxChoices = 6;

// The 86 parameters by name, in table order. Code names a parameter by its id
// (param::rec_bitrate) rather than by its number; Parameters.cpp checks at
// compile time that every name stands at its own place in the table.
#define QYX_PARAMETERS(X)                                                                          \
    X(mic_label)                    /* 0 */                                                        \
    X(combine_label_prefix)         /* 1 */                                                        \
    X(preset_name)                  /* 2 */                                                        \
    X(presets_enabled)              /* 3 */                                                        \
    X(allow_switch_ilm_roi)         /* 4 */                                                        \
    X(allow_switch_ilm_li)          /* 5 */                                                        \
    X(allow_set_time)               /* 6 */                                                        \
    X(allow_set_preset)             /* 7 */                                                        \
    X(allow_set_messaging)          /* 8 */                                                        \
    X(allow_set_filename_prefix)    /* 9 */                                                        \
    X(allow_set_format)             /* 10 */                                                       \
    X(allow_set_bitrate)            /* 11 */                                                       \
    X(allow_set_mic_gain)           /* 12 */                                                       \
    X(allow_set_line_gain)          /* 13 */                                                       \
    X(allow_set_output_selection)   /* 14 */                                                       \
    X(allow_set_lineout_level)      /* 15 */                                                       \
    X(allow_set_hp_level)           /* 16 */                                                       \
    X(allow_set_sample_rate)        /* 17 */                                                       \
    X(allow_set_filename_date)      /* 18 */                                                       \
    X(allow_set_file_stereo)        /* 19 */                                                       \
    X(allow_edit_meta_data)         /* 20 */                                                       \
    X(rec_monitoring_while_record)  /* 21 */                                                       \
    X(rec_mic_level)                /* 22 */                                                       \
    X(rec_line_level)               /* 23 */                                                       \
    X(rec_var_active_after_boot)    /* 24 */                                                       \
    X(rec_var_start_threshold)      /* 25 */                                                       \
    X(rec_var_stop_threshold)       /* 26 */                                                       \
    X(rec_var_hold_time)            /* 27 */                                                       \
    X(rec_var_autostop_enabled)     /* 28 */                                                       \
    X(rec_buffer_mode_after_boot)   /* 29 */                                                       \
    X(rec_buffer_length)            /* 30 */                                                       \
    X(rec_presence_filter_on)       /* 31 */                                                       \
    X(rec_presence_filter_gain)     /* 32 */                                                       \
    X(rec_highpass_on)              /* 33 */                                                       \
    X(rec_highpass_freq)            /* 34 */                                                       \
    X(rec_break_mode)               /* 35 */                                                       \
    X(rec_stop_double)              /* 36 */                                                       \
    X(rec_file_format)              /* 37 */                                                       \
    X(rec_sample_rate)              /* 38 */                                                       \
    X(rec_bitrate)                  /* 39 */                                                       \
    X(rec_file_stereo)              /* 40 */                                                       \
    X(rec_filename_prefix)          /* 41 */                                                       \
    X(combine_date_prefix)          /* 42 */                                                       \
    X(rec_meta_description0)        /* 43 */                                                       \
    X(rec_meta_description1)        /* 44 */                                                       \
    X(rec_meta_description2)        /* 45 */                                                       \
    X(rec_meta_description3)        /* 46 */                                                       \
    X(rec_meta_description4)        /* 47 */                                                       \
    X(rec_meta_originator)          /* 48 */                                                       \
    X(rec_meta_cc)                  /* 49 */                                                       \
    X(rec_meta_ooo)                 /* 50 */                                                       \
    X(play_continuous_playback)     /* 51 */                                                       \
    X(play_playback_start_position) /* 52 */                                                       \
    X(play_output_selection)        /* 53 */                                                       \
    X(play_headset_level)           /* 54 */                                                       \
    X(play_lineout_level)           /* 55 */                                                       \
    X(mess_enabled)                 /* 56 */                                                       \
    X(mess2_empty_battery)          /* 57 */                                                       \
    X(mess2_full_memory)            /* 58 */                                                       \
    X(mess2_file_nr_on_mode)        /* 59 */                                                       \
    X(mess2_file_nr_play_mode)      /* 60 */                                                       \
    X(mess2_level)                  /* 61 */                                                       \
    X(pm_prefered_power_source)     /* 62 */                                                       \
    X(pm_shutdown_enable)           /* 63 */                                                       \
    X(pm_shutdown_onvar)            /* 64 */                                                       \
    X(pm_shutdown_time)             /* 65 */                                                       \
    X(rtc_autosync)                 /* 66 */                                                       \
    X(he_th)                        /* 67 */                                                       \
    X(he_pga_down)                  /* 68 */                                                       \
    X(he_step_timeout)              /* 69 */                                                       \
    X(he_max_overs)                 /* 70 */                                                       \
    X(roi_enable)                   /* 71 */                                                       \
    X(roi_up_th)                    /* 72 */                                                       \
    X(roi_pga_down)                 /* 73 */                                                       \
    X(roi_pga_down_hold)            /* 74 */                                                       \
    X(roi_att)                      /* 75 */                                                       \
    X(roi_low_th)                   /* 76 */                                                       \
    X(roi_pga_up)                   /* 77 */                                                       \
    X(roi_pga_up_hold)              /* 78 */                                                       \
    X(roi_rel)                      /* 79 */                                                       \
    X(roi_no_th)                    /* 80 */                                                       \
    X(li_enable)                    /* 81 */                                                       \
    X(li_th)                        /* 82 */                                                       \
    X(li_att)                       /* 83 */                                                       \
    X(li_rel)                       /* 84 */                                                       \
    X(li_adv)                       /* 85 */

namespace param {
enum Id : int {
#define QYX_PARAMETER_ID(id) id,
    QYX_PARAMETERS(QYX_PARAMETER_ID)
#undef QYX_PARAMETER_ID
};
// Each id's name as it stands in the table.
extern const char* const kNames[ParameterCount];
} // namespace param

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
    char name[kParameterTextSize];
    wxWindow* control;          // the bound control, null until a window binds one
    uint8_t isGlobal;           // 1: one value for all ten presets
    int32_t type;               // a ParameterType
    int32_t minValue, maxValue; // PARAM_INT_RANGE, both inclusive
    uint8_t choiceCount;        // PARAM_CHOICE
    char choices[kMaxChoices][kParameterTextSize];
};

struct ParameterValue {
    char text[kParameterTextSize];
    uint8_t enabled; // the control is enabled in this preset
};

// One display alias of a choice value (device text <-> display text).
struct ChoiceAlias {
    int32_t parameter;
    const char* deviceText;
    const char* displayText;
};

extern SettingParameter ParameterTable[ParameterCount];
extern const char ParameterDefaults[ParameterCount][kParameterTextSize];
// [parameter][preset]; preset 0 is the factory preset "DEFAULT".
extern ParameterValue ParameterValues[ParameterCount][PresetCount];

// Fills ParameterTable; drops every binding, so call it before controls are bound.
void initParameterTable();

// The index of the parameter with this name, or -1.
int parameterIndex(const char* name);

// mic_label and rec_filename_prefix become parts of device file names, so
// their values are kept to the name characters of DeviceCharset.
bool isNameParameter(int index);

// The plain way into the store: a global parameter goes into all ten presets,
// a preset outside 0 to 9 stores nothing, texts are cut to 59 characters.
void storeValue(int index, int preset, const char* value);

// Stores every default into the preset (and so the globals into all presets).
void resetPresetToDefaults(int preset);

// Translates a choice text in place between its device form and its display
// form (toDisplay: device -> display). `text` must hold kParameterTextSize bytes.
void mapChoiceAlias(int index, char* text, bool toDisplay);
void mapChoiceAlias(int index, wxString& text, bool toDisplay);
