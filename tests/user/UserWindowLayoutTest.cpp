// The user window against its layout tables: every window's class, id, name,
// parent, place, size, label, font and start state.
#include <gtest/gtest.h>

#include "UserWindowFixture.h"
#include "core/Fonts.h"
#include "user/LevelMeterPanel.h"

#include <map>
#include <vector>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

namespace {

// Ids of the frame and of the panels that hold the other windows. They fill the parent column of
// the table and are compared with the id of each window's real parent.
constexpr int Frame = 1, Main = 1001, Status = 1002, Preset = 1003, Level = 1004, Connection = 1102;
// Stands for a size that follows from the label's text and font, and so is not compared.
constexpr int Auto = -1;

// One window as it must be right after the frame is built. The order of the rows counts too,
// because ChildrenAreCreatedInTableOrder reads it as the order of creation within each parent. A
// new row therefore belongs where its window is created, not where its id would sort; three of the
// placeholder bitmaps, for example, stand as 1126, 1124, 1123.
struct Expected {
    // Class name from the wxWidgets run-time type information, compared as a whole, so a subclass
    // that registers its own name would not match.
    const char* cls;
    // The marks from -3dB to -15dB use 0, and their real ids are then not checked at all.
    int id; // 0: find by name under the parent
    const char* name;
    int parent;
    int x, y, w, h;    // w, h Auto: fitted to the label
    // An empty string is a real expectation, that of an empty text field, and differs from
    // nullptr.
    const char* label; // nullptr: not checked
    bool shown;
    bool enabled;
    char font; // d default, h heading, t title, '-' none checked
};

// clang-format off
const Expected Rows[] = {
    // clang-format off
    {"wxPanel", 1001, "panel", Frame, 0, 0, 815, 585, nullptr, true, true, 'd'},
    {"wxPanel", 1002, "panel", Main, 10, 10, 480, 230, nullptr, true, true, 'd'},
    {"wxStaticBox", 1016, "groupBox", Status, 0, 0, 480, 230, "Device Status", true, true, 'd'},
    {"wxStaticText", 1035, "TotalPowerLabel", Status, 45, 209, Auto, Auto, "INTERNAL", true, true, 'd'},
    {"wxStaticText", 1040, "MemoryLabel", Status, 223, 209, Auto, Auto, "MEMORY FREE", true, true, 'd'},
    {"wxStaticText", 1042, "RecordTimeLeft", Status, 337, 32, Auto, Auto, "00h00m", true, true, 't'},
    {"wxStaticText", 1043, "MemoryFreeText", Status, 338, 55, Auto, Auto, "free memory", true, true, 'd'},
    {"wxStaticText", 1073, "RecordTimeLabel", Status, 338, 18, Auto, Auto, "Recording time left:", true, true, 'd'},
    {"wxStaticText", 1111, "WxStaticText1", Status, 136, 209, Auto, Auto, "BATTERY", true, true, 'd'},
    {"wxStaticText", 1112, "BatteryPowerLabel", Status, 145, 32, Auto, Auto, "0 %", true, true, 't'},
    {"wxStaticText", 1113, "AccuPowerLabel", Status, 58, 32, Auto, Auto, "0 %", true, true, 't'},
    {"wxStaticBitmap", 1078, "staticBitmap", Status, 336, 88, 100, 100, nullptr, true, false, '-'},
    {"wxStaticBitmap", 1126, "staticBitmap", Status, 38, 85, 62, 99, nullptr, true, false, '-'},
    {"wxStaticBitmap", 1124, "staticBitmap", Status, 127, 85, 62, 99, nullptr, true, false, '-'},
    {"wxStaticBitmap", 1123, "staticBitmap", Status, 222, 85, 74, 99, nullptr, true, false, '-'},
    {"wxStaticText", 1127, "MemoryMeterLabel", Status, 246, 32, Auto, Auto, "0 %", true, true, 't'},
    {"wxStaticText", 1132, "NoMicText", Status, 336, 118, Auto, Auto, "No Mic Head", false, true, 'h'},
    {"wxStaticText", 1133, "WxStaticText9", Status, 347, 209, Auto, Auto, "HEAD:", true, true, 'd'},
    {"wxStaticText", 1134, "MicTypeLabel", Status, 382, 209, Auto, Auto, "none", true, true, 'd'},
    // clang-format on

    // clang-format off
    {"wxPanel", 1003, "panel", Main, 10, 250, 480, 280, nullptr, true, true, 'd'},
    {"wxStaticBox", 1015, "groupBox", Preset, 0, 0, 480, 280, "Preset Profile", true, true, 'd'},
    {"wxChoice", 1050, "output_chooser", Preset, 14, 83, 145, 21, nullptr, true, false, 'd'},
    {"wxChoice", 1051, "rec_format_chooser", Preset, 170, 83, 145, 21, nullptr, true, false, 'd'},
    {"wxChoice", 1052, "bitrate_chooser", Preset, 170, 126, 145, 21, nullptr, true, false, 'd'},
    {"wxTextCtrl", 1053, "prefix_name", Preset, 324, 126, 145, 21, "", true, false, 'd'},
    {"wxTextCtrl", 1058, "mic_label", Preset, 324, 39, 145, 21, "", true, false, 'd'},
    {"wxToggleButton", 1059, "BTN_PRESET1", Preset, 73, 238, 44, 25, "1", true, false, 'd'},
    {"wxToggleButton", 1060, "BTN_PRESET2", Preset, 117, 238, 44, 25, "2", true, false, 'd'},
    {"wxToggleButton", 1061, "BTN_PRESET3", Preset, 161, 238, 44, 25, "3", true, false, 'd'},
    {"wxToggleButton", 1062, "BTN_PRESET4", Preset, 205, 238, 44, 25, "4", true, false, 'd'},
    {"wxToggleButton", 1063, "BTN_PRESET5", Preset, 249, 238, 44, 25, "5", true, false, 'd'},
    {"wxToggleButton", 1064, "BTN_PRESET6", Preset, 293, 238, 44, 25, "6", true, false, 'd'},
    {"wxToggleButton", 1065, "BTN_PRESET7", Preset, 337, 238, 44, 25, "7", true, false, 'd'},
    {"wxToggleButton", 1066, "BTN_PRESET8", Preset, 381, 238, 44, 25, "8", true, false, 'd'},
    {"wxToggleButton", 1067, "BTN_PRESET9", Preset, 425, 238, 44, 25, "9", true, false, 'd'},
    {"wxTextCtrl", 1068, "preset_name", Preset, 324, 83, 145, 21, "", true, false, 'd'},
    {"wxCheckBox", 1069, "messaging_chooser", Preset, 16, 119, 121, 17, "Enable messaging", true, false, 'd'},
    {"wxChoice", 1083, "rec_sample_rate", Preset, 170, 39, 145, 21, nullptr, true, false, 'd'},
    {"wxChoice", 1084, "pm_prefered_power_source", Preset, 14, 39, 145, 21, nullptr, true, false, 'd'},
    {"wxChoice", 1085, "pm_prefered_power_source", Preset, 14, 39, 145, 21, nullptr, false, false, 'd'},
    {"wxStaticText", 1087, "WxStaticText5", Preset, 16, 24, Auto, Auto, "Preferred power source", true, true, 'd'},
    {"wxStaticText", 1088, "WxStaticText6", Preset, 325, 25, Auto, Auto, "Microphone label", true, true, 'd'},
    {"wxStaticText", 1089, "WxStaticText7", Preset, 171, 25, Auto, Auto, "Sample rate", true, true, 'd'},
    {"wxStaticText", 1092, "WxStaticText10", Preset, 171, 69, Auto, Auto, "Record format", true, true, 'd'},
    {"wxStaticText", 1093, "WxStaticText11", Preset, 16, 68, Auto, Auto, "Output", true, true, 'd'},
    {"wxStaticText", 1094, "WxStaticText12", Preset, 325, 112, Auto, Auto, "Filename prefix", true, true, 'd'},
    {"wxStaticText", 1095, "WxStaticText13", Preset, 171, 112, Auto, Auto, "Compression bitrate (mono)", true, true, 'd'},
    {"wxStaticText", 1097, "WxStaticText15", Preset, 325, 69, Auto, Auto, "Preset Name", true, true, 'd'},
    {"wxStaticText", 1098, "WxStaticText16", Preset, 16, 136, Auto, Auto, "(always disabled for Lineout)", true, true, 'd'},
    {"wxCheckBox", 1119, "ilm_roi_enable", Preset, 16, 206, 143, 16, "Enable ZEL autoleveling", true, false, 'd'},
    {"wxCheckBox", 1120, "ilm_li_enable", Preset, 17, 170, 143, 16, "Enable ZEL limiter", true, false, 'd'},
    {"wxCheckBox", 1136, "RecStereoFile", Preset, 172, 206, 143, 16, "Write stereo file", true, false, 'd'},
    {"wxToggleButton", 1139, "BTN_PRESET0", Preset, 13, 238, 60, 25, "DEFAULT", true, false, 'd'},
    {"wxStaticText", 1141, "WxStaticText23", Preset, 325, 157, Auto, Auto, "Timestamp suffix", true, true, 'd'},
    {"wxChoice", 1142, "RecDateName", Preset, 324, 171, 145, 21, nullptr, true, false, 'd'},
    {"wxButton", 1145, "MetaDataBtn", Preset, 170, 168, 145, 25, "BWF Metadata", true, false, 'd'},
    // clang-format on

    // clang-format off
    {"wxPanel", 1004, "panel", Main, 500, 100, 295, 430, nullptr, true, true, 'd'},
    {"wxStaticBox", 1019, "groupBox", Level, 0, 0, 285, 430, "Level Settings", true, true, 'd'},
    {"wxSlider", 1018, "MicLevel", Level, 84, 88, 38, 296, nullptr, true, false, 'd'},
    {"wxStaticText", 1020, "MicLineLabel", Level, 46, 385, Auto, Auto, "  Mic\nLevel", true, true, 'd'},
    {"wxStaticText", 1021, "GainText", Level, 85, 385, Auto, Auto, " Mic\nGain", true, true, 'd'},
    {"wxButton", 1022, "SetDateTimeButton", Level, 86, 38, 87, 20, "Set to host time", true, false, 'd'},
    {"wxStaticText", 1023, "MicGainText", Level, 87, 72, Auto, Auto, "0dB", true, true, 'd'},
    {"wxStaticText", 1027, "DateText", Level, 183, 39, Auto, Auto, "2010/04/01", true, true, 'h'},
    {"wxStaticText", 1028, "TimeText", Level, 181, 15, Auto, Auto, "12:00:00", true, true, 't'},
    {"wxSlider", 1079, "LineLevel", Level, 135, 88, 38, 296, nullptr, true, false, 'd'},
    {"wxStaticText", 1080, "WxStaticText3", Level, 137, 385, Auto, Auto, "Line\nGain", true, true, 'd'},
    {"wxSlider", 1081, "HPLevel", Level, 187, 88, 38, 297, nullptr, true, false, 'd'},
    {"wxStaticText", 1082, "HeadphoneLevelLabel", Level, 186, 385, Auto, Auto, "  HP\nLevel", true, true, 'd'},
    {"wxStaticText", 1099, "WxStaticText17", Level, 112, 21, Auto, Auto, "Device time:", true, true, 'd'},
    {"wxStaticText", 1114, "HPLevelText", Level, 191, 72, Auto, Auto, "0dB", true, true, 'd'},
    {"wxStaticText", 1115, "LineLevelText", Level, 139, 72, Auto, Auto, "0dB", true, true, 'd'},
    {"wxSlider", 1116, "LineOutLevel", Level, 239, 88, 38, 296, nullptr, true, false, 'd'},
    {"wxStaticText", 1117, "WxStaticText18", Level, 233, 385, Auto, Auto, "Lineout\n  Level", true, true, 'd'},
    {"wxStaticText", 1118, "LineOutLevelText", Level, 239, 72, Auto, Auto, "0dBu", true, true, 'd'},
    {"wxPanel", 1122, "panel", Level, 45, 47, 28, 337, nullptr, false, true, '-'},
    {"wxStaticText", 1025, "ZeroDBText", Level, 12, 44, Auto, Auto, "0dBFS", true, true, 'd'},
    {"wxStaticText", 0, "M3DBText", Level, 19, 67, Auto, Auto, "-3dB", true, true, 'd'},
    {"wxStaticText", 0, "M6DBText", Level, 19, 89, Auto, Auto, "-6dB", true, true, 'd'},
    {"wxStaticText", 0, "M9DBText", Level, 19, 111, Auto, Auto, "-9dB", true, true, 'd'},
    {"wxStaticText", 0, "M12DBText", Level, 13, 133, Auto, Auto, "-12dB", true, true, 'd'},
    {"wxStaticText", 0, "M15DBText", Level, 13, 154, Auto, Auto, "-15dB", true, true, 'd'},
    {"wxStaticText", 1129, "WxStaticText19", Level, 13, 188, Auto, Auto, "-20dB", true, true, 'd'},
    {"wxStaticText", 1130, "WxStaticText20", Level, 13, 250, Auto, Auto, "-30dB", true, true, 'd'},
    {"wxStaticText", 1131, "WxStaticText21", Level, 13, 305, Auto, Auto, "-40dB", true, true, 'd'},
    {"wxStaticText", 1138, "WxStaticText2", Level, 13, 375, Auto, Auto, "-60dB", true, true, 'd'},
    // clang-format on

    // clang-format off
    {"wxPanel", 1102, "panel", Main, 500, 10, 295, 80, nullptr, true, true, 'd'},
    {"wxStaticBox", 1108, "groupBox", Connection, 0, 0, 190, 80, "Connection", true, true, 'd'},
    {"wxChoice", 1107, "PortChoice", Connection, 16, 18, 164, 21, nullptr, true, true, 'd'},
    {"wxToggleButton", 1106, "ConnectButton", Connection, 16, 44, 164, 25, "Connect to device", true, true, 'd'},
    {"wxButton", 1144, "Help", Connection, 202, 18, 75, 25, "Help", true, true, 'd'},
    // clang-format on
};
// clang-format on

class UserWindowLayout : public UserWindowFixture {
protected:
    // Each test sees a newly built window in its start state, so no test depends on what another
    // one changed. The base fixture's TearDown closes it.
    void SetUp() override { open(); }

