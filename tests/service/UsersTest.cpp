// The user administration dialog against the simulated device.
#include "ServiceFixture.h"
#include "admin/CreateUserDlg.h"
#include "core/DeviceCharset.h"

#include <algorithm>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>

namespace {

// Drives the account dialog as a user would, by selecting, typing and clicking, and compares the
// list box, the input fields, the message boxes, the recorded frames and the accounts on the
// device. The list is filled in two steps, a command that writes a listing file and a read of that
// file, and many tests step in between to plant odd names or silence. Creating an account is two
// frames, the password and then the level, so a failure can fall on either. Deleting sends a
// command line, which is why its tests dwell on names that must not get into it.
const wxColour kWhite(255, 255, 255);
const wxColour kRefused(255, 200, 200);

class UsersTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        dialog = new CreateUserDlg(frame, 1, "ignored");
        list = wxtest::named<wxListBox>(dialog, "listBox");
        name = wxtest::named<wxTextCtrl>(dialog, "UserName");
        pwd = wxtest::named<wxTextCtrl>(dialog, "Pwd");
        repeat = wxtest::named<wxTextCtrl>(dialog, "RepeatPwd");
        level = wxtest::named<wxChoice>(dialog, "UserLevel");
    }

    // Returns the entries as UTF-8 in the order shown, so that comparing the whole vector also
    // catches doubles and wrong order.
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            out.push_back(list->GetString(i).ToStdString(wxConvUTF8));
        return out;
    }

    // The listing the device hands out, laid down while the device acknowledges
    // its listing command without running it.
    void craftListing(const std::string& listing) {
        // The file must be in place before the load, and the ls command must not run, or its
        // output would replace the planted lines.
        device().writeFile("/tmp/userlist", listing);
        setFaults([](devsim::FaultSwitches& f) { f.ignoredCommandPattern = "ls -1 *"; });
        dialog->loadUserList();
        // Later commands such as the delete have to run normally again, and frame counts should
        // start after the planted load.
        clearFaults();
        clearFrames();
    }

    void select(const std::string& entry) {
        // The search respects case, because "Service" and "service" are different entries.
        int index = list->FindString(wxString::FromUTF8(entry.c_str()), true);
        ASSERT_NE(index, wxNOT_FOUND) << entry;
        list->SetSelection(index);
        // SetSelection sends no event, so the one a mouse click would cause is built and processed
        // by hand; the dialog's selection handler would not run otherwise.
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(index);
        list->GetEventHandler()->ProcessEvent(event);
    }

    // ChangeValue fills the fields without sending text events, so nothing in the dialog reacts
    // before the button is clicked.
    void type(const wxString& user, const wxString& password, const wxString& again) {
        name->ChangeValue(user);
        pwd->ChangeValue(password);
        repeat->ChangeValue(again);
    }

    // The listing command is also a CMD_SYSTEM_CALL; the name in the filename field tells the two
    // apart.
    std::vector<std::string> deleteLines() const {
        std::vector<std::string> out;
        for (const CommandFrame& f : sent(CMD_SYSTEM_CALL))
            if (std::string(f.filename) == "CALLUSERDELETE")
                out.push_back(text(f));
        return out;
    }

    CreateUserDlg* dialog = nullptr;
    wxListBox* list = nullptr;
    wxTextCtrl *name = nullptr, *pwd = nullptr, *repeat = nullptr;
    wxChoice* level = nullptr;
};

TEST_F(UsersTest, ListsTheDeviceAccountsWithoutTheReservedOnes) {
    dialog->loadUserList();
    // The seeded device holds admin, service and superadmin.
    EXPECT_EQ(listed(), (std::vector<std::string>{"admin", "superadmin"}));

    auto calls = sent(CMD_SYSTEM_CALL);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].filename, "SYSTEMCALL");
    // The device writes the names to a file, which the dialog then reads line by line.
    EXPECT_EQ(text(calls[0]), "ls -1 /velora/users/ > /tmp/userlist");
    auto reads = sent(CMD_READ_LINES);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_STREQ(reads[0].filename, "/tmp/userlist");
}

TEST_F(UsersTest, ListingKeepsTheDeviceOrderAndOddEntries) {
    // Covers the filter: the exact reserved names go, blanks at the end are cut, and the empty
    // line, the capitalised "Service" and the second bob stay. Nothing is sorted.
    craftListing("superadmin\nservice\nalice  \t\ndistributor\n\ncontroller\nService\nbob\nbob\n");
    EXPECT_EQ(listed(),
              (std::vector<std::string>{"superadmin", "alice", "", "Service", "bob", "bob"}));
}

