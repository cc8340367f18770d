// The main window against its layout tables: every window with its class, id,
// name, parent, position, size, text or items, range, font and state.
#include "AdminWindowFixture.h"

#include <set>
#include <string>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "core/Fonts.h"

namespace {

// One row of the layout table, compared field by field in EveryWindowAsTheTablesGiveIt. A row
// describes the window right after start-up, with no device connected and presets off, so the
// hidden, enabled and range expectations belong to that state and not to a logged-in one. The test
// walks the rows, not the windows, so a new control is checked only once it has a row here.
struct Expected {
    // Resolved by LayoutTest::container(): four panel names are special and anything else is taken
    // as a page title. Titles have to match exactly, including the blanks around "  Record  ".
    const char* container; // page title, or the panel that holds it
    // A wxWidgets class name, looked up at run time through wxClassInfo. A window of a derived
    // class also satisfies it.
    const char* cls;
    // The key by which the window is found inside its container. The other fields are then
    // compared with what was found, so a wrong id shows up as a window that is not found rather
    // than as a mismatch.
    int id;
    // The window's own name as GetName() reports it. It need not be unique: the rows for
    // wxSpinCtrl controls all carry "wxSpinCtrl".
    const char* name;
    // Replaces the name as the row's key in failure messages and in the two exception sets. The
    // hour field, for example, is named "wxSpinCtrl" but listed as "rtc_hour_spin" among the
    // disabled windows. It is nullptr where the name is distinct enough.
    const char* member;      // for the windows that share a name
    // Position is relative to the parent window. Width and height are judged separately: static
    // texts give neither because they size themselves to their text and font, while the divider on
    // the Record page gives a height of 337 but no width.
    int x, y, width, height; // -1: not given
    // An empty string is not the same as nullptr: it demands an empty label, as for the check
    // boxes whose caption is a separate static text. Edit fields and spin controls use nullptr
    // because their content is a value, not a label.
    const char* text;        // label, or choice items joined by '|'; nullptr: not compared
    // Both ends are inclusive and may be negative, as in -50 to 0 for the voice activation
    // thresholds. Rows without a range hold 0 and -1, which fails the max >= min test and skips
    // the comparison.
    int minValue, maxValue;  // range; max < min: none
    // Also decides the expected enabled state: a bound control is disabled while no device is
    // connected. It must be an empty string and not nullptr when there is none, because the test
    // reads its first character.
    const char* parameter;   // the bound parameter, "" for none
    // Concerns the window's own flag, not whether its page is in front. Set for the thirty windows
    // of the ZEL page that make up the ten level-2 rows: control, caption and value field of each.
    bool hidden;
    // Looked at for text controls only. The three that the user may type in are the microphone
    // label, the preset name and the filename prefix; the rest display the value of a neighbouring
    // slider or spin button.
    bool readOnly;
    // Any letter other than h and t is treated as the default font. The title font is used for the
    // three exclamation marks and the heading font for the messaging check box.
    char font; // d default, h heading, t title
};

// The look-ahead's maximum follows the sample rate (480 at the default
// 48000 Hz) from the first refresh on, before the window is first shown.
const Expected kRows[] = {
    // clang-format off
    {"presetBarPanel", "wxStaticText", 1076, "WxStaticText1", nullptr, 9, 6, -1, -1, "Edit Preset:", 0, -1, "", false, false, 'd'},
    {"presetButtonPanel", "wxToggleButton", 1263, "BTN_PRESET0", nullptr, 0, 0, 58, 25, "DEFAULT", 0, -1, "", false, false, 'd'},
    {"presetButtonPanel", "wxToggleButton", 1049, "BTN_PRESET1", nullptr, 58, 0, 58, 25, "1", 0, -1, "", false, false, 'd'},
    {"presetButtonPanel", "wxToggleButton", 1050, "BTN_PRESET2", nullptr, 116, 0, 58, 25, "2", 0, -1, "", false, false, 'd'},
    {"presetButtonPanel", "wxToggleButton", 1051, "BTN_PRESET3", nullptr, 174, 0, 58, 25, "3", 0, -1, "", false, false, 'd'},
    {"presetButtonPanel", "wxToggleButton", 1052, "BTN_PRESET4", nullptr, 232, 0, 58, 25, "4", 0, -1, "", false, false, 'd'},
    {"presetButtonPanel", "wxToggleButton", 1053, "BTN_PRESET5", nullptr, 290, 0, 58, 25, "5", 0, -1, "", false, false, 'd'},
    {"presetButtonPanel", "wxToggleButton", 1054, "BTN_PRESET6", nullptr, 348, 0, 58, 25, "6", 0, -1, "", false, false, 'd'},
    {"presetButtonPanel", "wxToggleButton", 1055, "BTN_PRESET7", nullptr, 406, 0, 58, 25, "7", 0, -1, "", false, false, 'd'},
    {"presetButtonPanel", "wxToggleButton", 1056, "BTN_PRESET8", nullptr, 464, 0, 58, 25, "8", 0, -1, "", false, false, 'd'},
    {"presetButtonPanel", "wxToggleButton", 1057, "BTN_PRESET9", nullptr, 522, 0, 58, 25, "9", 0, -1, "", false, false, 'd'},
    {"headerFieldsPanel", "wxStaticText", 1258, "mic_label_text", nullptr, 9, 10, -1, -1, "Microphone label:", 0, -1, "", false, false, 'd'},
    {"headerFieldsPanel", "wxStaticText", 1412, "active_preset_text", nullptr, 9, 34, -1, -1, "Active Preset:", 0, -1, "", false, false, 'd'},
    {"headerFieldsPanel", "wxStaticText", 1262, "preset_name_text", nullptr, 9, 59, -1, -1, "Preset name:", 0, -1, "", false, false, 'd'},
    {"headerFieldsPanel", "wxTextCtrl", 1257, "mic_label", nullptr, 136, 7, 132, 19, nullptr, 0, -1, "mic_label", false, false, 'd'},
    {"headerFieldsPanel", "wxChoice", 1411, "ActivePresetChooser", nullptr, 136, 31, 132, 21, "", 0, -1, "", false, false, 'd'},
    {"headerFieldsPanel", "wxTextCtrl", 1261, "preset_name", nullptr, 136, 57, 132, 19, nullptr, 0, -1, "preset_name", false, false, 'd'},
    {"headerFieldsPanel", "wxCheckBox", 1260, "combine_label_prefix", nullptr, 274, 8, 200, 17, "Combine mic label with filename prefix", 0, -1, "combine_label_prefix", false, false, 'd'},
    {"headerFieldsPanel", "wxCheckBox", 1264, "presets_enabled", nullptr, 274, 33, 97, 17, "Enable presets", 0, -1, "presets_enabled", false, false, 'd'},
    {"headerFieldsPanel", "wxCheckBox", 1444, "allow_set_preset", nullptr, 274, 58, 161, 17, "Allow U-SW choosing preset", 0, -1, "allow_set_preset", false, false, 'd'},
    {"headerFieldsPanel", "wxChoice", 1286, "PortChoice", nullptr, 511, 6, 145, 21, nullptr, 0, -1, "", false, false, 'd'},
    {"headerFieldsPanel", "wxToggleButton", 1004, "ConnectButton", nullptr, 511, 33, 145, 25, "Connect", 0, -1, "", false, false, 'd'},
    {"User software", "wxCheckBox", 1086, "allow_switch_ilm_roi", nullptr, 35, 41, 275, 17, "Allow U-SW to enable ZEL autoleveling", 0, -1, "allow_switch_ilm_roi", false, false, 'd'},
    {"User software", "wxCheckBox", 1090, "allow_set_time", nullptr, 320, 249, 296, 17, "Allow U-SW to set device time", 0, -1, "allow_set_time", false, false, 'd'},
    {"User software", "wxCheckBox", 1092, "allow_set_messaging", nullptr, 321, 71, 261, 17, "Allow U-SW to enable messaging", 0, -1, "allow_set_messaging", false, false, 'd'},
    {"User software", "wxCheckBox", 1094, "allow_set_filename_prefix", nullptr, 321, 41, 362, 17, "Allow changing File Name Prefix in User SW", 0, -1, "allow_set_filename_prefix", false, false, 'd'},
    {"User software", "wxCheckBox", 1254, "allow_set_format", nullptr, 35, 101, 244, 17, "Allow U-SW to set record format", 0, -1, "allow_set_format", false, false, 'd'},
    {"User software", "wxCheckBox", 1255, "allow_set_bitrate", nullptr, 35, 161, 258, 17, "Allow U-SW to set bitrate", 0, -1, "allow_set_bitrate", false, false, 'd'},
    {"User software", "wxCheckBox", 1256, "allow_set_mic_gain", nullptr, 320, 191, 233, 17, "Allow U-SW to set microphone gain", 0, -1, "allow_set_mic_gain", false, false, 'd'},
    {"User software", "wxCheckBox", 1268, "allow_set_hp_level", nullptr, 321, 159, 316, 17, "Allow U-SW to set headphone level", 0, -1, "allow_set_hp_level", false, false, 'd'},
    {"User software", "wxCheckBox", 1269, "allow_set_sample_rate", nullptr, 35, 131, 277, 17, "Allow U-SW to set sample rate", 0, -1, "allow_set_sample_rate", false, false, 'd'},
    {"User software", "wxCheckBox", 1285, "allow_set_line_gain", nullptr, 320, 221, 238, 17, "Allow U-SW to set line-in gain", 0, -1, "allow_set_line_gain", false, false, 'd'},
    {"User software", "wxCheckBox", 1408, "allow_set_output_selection", nullptr, 321, 101, 316, 17, "Allow U-SW to set output selection", 0, -1, "allow_set_output_selection", false, false, 'd'},
    {"User software", "wxCheckBox", 1409, "allow_set_lineout_level", nullptr, 321, 130, 316, 17, "Allow U-SW to set lineout level", 0, -1, "allow_set_lineout_level", false, false, 'd'},
    {"User software", "wxCheckBox", 1410, "allow_switch_ilm_li", nullptr, 35, 71, 277, 17, "Allow U-SW to enable ZEL limiter", 0, -1, "allow_switch_ilm_li", false, false, 'd'},
    {"User software", "wxCheckBox", 1436, "allow_set_file_stereo", nullptr, 35, 191, 233, 17, "Allow U-SW to enable recording stereo", 0, -1, "allow_set_file_stereo", false, false, 'd'},
    {"User software", "wxCheckBox", 1437, "allow_set_filename_date", nullptr, 35, 221, 238, 17, "Allow U-SW to switch timestamp suffix", 0, -1, "allow_set_filename_date", false, false, 'd'},
    {"User software", "wxCheckBox", 1447, "allow_edit_meta_data", nullptr, 35, 248, 238, 17, "Allow U-SW to edit BWF meta data", 0, -1, "allow_edit_meta_data", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1106, "label_man_level", nullptr, 20, 61, -1, -1, "Manual microphone level adjustment (dB)", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxSpinCtrl", 1107, "wxSpinCtrl", "rec_mic_level_spin", 253, 57, 80, 22, nullptr, 0, 60, "rec_mic_level", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1108, "WxStaticText7", nullptr, 21, 121, -1, -1, "Voice activated record on when device active", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxCheckBox", 1109, "var_on_after_boot", nullptr, 319, 121, 17, 17, "", 0, -1, "rec_var_active_after_boot", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1110, "WxStaticText8", nullptr, 21, 177, -1, -1, "Voice activated record start threshold (dBFS)", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxSpinCtrl", 1111, "wxSpinCtrl", "var_start_threshold_spin", 253, 175, 80, 22, nullptr, -50, 0, "rec_var_start_threshold", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1112, "WxStaticText9", nullptr, 367, 57, -1, -1, "Preroll when device active", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxCheckBox", 1113, "rec_buffer_on", nullptr, 613, 57, 17, 17, "", 0, -1, "rec_buffer_mode_after_boot", false, false, 'd'},
    {"  Record  ", "wxStaticLine", 1116, "staticLine", "recordPageDivider", 348, 11, -1, 337, nullptr, 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1117, "WxStaticText11", nullptr, 367, 118, -1, -1, "Presence filter on", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxCheckBox", 1118, "pres_filter_on", nullptr, 613, 117, 17, 17, "", 0, -1, "rec_presence_filter_on", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1119, "WxStaticText12", nullptr, 367, 148, -1, -1, "Presence filter intensity", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxSpinCtrl", 1120, "wxSpinCtrl", "pres_filter_gain_spin", 547, 145, 80, 22, nullptr, 1, 6, "rec_presence_filter_gain", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1121, "WxStaticText13", nullptr, 367, 178, -1, -1, "High pass filter on", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxCheckBox", 1122, "hpf_on", nullptr, 613, 177, 17, 17, "", 0, -1, "rec_highpass_on", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1123, "WxStaticText14", nullptr, 367, 208, -1, -1, "High pass filter frequency (Hz)", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxSpinCtrl", 1240, "wxSpinCtrl", "rec_buffer_length_spin", 547, 82, 80, 22, nullptr, 1, 30, "rec_buffer_length", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1241, "label_rec_buffer_length", nullptr, 367, 88, -1, -1, "Buffer length (s)", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxChoice", 1244, "hpf_freq", nullptr, 547, 205, 81, 21, "80|100|120|150|180|200", 0, -1, "rec_highpass_freq", false, false, 'd'},
    {"  Record  ", "wxCheckBox", 1266, "rec_monitoring_while_record", nullptr, 319, 28, 16, 17, "", 0, -1, "rec_monitoring_while_record", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1267, "WxStaticText3", nullptr, 21, 30, -1, -1, "Enable monitoring while recording", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1270, "WxStaticText4", nullptr, 20, 91, -1, -1, "Manual line gain adjustment (dB)", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxSpinCtrl", 1271, "wxSpinCtrl", "rec_line_level_spin", 253, 86, 80, 22, nullptr, -15, 30, "rec_line_level", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1277, "var_auto_stop_thrs_lbl", nullptr, 21, 237, -1, -1, "Voice activated record stop threshold (dBFS)", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxSpinCtrl", 1278, "wxSpinCtrl", "var_stop_threshold_spin", 253, 233, 80, 22, nullptr, -50, 0, "rec_var_stop_threshold", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1279, "var_hold_time_lbl", nullptr, 21, 267, -1, -1, "Voice activated record hold time (s)", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxSpinCtrl", 1281, "wxSpinCtrl", "var_hold_time_spin", 253, 263, 80, 22, nullptr, 1, 300, "rec_var_hold_time", false, false, 'd'},
    {"  Record  ", "wxCheckBox", 1282, "var_auto_stop", nullptr, 319, 205, 17, 17, "", 0, -1, "rec_var_autostop_enabled", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1283, "var_auto_stop_lbl", nullptr, 21, 207, -1, -1, "Voice activated record automatic stop", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxChoice", 1383, "rec_break_mode", nullptr, 547, 27, 81, 21, "marker|split|pause", 0, -1, "rec_break_mode", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1384, "WxStaticText77", nullptr, 367, 28, -1, -1, "REC button action while recording", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1417, "WxStaticText79", nullptr, 44, 149, -1, -1, "Auto Leveling may have effect on Voice Activated Record", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxStaticText", 1426, "Exclamation1", nullptr, 28, 145, -1, -1, "!", 0, -1, "", false, false, 't'},
    {"  Record  ", "wxStaticText", 1439, "WxStaticText17", nullptr, 367, 238, -1, -1, "Stop recordings via double click", 0, -1, "", false, false, 'd'},
    {"  Record  ", "wxCheckBox", 1440, "rec_stop_double", nullptr, 613, 237, 18, 17, "", 0, -1, "rec_stop_double", false, false, 'd'},
    {"Encoding", "wxStaticText", 1134, "WxStaticText20", nullptr, 110, 95, -1, -1, "Sample rate (Hz)", 0, -1, "", false, false, 'd'},
    {"Encoding", "wxStaticText", 1135, "WxStaticText21", nullptr, 110, 159, -1, -1, "Data compression rate (kbit/s)\nPlease note that these values\nrefer to a mono file!", 0, -1, "", false, false, 'd'},
    {"Encoding", "wxStaticText", 1137, "WxStaticText23", nullptr, 110, 62, -1, -1, "Record format", 0, -1, "", false, false, 'd'},
    {"Encoding", "wxStaticText", 1138, "WxStaticText24", nullptr, 110, 275, -1, -1, "Filename prefix", 0, -1, "", false, false, 'd'},
    {"Encoding", "wxChoice", 1140, "rec_sample_rate", nullptr, 342, 92, 80, 21, "48000|44100|32000", 0, -1, "rec_sample_rate", false, false, 'd'},
    {"Encoding", "wxChoice", 1141, "rec_compr_rate", nullptr, 342, 156, 80, 21, "---", 0, -1, "rec_bitrate", false, false, 'd'},
    {"Encoding", "wxChoice", 1143, "rec_format", nullptr, 341, 59, 81, 21, "WAV|BWF|MP2", 0, -1, "rec_file_format", false, false, 'd'},
    {"Encoding", "wxTextCtrl", 1144, "rec_filename_prefix", nullptr, 259, 272, 163, 19, nullptr, 0, -1, "rec_filename_prefix", false, false, 'd'},
    {"Encoding", "wxStaticText", 1422, "Exclamation2", nullptr, 114, 125, -1, -1, "!", 0, -1, "", false, false, 't'},
    {"Encoding", "wxStaticText", 1425, "WxStaticText10", nullptr, 129, 128, -1, -1, "Switch to other SR may have effect on limiter settings", 0, -1, "", false, false, 'd'},
    {"Encoding", "wxStaticText", 1430, "WxStaticText15", nullptr, 110, 305, -1, -1, "Timestamp suffix", 0, -1, "", false, false, 'd'},
    {"Encoding", "wxStaticText", 1433, "WxStaticText16", nullptr, 110, 228, -1, -1, "Record as stereo file", 0, -1, "", false, false, 'd'},
    {"Encoding", "wxCheckBox", 1434, "rec_file_stereo", nullptr, 342, 224, 17, 24, "", 0, -1, "rec_file_stereo", false, false, 'd'},
    {"Encoding", "wxChoice", 1442, "rec_filename_date", nullptr, 259, 301, 163, 21, "none|date only|time only|date and time", 0, -1, "combine_date_prefix", false, false, 'd'},
    {"Encoding", "wxButton", 1446, "MetaDataBtn", nullptr, 443, 57, 98, 24, "BWF Metadata", 0, -1, "", false, false, 'd'},
    {"Playback", "wxStaticText", 1146, "WxStaticText26", nullptr, 170, 91, -1, -1, "Playback mode", 0, -1, "", false, false, 'd'},
    {"Playback", "wxStaticText", 1147, "WxStaticText27", nullptr, 170, 121, -1, -1, "Locator position after record ", 0, -1, "", false, false, 'd'},
    {"Playback", "wxStaticText", 1149, "WxStaticText29", nullptr, 170, 181, -1, -1, "Output selection", 0, -1, "", false, false, 'd'},
    {"Playback", "wxStaticText", 1150, "WxStaticText30", nullptr, 170, 211, -1, -1, "Headphone amp level", 0, -1, "", false, false, 'd'},
    {"Playback", "wxStaticText", 1151, "WxStaticText31", nullptr, 170, 241, -1, -1, "Lineout level", 0, -1, "", false, false, 'd'},
    {"Playback", "wxChoice", 1245, "play_start_at", nullptr, 334, 117, 136, 21, "start of recorded file|resume previous position", 0, -1, "play_playback_start_position", false, false, 'd'},
    {"Playback", "wxChoice", 1246, "play_output_selection", nullptr, 334, 177, 135, 21, "Headphone|Lineout|Lineout (balanced)", 0, -1, "play_output_selection", false, false, 'd'},
    {"Playback", "wxTextCtrl", 1386, "play_headset_level_text", nullptr, 335, 208, 115, 20, nullptr, 0, -1, "", false, true, 'd'},
    {"Playback", "wxSpinButton", 1387, "play_headset_level_spin", nullptr, 450, 207, 20, 21, nullptr, -68, 0, "play_headset_level", false, false, 'd'},
    {"Playback", "wxTextCtrl", 1389, "play_lineout_level_text", nullptr, 335, 236, 115, 20, nullptr, 0, -1, "", false, true, 'd'},
    {"Playback", "wxSpinButton", 1388, "play_lineout_level_spin", nullptr, 450, 235, 20, 21, nullptr, -68, 0, "play_lineout_level", false, false, 'd'},
    {"Playback", "wxChoice", 1441, "play_continuous_playback", nullptr, 334, 87, 136, 21, "continuous|single file", 0, -1, "play_continuous_playback", false, false, 'd'},
    {"messagingGroupPanel", "wxStaticText", 1163, "WxStaticText36", nullptr, 169, 72, -1, -1, "Message on low power", 0, -1, "", false, false, 'd'},
    {"messagingGroupPanel", "wxStaticText", 1165, "WxStaticText38", nullptr, 169, 103, -1, -1, "Message on full memory", 0, -1, "", false, false, 'd'},
    {"messagingGroupPanel", "wxStaticText", 1166, "WxStaticText37", nullptr, 169, 135, -1, -1, "Message file number via stop in on-mode", 0, -1, "", false, false, 'd'},
    {"messagingGroupPanel", "wxStaticText", 1167, "WxStaticText39", nullptr, 169, 168, -1, -1, "Message file number in playback mode", 0, -1, "", false, false, 'd'},
    {"messagingGroupPanel", "wxStaticText", 1168, "WxStaticText40", nullptr, 169, 205, -1, -1, "Level for Messaging", 0, -1, "", false, false, 'd'},
    {"messagingGroupPanel", "wxCheckBox", 1175, "mess_empty_battery", nullptr, 419, 71, 17, 17, "", 0, -1, "mess2_empty_battery", false, false, 'd'},
    {"messagingGroupPanel", "wxCheckBox", 1176, "mess_full_memory", nullptr, 419, 102, 17, 17, "", 0, -1, "mess2_full_memory", false, false, 'd'},
    {"messagingGroupPanel", "wxCheckBox", 1177, "mess_file_nr_on_mode", nullptr, 419, 134, 17, 17, "", 0, -1, "mess2_file_nr_on_mode", false, false, 'd'},
    {"messagingGroupPanel", "wxCheckBox", 1178, "mess_file_nr_play_mode", nullptr, 419, 167, 16, 17, "", 0, -1, "mess2_file_nr_play_mode", false, false, 'd'},
    {"messagingGroupPanel", "wxCheckBox", 1265, "messaging_enabled", nullptr, 228, 7, 172, 26, "Enable messaging", 0, -1, "mess_enabled", false, false, 'h'},
    {"messagingGroupPanel", "wxTextCtrl", 1394, "mess_level_group2_text", nullptr, 351, 203, 64, 20, nullptr, 0, -1, "", false, true, 'd'},
    {"messagingGroupPanel", "wxSpinButton", 1395, "mess_level_group2_spin", nullptr, 415, 202, 20, 21, nullptr, -68, 0, "mess2_level", false, false, 'd'},
    {"Power", "wxStaticText", 1272, "WxStaticText5", nullptr, 236, 95, -1, -1, "Preferred power source", 0, -1, "", false, false, 'd'},
    {"Power", "wxChoice", 1274, "pm_prefered_power_source", nullptr, 375, 92, 80, 21, "battery|internal", 0, -1, "pm_prefered_power_source", false, false, 'd'},
    {"Power", "wxTextCtrl", 1448, "pm_shutdown_time_edit", nullptr, 375, 188, 59, 20, nullptr, 0, -1, "", false, true, 'd'},
    {"Power", "wxCheckBox", 1449, "pm_shutdown_enable_checkbox", nullptr, 375, 163, 16, 18, "", 0, -1, "pm_shutdown_enable", false, false, 'd'},
    {"Power", "wxCheckBox", 1450, "pm_shutdown_onvar_checkbox", nullptr, 374, 218, 16, 18, "", 0, -1, "pm_shutdown_onvar", false, false, 'd'},
    {"Power", "wxSpinButton", 1451, "pm_shutdown_time_spin", nullptr, 435, 188, 20, 21, nullptr, 10, 179, "pm_shutdown_time", false, false, 'd'},
    {"Power", "wxStaticText", 1452, "WxStaticText2", nullptr, 238, 163, -1, -1, "Enable auto shutdown", 0, -1, "", false, false, 'd'},
    {"Power", "wxStaticText", 1453, "WxStaticText18", nullptr, 108, 190, -1, -1, "Auto shutdown device after inactivity of (HH:MM)", 0, -1, "", false, false, 'd'},
    {"Power", "wxStaticText", 1454, "WxStaticText19", nullptr, 176, 217, -1, -1, "Ignore VAR mode at auto shutdown", 0, -1, "", false, false, 'd'},
    {"Power", "wxStaticText", 1456, "WxStaticText22", nullptr, 194, 241, -1, -1, "Normally in VAR mode auto shutdown will not occur", 0, -1, "", false, false, 'd'},
    {"Power", "wxStaticText", 1457, "Exclamation3", nullptr, 179, 238, -1, -1, "!", 0, -1, "", false, false, 't'},
    {"Clock", "wxStaticText", 1235, "WxStaticText72", nullptr, 158, 136, -1, -1, "Autom. sync with PC clock when SW connected to mic", 0, -1, "", false, false, 'd'},
    {"Clock", "wxButton", 1237, "rtc_sync_now", nullptr, 355, 170, 99, 23, "Sync now", 0, -1, "", false, false, 'd'},
    {"Clock", "wxCheckBox", 1238, "rtc_autosync_enable", nullptr, 441, 135, 17, 17, "", 0, -1, "rtc_autosync", false, false, 'd'},
    {"Clock", "wxDatePickerCtrl", 1249, "DatePicker", nullptr, 158, 170, 91, 21, nullptr, 0, -1, "", false, false, 'd'},
    {"Clock", "wxSpinCtrl", 1250, "wxSpinCtrl", "rtc_hour_spin", 254, 170, 46, 22, nullptr, 0, 23, "", false, false, 'd'},
    {"Clock", "wxSpinCtrl", 1251, "wxSpinCtrl", "rtc_minute_spin", 304, 170, 46, 22, nullptr, 0, 59, "", false, false, 'd'},
    {"Clock", "wxCheckBox", 1253, "rtc_use_realtime", nullptr, 359, 195, 97, 17, "Use host time", 0, -1, "", false, false, 'd'},
    {"Clock", "wxStaticText", 1284, "DeviceTimeString", nullptr, 159, 106, -1, -1, "Device Time", 0, -1, "", false, false, 'd'},
    {"ZEL", "wxSlider", 1325, "he_th_slider", nullptr, 5, 49, 185, 25, nullptr, 0, 32767, "he_th", true, false, 'd'},
    {"ZEL", "wxStaticText", 1326, "WxStaticText28", nullptr, 15, 35, -1, -1, "Hard end threshold", 0, -1, "", true, false, 'd'},
    {"ZEL", "wxSpinButton", 1328, "he_pga_down_spinbutton", nullptr, 286, 49, 15, 25, nullptr, -36, 0, "he_pga_down", true, false, 'd'},
    {"ZEL", "wxStaticText", 1330, "WxStaticText53", nullptr, 286, 35, -1, -1, "Hard end damping level", 0, -1, "", true, false, 'd'},
    {"ZEL", "wxSpinButton", 1331, "he_step_timeout_spinbutton", nullptr, 411, 49, 15, 25, nullptr, 0, 20, "he_step_timeout", true, false, 'd'},
    {"ZEL", "wxStaticText", 1333, "WxStaticText54", nullptr, 411, 35, -1, -1, "Hard end recovery time", 0, -1, "", true, false, 'd'},
    {"ZEL", "wxSpinButton", 1334, "he_max_overs_spinbutton", nullptr, 534, 49, 15, 25, nullptr, 1, 10, "he_max_overs", true, false, 'd'},
    {"ZEL", "wxStaticText", 1336, "WxStaticText55", nullptr, 534, 35, -1, -1, "Over samples", 0, -1, "", true, false, 'd'},
    {"ZEL", "wxTextCtrl", 1337, "he_max_overs_label", nullptr, 553, 52, 80, 19, nullptr, 0, -1, "", true, true, 'd'},
    {"ZEL", "wxTextCtrl", 1338, "he_step_timeout_label", nullptr, 429, 52, 95, 19, nullptr, 0, -1, "", true, true, 'd'},
    {"ZEL", "wxTextCtrl", 1339, "he_pga_down_label", nullptr, 305, 52, 95, 19, nullptr, 0, -1, "", true, true, 'd'},
    {"ZEL", "wxTextCtrl", 1340, "he_th_label", nullptr, 196, 52, 80, 19, nullptr, 0, -1, "", true, true, 'd'},
    {"ZEL", "wxSlider", 1341, "roi_up_th_slider", nullptr, 5, 99, 185, 25, nullptr, 0, 32767, "roi_up_th", false, false, 'd'},
    {"ZEL", "wxCheckBox", 1342, "roi_enable_checkbox", nullptr, 8, 9, 174, 17, "Autoleveling ON", 0, -1, "roi_enable", false, false, 'd'},
    {"ZEL", "wxTextCtrl", 1343, "roi_up_th_label", nullptr, 196, 102, 80, 19, nullptr, 0, -1, "", false, true, 'd'},
    {"ZEL", "wxSpinButton", 1344, "roi_pga_down_spinbutton", nullptr, 286, 99, 15, 25, nullptr, -6, 0, "roi_pga_down", true, false, 'd'},
    {"ZEL", "wxStaticText", 1345, "WxStaticText56", nullptr, 286, 85, -1, -1, "Damping level", 0, -1, "", true, false, 'd'},
    {"ZEL", "wxTextCtrl", 1346, "roi_pga_down_label", nullptr, 305, 102, 95, 19, nullptr, 0, -1, "", true, true, 'd'},
    {"ZEL", "wxStaticText", 1347, "WxStaticText57", nullptr, 15, 85, -1, -1, "Upper target level", 0, -1, "", false, false, 'd'},
    {"ZEL", "wxSpinButton", 1348, "roi_pga_down_hold_spinbutton", nullptr, 411, 99, 15, 25, nullptr, 0, 20, "roi_pga_down_hold", true, false, 'd'},
    {"ZEL", "wxStaticText", 1349, "WxStaticText58", nullptr, 411, 85, -1, -1, "Damping hold time", 0, -1, "", true, false, 'd'},
    {"ZEL", "wxTextCtrl", 1350, "roi_pga_down_hold_label", nullptr, 429, 102, 95, 19, nullptr, 0, -1, "", true, true, 'd'},
    {"ZEL", "wxSpinButton", 1351, "roi_att_spinbutton", nullptr, 534, 99, 15, 25, nullptr, 0, 10, "roi_att", true, false, 'd'},
    {"ZEL", "wxStaticText", 1352, "WxStaticText59", nullptr, 534, 85, -1, -1, "Ref raise time", 0, -1, "", true, false, 'd'},
    {"ZEL", "wxTextCtrl", 1353, "roi_att_label", nullptr, 553, 102, 80, 19, nullptr, 0, -1, "", true, true, 'd'},
    {"ZEL", "wxSlider", 1354, "roi_low_th_slider", nullptr, 5, 149, 185, 25, nullptr, 0, 32767, "roi_low_th", false, false, 'd'},
    {"ZEL", "wxStaticText", 1355, "WxStaticText60", nullptr, 15, 135, -1, -1, "Lower target level", 0, -1, "", false, false, 'd'},
    {"ZEL", "wxTextCtrl", 1356, "roi_low_th_label", nullptr, 196, 152, 80, 19, nullptr, 0, -1, "", false, true, 'd'},
    {"ZEL", "wxSpinButton", 1357, "roi_pga_up_spinbutton", nullptr, 286, 149, 15, 25, nullptr, 0, 6, "roi_pga_up", true, false, 'd'},
    {"ZEL", "wxStaticText", 1358, "WxStaticText61", nullptr, 286, 135, -1, -1, "Gain level", 0, -1, "", true, false, 'd'},
    {"ZEL", "wxTextCtrl", 1359, "roi_pga_up_label", nullptr, 305, 152, 95, 19, nullptr, 0, -1, "", true, true, 'd'},
    {"ZEL", "wxSpinButton", 1360, "roi_pga_up_hold_spinbutton", nullptr, 411, 149, 15, 25, nullptr, 0, 20, "roi_pga_up_hold", true, false, 'd'},
    {"ZEL", "wxStaticText", 1361, "WxStaticText62", nullptr, 412, 135, -1, -1, "Gain hold time", 0, -1, "", true, false, 'd'},
    {"ZEL", "wxTextCtrl", 1362, "roi_pga_up_hold_label", nullptr, 429, 152, 95, 19, nullptr, 0, -1, "", true, true, 'd'},
    {"ZEL", "wxSpinButton", 1363, "roi_rel_spinbutton", nullptr, 534, 149, 15, 25, nullptr, 0, 10, "roi_rel", true, false, 'd'},
    {"ZEL", "wxTextCtrl", 1364, "roi_rel_label", nullptr, 553, 152, 80, 19, nullptr, 0, -1, "", true, true, 'd'},
    {"ZEL", "wxStaticText", 1365, "WxStaticText63", nullptr, 534, 135, -1, -1, "Ref fall time", 0, -1, "", true, false, 'd'},
    {"ZEL", "wxSlider", 1366, "roi_no_th_slider", nullptr, 5, 199, 186, 25, nullptr, 0, 32767, "roi_no_th", false, false, 'd'},
    {"ZEL", "wxStaticText", 1367, "WxStaticText64", nullptr, 15, 185, -1, -1, "Noise floor threshold", 0, -1, "", false, false, 'd'},
    {"ZEL", "wxTextCtrl", 1368, "roi_no_th_label", nullptr, 196, 199, 80, 19, nullptr, 0, -1, "", false, true, 'd'},
    {"ZEL", "wxCheckBox", 1370, "li_enable_checkbox", nullptr, 8, 253, 94, 17, "Limiter ON", 0, -1, "li_enable", false, false, 'd'},
    {"ZEL", "wxSlider", 1371, "li_th_slider", nullptr, 5, 299, 185, 25, nullptr, 0, 32767, "li_th", false, false, 'd'},
    {"ZEL", "wxStaticText", 1372, "WxStaticText65", nullptr, 15, 285, -1, -1, "Threshold", 0, -1, "", false, false, 'd'},
    {"ZEL", "wxTextCtrl", 1373, "li_th_label", nullptr, 196, 302, 80, 19, nullptr, 0, -1, "", false, true, 'd'},
    {"ZEL", "wxSpinButton", 1374, "li_att_spinbutton", nullptr, 286, 299, 15, 25, nullptr, 0, 16, "li_att", false, false, 'd'},
    {"ZEL", "wxStaticText", 1375, "WxStaticText74", nullptr, 286, 285, -1, -1, "Attack", 0, -1, "", false, false, 'd'},
    {"ZEL", "wxTextCtrl", 1376, "li_att_label", nullptr, 305, 302, 95, 19, nullptr, 0, -1, "", false, true, 'd'},
    {"ZEL", "wxSpinButton", 1377, "li_rel_spinbutton", nullptr, 411, 299, 15, 25, nullptr, 0, 16, "li_rel", false, false, 'd'},
    {"ZEL", "wxTextCtrl", 1378, "li_rel_label", nullptr, 429, 302, 98, 19, nullptr, 0, -1, "", false, true, 'd'},
    {"ZEL", "wxStaticText", 1379, "WxStaticText75", nullptr, 411, 285, -1, -1, "Release", 0, -1, "", false, false, 'd'},
    {"ZEL", "wxSpinButton", 1380, "li_adv_spinbutton", nullptr, 534, 299, 15, 25, nullptr, 0, 480, "li_adv", false, false, 'd'},
    {"ZEL", "wxTextCtrl", 1381, "li_adv_label", nullptr, 553, 302, 80, 19, nullptr, 0, -1, "", false, true, 'd'},
    {"ZEL", "wxStaticText", 1382, "WxStaticText76", nullptr, 534, 285, -1, -1, "Look ahead", 0, -1, "", false, false, 'd'},
    // clang-format on
};

// Text fields show values and level texts once a preset is shown; the rate
// choices are rebuilt from the record format. Those are compared elsewhere.
const std::set<std::string> kRewrittenItems = {"rec_sample_rate", "rec_compr_rate",
                                               "ActivePresetChooser"};

// Not connected: every settings control is disabled, and so are the active
// preset chooser, the metadata button, with automatic clock sync on the
// manual clock tools, and with presets off the buttons of presets 2 to 9.
const std::set<std::string> kDisabledUnbound = {
    "BTN_PRESET2", "BTN_PRESET3",   "BTN_PRESET4",     "BTN_PRESET5",         "BTN_PRESET6",
    "BTN_PRESET7", "BTN_PRESET8",   "BTN_PRESET9",     "ActivePresetChooser", "MetaDataBtn",
    "DatePicker",  "rtc_hour_spin", "rtc_minute_spin", "rtc_sync_now",        "rtc_use_realtime"};

// Flattens a choice into the notation of the table's text column, so one string comparison covers
// the number, order and wording of the items. For the record format it gives "WAV|BWF|MP2", and
// for a choice without items an empty string. An item containing the separator could not be told
// from two items, so table entries must not use it inside an item.
wxString itemsOf(wxChoice* choice) {
    wxString joined;
    // The separator goes in front of each item but the first, which leaves none at the end.
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        joined += (i ? "|" : "") + choice->GetString(i);
    return joined;
}

// Finds the panels that structure the window. Most of them have no fixed id and share the name
// "panel", so they are located by their position inside the parent; only the main panel has an id
// of its own. The accessors build on each other from the frame inwards and search anew on each
// call, so moving one panel affects the lookup of everything below it.
class LayoutTest : public AdminWindowTest {
protected:
    // The frame's single child, which holds the main panel.
    wxWindow* outer() const { return panelAt(frame, 0, 0); }
    wxWindow* mainPanel() const { return childWithId(outer(), 1001); }
    // The strip above the notebook, holding the preset bar and the header fields.
    wxWindow* header() const { return panelAt(mainPanel(), 10, 5); }

    // Translates the container column of the table into a window. The coordinates are the expected
    // positions of the panels themselves, so this is also where their placement is checked: a
    // panel that has moved is no longer found at its place, and NestingPanels reports it under its
    // name.
    wxWindow* container(const std::string& key) const {
        if (key == "presetBarPanel")
            return panelAt(header(), 0, 6);
        // The buttons sit in a panel of their own inside the preset bar, 78 pixels in, to the
        // right of the "Edit Preset:" text. Their x values in the table therefore start again at 0
        // and go up in steps of 58, ten buttons filling the panel's width of 580.
        if (key == "presetButtonPanel")
            return panelAt(panelAt(header(), 0, 6), 78, 0);
        // The second strip of the header. The preset bar ends at 6 + 25 = 31 and this one runs
        // from 40 to 120, inside the header's height of 125.
        if (key == "headerFieldsPanel")
            return panelAt(header(), 0, 40);
        // The messaging controls lie in a group panel 50 pixels down the page, not on the page
        // itself, so their y values in the table count from that panel.
        if (key == "messagingGroupPanel")
            return panelAt(page("Messaging"), 0, 50);
        // Anything else is a page title and goes to the page lookup unchanged.
        return page(key);
    }
};

// Checks the panels that the table names only as containers and that have no rows of their own.
// When a panel is lost or misplaced, this test names it, while the table test would just report
// the first control it cannot find.
TEST_F(LayoutTest, NestingPanels) {
    struct Panel {
        const char* what;
        wxWindow* window;
        // An id of -1 means that none is expected. Sizes are the full window size in pixels.
        int id, width, height;
    };
    // Filled inside the test body because the lookups need the window that the fixture has built.
    const Panel panels[] = {
        {"outer", outer(), -1, 710, 620},
        {"main", mainPanel(), 1001, 680, 590},
        {"header", header(), -1, 680, 125},
        {"preset bar", container("presetBarPanel"), -1, 665, 25},
        {"preset buttons", container("presetButtonPanel"), -1, 580, 25},
        {"header fields", container("headerFieldsPanel"), -1, 665, 80},
        {"messaging group", container("messagingGroupPanel"), -1, 642, 250},
    };
    for (const Panel& p : panels) {
        // Ends the test at the first panel that is not found, since the checks after it use the
        // pointer.
        ASSERT_NE(p.window, nullptr) << p.what;
        EXPECT_EQ(p.window->GetName(), "panel") << p.what;
        // This style is what lets the Tab key move through the controls in a panel, so losing it
        // in one of the nested panels would break keyboard use without any visible change.
        EXPECT_TRUE(p.window->HasFlag(wxTAB_TRAVERSAL)) << p.what;
        EXPECT_TRUE(p.window->HasFlag(wxNO_BORDER)) << p.what;
        // wxWidgets hands out an automatic id to a window created with -1, so there is no fixed
        // number to compare.
        if (p.id != -1) {
            EXPECT_EQ(p.window->GetId(), p.id) << p.what;
        }
        // The frame may stretch its only child to its client area.
        if (p.window != outer()) {
            // For the outer panel the size in the array is the designed one and is not compared.
            EXPECT_EQ(p.window->GetSize(), wxSize(p.width, p.height)) << p.what;
        }
        // Child windows can take over the font of their parent, so a wrong font here could spread
        // to the controls inside.
        EXPECT_EQ(p.window->GetFont(), defaultFont()) << p.what;
    }
}

// Checks the notebook as the frame for the table rows: its place below the header, and the titles,
// ids and order of its pages. Page titles are also lookup keys for the table, so renaming a page
// means changing the list here and the container column together.
TEST_F(LayoutTest, NotebookAndPagesInOrder) {
    // The cast gives null both when nothing has this id and when the window found is not a
    // notebook, so one assertion covers the two cases.
    auto* book = dynamic_cast<wxNotebook*>(childWithId(mainPanel(), 1066));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetName(), "notebook");
    // The header ends at 5 + 125 = 130 in the main panel, which leaves a gap of 10 pixels. With
    // its size of 650 by 392 the notebook reaches to 667 and 532, inside the main panel's 680 by
    // 590.
    EXPECT_EQ(book->GetPosition(), wxPoint(17, 140));
    EXPECT_EQ(book->GetSize(), wxSize(650, 392));
    EXPECT_EQ(book->GetFont(), defaultFont());
    // In tab order. The ids are not consecutive, so they are listed rather than computed.
    struct Page {
        const char* title;
        int id;
    } pages[] = {{"User software", 1067}, {"  Record  ", 1068}, {"Encoding", 1069},
                 {"Playback", 1071},      {"Messaging", 1072},  {"Power", 1074},
                 {"Clock", 1075},         {"ZEL", 1291}};
    // Has to come before the loop, which asks for exactly eight pages by index.
    ASSERT_EQ(book->GetPageCount(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        // The comparison is exact, so the padding blanks of the Record tab are part of its title.
        EXPECT_EQ(book->GetPageText(i), pages[i].title) << i;
        EXPECT_EQ(book->GetPage(i)->GetId(), pages[i].id) << i;
        EXPECT_EQ(book->GetPage(i)->GetName(), "panel") << i;
    }
    // The window opens on the first page, "User software".
    EXPECT_EQ(book->GetSelection(), 0);
}

// Takes the table row by row: find the window by id in its container, then compare class, name,
// place and size, then text, range, editability, font, visibility and enabled state. Most
// comparisons are non-fatal, so one run lists the differences of many rows; a window that is not
// found or an unknown class name ends the test at that row.
TEST_F(LayoutTest, EveryWindowAsTheTablesGiveIt) {
    for (const Expected& e : kRows) {
        // Used for messages and for the two sets of exceptions, while the name check below
        // compares the real window name. A row with a member name therefore has to appear in those
        // sets under that member name.
        const std::string key = e.member ? e.member : e.name;
        SCOPED_TRACE(key);
        // The search is limited to the row's container, so a control that has moved to another
        // page is reported as not found even though its id still exists.
        wxWindow* w = childWithId(container(e.container), e.id);
        ASSERT_NE(w, nullptr) << "not found in " << e.container;
        wxClassInfo* cls = wxClassInfo::FindClass(e.cls);
        // A null result means that the table's class name is unknown to wxWidgets. Asserting it
        // separately tells a typing error in the table from a window of the wrong class.
        ASSERT_NE(cls, nullptr) << e.cls;
        // Accepts derived classes as well, and on failure prints the class that the window really
        // has.
        EXPECT_TRUE(w->IsKindOf(cls)) << w->GetClassInfo()->GetClassName();
        EXPECT_EQ(w->GetName(), e.name);
        EXPECT_EQ(w->GetPosition(), wxPoint(e.x, e.y));
        // Width and height are tested one by one, because a row may give just one of them, as the
        // divider does.
        if (e.width != -1) {
            EXPECT_EQ(w->GetSize().x, e.width);
        }
        if (e.height != -1) {
            EXPECT_EQ(w->GetSize().y, e.height);
        }

        // Two ways to skip the text: a nullptr in the row, or a key whose items are filled in at
        // run time. The sample rate row still lists "48000|44100|32000", but these are not
        // compared here.
        if (e.text && !kRewrittenItems.count(key)) {
            // A choice is described by its items, while other windows are compared by their label.
            // The table strings are read as UTF-8, so a label with characters beyond ASCII would
            // not depend on the system's code page.
            if (auto* choice = dynamic_cast<wxChoice*>(w)) {
                EXPECT_EQ(itemsOf(choice), wxString::FromUTF8(e.text));
            } else
                EXPECT_EQ(w->GetLabel(), wxString::FromUTF8(e.text));
        }
        // The default of 0 and -1 does not get in here; a range such as -68 to 0 does.
        if (e.maxValue >= e.minValue) {
            // The three classes have no common interface for their limits, so each gets its own
            // branch. The order matters on Windows, where wxSpinCtrl is derived from wxSpinButton:
            // tested second, a spin control would land in the button branch and be held to the
            // vertical style.
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(w)) {
                EXPECT_EQ(spin->GetMin(), e.minValue);
                EXPECT_EQ(spin->GetMax(), e.maxValue);
            } else if (auto* button = dynamic_cast<wxSpinButton*>(w)) {
                EXPECT_EQ(button->GetMin(), e.minValue);
                EXPECT_EQ(button->GetMax(), e.maxValue);
                // Spin buttons stand to the left or right of a value field and must show their
                // arrows one above the other.
                EXPECT_TRUE(button->HasFlag(wxSP_VERTICAL));
            } else if (auto* slider = dynamic_cast<wxSlider*>(w)) {
                EXPECT_EQ(slider->GetMin(), e.minValue);
                EXPECT_EQ(slider->GetMax(), e.maxValue);
            } else {
                // A row that gives a range to some other kind of window is a mistake in the table.
                // It fails here instead of passing with its range unchecked.
                ADD_FAILURE() << "a range on a control without one";
            }
        }
        // A field can be editable and still be disabled for now. The microphone label is both
        // before a connection, so this check and the enabled check at the end are independent.
        if (auto* text = dynamic_cast<wxTextCtrl*>(w)) {
            EXPECT_EQ(text->IsEditable(), !e.readOnly);
        }

        const wxFont& font = e.font == 't'   ? titleFont()
                             : e.font == 'h' ? headingFont()
                                             : defaultFont();
        EXPECT_EQ(w->GetFont(), font);
        // IsShown() reports the window's own flag and ignores its parents. Controls on pages
        // behind the selected one therefore count as shown, and just the level-2 rows are expected
        // to be hidden.
        EXPECT_EQ(w->IsShown(), !e.hidden);
        // Enabled is what remains when a row neither is bound to a parameter nor stands in the
        // exception set. BTN_PRESET1 has no parameter and is not listed, so it is enabled;
        // BTN_PRESET2 is listed, and mic_label is bound, so both are disabled.
        const bool enabled = !*e.parameter && !kDisabledUnbound.count(key);
        // Asks for the window's own flag. IsEnabled() would also take the parents into account,
        // and as the notebook is disabled until a device is connected or offline mode is on, it
        // would report each control on the pages as disabled.
        EXPECT_EQ(w->IsThisEnabled(), enabled);
    }
}

// Covers styles and start values for which the table has no column. The windows are fetched by the
// same ids as in their rows, so an id that changes there has to change here too.
TEST_F(LayoutTest, ControlDetails) {
    auto* hour = dynamic_cast<wxSpinCtrl*>(childWithId(page("Clock"), 1250));
    auto* minute = dynamic_cast<wxSpinCtrl*>(childWithId(page("Clock"), 1251));
    // Both pointers are needed below, so the test ends if either field is not found or is not a
    // spin control.
    ASSERT_TRUE(hour && minute);
    // The hour goes round from 23 to 0, while the minute stops at its limits of 0 and 59.
    EXPECT_TRUE(hour->HasFlag(wxSP_WRAP));
    EXPECT_FALSE(minute->HasFlag(wxSP_WRAP));
    EXPECT_EQ(hour->GetValue(), 0);
    EXPECT_EQ(minute->GetValue(), 0);

    auto* realtime = dynamic_cast<wxCheckBox*>(childWithId(page("Clock"), 1253));
    ASSERT_NE(realtime, nullptr);
    // Host time is ticked from the start, although the box is disabled at that point along with
    // the other manual clock tools.
    EXPECT_TRUE(realtime->GetValue());

    wxWindow* messaging = childWithId(container("messagingGroupPanel"), 1265);
    ASSERT_NE(messaging, nullptr);
    // For a check box this style puts the box to the right of its caption.
    EXPECT_TRUE(messaging->HasFlag(wxALIGN_RIGHT));

    wxWindow* divider = childWithId(page("  Record  "), 1116);
    ASSERT_NE(divider, nullptr);
    // The row for this line gives no width, so the direction is confirmed by its style.
    EXPECT_TRUE(divider->HasFlag(wxLI_VERTICAL));
}

} // namespace