    // Looks a row's window up in the live frame. With an id the search covers the whole frame, so
    // a window under the wrong parent is still found and is then reported by the parent check.
    // Without one, only the direct children of row.parent are searched and the first with the
    // right name is taken, so that name must be unique there. The name alone would not do for
    // every row: 1084 and 1085 share theirs.
    wxWindow* find(const Expected& row) const {
        if (row.id != 0)
            return frame->FindWindow(row.id);
        wxWindow* parent = frame->FindWindow(row.parent);
        for (wxWindow* child : parent->GetChildren())
            if (child->GetName() == row.name)
                return child;
        // The callers turn this into a failure: the row test by its assertion, the order test
        // because no real child equals null.
        return nullptr;
    }
};

// Maps the letter in a row to the program's shared font. The pointer refers to that shared object,
// so the caller must not delete it; null means that the row's font is not checked.
const wxFont* fontFor(char role) {
    switch (role) {
        case 'd':
            return &defaultFont();
        case 'h':
            return &headingFont();
        case 't':
            return &titleFont();
        default:
            return nullptr;
    }
}

TEST_F(UserWindowLayout, FrameHasItsTitleSizeAndFixedBorder) {
    EXPECT_EQ(frame->GetId(), 1);
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetTitle(), "Qyx User Software v2.2.6");
    EXPECT_EQ(frame->GetSize(), wxSize(815, 585));
    // The user can neither drag the border nor maximise the window, so the frame keeps the size
    // its fixed positions are laid out for.
    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxMINIMIZE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxCLOSE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxCAPTION));
    EXPECT_TRUE(frame->GetIcons().GetIconCount() == 3);
}