TEST_F(UsersTest, ReloadingReplacesTheList) {
    dialog->loadUserList();
    dialog->loadUserList();
    EXPECT_EQ(listed(), (std::vector<std::string>{"admin", "superadmin"}));
}

TEST_F(UsersTest, ListingThatGoesSilentKeepsTheLinesReceived) {
    device().writeFile("/tmp/userlist", "anna\nbert\ncarl\n");
    devsim::FaultSwitches f;
    f.ignoredCommandPattern = "ls -1 *";
    f.silentAfterAnswers = 3; // the command's acknowledgement and two lines
    setFaults(f);
    dialog->loadUserList();
    // The third line never came; the two received before the silence stay in the list.
    EXPECT_EQ(listed(), (std::vector<std::string>{"anna", "bert"}));
}

TEST_F(UsersTest, RefusedInputTintsItsFieldsAndSendsNothing) {
    // The password is refused when it is empty or differs from its repetition, and case counts.
    // With a bad name the passwords are not judged, so "distributor" with empty passwords tints
    // the name field alone.
    struct Case {
        const char* user;
        const char* password;
        const char* again;
        bool nameRefused, passwordRefused;
    } cases[] = {
        {"bob", "", "", false, true},
        {"bob", "secret", "Secret", false, true},
        {"bob", "", "x", false, true},
        {"", "secret", "secret", true, false},
        {"   ", "secret", "secret", true, false},
        {"service", "secret", "secret", true, false},
        {"distributor", "", "", true, false}, // the name is looked at first
        {"controller  ", "a", "a", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + std::string("/") + c.password + "/" + c.again);
        type(c.user, c.password, c.again);
        wxtest::click(dialog, "CreateButton");
        // The rounds share one dialog, so white here also means that the tint of an earlier round
        // was taken back.
        EXPECT_EQ(name->GetBackgroundColour(), c.nameRefused ? kRefused : kWhite);
        EXPECT_EQ(pwd->GetBackgroundColour(), c.passwordRefused ? kRefused : kWhite);
        EXPECT_EQ(repeat->GetBackgroundColour(), c.passwordRefused ? kRefused : kWhite);
        // The name field gets its text back without the blanks at the end, even when the name is
        // refused: "controller  " becomes "controller".
        EXPECT_EQ(name->GetValue(), wxString(c.user).Trim(true));
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(UsersTest, CreateSendsPasswordThenLevelUnderTheSanitisedName) {
    // Choice 0 means level 4 and choice 1 level 3, but superadmin gets 3 even with choice 0. Names
    // are stored in their sanitised form: in "x;rm -rf /a b" the semicolon, blanks, hyphen and
    // slash each become an underscore.
    struct Case {
        const char* typed;
        const char* stored;
        int choice;
        int level;
    } cases[] = {
        {"Jo Doe-1", "Jo_Doe_1", 0, 4},
        {"  ab", "__ab", 1, 3},
        {"Service", "Service", 0, 4},
        {"superadmin", "superadmin", 0, 3},
        {"x;rm -rf /a b", "x_rm__rf__a_b", 0, 4},
        {"Grüße  ", "Grü_e", 0, 4},
    };
    dialog->loadUserList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        clearFrames();
        level->SetSelection(c.choice);
        type(wxString::FromUTF8(c.typed), "pw 1", "pw 1");
        wxtest::click(dialog, "CreateButton");

        // The path carries device bytes: the ü of "Grü_e" is one byte there and two in UTF-8.
        const std::string path = "/velora/users/" + toDeviceBytes(wxString::FromUTF8(c.stored));
        auto frames = sent();
        // The password has to go first because it creates the account file that the level frame
        // then changes.
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].command, CMD_SET_USER_PASSWORD);
        EXPECT_EQ(std::string(frames[0].filename), path);
        EXPECT_EQ(text(frames[0]), "pw 1");
        EXPECT_EQ(frames[1].command, CMD_SET_USER_LEVEL);
        EXPECT_EQ(std::string(frames[1].filename), path);
        // Kind 0 marks a number in payload_value; the text helper returns an empty string for such
        // a frame.
        EXPECT_EQ(frames[1].payload_kind, 0);
        EXPECT_EQ(frames[1].payload_value, c.level);

        int stored = 0;
        std::string password;
        ASSERT_TRUE(
            device().userAccount(toDeviceBytes(wxString::FromUTF8(c.stored)), stored, password));
        EXPECT_EQ(stored, c.level);
        EXPECT_EQ(password, "pw 1");
        // Success empties the name and both passwords, ready for the next account, and leaves the
        // level choice alone.
        EXPECT_TRUE(name->GetValue().empty());
        EXPECT_TRUE(pwd->GetValue().empty());
        EXPECT_TRUE(repeat->GetValue().empty());
        EXPECT_EQ(level->GetSelection(), c.choice);
    }
    // The new names stand at the end in the order of creation. The dialog adds them itself, since
    // each round sent two frames and no listing.
    EXPECT_EQ(listed(), (std::vector<std::string>{"admin", "superadmin", "Jo_Doe_1", "__ab",
                                                  "Service", "x_rm__rf__a_b", "Grü_e"}));
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(UsersTest, ChangingAListedUserSendsAgainWithoutListingTwice) {
    dialog->loadUserList();
    select("admin");
    EXPECT_EQ(name->GetValue(), "admin");
    // Selecting has emptied the password fields, so both are typed anew; the name is the selected
    // one.
    type("admin", "new", "new");
    wxtest::click(dialog, "CreateButton");
    EXPECT_EQ(sent(CMD_SET_USER_PASSWORD).size(), 1u);
    EXPECT_EQ(sent(CMD_SET_USER_LEVEL).size(), 1u);
    // The name is in the list already and must not be added again.
    EXPECT_EQ(listed(), (std::vector<std::string>{"admin", "superadmin"}));
    int stored = 0;
    std::string password;
    ASSERT_TRUE(device().userAccount("admin", stored, password));
    EXPECT_EQ(password, "new");
}

