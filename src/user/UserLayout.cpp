#include "user/UserLayout.h"

#include <wx/slider.h>
#include <wx/textctrl.h>

#include "battery.xpm"
#include "memory_card.xpm"

namespace user_layout {

namespace {

using layout::Kind;
using layout::make;

Row groupBox(int id, const char* label, wxPoint pos, wxSize size) {
    return make(Kind::GroupBox, id, "groupBox", label, pos, size);
}
Row staticText(int id, const char* name, const char* label, wxPoint pos) {
    return make(Kind::StaticText, id, name, label, pos);
}
Row choice(int id, const char* name, std::vector<std::string> items, wxPoint pos, wxSize size) {
    Row row = make(Kind::Choice, id, name, "", pos, size);
    row.items = std::move(items);
    return row;
}
Row textField(int id, const char* name, wxPoint pos, wxSize size, long style) {
    return make(Kind::Text, id, name, "", pos, size).withStyle(style);
}
Row checkBox(int id, const char* name, const char* label, wxPoint pos, wxSize size) {
    return make(Kind::CheckBox, id, name, label, pos, size);
}
Row button(int id, const char* name, const char* label, wxPoint pos, wxSize size) {
    return make(Kind::Button, id, name, label, pos, size);
}
Row toggleButton(int id, const char* name, const char* label, wxPoint pos, wxSize size) {
    return make(Kind::ToggleButton, id, name, label, pos, size);
}
Row slider(int id, const char* name, int minValue, int maxValue, wxPoint pos, wxSize size) {
    // Vertical with the maximum at the top, no ticks or labels of its own.
    return make(Kind::Slider, id, name, "", pos, size)
        .range(minValue, maxValue, 0)
        .withStyle(wxSL_VERTICAL | wxSL_INVERSE);
}
Row picture(int id, const char* const* xpm, wxPoint pos, wxSize size) {
    Row row = make(Kind::Picture, id, "staticBitmap", "", pos, size);
    row.bitmap = xpm;
    return row;
}

} // namespace

const std::vector<Row>& deviceStatusRows() {
    static const std::vector<Row> rows = {
        groupBox(1016, "Device Status", {0, 0}, {480, 230}),
        staticText(1035, "TotalPowerLabel", "INTERNAL", {45, 209}),
        staticText(1040, "MemoryLabel", "MEMORY FREE", {223, 209}),
        staticText(1042, "RecordTimeLeft", "00h00m", {337, 32}).title(),
        staticText(1043, "MemoryFreeText", "free memory", {338, 55}),
        staticText(1073, "RecordTimeLabel", "Recording time left:", {338, 18}),
        staticText(1111, "WxStaticText1", "BATTERY", {136, 209}),
        staticText(1112, "BatteryPowerLabel", "0 %", {145, 32}).title(),
        staticText(1113, "AccuPowerLabel", "0 %", {58, 32}).title(),
        picture(1078, nullptr, {336, 88}, {100, 100}).disable(),
        picture(1126, battery_xpm, {38, 85}, {62, 99}).disable(),
        picture(1124, battery_xpm, {127, 85}, {62, 99}).disable(),
        picture(1123, memory_card_xpm, {222, 85}, {74, 99}).disable(),
        staticText(1127, "MemoryMeterLabel", "0 %", {246, 32}).title(),
        staticText(1132, "NoMicText", "No Mic Head", {336, 118}).heading(),
        staticText(1133, "WxStaticText9", "HEAD:", {347, 209}),
        staticText(1134, "MicTypeLabel", "none", {382, 209}),
    };
    return rows;
}

const std::vector<Row>& presetProfileRows() {
    static const std::vector<Row> rows = [] {
        const wxSize field(145, 21);
        std::vector<Row> r = {
            groupBox(1015, "Preset Profile", {0, 0}, {480, 280}),
            choice(1050, "output_chooser", {"Headphone", "Lineout", "Lineout (balanced)"}, {14, 83}, field).disable(),
            choice(1051, "rec_format_chooser", {"WAV", "BWF", "MP2"}, {170, 83}, field).disable(),
            choice(1052, "bitrate_chooser", {"192", "160", "128"}, {170, 126}, field).disable(),
            textField(1053, "prefix_name", {324, 126}, field, wxTE_CENTRE).disable(),
            textField(1058, "mic_label", {324, 39}, field, wxTE_CENTRE | wxTE_READONLY).disable(),
        };
        const int presetX[9] = {73, 117, 161, 205, 249, 293, 337, 381, 425};
        static const char* const presetNames[9] = {"BTN_PRESET1", "BTN_PRESET2", "BTN_PRESET3",
                                                   "BTN_PRESET4", "BTN_PRESET5", "BTN_PRESET6",
                                                   "BTN_PRESET7", "BTN_PRESET8", "BTN_PRESET9"};
        for (int i = 0; i < 9; ++i)
            r.push_back(toggleButton(1059 + i, presetNames[i], std::to_string(i + 1).c_str(), {presetX[i], 238},
                                     {44, 25})
                            .disable());
        const std::vector<Row> rest = {
            textField(1068, "preset_name", {324, 83}, field, wxTE_CENTRE | wxTE_READONLY).disable(),
            checkBox(1069, "messaging_chooser", "Enable messaging", {16, 119}, {121, 17}).disable(),
            choice(1083, "rec_sample_rate", {"48000"}, {170, 39}, field).disable(),
            choice(1084, "pm_prefered_power_source", {"battery", "internal"}, {14, 39}, field).disable(),
            choice(1085, "pm_prefered_power_source", {"battery", "internal"}, {14, 39}, field)
                .select(0)
                .disable()
                .hide(),
            staticText(1087, "WxStaticText5", "Preferred power source", {16, 24}),
            staticText(1088, "WxStaticText6", "Microphone label", {325, 25}),
            staticText(1089, "WxStaticText7", "Sample rate", {171, 25}),
            staticText(1092, "WxStaticText10", "Record format", {171, 69}),
            staticText(1093, "WxStaticText11", "Output", {16, 68}),
            staticText(1094, "WxStaticText12", "Filename prefix", {325, 112}),
            staticText(1095, "WxStaticText13", "Compression bitrate (mono)", {171, 112}),
            staticText(1097, "WxStaticText15", "Preset Name", {325, 69}),
            staticText(1098, "WxStaticText16", "(always disabled for Lineout)", {16, 136}),
            checkBox(1119, "ilm_roi_enable", "Enable ZEL autoleveling", {16, 206}, {143, 16}).disable(),
            checkBox(1120, "ilm_li_enable", "Enable ZEL limiter", {17, 170}, {143, 16}).disable(),
            checkBox(1136, "RecStereoFile", "Write stereo file", {172, 206}, {143, 16}).disable(),
            toggleButton(1139, "BTN_PRESET0", "DEFAULT", {13, 238}, {60, 25}).disable(),
            staticText(1141, "WxStaticText23", "Timestamp suffix", {325, 157}),
            choice(1142, "RecDateName", {"none", "date only", "time only", "date and time"}, {324, 171}, field)
                .disable(),
            button(1145, "MetaDataBtn", "BWF Metadata", {170, 168}, {145, 25}).disable(),
        };
        r.insert(r.end(), rest.begin(), rest.end());
        return r;
    }();
    return rows;
}

const std::vector<Row>& levelSettingsRows() {
    static const std::vector<Row> rows = {
        groupBox(1019, "Level Settings", {0, 0}, {285, 430}),
        slider(1018, "MicLevel", 0, 60, {84, 88}, {38, 296}).disable(),
        staticText(1020, "MicLineLabel", "  Mic\nLevel", {46, 385}),
        staticText(1021, "GainText", " Mic\nGain", {85, 385}),
        button(1022, "SetDateTimeButton", "Set to host time", {86, 38}, {87, 20}).disable(),
        staticText(1023, "MicGainText", "0dB", {87, 72}),
        staticText(1027, "DateText", "2010/04/01", {183, 39}).heading(),
        staticText(1028, "TimeText", "12:00:00", {181, 15}).title(),
        slider(1079, "LineLevel", -15, 30, {135, 88}, {38, 296}).disable(),
        staticText(1080, "WxStaticText3", "Line\nGain", {137, 385}),
        slider(1081, "HPLevel", -68, 0, {187, 88}, {38, 297}).disable(),
        staticText(1082, "HeadphoneLevelLabel", "  HP\nLevel", {186, 385}),
        staticText(1099, "WxStaticText17", "Device time:", {112, 21}),
        staticText(1114, "HPLevelText", "0dB", {191, 72}),
        staticText(1115, "LineLevelText", "0dB", {139, 72}),
        slider(1116, "LineOutLevel", -68, 0, {239, 88}, {38, 296}).disable(),
        staticText(1117, "WxStaticText18", "Lineout\n  Level", {233, 385}),
        staticText(1118, "LineOutLevelText", "0dBu", {239, 72}),
    };
    return rows;
}

const std::vector<Row>& connectionRows() {
    static const std::vector<Row> rows = {
        groupBox(1108, "Connection", {0, 0}, {190, 80}),
        choice(1107, "PortChoice", {}, {16, 18}, {164, 21}),
        toggleButton(1106, "ConnectButton", "Connect to device", {16, 44}, {164, 25}),
        button(1144, "Help", "Help", {202, 18}, {75, 25}),
    };
    return rows;
}

const std::vector<ScaleMark>& dbScale() {
    static const std::vector<ScaleMark> marks = {
        {1025, "ZeroDBText", "0dBFS", 0.0f, 12},      {wxID_ANY, "M3DBText", "-3dB", -3.0f, 19},
        {wxID_ANY, "M6DBText", "-6dB", -6.0f, 19},    {wxID_ANY, "M9DBText", "-9dB", -9.0f, 19},
        {wxID_ANY, "M12DBText", "-12dB", -12.0f, 13}, {wxID_ANY, "M15DBText", "-15dB", -15.0f, 13},
        {1129, "WxStaticText19", "-20dB", -20.0f, 13}, {1130, "WxStaticText20", "-30dB", -30.0f, 13},
        {1131, "WxStaticText21", "-40dB", -40.0f, 13}, {1138, "WxStaticText2", "-60dB", -60.0f, 13},
    };
    return marks;
}

} // namespace user_layout