// Goes through the table once and compares every property a row gives. The trace names the row by
// name and id, since the failing line alone would be the same for all of them.
TEST_F(UserWindowLayout, EveryWindowMatchesItsRow) {
    for (const Expected& row : Rows) {
        SCOPED_TRACE(testing::Message() << row.name << " " << row.id);
        wxWindow* w = find(row);
        // The lines below use the pointer, so a missing window ends the whole test here and the
        // later rows are not looked at. The plain EXPECT checks let the loop go on and report
        // several differences in one run.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetClassInfo()->GetClassName(), wxString(row.cls));
        EXPECT_EQ(w->GetName(), row.name);
        ASSERT_NE(w->GetParent(), nullptr);
        EXPECT_EQ(w->GetParent()->GetId(), row.parent);
        EXPECT_EQ(w->GetPosition(), wxPoint(row.x, row.y));
        // Testing the width is enough, as the rows give Auto for both width and height or for
        // neither.
        if (row.w != Auto) {
            EXPECT_EQ(w->GetSize(), wxSize(row.w, row.h));
        }
        if (row.label) {
            // What a text field shows is its value, not its label, so it is read through GetValue;
            // for other classes the cast gives null and the label is used.
            auto* text = dynamic_cast<wxTextCtrl*>(w);
            EXPECT_EQ(text ? text->GetValue() : w->GetLabel(), wxString::FromUTF8(row.label));
        }
        EXPECT_EQ(w->IsShown(), row.shown);
        // IsThisEnabled reads the window's own flag. IsEnabled would also be false under a
        // disabled parent and could hide a wrong state of the child.
        EXPECT_EQ(w->IsThisEnabled(), row.enabled);
        if (const wxFont* font = fontFor(row.font)) {
            // The native descriptions are compared, so two separate font objects with the same
            // settings count as equal.
            EXPECT_EQ(w->GetFont().GetNativeFontInfoDesc(), font->GetNativeFontInfoDesc());
        }
    }
}