TEST_F(UsersTest, UnacknowledgedCreateIsReportedAndTheInputKept) {
    dialog->loadUserList();
    // Matches the account path, so the password frame is the first to go unanswered.
    noAnswerTo("/velora/users/*");
    type("carol", "pw", "pw");
    wxtest::click(dialog, "CreateButton");
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "Communication error");
    EXPECT_EQ(name->GetValue(), "carol");
    EXPECT_EQ(pwd->GetValue(), "pw");
    EXPECT_EQ(repeat->GetValue(), "pw");
    EXPECT_EQ(listed(), (std::vector<std::string>{"admin", "superadmin"}));
    // Without the password the level is not sent.
    EXPECT_TRUE(sent(CMD_SET_USER_LEVEL).empty());
}

TEST_F(UsersTest, ARefusedAccountFrameIsReportedAndTheInputKept) {
    // admin: its file is read-only, so the password frame is refused. carol: the
    // password creates the file, which turns read-only before the level frame.
    struct Case {
        const char* user;
        std::size_t levelFrames;
    } cases[] = {{"admin", 0}, {"carol", 1}};
    dialog->loadUserList();
    int adminLevel = 0;
    std::string adminPassword;
    // Keeps the old password for the comparison at the end.
    ASSERT_TRUE(device().userAccount("admin", adminLevel, adminPassword));
    readOnly("/velora/users/admin");
    // The callback sees each request line. rfind with position 0 matches at the start alone, so
    // the file turns read-only just as carol's level request arrives, after her password has been
    // stored.
    server().setRequestLog([this](const std::string& line) {
        if (line.rfind("SET_USER_LEVEL /velora/users/carol", 0) == 0)
            ::chmod(device().hostPath("/velora/users/carol").c_str(), 0444);
    });
    level->SetSelection(1); // Superadministrator: 3, not the device's default 4
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        clearFrames();
        answers.clear();
        type(c.user, "pw", "pw");
        wxtest::click(dialog, "CreateButton");
        EXPECT_EQ(sent(CMD_SET_USER_PASSWORD).size(), 1u);
        EXPECT_EQ(sent(CMD_SET_USER_LEVEL).size(), c.levelFrames);
        ASSERT_EQ(answers.shown().size(), 1u);
        EXPECT_EQ(answers.shown()[0].caption, "Communication error");
        EXPECT_EQ(name->GetValue(), c.user);
        EXPECT_EQ(pwd->GetValue(), "pw");
        EXPECT_EQ(repeat->GetValue(), "pw");
    }
    // Takes off the callback, which holds a pointer to this test.
    server().setRequestLog(nullptr);
    int stored = 0;
    std::string password;
    ASSERT_TRUE(device().userAccount("admin", stored, password));
    EXPECT_EQ(password, adminPassword);
    ASSERT_TRUE(device().userAccount("carol", stored, password));
    // Carol's account exists after the failure, with the device's default level 4 and not the
    // chosen 3.
    EXPECT_EQ(stored, 4);
    // The half-made account is left out of the list, because the dialog adds a name after both
    // frames have succeeded.
    EXPECT_EQ(listed(), (std::vector<std::string>{"admin", "superadmin"}));
}

