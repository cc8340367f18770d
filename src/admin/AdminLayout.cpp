/*
 * Describes the administration window as a list of blocks of rows and creates nothing on screen
 * itself. Small row makers fill in the values that this window repeats; buildLayout calls them to
 * assemble the blocks, from the outer panel down to the last notebook page. mainWindowLayout keeps
 * the result and hands out the same list each time. The frame places its windows from it and later
 * walks it again for the starting selections. It finds its controls by the key strings written
 * here, so renaming one means renaming it there too.
 */
#include "admin/AdminLayout.h"

#include "admin/AdminSWFrm.h"

#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

namespace admin_layout {

namespace {

using namespace layout;
using W = AdminSWFrm; // the ids the window refers to by name

// Passed as the width of the vertical divider on the Record page, so only its length of 337 is
// fixed and the toolkit picks the thickness.
constexpr int kDefaultSize = -1; // the toolkit's default size

// Splits a choice's item text at each '|': "marker|split|pause" gives three items, while null or
// empty text gives an empty list rather than one empty item. There is no escape, so an item cannot
// contain '|' itself.
std::vector<std::string> splitItems(const char* text) {
    std::vector<std::string> items;
    if (!text || !*text)
        return items;
    std::string current;
    for (const char* p = text; *p; ++p) {
        if (*p == '|') {
            items.push_back(current);
            current.clear();
        } else {
            current += *p;
        }
    }
    // The last item has no separator after it, so it is stored here. Without this line
    // "COM1|COM2|COM3|COM4" would end at COM3.
    items.push_back(current);
    return items;
}

// The window's own shorthands over the shared row makers.
Row page(int id, const char* member, const char* title) {
    // Gives each page the same rectangle inside the 650 by 392 notebook: 4 + 642 leaves 4 pixels
    // at the right, and 24 + 364 leaves 4 at the bottom. A change to the notebook's size has to be
    // followed here.
    return layout::page(id, member, title, 4, 24, 642, 364);
}
// Placed about 15 pixels left of its warning and slightly higher: the mark at 28, 145 goes with
// the label at 44, 149. Only these numbers tie the two rows, so move them together.
Row mark(int id, const char* name, int x, int y) { // the "!" before a warning line
    return label(id, name, "!", x, y).title();
}
// For values that the program writes: the field starts empty and the user cannot type in it.
// Read-only fields that need a starting text, such as "0dB", call field directly and add the same
// style.
Row valueField(int id, const char* name, int x, int y, int w, int h, unsigned flags = 0) {
    return field(id, name, "", x, y, w, h, flags).withStyle(wxTE_READONLY);
}
// The selection is a zero-based index into the split items: 2 in "80|100|120|150|180|200" means
// 120, and -1 means that nothing is selected. Inserting an item before the selected one shifts
// what the index means.
Row choice(int id, const char* name, const char* items, int selection, int x, int y, int w, int h,
           unsigned flags = 0) {
    return layout::choice(id, name, splitItems(items), selection, x, y, w, h, flags);
}
// The window name is the same for every spin control, so the member name is set as the key;
// without it a lookup could not tell them apart. The text and value arguments state the same start
// number twice and have to be changed together.
Row spinCtrl(int id, const char* member, const char* text, int min, int max, int value, int x,
             int y, int w, int h) {
    return layout::spinCtrl(id, "wxSpinCtrl", text, min, max, value, x, y, w, h).keyed(member);
}
// Sliders made here run from 0 to 32767 and start at 0, so a row gives only place, size and flags.
// wxSL_SELRANGE lets a part of the track be marked as a selection on Windows.
Row slider(int id, const char* name, int x, int y, int w, int h, unsigned flags = 0) {
    return layout::slider(id, name, 0, 32767, 0, x, y, w, h, flags)
        .withStyle(wxSL_HORIZONTAL | wxSL_SELRANGE);
}

// A block may only name a parent that an earlier block has created, because a wxWidgets child
// needs its parent at construction. Positions count from the parent's corner, so moving a panel
// moves its contents too. An id of -1, used here for panels, lets the toolkit choose one; the
// other ids must stay distinct, since the frame binds handlers by id.
std::vector<Block> buildLayout() {
    std::vector<Block> b;

    // Nesting panels, the preset bar and the header fields.
    b.push_back({nullptr, {panel(-1, "outerPanel", 0, 0, 710, 620)}});
    b.push_back({"outerPanel", {panel(1001, "mainPanel", 5, 5, 680, 590)}});
    b.push_back({"mainPanel", {panel(-1, "headerPanel", 10, 5, 680, 125)}});
    b.push_back({"headerPanel", {panel(-1, "presetBarPanel", 0, 6, 665, 25)}});
    b.push_back({"presetBarPanel",
                 {label(1076, "WxStaticText1", "Edit Preset:", 9, 6),
                  panel(-1, "presetButtonPanel", 78, 0, 580, 25)}});
    // Ten buttons of 58 pixels fill the strip's 580, so button 3 starts at 3 * 58 = 174. Presets 1
    // to 9 have consecutive ids, but preset 0 has one outside that run. createControls forms the
    // keys from "BTN_PRESET" and the number, which fixes their spelling.
    b.push_back({"presetButtonPanel",
                 {toggle(W::ID_BTN_PRESET0, "BTN_PRESET0", "DEFAULT", 0, 0, 58, 25),
                  toggle(W::ID_BTN_PRESET1, "BTN_PRESET1", "1", 58, 0, 58, 25),
                  toggle(W::ID_BTN_PRESET1 + 1, "BTN_PRESET2", "2", 116, 0, 58, 25),
                  toggle(W::ID_BTN_PRESET1 + 2, "BTN_PRESET3", "3", 174, 0, 58, 25),
                  toggle(W::ID_BTN_PRESET1 + 3, "BTN_PRESET4", "4", 232, 0, 58, 25),
                  toggle(W::ID_BTN_PRESET1 + 4, "BTN_PRESET5", "5", 290, 0, 58, 25),
                  toggle(W::ID_BTN_PRESET1 + 5, "BTN_PRESET6", "6", 348, 0, 58, 25),
                  toggle(W::ID_BTN_PRESET1 + 6, "BTN_PRESET7", "7", 406, 0, 58, 25),
                  toggle(W::ID_BTN_PRESET1 + 7, "BTN_PRESET8", "8", 464, 0, 58, 25),
                  toggle(W::ID_BTN_PRESET9, "BTN_PRESET9", "9", 522, 0, 58, 25)}});
    // Starts below the preset bar, which ends at 6 + 25 = 31, and ends at 40 + 80 = 120, within
    // the header's 125 pixels.
    b.push_back({"headerPanel", {panel(-1, "headerFieldsPanel", 0, 40, 665, 80)}});
    // Captions stand at x 9 with their inputs at 136, tick boxes at 274 and the connection
    // controls at 511. The active preset chooser starts empty, disabled and without a selection.
    // The COM names are starting items; createControls later hands that list to fillPortChoice.
    b.push_back(
        {"headerFieldsPanel",
         {label(1258, "mic_label_text", "Microphone label:", 9, 10),
          label(1412, "active_preset_text", "Active Preset:", 9, 34),
          label(1262, "preset_name_text", "Preset name:", 9, 59),
          field(1257, "mic_label", "", 136, 7, 132, 19),
          choice(W::ID_ACTIVE_PRESET_CHOOSER, "ActivePresetChooser", "", -1, 136, 31, 132, 21,
                 Disabled),
          field(1261, "preset_name", "", 136, 57, 132, 19),
          check(1260, "combine_label_prefix", "Combine mic label with filename prefix", 274, 8, 200,
                17),
          check(1264, "presets_enabled", "Enable presets", 274, 33, 97, 17),
          check(1444, "allow_set_preset", "Allow U-SW choosing preset", 274, 58, 161, 17),
          choice(W::ID_PORT_CHOICE, "PortChoice", "COM1|COM2|COM3|COM4", 0, 511, 6, 145, 21),
          toggle(W::ID_CONNECT_BUTTON, "ConnectButton", "Connect", 511, 33, 145, 25)}});

    // The notebook and its eight pages.
    b.push_back({"mainPanel", {notebook(1066, "notebook", 17, 140, 650, 392)}});

    // A page is a block of its own, pushed before the block with its contents, because the
    // contents name it as their parent. The same pattern repeats for the other pages.
    b.push_back({"notebook", {page(1067, "userSoftwarePage", "User software")}});
    // The rows form two columns, at x 35 and about 320, but are not listed from top to bottom: the
    // second row stands at y 249 and the third at 71. Tab order follows the list and not the
    // picture, so sorting the rows would change it.
    b.push_back(
        {"userSoftwarePage",
         {check(1086, "allow_switch_ilm_roi", "Allow U-SW to enable ZEL autoleveling", 35, 41, 275,
                17),
          check(1090, "allow_set_time", "Allow U-SW to set device time", 320, 249, 296, 17),
          check(1092, "allow_set_messaging", "Allow U-SW to enable messaging", 321, 71, 261, 17),
          check(1094, "allow_set_filename_prefix", "Allow changing File Name Prefix in User SW",
                321, 41, 362, 17),
          check(1254, "allow_set_format", "Allow U-SW to set record format", 35, 101, 244, 17),
          check(1255, "allow_set_bitrate", "Allow U-SW to set bitrate", 35, 161, 258, 17),
          check(1256, "allow_set_mic_gain", "Allow U-SW to set microphone gain", 320, 191, 233, 17),
          check(1268, "allow_set_hp_level", "Allow U-SW to set headphone level", 321, 159, 316, 17),
          check(1269, "allow_set_sample_rate", "Allow U-SW to set sample rate", 35, 131, 277, 17),
          check(1285, "allow_set_line_gain", "Allow U-SW to set line-in gain", 320, 221, 238, 17),
          check(1408, "allow_set_output_selection", "Allow U-SW to set output selection", 321, 101,
                316, 17),
          check(1409, "allow_set_lineout_level", "Allow U-SW to set lineout level", 321, 130, 316,
                17),
          check(1410, "allow_switch_ilm_li", "Allow U-SW to enable ZEL limiter", 35, 71, 277, 17),
          check(1436, "allow_set_file_stereo", "Allow U-SW to enable recording stereo", 35, 191,
                233, 17),
          check(1437, "allow_set_filename_date", "Allow U-SW to switch timestamp suffix", 35, 221,
                238, 17),
          check(1447, "allow_edit_meta_data", "Allow U-SW to edit BWF meta data", 35, 248, 238,
                17)}});

    b.push_back({"notebook", {page(1068, "recordPage", "  Record  ")}});
    // The divider at x 348 separates two columns of captions and inputs. The tick boxes have empty
    // texts and take their captions from separate labels, matched only by a nearly equal y.
    // Partners can stand apart in the list: the frequency label at y 208 goes with hpf_freq at
    // 205, three rows further down.
    b.push_back(
        {"recordPage",
         {label(1106, "label_man_level", "Manual microphone level adjustment (dB)", 20, 61),
          spinCtrl(1107, "rec_mic_level_spin", "18", 0, 60, 18, 253, 57, 80, 22),
          label(1108, "WxStaticText7", "Voice activated record on when device active", 21, 121),
          check(W::ID_VAR_ON_AFTER_BOOT, "var_on_after_boot", "", 319, 121, 17, 17),
          label(1110, "WxStaticText8", "Voice activated record start threshold (dBFS)", 21, 177),
          spinCtrl(1111, "var_start_threshold_spin", "0", -50, 0, 0, 253, 175, 80, 22),
          label(1112, "WxStaticText9", "Preroll when device active", 367, 57),
          check(1113, "rec_buffer_on", "", 613, 57, 17, 17),
          staticLine(1116, "staticLine", 348, 11, kDefaultSize, 337)
              .keyed("recordPageDivider")
              .withStyle(wxLI_VERTICAL),
          label(1117, "WxStaticText11", "Presence filter on", 367, 118),
          check(1118, "pres_filter_on", "", 613, 117, 17, 17),
          label(1119, "WxStaticText12", "Presence filter intensity", 367, 148),
          spinCtrl(1120, "pres_filter_gain_spin", "1", 1, 6, 1, 547, 145, 80, 22),
          label(1121, "WxStaticText13", "High pass filter on", 367, 178),
          check(1122, "hpf_on", "", 613, 177, 17, 17),
          label(1123, "WxStaticText14", "High pass filter frequency (Hz)", 367, 208),
          spinCtrl(1240, "rec_buffer_length_spin", "1", 1, 30, 1, 547, 82, 80, 22),
          label(1241, "label_rec_buffer_length", "Buffer length (s)", 367, 88),
          choice(1244, "hpf_freq", "80|100|120|150|180|200", 2, 547, 205, 81, 21),
          check(1266, "rec_monitoring_while_record", "", 319, 28, 16, 17),
          label(1267, "WxStaticText3", "Enable monitoring while recording", 21, 30),
          label(1270, "WxStaticText4", "Manual line gain adjustment (dB)", 20, 91),
          spinCtrl(1271, "rec_line_level_spin", "0", -15, 30, 0, 253, 86, 80, 22),
          label(1277, "var_auto_stop_thrs_lbl", "Voice activated record stop threshold (dBFS)", 21,
                237),
          spinCtrl(1278, "var_stop_threshold_spin", "0", -50, 0, 0, 253, 233, 80, 22),
          label(1279, "var_hold_time_lbl", "Voice activated record hold time (s)", 21, 267),
          spinCtrl(1281, "var_hold_time_spin", "1", 1, 300, 1, 253, 263, 80, 22),
          check(1282, "var_auto_stop", "", 319, 205, 17, 17),
          label(1283, "var_auto_stop_lbl", "Voice activated record automatic stop", 21, 207),
          choice(1383, "rec_break_mode", "marker|split|pause", 1, 547, 27, 81, 21),
          label(1384, "WxStaticText77", "REC button action while recording", 367, 28),
          label(1417, "WxStaticText79", "Auto Leveling may have effect on Voice Activated Record",
                44, 149),
          mark(1426, "Exclamation1", 28, 145),
          label(1439, "WxStaticText17", "Stop recordings via double click", 367, 238),
          check(1440, "rec_stop_double", "", 613, 237, 18, 17)}});

    b.push_back({"notebook", {page(1069, "encodingPage", "Encoding")}});
    // The compression rate list starts with the single entry "---" and no selection, so it offers
    // no rate until its items are replaced. The caption beside it is one string, joined from two
    // literals, that \n breaks into three lines.
    b.push_back({"encodingPage",
                 {label(1134, "WxStaticText20", "Sample rate (Hz)", 110, 95),
                  label(1135, "WxStaticText21",
                        "Data compression rate (kbit/s)\nPlease note that these values\nrefer to a "
                        "mono file!",
                        110, 159),
                  label(1137, "WxStaticText23", "Record format", 110, 62),
                  label(1138, "WxStaticText24", "Filename prefix", 110, 275),
                  choice(1140, "rec_sample_rate", "48000|44100|32000", 0, 342, 92, 80, 21),
                  choice(1141, "rec_compr_rate", "---", -1, 342, 156, 80, 21),
                  choice(1143, "rec_format", "WAV|BWF|MP2", 0, 341, 59, 81, 21),
                  field(1144, "rec_filename_prefix", "", 259, 272, 163, 19),
                  mark(1422, "Exclamation2", 114, 125),
                  label(1425, "WxStaticText10",
                        "Switch to other SR may have effect on limiter settings", 129, 128),
                  label(1430, "WxStaticText15", "Timestamp suffix", 110, 305),
                  label(1433, "WxStaticText16", "Record as stereo file", 110, 228),
                  check(1434, "rec_file_stereo", "", 342, 224, 17, 24),
                  choice(1442, "rec_filename_date", "none|date only|time only|date and time", -1,
                         259, 301, 163, 21),
                  button(W::ID_META_DATA_BTN, "MetaDataBtn", "BWF Metadata", 443, 57, 98, 24)}});

    b.push_back({"notebook", {page(1071, "playbackPage", "Playback")}});
    // Each level is a read-only text with a spin button at its right edge: the text ends at 335 +
    // 115 = 450, where the button starts. A wxSpinButton shows no number of its own, so the
    // frame's event table uses the id constants to route a change to a handler. The text "0dB" has
    // to agree with the start value 0.
    b.push_back(
        {"playbackPage",
         {label(1146, "WxStaticText26", "Playback mode", 170, 91),
          label(1147, "WxStaticText27", "Locator position after record ", 170, 121),
          label(1149, "WxStaticText29", "Output selection", 170, 181),
          label(1150, "WxStaticText30", "Headphone amp level", 170, 211),
          label(1151, "WxStaticText31", "Lineout level", 170, 241),
          choice(1245, "play_start_at", "start of recorded file|resume previous position", 0, 334,
                 117, 136, 21),
          choice(1246, "play_output_selection", "Headphone|Lineout|Lineout (balanced)", 0, 334, 177,
                 135, 21),
          field(1386, "play_headset_level_text", "0dB", 335, 208, 115, 20).withStyle(wxTE_READONLY),
          spinButton(W::ID_PLAY_HEADSET_LEVEL_SPIN, "play_headset_level_spin", -68, 0, 0, 450, 207,
                     20, 21),
          field(1389, "play_lineout_level_text", "0dB", 335, 236, 115, 20).withStyle(wxTE_READONLY),
          spinButton(W::ID_PLAY_LINEOUT_LEVEL_SPIN, "play_lineout_level_spin", -68, 0, 0, 450, 235,
                     20, 21),
          choice(1441, "play_continuous_playback", "continuous|single file", -1, 334, 87, 136,
                 21)}});

    b.push_back({"notebook", {page(1072, "messagingPage", "Messaging")}});
    // The group panel starts at y 50, so a row at 203 in it appears at 253 on the page.
    b.push_back({"messagingPage", {panel(-1, "messagingGroupPanel", 0, 50, 642, 250)}});
    b.push_back(
        {"messagingGroupPanel",
         {label(1163, "WxStaticText36", "Message on low power", 169, 72),
          label(1165, "WxStaticText38", "Message on full memory", 169, 103),
          label(1166, "WxStaticText37", "Message file number via stop in on-mode", 169, 135),
          label(1167, "WxStaticText39", "Message file number in playback mode", 169, 168),
          label(1168, "WxStaticText40", "Level for Messaging", 169, 205),
          check(1175, "mess_empty_battery", "", 419, 71, 17, 17),
          check(1176, "mess_full_memory", "", 419, 102, 17, 17),
          check(1177, "mess_file_nr_on_mode", "", 419, 134, 17, 17),
          check(1178, "mess_file_nr_play_mode", "", 419, 167, 16, 17),
          check(1265, "messaging_enabled", "Enable messaging", 228, 7, 172, 26)
              .withStyle(wxALIGN_RIGHT)
              .heading(),
          field(1394, "mess_level_group2_text", "0dB", 351, 203, 64, 20).withStyle(wxTE_READONLY),
          spinButton(W::ID_MESS_LEVEL_SPIN, "mess_level_group2_spin", -68, 0, 0, 415, 202, 20,
                     21)}});

    b.push_back({"notebook", {page(1074, "powerPage", "Power")}});
    // The spin button goes from 10 to 179 and starts at 10, while the field beside it starts empty
    // and needs the program to write the time into it. The field ends at 375 + 59 = 434, one pixel
    // before the button.
    b.push_back({"powerPage",
                 {label(1272, "WxStaticText5", "Preferred power source", 236, 95),
                  choice(1274, "pm_prefered_power_source", "battery|internal", -1, 375, 92, 80, 21),
                  valueField(1448, "pm_shutdown_time_edit", 375, 188, 59, 20),
                  check(1449, "pm_shutdown_enable_checkbox", "", 375, 163, 16, 18),
                  check(1450, "pm_shutdown_onvar_checkbox", "", 374, 218, 16, 18),
                  spinButton(W::ID_PM_SHUTDOWN_TIME_SPIN, "pm_shutdown_time_spin", 10, 179, 10, 435,
                             188, 20, 21),
                  label(1452, "WxStaticText2", "Enable auto shutdown", 238, 163),
                  label(1453, "WxStaticText18", "Auto shutdown device after inactivity of (HH:MM)",
                        108, 190),
                  label(1454, "WxStaticText19", "Ignore VAR mode at auto shutdown", 176, 217),
                  label(1456, "WxStaticText22", "Normally in VAR mode auto shutdown will not occur",
                        194, 241),
                  mark(1457, "Exclamation3", 179, 238)}});

    b.push_back({"notebook", {page(1075, "clockPage", "Clock")}});
    // wxSP_WRAP lets the hour step from 23 on to 0. The date picker takes its start date as ISO
    // text, and "Use host time" starts ticked.
    b.push_back(
        {"clockPage",
         {label(1235, "WxStaticText72", "Autom. sync with PC clock when SW connected to mic", 158,
                136),
          button(W::ID_RTC_SYNC_NOW, "rtc_sync_now", "Sync now", 355, 170, 99, 23),
          check(1238, "rtc_autosync_enable", "", 441, 135, 17, 17),
          datePicker(1249, "DatePicker", "2008-11-27T11:48:56.093", 158, 170, 91, 21),
          spinCtrl(1250, "rtc_hour_spin", "0", 0, 23, 0, 254, 170, 46, 22).withStyle(wxSP_WRAP),
          spinCtrl(1251, "rtc_minute_spin", "0", 0, 59, 0, 304, 170, 46, 22),
          check(1253, "rtc_use_realtime", "Use host time", 359, 195, 97, 17, Ticked),
          label(1284, "DeviceTimeString", "Device Time", 159, 106)}});

    // Level management: the level-2 rows start hidden.
    const unsigned H = Hidden;
    // Sliders and their companions stand in lines at y 49, 99, 149 and 199, with the limiter's
    // line at 299. The captions sit 14 pixels higher, so the line at 99 has its captions at 85.
    b.push_back({"notebook", {page(1291, "levelManagementPage", "ZEL")}});
    // H hides the whole hard end line and, in the two target level lines, the spin buttons with
    // their captions and values; the sliders there stay visible. A caption, its control and its
    // value field carry the flag together, or one part would be left alone on the page.
    b.push_back(
        {"levelManagementPage",
         {slider(W::ID_HE_TH_SLIDER, "he_th_slider", 5, 49, 185, 25, H),
          label(1326, "WxStaticText28", "Hard end threshold", 15, 35, H),
          spinButton(W::ID_HE_PGA_DOWN_SPIN, "he_pga_down_spinbutton", -36, 0, 0, 286, 49, 15, 25,
                     H),
          label(1330, "WxStaticText53", "Hard end damping level", 286, 35, H),
          spinButton(W::ID_HE_STEP_TIMEOUT_SPIN, "he_step_timeout_spinbutton", 0, 20, 0, 411, 49,
                     15, 25, H),
          label(1333, "WxStaticText54", "Hard end recovery time", 411, 35, H),
          spinButton(W::ID_HE_MAX_OVERS_SPIN, "he_max_overs_spinbutton", 1, 10, 1, 534, 49, 15, 25,
                     H),
          label(1336, "WxStaticText55", "Over samples", 534, 35, H),
          valueField(1337, "he_max_overs_label", 553, 52, 80, 19, H),
          valueField(1338, "he_step_timeout_label", 429, 52, 95, 19, H),
          valueField(1339, "he_pga_down_label", 305, 52, 95, 19, H),
          valueField(1340, "he_th_label", 196, 52, 80, 19, H),
          slider(W::ID_ROI_UP_TH_SLIDER, "roi_up_th_slider", 5, 99, 185, 25),
          check(W::ID_ROI_ENABLE_CHECKBOX, "roi_enable_checkbox", "Autoleveling ON", 8, 9, 174, 17),
          valueField(1343, "roi_up_th_label", 196, 102, 80, 19),
          spinButton(W::ID_ROI_PGA_DOWN_SPIN, "roi_pga_down_spinbutton", -6, 0, 0, 286, 99, 15, 25,
                     H),
          label(1345, "WxStaticText56", "Damping level", 286, 85, H),
          valueField(1346, "roi_pga_down_label", 305, 102, 95, 19, H),
          label(1347, "WxStaticText57", "Upper target level", 15, 85),
          spinButton(W::ID_ROI_PGA_DOWN_HOLD_SPIN, "roi_pga_down_hold_spinbutton", 0, 20, 0, 411,
                     99, 15, 25, H),
          label(1349, "WxStaticText58", "Damping hold time", 411, 85, H),
          valueField(1350, "roi_pga_down_hold_label", 429, 102, 95, 19, H),
          spinButton(W::ID_ROI_ATT_SPIN, "roi_att_spinbutton", 0, 10, 0, 534, 99, 15, 25, H),
          label(1352, "WxStaticText59", "Ref raise time", 534, 85, H),
          valueField(1353, "roi_att_label", 553, 102, 80, 19, H),
          slider(W::ID_ROI_LOW_TH_SLIDER, "roi_low_th_slider", 5, 149, 185, 25),
          label(1355, "WxStaticText60", "Lower target level", 15, 135),
          valueField(1356, "roi_low_th_label", 196, 152, 80, 19),
          spinButton(W::ID_ROI_PGA_UP_SPIN, "roi_pga_up_spinbutton", 0, 6, 0, 286, 149, 15, 25, H),
          label(1358, "WxStaticText61", "Gain level", 286, 135, H),
          valueField(1359, "roi_pga_up_label", 305, 152, 95, 19, H),
          spinButton(W::ID_ROI_PGA_UP_HOLD_SPIN, "roi_pga_up_hold_spinbutton", 0, 20, 0, 411, 149,
                     15, 25, H),
          label(1361, "WxStaticText62", "Gain hold time", 412, 135, H),
          valueField(1362, "roi_pga_up_hold_label", 429, 152, 95, 19, H),
          spinButton(W::ID_ROI_REL_SPIN, "roi_rel_spinbutton", 0, 10, 0, 534, 149, 15, 25, H),
          valueField(1364, "roi_rel_label", 553, 152, 80, 19, H),
          label(1365, "WxStaticText63", "Ref fall time", 534, 135, H),
          slider(W::ID_ROI_NO_TH_SLIDER, "roi_no_th_slider", 5, 199, 186, 25),
          label(1367, "WxStaticText64", "Noise floor threshold", 15, 185),
          valueField(1368, "roi_no_th_label", 196, 199, 80, 19),
          check(W::ID_LI_ENABLE_CHECKBOX, "li_enable_checkbox", "Limiter ON", 8, 253, 94, 17),
          slider(W::ID_LI_TH_SLIDER, "li_th_slider", 5, 299, 185, 25),
          label(1372, "WxStaticText65", "Threshold", 15, 285),
          valueField(1373, "li_th_label", 196, 302, 80, 19),
          spinButton(W::ID_LI_ATT_SPIN, "li_att_spinbutton", 0, 16, 0, 286, 299, 15, 25),
          label(1375, "WxStaticText74", "Attack", 286, 285),
          valueField(1376, "li_att_label", 305, 302, 95, 19),
          spinButton(W::ID_LI_REL_SPIN, "li_rel_spinbutton", 0, 16, 0, 411, 299, 15, 25),
          valueField(1378, "li_rel_label", 429, 302, 98, 19),
          label(1379, "WxStaticText75", "Release", 411, 285),
          spinButton(W::ID_LI_ADV_SPIN, "li_adv_spinbutton", 0, 16, 0, 534, 299, 15, 25),
          valueField(1381, "li_adv_label", 553, 302, 80, 19),
          label(1382, "WxStaticText76", "Look ahead", 534, 285)}});
    return b;
}

} // namespace

const std::vector<Block>& mainWindowLayout() {
    // As a function-local static the list is built once, on the first call. createLayout and
    // createControls both walk it, and the second walk depends on the same rows and keys as the
    // first. The reference stays valid until the program ends.
    static const std::vector<Block> blocks = buildLayout();
    return blocks;
}

} // namespace admin_layout