// wxWidgets keeps children in the order they were created, and by default the Tab key follows that
// order. For each panel the test builds one list from the table and one from the live window and
// compares them. The main panel itself, whose parent is the frame, is not part of this check.
TEST_F(UserWindowLayout, ChildrenAreCreatedInTableOrder) {
    for (int parent : {Main, Status, Preset, Level, Connection}) {
        SCOPED_TRACE(parent);
        std::vector<wxWindow*> expected;
        // For Main this gives 1002, 1003, 1004, 1102, the order in which the rows stand.
        for (const Expected& row : Rows)
            if (row.parent == parent)
                expected.push_back(find(row));
        std::vector<wxWindow*> actual;
        // Children without a row, such as the level bar and the overlay pictures, are passed over,
        // so they may be created anywhere between the listed ones.
        for (wxWindow* child : frame->FindWindow(parent)->GetChildren())
            if (std::find(expected.begin(), expected.end(), child) != expected.end())
                actual.push_back(child);
        // The lists hold pointers, so they match only if the same windows come in the same order.
        // A row whose window is missing put a null into the expected list and makes them differ.
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(UserWindowLayout, ChoicesHoldTheirItemsWithNothingSelected) {
    struct Case {
        int id;
        std::vector<const char*> items;
        int selection;
    };
    // 1085 has the same name, place and items as 1084 but starts hidden, and it is the one choice
    // here that begins with an item selected, its first.
    const Case cases[] = {
        {1050, {"Headphone", "Lineout", "Lineout (balanced)"}, wxNOT_FOUND},
        {1051, {"WAV", "BWF", "MP2"}, wxNOT_FOUND},
        {1052, {"192", "160", "128"}, wxNOT_FOUND},
        {1083, {"48000"}, wxNOT_FOUND},
        {1084, {"battery", "internal"}, wxNOT_FOUND},
        {1085, {"battery", "internal"}, 0},
        {1142, {"none", "date only", "time only", "date and time"}, wxNOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* choice = dynamic_cast<wxChoice*>(frame->FindWindow(c.id));
        // Fails both when the id is missing and when it belongs to another class, since the cast
        // gives null in either case.
        ASSERT_NE(choice, nullptr);
        // The count must match before the items are read, or GetString could be called with an
        // index beyond the end.
        ASSERT_EQ(choice->GetCount(), c.items.size());
        for (unsigned i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(choice->GetString(i), c.items[i]);
        EXPECT_EQ(choice->GetSelection(), c.selection);
    }
}

// Checks range, start value and style of the four sliders. Inverted and vertical together put the
// maximum at the top, so moving the thumb up raises the value.
TEST_F(UserWindowLayout, SlidersAreVerticalInvertedAtZero) {
    struct Case {
        int id, min, max;
    };
    // Zero lies within each range but not at the same place: at the bottom for 1018, between the
    // ends for 1079, and at the top for 1081 and 1116. The same start value therefore shows as
    // different thumb positions.
    const Case cases[] = {{1018, 0, 60}, {1079, -15, 30}, {1081, -68, 0}, {1116, -68, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* slider = dynamic_cast<wxSlider*>(frame->FindWindow(c.id));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetMin(), c.min);
        EXPECT_EQ(slider->GetMax(), c.max);
        EXPECT_EQ(slider->GetValue(), 0);
        EXPECT_TRUE(slider->HasFlag(wxSL_VERTICAL));
        EXPECT_TRUE(slider->HasFlag(wxSL_INVERSE));
        // wxSL_LABELS combines several bits and HasFlag is true if any of them is set, so this
        // rules out the value label as well as those for minimum and maximum. The values appear in
        // text windows of their own above the sliders.
        EXPECT_FALSE(slider->HasFlag(wxSL_LABELS));
        EXPECT_FALSE(slider->HasFlag(wxSL_AUTOTICKS));
    }
}

// Editable and enabled are separate states. The table has all three fields disabled at the start,
// yet 1053 is already editable and needs only enabling, while the other two would remain read-only
// even when enabled.
TEST_F(UserWindowLayout, TextFieldsAreCentredAndOnlyThePrefixIsEditable) {
    struct Case {
        int id;
        bool editable;
    };
    for (const Case& c : {Case{1053, true}, Case{1058, false}, Case{1068, false}}) {
        SCOPED_TRACE(c.id);
        auto* text = dynamic_cast<wxTextCtrl*>(frame->FindWindow(c.id));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->IsEditable(), c.editable);
        EXPECT_TRUE(text->HasFlag(wxTE_CENTRE));
    }
}

// The bar is a child of the level panel and not of its placeholder, window 1122, which starts
// hidden. As a child of that hidden panel it could not be seen, even with its own flag set to
// shown.
TEST_F(UserWindowLayout, LevelBarLiesInsideItsPlaceholderEmpty) {
    LevelMeterPanel* meter = frame->levelMeter();
    EXPECT_EQ(meter->GetParent()->GetId(), Level);
    // In the panel's coordinates: the placeholder at 45, 47 plus a margin of three pixels on each
    // side.
    EXPECT_EQ(meter->GetPosition(), wxPoint(48, 50));
    EXPECT_EQ(meter->GetSize(), wxSize(22, 331));
    EXPECT_TRUE(meter->IsShown());
    EXPECT_EQ(meter->litHeight(), 0);
}

// Counts the bitmaps on the status panel that are not in the table. They are told apart only by
// position and size, and each must start hidden and disabled with its picture already loaded. The
// memory placeholder has no entry in places because nothing lies over it.
TEST_F(UserWindowLayout, OverlayPicturesLieHiddenOverTheirPlaceholders) {
    struct Place {
        wxPoint pos;
        wxSize size;
        int count; // pictures besides the placeholder itself
    };
    // The struck-through accu and the six accu charge pictures; the six battery
    // charge pictures; the invalid head and the three heads.
    const Place places[] = {
        {{38, 85}, {62, 99}, 7}, {{127, 85}, {62, 99}, 6}, {{336, 88}, {100, 100}, 4}};
    // Keyed by the index into places. A place where nothing was found reads as 0 and so fails the
    // comparison at the end.
    std::map<int, int> found;
    int pictures = 0;
    for (wxWindow* child : frame->FindWindow(Status)->GetChildren()) {
        // The panel also holds the group box and many texts; the cast gives null for those and
        // they are skipped.
        auto* bitmap = dynamic_cast<wxStaticBitmap*>(child);
        if (!bitmap)
            continue;
        ++pictures;
        // The placeholders count towards the total but not towards the places. They start shown,
        // so the checks below would fail for them.
        if (bitmap->GetId() == 1078 || bitmap->GetId() == 1126 || bitmap->GetId() == 1124 ||
            bitmap->GetId() == 1123)
            continue;
        SCOPED_TRACE(testing::Message()
                     << bitmap->GetPosition().x << "," << bitmap->GetPosition().y);
        EXPECT_EQ(bitmap->GetName(), "staticBitmap");
        EXPECT_FALSE(bitmap->IsShown());
        EXPECT_FALSE(bitmap->IsThisEnabled());
        EXPECT_TRUE(bitmap->GetBitmap().IsOk());
        // The three places differ in position, so a picture can raise at most one count. One that
        // lies elsewhere raises none.
        for (int i = 0; i < 3; ++i)
            if (bitmap->GetPosition() == places[i].pos && bitmap->GetSize() == places[i].size)
                ++found[i];
    }
    // 21 in all. Together with the counts per place, which add up to 17, this shows that no
    // further bitmap lies at some other position.
    EXPECT_EQ(pictures, 4 + 7 + 6 + 4);
    // The placeholders' own pictures: no head, two battery outlines, the memory card.
    EXPECT_FALSE(wxStaticCast(frame->FindWindow(1078), wxStaticBitmap)->GetBitmap().IsOk());
    // The outline is as large as the placeholder itself, so the overlay pictures of the same size
    // cover it exactly.
    EXPECT_EQ(wxStaticCast(frame->FindWindow(1126), wxStaticBitmap)->GetBitmap().GetSize(),
              wxSize(62, 99));
    EXPECT_EQ(wxStaticCast(frame->FindWindow(1124), wxStaticBitmap)->GetBitmap().GetSize(),
              wxSize(62, 99));
    EXPECT_EQ(wxStaticCast(frame->FindWindow(1123), wxStaticBitmap)->GetBitmap().GetSize(),
              wxSize(74, 99));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(found[i], places[i].count) << i;
}

} // namespace
