// The BWF metadata dialog under a display.
#include "core/MetaDataDlg.h"
#include "core/DeviceCharset.h"
#include "core/Fonts.h"
#include "support/ControlEvents.h"
#include "support/WxTestUtil.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Builds the record in the device's one-byte characters. It is zeroed first so that the tests
// which compare whole records byte by byte don't trip over undefined bytes behind the texts.
MetaData makeRecord(bool editable) {
    MetaData record;
    std::memset(&record, 0, sizeof record);
    record.editable = editable ? 1 : 0;
    // The literal is split because "e" is a hex digit: written in one piece, the escape for the
    // sharp s would swallow it.
    std::strcpy(record.description, "Gr\xF6\xDF"
                                    "e\nzwei");
    std::strcpy(record.originator, "Qyx default originator");
    std::strcpy(record.countryCode, "DE");
    std::strcpy(record.organisationCode, "VTR");
    std::strcpy(record.serialNumber, "noserial");
    return record;
}

// Runs the dialog modally; `script` acts inside the modal run and must end it.
int runModal(MetaDataDlg& dlg, std::function<void()> script) {
    // ShowModal blocks until the dialog ends, so the script has to be queued beforehand; it runs
    // once the modal loop handles pending events.
    dlg.CallAfter(script);
    return dlg.ShowModal();
}

// The frame is the parent of every dialog. Dialogs are locals of the test body, so they are gone
// before TearDown destroys the frame.
class MetaDataDlgTest : public ::testing::Test {
protected:
    void TearDown() override {
        frame->Destroy();
        // Destroy only marks a top-level window for deletion; a short run of the event loop lets
        // that happen before the next test.
        wxtest::runLoop(10);
    }
    // One filter run, as the toolkit does after a change or when idle.
    static void filter(wxTextCtrl* desc) { desc->UpdateWindowUI(); }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main");
};

