// The serial-number dialog against the simulated device.
#include "ServiceFixture.h"
#include "admin/SerialNoDlg.h"

#include <wx/msgdlg.h>

namespace {

// Checks how a serial number travels between the device file and the two fields of the dialog, one
// for the device's number and one for typing. Loading fills both; writing asks for confirmation,
// sends one file write and updates the current number once the device has accepted it. The tests
// therefore look at the message boxes, the frames, the device file and both fields. Failures are
// set up after a successful load, so that a wrongly changed number would show.
class SerialNumberTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        dialog = new SerialNoDlg(frame, 1, "ignored");
        current = wxtest::named<wxTextCtrl>(dialog, "DeviceSerialNumber");
        typed = wxtest::named<wxTextCtrl>(dialog, "NewSerialNumber");
    }

    // The answer has to be queued before the click, because the confirmation box opens and is
    // answered while the click is handled. Tests that expect a refusal pass wxID_NO.
    void write(const wxString& number, int answer = wxID_YES) {
        typed->ChangeValue(number);
        answers.script({answer});
        wxtest::click(dialog, "Write_SN");
    }

    SerialNoDlg* dialog = nullptr;
    wxTextCtrl* current = nullptr;
    wxTextCtrl* typed = nullptr;
};

TEST_F(SerialNumberTest, LoadPutsTheNumberWithoutEndBlanksIntoBothFields) {
    // Blanks, tabs and newlines are cut from the end alone; the two leading blanks belong to the
    // number and stay.
    device().writeFile("/velora/serialnumber", "  QX 99 \t\n  \n");
    dialog->loadSerialNumber();
    EXPECT_EQ(current->GetValue(), "  QX 99");
    EXPECT_EQ(typed->GetValue(), "  QX 99");
    auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].command, CMD_READ_FILE);
    EXPECT_STREQ(frames[0].filename, "/velora/serialnumber");
    EXPECT_EQ(frames[0].payload_kind, 1);
}

// Both a wrong kind of answer and no answer at all leave the number of the first load in place,
// without a message box.
TEST_F(SerialNumberTest, LoadWithoutAnAnswerChangesNothing) {
    dialog->loadSerialNumber();
    device().removeFile("/velora/serialnumber"); // answered, but not with CMD_REPLY
    dialog->loadSerialNumber();
    EXPECT_EQ(current->GetValue(), "QX240117");
    noAnswerTo("*");
    dialog->loadSerialNumber();
    EXPECT_EQ(current->GetValue(), "QX240117");
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(SerialNumberTest, WriteAsksThenWritesTheLine) {
    // Control characters turn into blanks before the end is trimmed: A, tab, B, \x01, C, \x7F
    // becomes "A B C " and then "A B C". An empty or blank entry is still written, as a bare
    // newline. In the last case € becomes the device byte 80 and the snowman, which has no device
    // byte, an underscore, so the shown number differs from the typed one.
    struct Case {
        const char* typed;
        const char* file;
        const char* shown;
    } cases[] = {
        {"SN-7", "SN-7\n", "SN-7"},
        {"  SN 7  ", "  SN 7\n", "  SN 7"},
        {"", "\n", ""},
        {"   ", "\n", ""},
        {"A\tB\x01"
         "C\x7F",
         "A B C\n", "A B C"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e\xE2\x82\xAC\xE2\x98\x83",
         "Gr\xFC\xDF"
         "e\x80_\n",
         "Gr\xC3\xBC\xC3\x9F"
         "e\xE2\x82\xAC_"},
    };
    dialog->loadSerialNumber();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        clearFrames();
        // The boxes of earlier rounds would otherwise stay in the record and break the count of
        // one.
        answers.clear();
        write(wxString::FromUTF8(c.typed));
        ASSERT_EQ(answers.shown().size(), 1u);
        EXPECT_EQ(answers.shown()[0].caption, "Confirm action");
        EXPECT_EQ(answers.shown()[0].message,
                  "This overwrites the device's serial number.\nAre you sure?");
        // Masked, so that further style bits do not matter; the default button must be No.
        EXPECT_EQ(answers.shown()[0].style & (wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION),
                  wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        auto frames = sent();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].command, CMD_WRITE_FILE);
        EXPECT_STREQ(frames[0].filename, "/velora/serialnumber");
        EXPECT_EQ(text(frames[0]), c.file);
        EXPECT_EQ(deviceFile("/velora/serialnumber"), c.file);
        EXPECT_EQ(current->GetValue().ToStdString(wxConvUTF8), c.shown);
        // The typed text stays as entered, even where the written number was trimmed or converted.
        EXPECT_EQ(typed->GetValue(), wxString::FromUTF8(c.typed));
    }
}