TEST_F(UsersTest, CreateWipesEveryCopyOfThePassword) {
    struct Wipe {
        std::size_t size;
        bool allZero;
    };
    std::vector<Wipe> wipes;
    // Notes the size and whether the bytes are zero at the moment of the call, since the buffers
    // belong to the dialog code and need not live on afterwards.
    test_hooks::setWipeObserver([&](const void* bytes, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        wipes.push_back({n, std::all_of(b, b + n, [](unsigned char x) { return x == 0; })});
    });
    // The size tells the password copies from other wiped buffers: 9 characters times the
    // character width, 36 bytes where that is 4.
    const std::size_t copySize = wxString("Secret#12").length() * sizeof(wxStringCharType);
    // Created, then refused by the device: both ways wipe the same buffers.
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "created");
        wipes.clear();
        if (refused)
            readOnly("/velora/users/dora");
        type("dora", "Secret#12", "Secret#12");
        wxtest::click(dialog, "CreateButton");
        EXPECT_EQ(answers.shown().size(), refused ? 1u : 0u);
        std::size_t copies = 0, frames = 0;
        for (const Wipe& w : wipes) {
            EXPECT_TRUE(w.allZero);
            // Each comparison adds 1 or 0, so buffers of other sizes are not counted, though they
            // too must be zero.
            copies += w.size == copySize;
            frames += w.size == sizeof(CommandFrame);
        }
        EXPECT_EQ(copies, 2u) << "the password and its repetition";
        EXPECT_EQ(frames, 2u) << "the wire copy and the request frame";
    }
    // The observer refers to local variables, so it is taken off while they still exist.
    test_hooks::setWipeObserver({});
    // One frame from each round: the password was sent in the refused round as well.
    ASSERT_EQ(sent(CMD_SET_USER_PASSWORD).size(), 2u);
    EXPECT_EQ(text(sent(CMD_SET_USER_PASSWORD)[0]), "Secret#12") << "so the buffers did hold it";
}

TEST_F(UsersTest, SelectingPutsTheNameAndEmptiesThePasswords) {
    craftListing("a_name_longer_than_twenty_characters\nbob\n");
    // The second choice and the filled passwords make visible what selecting leaves alone and what
    // it empties.
    level->SetSelection(1);
    type("x", "p", "p");
    select("a_name_longer_than_twenty_characters");
    EXPECT_EQ(name->GetValue(), "a_name_longer_than_twenty_characters"); // not cut
    EXPECT_TRUE(pwd->GetValue().empty());
    EXPECT_TRUE(repeat->GetValue().empty());
    EXPECT_EQ(level->GetSelection(), 1);
}

TEST_F(UsersTest, DeleteAsksThenSendsTheExactLine) {
    // Adds the account on the device before the list is loaded; admin and superadmin remain as
    // neighbours that must survive.
    device().setUser("alice", 4, "pw");
    dialog->loadUserList();
    clearFrames();
    select("alice");
    answers.script({wxID_YES});
    wxtest::click(dialog, "DeleteButton");

    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "Confirm action");
    EXPECT_EQ(answers.shown()[0].message, "This deletes the selected user.\nAre you sure?");
    EXPECT_EQ(answers.shown()[0].style & (wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION),
              wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    EXPECT_EQ(deleteLines(), (std::vector<std::string>{"rm /velora/users/alice"}));
    // The delete line is the one frame, so the entry leaves the list without a new listing.
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_FALSE(device().fileExists("/velora/users/alice"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"admin", "superadmin"}));
}

TEST_F(UsersTest, DeleteAnsweredNoOrWithoutSelectionSendsNothing) {
    dialog->loadUserList();
    clearFrames();
    wxtest::click(dialog, "DeleteButton"); // nothing selected
    // Without a selection there is nothing to confirm, so no box opens.
    EXPECT_TRUE(answers.shown().empty());

    select("admin");
    answers.script({wxID_NO});
    wxtest::click(dialog, "DeleteButton");
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(listed(), (std::vector<std::string>{"admin", "superadmin"}));
}

TEST_F(UsersTest, SuperadminIsNeverDeleted) {
    dialog->loadUserList();
    clearFrames();
    select("superadmin");
    // Even a Yes to any question must not help. The one box shown is the warning, so the refusal
    // comes before a confirmation.
    answers.setFallback(wxID_YES);
    wxtest::click(dialog, "DeleteButton");
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "Deletion failed");
    EXPECT_EQ(answers.shown()[0].message, "Deleting the user \"superadmin\" is not allowed!");
    EXPECT_TRUE(answers.shown()[0].style & wxICON_WARNING);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(device().fileExists("/velora/users/superadmin"));
}