TEST_F(MetaDataDlgTest, LayoutAsDesigned) {
    MetaData record = makeRecord(true);
    // The caller's id 55, size 9 by 9 and resize border are all passed on purpose: the checks
    // below expect id 1, 420 by 410 and no such border, so the dialog must override them.
    MetaDataDlg dlg(frame, &record, 55, "BWF Metadata", wxPoint(3, 3), wxSize(9, 9),
                    wxRESIZE_BORDER);
    EXPECT_EQ(dlg.GetId(), 1);
    EXPECT_EQ(dlg.GetName(), "dialog");
    EXPECT_EQ(dlg.GetTitle(), "BWF Metadata");
    EXPECT_EQ(dlg.GetSize(), wxSize(420, 410));
    EXPECT_FALSE(dlg.HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(dlg.HasFlag(wxRESIZE_BORDER));

    wxWindow* outer = dlg.FindWindow(1001);
    ASSERT_TRUE(dynamic_cast<wxPanel*>(outer));
    EXPECT_EQ(outer->GetParent(), &dlg);
    EXPECT_EQ(outer->GetName(), "panel");
    EXPECT_EQ(outer->GetRect(), wxRect(0, 0, 420, 410));
    wxWindow* inner = wxtest::findByName(outer, "panel");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetRect(), wxRect(10, 10, 380, 380));
    // Several panels share the name "panel", so this one is reached from the Cancel button: its
    // parent is the button panel, the parent of that is the inner panel, and a search from there
    // finds the button panel again.
    wxWindow* buttons = wxtest::findByName(dlg.FindWindow(1019)->GetParent()->GetParent(), "panel");
    ASSERT_TRUE(buttons);
    EXPECT_EQ(buttons->GetParent(), inner);
    EXPECT_EQ(buttons->GetRect(), wxRect(0, 315, 380, 35));

    enum Kind { Label, Field, Button };
    // Expected state of one control. A null text and a default size mean "not compared", which is
    // used for fields filled from the record and for labels that size themselves.
    struct Row {
        const char* name;
        Kind kind;
        int id;
        const char* text;
        wxPoint pos;
        wxSize size;
        bool textFont;
        // Also decides what the position is relative to: Cancel at (190, 0) is measured in the
        // button panel, which itself starts at y 315 of the inner panel.
        bool onButtons;
        bool centred;
        bool readOnly;
    } rows[] = {
        // clang-format off
        {"DescLabel", Label, 1003, "Description:", {12, 8}, wxDefaultSize, false, false, false, false},
        {"DescEdit", Field, 1002, nullptr, {9, 28}, {369, 142}, true, false, false, false},
        {"OriginLabel", Label, 1005, "Originator:", {12, 177}, wxDefaultSize, false, false, false, false},
        {"OriginEdit", Field, 1004, nullptr, {9, 195}, {369, 25}, true, false, false, false},
        // clang-format on
        {"OriginRefLabel",
         Label,
         1011,
         "Originator Reference (USID):",
         {13, 229},
         wxDefaultSize,
         false,
         false,
         false,
         false},
        // clang-format off
        {"OriginRefCCEdit", Field, 1006, nullptr, {10, 248}, {33, 25}, true, false, true, false},
        {"OriginRefOOOEdit", Field, 1007, nullptr, {49, 248}, {43, 25}, true, false, true, false},
        {"OriginRefSerialEdit", Field, 1008, nullptr, {98, 248}, {103, 25}, true, false, true, true},
        {"OriginRefTimeEdit", Field, 1009, "[Time]", {207, 248}, {72, 25}, true, false, true, true},
        {"OriginRefRandomEdit", Field, 1010, "[Random]", {286, 248}, {91, 25}, true, false, true, true},
        {"WxStaticText1", Label, 1012, "CC", {18, 278}, wxDefaultSize, false, false, false, false},
        {"WxStaticText2", Label, 1013, "OOO", {57, 278}, wxDefaultSize, false, false, false, false},
        {"WxStaticText3", Label, 1014, "Serial number", {113, 278}, wxDefaultSize, false, false, false, false},
        {"CancelBtn", Button, 1019, "Cancel", {190, 0}, {91, 25}, false, true, false, false},
        {"OkBtn", Button, 1020, "Ok", {286, 0}, {91, 25}, false, true, false, false},
        // clang-format on
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        wxWindow* w = wxtest::findByName(&dlg, r.name);
        // ASSERT, because the lines after it use the pointer.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->GetId(), r.id);
        EXPECT_EQ(w->GetParent(), r.onButtons ? buttons : inner);
        EXPECT_EQ(w->GetPosition(), r.pos);
        if (r.size != wxDefaultSize) {
            EXPECT_EQ(w->GetSize(), r.size);
        }
        EXPECT_EQ(w->GetFont(), r.textFont ? textFont() : defaultFont());
        switch (r.kind) {
            case Label:
                EXPECT_TRUE(dynamic_cast<wxStaticText*>(w));
                break;
            case Button:
                EXPECT_TRUE(dynamic_cast<wxButton*>(w));
                break;
            case Field: {
                auto* t = dynamic_cast<wxTextCtrl*>(w);
                ASSERT_TRUE(t);
                EXPECT_EQ(t->HasFlag(wxTE_CENTRE), r.centred);
                EXPECT_EQ(t->IsEditable(), !r.readOnly);
                // Only the description, id 1002, takes several lines.
                EXPECT_EQ(t->IsMultiLine(), r.id == 1002);
                break;
            }
        }
        if (r.text) {
            // A text field's content is its value, while labels and buttons carry theirs as the
            // label.
            EXPECT_EQ(r.kind == Field ? static_cast<wxTextCtrl*>(w)->GetValue() : w->GetLabel(),
                      r.text);
        }
    }
    // Tab order is creation order: the fields by id, then the buttons.
    wxWindowList& order = inner->GetChildren();
    ASSERT_GE(order.size(), 2u);
    // The description field is created before its own label, although the label stands above it.
    // Creating them the other way round would change the order of the children.
    EXPECT_EQ(order[0]->GetId(), 1002);
    EXPECT_EQ(order[1]->GetId(), 1003);
    EXPECT_TRUE(dlg.FindWindow(1019)->IsShown());
}

// Checks the way from record to window: device bytes become Unicode, the line break in the
// description stays, and the serial number is shown as "Qyx_noserial" although the record holds
// only "noserial".
TEST_F(MetaDataDlgTest, FieldsFilledFromTheRecord) {
    MetaData record = makeRecord(true);
    MetaDataDlg dlg(frame, &record);
    EXPECT_EQ(wxtest::field(&dlg, "DescEdit")->GetValue(), wxString(L"Gr\u00F6\u00DFe\nzwei"));
    EXPECT_EQ(wxtest::field(&dlg, "OriginEdit")->GetValue(), "Qyx default originator");
    EXPECT_EQ(wxtest::field(&dlg, "OriginRefCCEdit")->GetValue(), "DE");
    EXPECT_EQ(wxtest::field(&dlg, "OriginRefOOOEdit")->GetValue(), "VTR");
    EXPECT_EQ(wxtest::field(&dlg, "OriginRefSerialEdit")->GetValue(), "Qyx_noserial");
}

