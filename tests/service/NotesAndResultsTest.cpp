// The service-notes and test-results dialogs against the simulated device.
#include "ServiceFixture.h"
#include "admin/ServiceNotesDlg.h"
#include "admin/TestresultsDlg.h"

#include <ctime>
#include <regex>

namespace {

// Drives the notes and results dialogs through their named controls and compares three places: the
// text window, the frames recorded on the way to the device and the files the device holds. SetUp
// builds a fresh dialog, and nothing is loaded until the test calls the load method. Tests that
// count frames rely on the fixture's empty record or clear it after loading. Faults are set after
// a first load, so that there is old text to keep or lose.
class NotesTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        dialog = new ServiceNotesDlg(frame, 1, "ignored");
        notes = wxtest::named<wxTextCtrl>(dialog, "NotesWindow");
        newNote = wxtest::named<wxTextCtrl>(dialog, "NewNote");
    }

    void add(const wxString& note) {
        newNote->ChangeValue(note);
        wxtest::click(dialog, "AddNoteButton");
    }

    // Rebuilds the prefix of a note in local time: date, hyphen, hour and minute, bar and blank.
    // That is 18 characters, which leaves room in the 32-byte buffer.
    static std::string minute(std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y/%m/%d-%H:%M| ", &local);
        return text;
    }

    ServiceNotesDlg* dialog = nullptr;
    wxTextCtrl* notes = nullptr;
    wxTextCtrl* newNote = nullptr;
};

const char* const kSeededNotes =
    "2024/01/17-10:12| Assembled, capsule and preamplifier calibrated\n"
    "2024/02/02-14:40| Firmware 2.2 installed, settings reset to factory\n";

TEST_F(NotesTest, LoadShowsTheDeviceLinesOnceEachTime) {
    dialog->loadNotes();
    EXPECT_EQ(notes->GetValue(), kSeededNotes);
    // A second load has to replace the text; appending would show the seeded lines twice.
    dialog->loadNotes();
    EXPECT_EQ(notes->GetValue(), kSeededNotes);
    auto reads = sent(CMD_READ_LINES);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_STREQ(reads[0].filename, "/velora/service_notes");
}

TEST_F(NotesTest, ListingShowsLinesAsTheyCome) {
    // A missing file and an empty one both end as an empty window, and a last line without a
    // newline gets none added. The device bytes E9 and 80 are single characters, shown as é and €,
    // so the window is compared as UTF-8.
    struct Case {
        const char* content; // nullptr: missing
        const char* shown;
    } cases[] = {
        {nullptr, ""},
        {"", ""},
        {"no newline at the end", "no newline at the end"},
        {"\n\nx\n", "\n\nx\n"},
        {"caf\xE9 \x80\n", "caf\xC3\xA9 \xE2\x82\xAC\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(missing)");
        if (c.content)
            device().writeFile("/velora/service_notes", c.content);
        else
            device().removeFile("/velora/service_notes");
        dialog->loadNotes();
        EXPECT_EQ(notes->GetValue().ToStdString(wxConvUTF8), c.shown);
    }
}

TEST_F(NotesTest, SilentDeviceLeavesAnEmptyWindow) {
    // Fills the window first, so that the empty value after the silent load proves the old text
    // was dropped.
    dialog->loadNotes();
    noAnswerTo("*");
    dialog->loadNotes();
    EXPECT_TRUE(notes->GetValue().empty());
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(NotesTest, AddSendsTheDatedLineAndShowsIt) {
    dialog->loadNotes();
    clearFrames();
    // The dialog reads the clock somewhere between these two readings. If the minute changes in
    // between, either prefix is right.
    const std::time_t before = std::time(nullptr);
    add("Capsule replaced");
    const std::time_t after = std::time(nullptr);

    auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].command, CMD_APPEND_LINE);
    EXPECT_STREQ(frames[0].filename, "/velora/service_notes");
    const std::string line = text(frames[0]);
    EXPECT_TRUE(line == minute(before) + "Capsule replaced\n" ||
                line == minute(after) + "Capsule replaced\n")
        << line;
    EXPECT_EQ(deviceFile("/velora/service_notes"), kSeededNotes + line);
    // One frame was sent and it was no read, so the dialog adds the line to the window itself.
    EXPECT_EQ(notes->GetValue(), wxString(kSeededNotes) + line);
    EXPECT_TRUE(newNote->GetValue().empty());
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(NotesTest, NotesAreOneBoundedLine) {
    // A lone blank counts as a note. Tab and control characters become blanks, ü becomes its
    // device byte FC, and the snowman, which has none, becomes an underscore. The literal is split
    // after \x01 because the c would otherwise belong to the hex escape.
    struct Case {
        wxString typed;
        std::string note; // after the prefix, without the newline
    } cases[] = {
        {" ", " "},
        {"a\tb\x01"
         "c",
         "a b c"},
        {wxString(160, 'x'), std::string(160, 'x')},
        {wxString::FromUTF8("\xC3\xBC\xE2\x98\x83"), "\xFC_"},
    };
    const std::regex prefix(R"(\d{4}/\d{2}/\d{2}-\d{2}:\d{2}\| )");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        clearFrames();
        add(c.typed);
        auto frames = sent(CMD_APPEND_LINE);
        ASSERT_EQ(frames.size(), 1u);
        const std::string line = text(frames[0]);
        // The prefix and the newline alone make 19 characters; stopping here keeps the substr
        // calls below inside the string.
        ASSERT_GE(line.size(), 19u);
        EXPECT_TRUE(std::regex_match(line.substr(0, 18), prefix)) << line;
        EXPECT_EQ(line.substr(18), c.note + "\n");
        // 18 for the prefix, 160 for the note and 1 for the newline make 179.
        EXPECT_LE(line.size(), 179u);
    }
}