TEST_F(SerialNumberTest, WriteIsCutTo178Characters) {
    typed->WriteText(wxString(178, 'b'));
    typed->WriteText("c"); // the field's own limit
    EXPECT_EQ(typed->GetValue(), wxString(178, 'b'));
    answers.script({wxID_YES});
    wxtest::click(dialog, "Write_SN");
    // 178 characters and the newline make 179 bytes.
    EXPECT_EQ(deviceFile("/velora/serialnumber"), std::string(178, 'b') + "\n");
}

TEST_F(SerialNumberTest, ALongerDeviceNumberIsShownWholeAndWrittenCut) {
    device().writeFile("/velora/serialnumber", std::string(179, '7'));
    // Loading is not bound by the typing limit: all 179 characters appear in both fields, and the
    // cut to 178 happens on writing.
    dialog->loadSerialNumber();
    EXPECT_EQ(current->GetValue(), wxString(179, '7'));
    EXPECT_EQ(typed->GetValue(), wxString(179, '7'));
    answers.script({wxID_YES});
    wxtest::click(dialog, "Write_SN");
    EXPECT_EQ(deviceFile("/velora/serialnumber"), std::string(178, '7') + "\n");
    EXPECT_EQ(current->GetValue(), wxString(178, '7'));
    wxtest::click(dialog, "WxButton2");
    typed->WriteText(wxString(179, 'x')); // the typing limit is back
    // An insertion that would pass the limit is refused whole, not shortened to 178.
    EXPECT_TRUE(typed->GetValue().empty());
}

TEST_F(SerialNumberTest, AnsweringNoSendsNothing) {
    dialog->loadSerialNumber();
    clearFrames();
    write("NEW", wxID_NO);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(current->GetValue(), "QX240117");
    EXPECT_EQ(typed->GetValue(), "NEW");
}

TEST_F(SerialNumberTest, ASilentDeviceIsReportedAndTheOldNumberStays) {
    dialog->loadSerialNumber();
    noAnswerTo("/velora/serialnumber");
    write("NEW 1");
    // The confirmation is the first box, the error the second.
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[1].caption, "Communication error");
    EXPECT_TRUE(answers.shown()[1].style & wxOK);
    EXPECT_EQ(current->GetValue(), "QX240117");
    EXPECT_EQ(typed->GetValue(), "NEW 1");
    EXPECT_EQ(deviceFile("/velora/serialnumber"), "QX240117\n");
}

TEST_F(SerialNumberTest, ARefusedWriteIsReportedAndTheOldNumberStays) {
    dialog->loadSerialNumber();
    readOnly("/velora/serialnumber");
    write("NEW 2");
    // The frame did reach the device this time; what fails is the change of the read-only file.
    EXPECT_EQ(sent(CMD_WRITE_FILE).size(), 1u);
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[1].caption, "Communication error");
    EXPECT_EQ(current->GetValue(), "QX240117");
    EXPECT_EQ(typed->GetValue(), "NEW 2");
    EXPECT_EQ(deviceFile("/velora/serialnumber"), "QX240117\n");
}

TEST_F(SerialNumberTest, CloseEmptiesBothFields) {
    dialog->loadSerialNumber();
    dialog->Show();
    wxtest::click(dialog, "WxButton2");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(current->GetValue().empty());
    EXPECT_TRUE(typed->GetValue().empty());
    noAnswerTo("*");
    // After closing, a load without an answer must not bring the old number back, so the dialog
    // may not keep it anywhere but in the fields.
    dialog->loadSerialNumber();
    dialog->Show();
    EXPECT_TRUE(current->GetValue().empty());
    EXPECT_TRUE(typed->GetValue().empty());
}

TEST_F(SerialNumberTest, NothingIsSentWithoutTheRight) {
    AccessLevel = 2;
    dialog->loadSerialNumber();
    write("NEW");
    EXPECT_TRUE(sent().empty());
    // Not even the confirmation appears, so the right is checked before the question is asked.
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_TRUE(current->GetValue().empty());
}

} // namespace