// Characters outside the device's set must vanish from the description without moving the caret.
// Pasting x, euro, y at 2 into "abcdef" leaves "abxycdef" with the caret at 2, whereas an accepted
// a-umlaut and line break typed at 3 move it on to 5.
TEST_F(MetaDataDlgTest, DescriptionDropsForeignCharactersAndKeepsTheCaret) {
    struct Case {
        const wchar_t* start;
        long caret;
        const wchar_t* typed;
        const wchar_t* expected;
        long expectedCaret;
    } cases[] = {
        {L"abcdef", 3, L"\u20AC", L"abcdef", 3},     // euro sign
        {L"abcdef", 0, L"\u00E9", L"abcdef", 0},     // e acute
        {L"abcdef", 2, L"x\u20ACy", L"abxycdef", 2}, // a paste keeps the others
        {L"abcdef", 6, L"\t", L"abcdef", 6},
        {L"abcdef", 3, L"\u00E4\n", L"abc\u00E4\ndef", 5}, // members stay, caret moves on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.typed).utf8_string());
        MetaData record = makeRecord(true);
        MetaDataDlg dlg(frame, &record);
        wxTextCtrl* desc = wxtest::field(&dlg, "DescEdit");
        desc->ChangeValue(c.start);
        desc->SetInsertionPoint(c.caret);
        // The first run comes before typing, because the caret expected after a refused character
        // is the one the field had at this point.
        filter(desc);
        desc->WriteText(c.typed);
        filter(desc);
        EXPECT_EQ(desc->GetValue(), wxString(c.expected));
        EXPECT_EQ(desc->GetInsertionPoint(), c.expectedCaret);
    }
}

TEST_F(MetaDataDlgTest, DescriptionFilterRunsFromIdleWhereOnlyMarkedWindowsGetUpdates) {
    // The user program sends update-UI passes only to the windows marked for them.
    struct MarkedOnly {
        // In this mode the toolkit's idle pass skips windows without the extra style for update
        // events, so the test fails if the description field is not marked.
        MarkedOnly() { wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED); }
        // The mode applies to the whole process, so it must go back to the toolkit's default or
        // the following tests would run under the restricted one.
        ~MarkedOnly() { wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_ALL); }
    } markedOnly;
    MetaData record = makeRecord(true);
    MetaDataDlg dlg(frame, &record);
    dlg.Show();
    wxTextCtrl* desc = wxtest::field(&dlg, "DescEdit");
    desc->ChangeValue("abcdef");
    desc->SetInsertionPoint(3);
    // Uses the idle pass instead of filter(), since it is the idle pass that heeds the mode. As in
    // the other tests, one run comes before typing and one after.
    wxTheApp->ProcessIdle();
    desc->WriteText(L"\u20AC");
    wxTheApp->ProcessIdle();
    EXPECT_EQ(desc->GetValue(), "abcdef");
    EXPECT_EQ(desc->GetInsertionPoint(), 3);
}