TEST_F(NotesTest, NewNoteTakesAtMost160Characters) {
    newNote->WriteText(wxString(160, 'n'));
    newNote->WriteText("x");
    EXPECT_EQ(newNote->GetValue(), wxString(160, 'n'));
}

TEST_F(NotesTest, EmptyNoteSendsNothing) {
    add("");
    EXPECT_TRUE(sent().empty());
}

TEST_F(NotesTest, UnacknowledgedNoteIsReportedAndKept) {
    dialog->loadNotes();
    noAnswerTo("/velora/service_notes");
    add("Not stored");
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "Communication error");
    EXPECT_EQ(newNote->GetValue(), "Not stored");
    EXPECT_EQ(notes->GetValue(), kSeededNotes);
}

TEST_F(NotesTest, ARefusedNoteIsReportedAndKept) {
    dialog->loadNotes();
    // Here the device does answer, but with a refusal. The user gets the same kind of error box as
    // for silence, and the frame goes out once, without a retry.
    readOnly("/velora/service_notes");
    add("Not stored");
    ASSERT_EQ(sent(CMD_APPEND_LINE).size(), 1u);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].message,
              "An error occured while transfering settings to the device.");
    EXPECT_EQ(answers.shown()[0].caption, "Communication error");
    EXPECT_EQ(newNote->GetValue(), "Not stored");
    EXPECT_EQ(notes->GetValue(), kSeededNotes);
    EXPECT_EQ(deviceFile("/velora/service_notes"), kSeededNotes);
}

TEST_F(NotesTest, TwoNotesInOneMinuteStayInOrder) {
    dialog->loadNotes();
    add("first");
    add("second");
    // Reloads so that the order comes from the device file and not from what the dialog added
    // itself.
    dialog->loadNotes();
    const std::string shown = notes->GetValue().ToStdString();
    const std::size_t first = shown.find("| first\n"), second = shown.find("| second\n");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
}

TEST_F(NotesTest, CloseHidesAndKeepsTheFields) {
    dialog->loadNotes();
    dialog->Show();
    newNote->ChangeValue("half typed");
    wxtest::click(dialog, "CloseButton");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(newNote->GetValue(), "half typed");
    EXPECT_EQ(notes->GetValue(), kSeededNotes);
}

TEST_F(NotesTest, NothingIsSentWithoutTheRight) {
    dialog->loadNotes();
    AccessLevel = 2;
    // At level 2 a load still empties the window, although it asks the device nothing.
    dialog->loadNotes();
    add("x");
    EXPECT_EQ(sent().size(), 1u); // the first load only
    EXPECT_TRUE(notes->GetValue().empty());
    EXPECT_EQ(newNote->GetValue(), "x");
}

// Gives the results tests a new dialog each, with nothing loaded until loadResults is called.
class ResultsTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        dialog = new TestresultsDlg(frame, 1, "ignored");
        results = wxtest::named<wxTextCtrl>(dialog, "ResultWindow");
    }
    TestresultsDlg* dialog = nullptr;
    wxTextCtrl* results = nullptr;
};

TEST_F(ResultsTest, LoadShowsTheDeviceFile) {
    const std::string file = deviceFile("/velora/test_results");
    dialog->loadResults();
    dialog->loadResults();
    EXPECT_EQ(results->GetValue().ToStdString(), file);
    auto reads = sent(CMD_READ_LINES);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_STREQ(reads[1].filename, "/velora/test_results");
}

TEST_F(ResultsTest, AnEndFrameFirstLeavesTheWindowEmpty) {
    dialog->loadResults();
    // An empty file has no lines to send, so the text of the first load must go although nothing
    // takes its place.
    device().writeFile("/velora/test_results", "");
    dialog->loadResults();
    EXPECT_TRUE(results->GetValue().empty());
    dialog->loadResults();
    AccessLevel = 3;
    // Drops the reads of the three loads above, so that the count below covers the load at level 3
    // alone.
    clearFrames();
    dialog->loadResults();
    EXPECT_TRUE(sent().empty());
}

TEST_F(ResultsTest, CloseHidesAndKeepsTheText) {
    dialog->loadResults();
    dialog->Show();
    wxtest::click(dialog, "CloseButton");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(results->GetValue().empty());
}

} // namespace
