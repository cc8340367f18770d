/*
 * Describes the user window's controls as data: each entry pairs a parent's name with a row giving
 * kind, id, name, position and size. The main list holds the root panel and three of its panels,
 * and each panel's row comes before the rows that name it as parent. The connection and dB scale
 * lists name parents that are defined in the main list, so they depend on it. The first two lists
 * are built once and shared, while the scale is computed for each call from the caller's mapping.
 */
#include "user/UserLayout.h"

#include "user/VELORA_User_SWFrm.h"

#include <wx/slider.h>
#include <wx/textctrl.h>

#include "battery.xpm"
#include "memory_card.xpm"

namespace user_layout {

namespace {

using namespace layout;
using W = VELORA_User_SWFrm; // the ids the window refers to by name

// Makes an edit field that starts empty, not a static label; the labels come from label(). The
// style is passed in because some of these fields are read-only and others are not.
Row text(int id, const char* name, int x, int y, int w, int h, long style) {
    return field(id, name, "", x, y, w, h).withStyle(style);
}
// Each slider starts at 0, which must lie within its range: 0 to 60 for MicLevel, -15 to 30 for
// LineLevel and -68 to 0 for the two output levels.
Row levelSlider(int id, const char* name, int minValue, int maxValue, int x, int y, int w, int h) {
    // Vertical with the maximum at the top, no ticks or labels of its own.
    return slider(id, name, minValue, maxValue, 0, x, y, w, h)
        .withStyle(wxSL_VERTICAL | wxSL_INVERSE);
}

} // namespace

// The lambda runs on the first call only, and later calls return the same vector, so the reference
// stays valid until the program ends. The list is put together in three parts because the nine
// preset buttons in the middle come from a loop.
const std::vector<Placed>& statusProfileLevelRows() {
    static const std::vector<Placed> rows = [] {
        // Each constant serves both as a panel's name and as its children's parent, so the two
        // cannot drift apart.
        const char* const S = "deviceStatusPanel";
        const char* const P = "presetProfilePanel";
        const char* const L = "levelSettingsPanel";
        // The choices, fields, buttons, check boxes and sliders of this list all start disabled,
        // unlike those in connectionRows. Positions count from the parent panel's corner, which is
        // why each group box sits at 0, 0. A selection of -1 leaves a choice with nothing
        // selected.
        std::vector<Placed> r = {
            {nullptr, panel(W::ID_MAINPANEL, "mainPanel", 0, 0, 815, 585)},

            // clang-format off
            {"mainPanel", panel(W::ID_DEVICESTATUSPANEL, S, 10, 10, 480, 230)},
            {S, groupBox(W::ID_DEVICESTATUSBOX, "Device Status", 0, 0, 480, 230).keyed("deviceStatusBox")},
            {S, label(1035, "TotalPowerLabel", "INTERNAL", 45, 209)},
            {S, label(1040, "MemoryLabel", "MEMORY FREE", 223, 209)},
            {S, label(1042, "RecordTimeLeft", "00h00m", 337, 32).title()},
            {S, label(1043, "MemoryFreeText", "free memory", 338, 55)},
            {S, label(1073, "RecordTimeLabel", "Recording time left:", 338, 18)},
            {S, label(1111, "WxStaticText1", "BATTERY", 136, 209)},
            {S, label(1112, "BatteryPowerLabel", "0 %", 145, 32).title()},
            {S, label(1113, "AccuPowerLabel", "0 %", 58, 32).title()},
            {S, picture(W::ID_HEADPLACEHOLDER, nullptr, 336, 88, 100, 100).disable().keyed("headPlaceholder")},
            {S, picture(W::ID_ACCUIMAGEPLACEHOLDER, battery_xpm, 38, 85, 62, 99).disable().keyed("accuImagePlaceholder")},
            {S, picture(W::ID_BATTERYIMAGEPLACEHOLDER, battery_xpm, 127, 85, 62, 99).disable().keyed("batteryImagePlaceholder")},
            {S, picture(W::ID_MEMORYCARDBITMAP, memory_card_xpm, 222, 85, 74, 99).disable().keyed("memoryCardBitmap")},
            {S, label(1127, "MemoryMeterLabel", "0 %", 246, 32).title()},
            {S, label(1132, "NoMicText", "No Mic Head", 336, 118).heading()},
            {S, label(1133, "WxStaticText9", "HEAD:", 347, 209)},
            {S, label(1134, "MicTypeLabel", "none", 382, 209)},
            // clang-format on

            // clang-format off
            {"mainPanel", panel(W::ID_PRESETPROFILEPANEL, P, 10, 250, 480, 280)},
            {P, groupBox(W::ID_PRESETPROFILEBOX, "Preset Profile", 0, 0, 480, 280).keyed("presetProfileBox")},
            {P, choice(W::ID_OUTPUTCHOOSER, "output_chooser", {"Headphone", "Lineout", "Lineout (balanced)"}, -1, 14, 83, 145, 21).disable()},
            {P, choice(W::ID_RECFORMATCHOOSER, "rec_format_chooser", {"WAV", "BWF", "MP2"}, -1, 170, 83, 145, 21).disable()},
            {P, choice(W::ID_BITRATECHOOSER, "bitrate_chooser", {"192", "160", "128"}, -1, 170, 126, 145, 21).disable()},
            {P, text(W::ID_PREFIXNAME, "prefix_name", 324, 126, 145, 21, wxTE_CENTRE).disable()},
            {P, text(W::ID_MICLABEL, "mic_label", 324, 39, 145, 21, wxTE_CENTRE | wxTE_READONLY).disable()},
            // clang-format on
        };
        // The step of 44 equals the button width, so the buttons touch. The DEFAULT button, 60
        // wide at 13, ends at 73, where the first of them begins.
        const int presetX[9] = {73, 117, 161, 205, 249, 293, 337, 381, 425};
        static const char* const presetNames[9] = {"BTN_PRESET1", "BTN_PRESET2", "BTN_PRESET3",
                                                   "BTN_PRESET4", "BTN_PRESET5", "BTN_PRESET6",
                                                   "BTN_PRESET7", "BTN_PRESET8", "BTN_PRESET9"};
        // The ids are computed, so those of presets 1 to 9 must be consecutive. For i = 8 the
        // button is BTN_PRESET9, labelled "9", from 425 to 469. The label's string lives only
        // until this statement ends, so toggle has to copy the text.
        for (int i = 0; i < 9; ++i)
            r.push_back({P, toggle(W::ID_BTN_PRESET1 + i, presetNames[i],
                                   std::to_string(i + 1).c_str(), presetX[i], 238, 44, 25)
                                .disable()});
        // Two choices here share the name pm_prefered_power_source and the same rectangle. The
        // second starts hidden with "battery" selected and has the key batteryOnlyChoice to tell
        // it apart, so a search by name alone is ambiguous. Moving or resizing one means doing the
        // same to the other.
        const std::vector<Placed> rest = {
            // clang-format off
            {P, text(W::ID_PRESETNAME, "preset_name", 324, 83, 145, 21, wxTE_CENTRE | wxTE_READONLY).disable()},
            {P, check(W::ID_MESSAGINGCHOOSER, "messaging_chooser", "Enable messaging", 16, 119, 121, 17).disable()},
            {P, choice(W::ID_RECSAMPLERATE, "rec_sample_rate", {"48000"}, -1, 170, 39, 145, 21).disable()},
            {P, choice(W::ID_POWERSOURCE, "pm_prefered_power_source", {"battery", "internal"}, -1, 14, 39, 145, 21).disable()},
            // clang-format on
            {P, choice(W::ID_BATTERYONLYCHOICE, "pm_prefered_power_source", {"battery", "internal"},
                       0, 14, 39, 145, 21)
                    .disable()
                    .hide()
                    .keyed("batteryOnlyChoice")},
            // clang-format off
            {P, label(1087, "WxStaticText5", "Preferred power source", 16, 24)},
            {P, label(1088, "WxStaticText6", "Microphone label", 325, 25)},
            {P, label(1089, "WxStaticText7", "Sample rate", 171, 25)},
            {P, label(1092, "WxStaticText10", "Record format", 171, 69)},
            {P, label(1093, "WxStaticText11", "Output", 16, 68)},
            {P, label(1094, "WxStaticText12", "Filename prefix", 325, 112)},
            {P, label(1095, "WxStaticText13", "Compression bitrate (mono)", 171, 112)},
            {P, label(1097, "WxStaticText15", "Preset Name", 325, 69)},
            {P, label(1098, "WxStaticText16", "(always disabled for Lineout)", 16, 136)},
            {P, check(W::ID_ILMROIENABLE, "ilm_roi_enable", "Enable ZEL autoleveling", 16, 206, 143, 16).disable()},
            {P, check(W::ID_ILMLIENABLE, "ilm_li_enable", "Enable ZEL limiter", 17, 170, 143, 16).disable()},
            {P, check(W::ID_RECSTEREOFILE, "RecStereoFile", "Write stereo file", 172, 206, 143, 16).disable()},
            {P, toggle(W::ID_BTN_PRESET0, "BTN_PRESET0", "DEFAULT", 13, 238, 60, 25).disable()},
            {P, label(1141, "WxStaticText23", "Timestamp suffix", 325, 157)},
            // clang-format on
            {P, choice(W::ID_RECDATENAME, "RecDateName",
                       {"none", "date only", "time only", "date and time"}, -1, 324, 171, 145, 21)
                    .disable()},
            {P,
             button(W::ID_METADATABTN, "MetaDataBtn", "BWF Metadata", 170, 168, 145, 25).disable()},

            // clang-format off
            {"mainPanel", panel(W::ID_LEVELSETTINGSPANEL, L, 500, 100, 295, 430)},
            {L, groupBox(W::ID_LEVELSETTINGSBOX, "Level Settings", 0, 0, 285, 430).keyed("levelSettingsBox")},
            {L, levelSlider(W::ID_MICLEVEL, "MicLevel", 0, 60, 84, 88, 38, 296).disable()},
            {L, label(1020, "MicLineLabel", "  Mic\nLevel", 46, 385)},
            {L, label(1021, "GainText", " Mic\nGain", 85, 385)},
            {L, button(W::ID_SETDATETIMEBUTTON, "SetDateTimeButton", "Set to host time", 86, 38, 87, 20).disable()},
            {L, label(1023, "MicGainText", "0dB", 87, 72)},
            {L, label(1027, "DateText", "2010/04/01", 183, 39).heading()},
            {L, label(1028, "TimeText", "12:00:00", 181, 15).title()},
            {L, levelSlider(W::ID_LINELEVEL, "LineLevel", -15, 30, 135, 88, 38, 296).disable()},
            {L, label(1080, "WxStaticText3", "Line\nGain", 137, 385)},
            {L, levelSlider(W::ID_HPLEVEL, "HPLevel", -68, 0, 187, 88, 38, 297).disable()},
            {L, label(1082, "HeadphoneLevelLabel", "  HP\nLevel", 186, 385)},
            {L, label(1099, "WxStaticText17", "Device time:", 112, 21)},
            {L, label(1114, "HPLevelText", "0dB", 191, 72)},
            {L, label(1115, "LineLevelText", "0dB", 139, 72)},
            {L, levelSlider(W::ID_LINEOUTLEVEL, "LineOutLevel", -68, 0, 239, 88, 38, 296).disable()},
            {L, label(1117, "WxStaticText18", "Lineout\n  Level", 233, 385)},
            {L, label(1118, "LineOutLevelText", "0dBu", 239, 72)},
            // clang-format on
        };
        // Appending keeps the preset buttons between the two fixed parts, after the row of the
        // panel they belong to.
        r.insert(r.end(), rest.begin(), rest.end());
        return r;
    }();
    return rows;
}

// The port choice starts with no entries, and none of these controls is disabled, since they are
// what the user needs before a link exists. The panel is 295 wide but its box only 190, which
// leaves room for the Help button at 202, outside the frame.
const std::vector<Placed>& connectionRows() {
    const char* const C = "connectionPanel";
    static const std::vector<Placed> rows = {
        {"mainPanel", panel(W::ID_CONNECTIONPANEL, C, 500, 10, 295, 80)},
        {C, groupBox(W::ID_CONNECTIONBOX, "Connection", 0, 0, 190, 80).keyed("connectionBox")},
        {C, choice(W::ID_PORTCHOICE, "PortChoice", {}, -1, 16, 18, 164, 21)},
        {C, toggle(W::ID_CONNECTBUTTON, "ConnectButton", "Connect to device", 16, 44, 164, 25)},
        {C, button(W::ID_HELP, "Help", "Help", 202, 18, 75, 25)},
    };
    return rows;
}

// rowOf turns a level into a row of the meter bar, so the marks follow the bar's own curve instead
// of repeating it here. Nothing is cached, so another mapping gives other positions.
std::vector<Placed> dbScaleRows(const std::function<int(float)>& rowOf) {
    struct Mark {
        int id;
        const char* name;
        const char* label;
        float db;
        int x;
    };
    // Marks with wxID_ANY get an id assigned by wxWidgets and have no fixed number to be looked up
    // by. The x values shift the shorter labels right, 19 for "-3dB" against 13 for "-12dB", so
    // that their ends roughly line up.
    static const Mark marks[] = {
        // clang-format off
        {1025, "ZeroDBText", "0dBFS", 0.0f, 12},      {wxID_ANY, "M3DBText", "-3dB", -3.0f, 19},
        {wxID_ANY, "M6DBText", "-6dB", -6.0f, 19},    {wxID_ANY, "M9DBText", "-9dB", -9.0f, 19},
        {wxID_ANY, "M12DBText", "-12dB", -12.0f, 13}, {wxID_ANY, "M15DBText", "-15dB", -15.0f, 13},
        {1129, "WxStaticText19", "-20dB", -20.0f, 13}, {1130, "WxStaticText20", "-30dB", -30.0f, 13},
        {1131, "WxStaticText21", "-40dB", -40.0f, 13}, {1138, "WxStaticText2", "-60dB", -60.0f, 13},
        // clang-format on
    };
    std::vector<Placed> rows;
    // The 44 moves a bar row into the panel's coordinates. With LevelMeterPanel's dbToY as the
    // mapping, 0 dB is row 0 and lands at 44, and -60 dB is row 331 and lands at 375.
    for (const Mark& mark : marks)
        rows.push_back({"levelSettingsPanel",
                        label(mark.id, mark.name, mark.label, mark.x, rowOf(mark.db) + 44)});
    return rows;
}

} // namespace user_layout