// Listed names that would change the command line, or name another account,
// are never sent, even when the user says Yes.
TEST_F(UsersTest, UnsafeListedNamesNeverReachTheDeleteLine) {
    // These accounts are the ones a cleaned-up name would hit: al\xE9ce sanitised is al_ce, and
    // "a\t" and "bob " trimmed are a and bob. They must still exist at the end.
    device().setUser("al_ce", 4, "pw");
    device().setUser("a", 4, "pw");
    device().setUser("bob", 4, "pw");
    // One character more than a delete line can take.
    const std::string longName(163, 'n');
    // "bob " is shown as bob, but it is not bob's account.
    craftListing("a;rm -rf b\nx y\na/../superadmin\n\nal\xE9"
                 "ce\n"
                 "a\t\nbob \n" +
                 longName + "\n");
    answers.setFallback(wxID_YES);
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        SCOPED_TRACE(list->GetString(i).ToStdString());
        // Selects by position, because the shown text does not identify the line: "bob " looks
        // like bob.
        list->SetSelection(i);
        wxtest::click(dialog, "DeleteButton");
    }
    EXPECT_TRUE(deleteLines().empty());
    // All eight planted lines, the empty one included, are still listed, so no refusal removed an
    // entry.
    EXPECT_EQ(list->GetCount(), 8u);
    EXPECT_TRUE(device().fileExists("/velora/users/al_ce"));
    EXPECT_TRUE(device().fileExists("/velora/users/a"));
    EXPECT_TRUE(device().fileExists("/velora/users/bob"));
}

TEST_F(UsersTest, LongestDeletableNameFitsTheFrame) {
    // 17 characters of "rm /velora/users/" and 162 of name make 179, the longest line that is
    // sent.
    const std::string name162(162, 'n');
    device().setUser(name162, 4, "pw");
    craftListing(name162 + "\n");
    answers.setFallback(wxID_YES);
    list->SetSelection(0);
    wxtest::click(dialog, "DeleteButton");
    EXPECT_EQ(deleteLines(), (std::vector<std::string>{"rm /velora/users/" + name162}));
    // The acknowledged delete removes the entry, which was the only one.
    EXPECT_EQ(list->GetCount(), 0u);
}

TEST_F(UsersTest, UnacknowledgedDeleteIsReportedAndTheEntryKept) {
    device().setUser("alice", 4, "pw");
    dialog->loadUserList();
    // The pattern matches the name in the delete frame and not a path; the listing before it was
    // answered as usual.
    noAnswerTo("CALLUSERDELETE");
    select("alice");
    answers.script({wxID_YES});
    wxtest::click(dialog, "DeleteButton");
    // The confirmation comes first, then the error.
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[1].caption, "Communication error");
    EXPECT_EQ(listed(), (std::vector<std::string>{"admin", "alice", "superadmin"}));
}

TEST_F(UsersTest, PasswordsAreEmptiedWhenTheDialogIsHidden) {
    dialog->Show();
    type("bob", "secret", "secret");
    // Hiding alone has to empty the passwords, without the Close button. The name is no secret and
    // stays.
    dialog->Hide();
    EXPECT_TRUE(pwd->GetValue().empty());
    EXPECT_TRUE(repeat->GetValue().empty());
    EXPECT_EQ(name->GetValue(), "bob");

    dialog->Show();
    type("bob", "secret", "secret");
    // The button takes the same way out: the dialog is hidden and the password gone.
    wxtest::click(dialog, "CloseButton");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(pwd->GetValue().empty());
}

TEST_F(UsersTest, NothingIsSentWithoutTheRight) {
    for (int accessLevel : {4, 5, 6}) {
        SCOPED_TRACE(accessLevel);
        AccessLevel = accessLevel;
        dialog->loadUserList();
        // The input would be accepted at a sufficient level, so the missing right is what stops
        // the create.
        type("bob", "pw", "pw");
        wxtest::click(dialog, "CreateButton");
        list->Append("admin"); // as if listed before the level changed
        list->SetSelection(0);
        wxtest::click(dialog, "DeleteButton");
        // Leaves an empty list, so that position 0 is the appended admin in the next round too.
        list->Clear();
    }
    EXPECT_TRUE(sent().empty());
    // Neither an error nor a delete confirmation appears at these levels.
    EXPECT_TRUE(answers.shown().empty());

    AccessLevel = 3;
    // Level 3 is outside the refused range above; here it is the closed port that keeps the
    // listing from being requested.
    close_port();
    dialog->loadUserList();
    EXPECT_TRUE(sent().empty());
}

} // namespace