// The limit is 256 characters, counted after foreign ones are dropped. From 255, "b" makes 256 and
// stays. "bc" would make 257 and is refused as a whole, not shortened to "b". A euro sign with "b"
// is also 257 at first, but 256 once the euro is gone, so the "b" stays.
TEST_F(MetaDataDlgTest, DescriptionRefusesThe257thCharacter) {
    // A filtered keystroke puts the caret back where it stood before it.
    struct Case {
        int length;
        const wchar_t* typed;
        // What remains of the typed text at position 10; null when nothing does.
        const char* kept;
        // Only an insertion accepted unchanged moves the caret. In the last row the "b" is kept,
        // yet the caret stays at 10 because something was filtered.
        long caret;
    } cases[] = {
        {255, L"b", "b", 11},          {256, L"b", nullptr, 10},   {255, L"bc", nullptr, 10},
        {256, L"\u20AC", nullptr, 10}, {255, L"\u20ACb", "b", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        MetaData record = makeRecord(true);
        MetaDataDlg dlg(frame, &record);
        wxTextCtrl* desc = wxtest::field(&dlg, "DescEdit");
        const wxString start(wxUniChar('a'), c.length);
        desc->ChangeValue(start);
        desc->SetInsertionPoint(10);
        filter(desc);
        desc->WriteText(c.typed);
        filter(desc);
        wxString expected = start;
        if (c.kept)
            expected.insert(10, c.kept);
        EXPECT_EQ(desc->GetValue(), expected);
        EXPECT_EQ(desc->GetInsertionPoint(), c.caret);
    }
}

// Checks the way from window to record. The one-line fields are not filtered while typing, so
// foreign characters turn into underscores when Ok converts them: e-diaeresis and euro both do,
// while sharp s and A-umlaut have a byte of their own.
TEST_F(MetaDataDlgTest, OkConvertsIntoTheRecord) {
    MetaData record = makeRecord(true);
    MetaDataDlg dlg(frame, &record);
    int result = runModal(dlg, [&] {
        wxTextCtrl* desc = wxtest::field(&dlg, "DescEdit");
        desc->ChangeValue(L"Neue Beschreibung \u00E4");
        desc->SetInsertionPoint(5);
        // Gives the filter an idle pass with the caret at 5 before the euro sign is typed; the
        // second wait lets it remove the sign before Ok reads the field.
        wxtest::runLoop(30);
        desc->WriteText(L"\u20AC"); // filtered while idle, before Ok is pressed
        wxtest::runLoop(30);
        wxtest::field(&dlg, "OriginEdit")->ChangeValue(L"Zo\u00EB \u20AC");
        wxtest::field(&dlg, "OriginRefCCEdit")->ChangeValue(L"F\u0141");
        wxtest::field(&dlg, "OriginRefOOOEdit")->ChangeValue(L"\u00DF\u00C4x");
        wxtest::click(&dlg, "OkBtn");
    });
    // Ok, Cancel and closing the window all return 0, so the result doesn't tell them apart.
    // Callers have to look at the record: after Cancel its editable is 0, after Ok it is still 1.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(record.editable, 1);
    EXPECT_STREQ(record.description, "Neue Beschreibung \xE4");
    EXPECT_STREQ(record.originator, "Zo_ _");
    EXPECT_STREQ(record.countryCode, "F_");
    EXPECT_STREQ(record.organisationCode, "\xDF\xC4x");
    // The "Qyx_" shown in front of the serial number must not find its way back into the record.
    EXPECT_STREQ(record.serialNumber, "noserial");
}

TEST_F(MetaDataDlgTest, CancelLeavesTheRecordAndClearsEditable) {
    MetaData record = makeRecord(true);
    const MetaData before = record;
    MetaDataDlg dlg(frame, &record);
    int result = runModal(dlg, [&] {
        wxtest::field(&dlg, "OriginEdit")->ChangeValue("changed");
        wxtest::field(&dlg, "DescEdit")->ChangeValue("changed");
        wxtest::click(&dlg, "CancelBtn");
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(record.editable, 0);
    // Compares everything behind editable, the one field Cancel may change. The length takes
    // editable to be the single byte ahead of description, so a change to the record's layout has
    // to be followed here.
    EXPECT_EQ(std::memcmp(record.description, before.description, sizeof record - 1), 0);
}

// With editable at 0 the dialog only displays: Cancel is hidden, the four fields refuse typing,
// and Ok must write nothing back.
TEST_F(MetaDataDlgTest, ReadOnlyWithoutCancel) {
    MetaData record = makeRecord(false);
    const MetaData before = record;
    MetaDataDlg dlg(frame, &record);
    // Starts as true, and the list below starts empty, so both checks fail if the script never
    // runs.
    bool cancelShown = true;
    std::vector<bool> editable;
    int result = runModal(dlg, [&] {
        cancelShown = wxtest::findByName(&dlg, "CancelBtn")->IsShown();
        for (const char* name : {"DescEdit", "OriginEdit", "OriginRefCCEdit", "OriginRefOOOEdit"})
            editable.push_back(wxtest::field(&dlg, name)->IsEditable());
        // ChangeValue works on a read-only control too, so the field really differs from the
        // record when Ok is pressed.
        wxtest::field(&dlg, "OriginEdit")->ChangeValue("changed");
        wxtest::click(&dlg, "OkBtn");
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(cancelShown);
    EXPECT_EQ(editable, std::vector<bool>(4, false));
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

// Closing is a third way out, different from Cancel: the edits are dropped, but editable keeps its
// 1, so the whole record can be compared.
TEST_F(MetaDataDlgTest, ClosingTheWindowEndsWithoutWriting) {
    MetaData record = makeRecord(true);
    const MetaData before = record;
    MetaDataDlg dlg(frame, &record);
    int result = runModal(dlg, [&] {
        wxtest::field(&dlg, "OriginEdit")->ChangeValue("changed");
        dlg.Close();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0); // editable stays 1
}

} // namespace
