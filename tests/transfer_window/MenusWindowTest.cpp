// The administration window's small menu handlers and the BWF metadata editor,
// against the simulated device.
#include "WindowDeviceTest.h"

#include "core/DeviceCharset.h"
#include "core/MetaDataDlg.h"
#include "core/MicTypes.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

// The helpers below add 0 to 4 to this index, so the five description parameters have to stay next
// to each other, and in order, in the parameter table.
const int kDescription0 = parameterIndex("rec_meta_description0");

// Matches the start of the title among visible dialogs. Some tests expect a null result, so a
// caller that needs the dialog has to assert on it first.
wxDialog* shownDialog(const wxString& titleStart) {
    return wxtest::dialogTitled(titleStart, wxtest::kTitleStart | wxtest::kShownOnly);
}

// Each helper takes or reads one preset of the shared ParameterValues store, so a test can compare
// the bytes kept there with what the dialog displayed.
class MenusWindowTest : public window_test::WindowDeviceTest {
protected:
    // Opens the metadata editor; `edit` runs on the dialog in place of the user.
    void editMetaData(std::function<void(MetaDataDlg*)> edit) {
        answers.clear();
        // The hook runs for whatever dialog opens. The cast passes over message boxes, and the
        // copy of `edit` lets the hook outlive this call's argument.
        answers.onShow([edit](wxDialog* dialog) {
            if (auto* meta = dynamic_cast<MetaDataDlg*>(dialog))
                edit(meta);
        });
        // The editor opens, is edited and closes within this click, which is why callers can read
        // the strings their lambda filled as soon as editMetaData returns.
        wxtest::click(frame->control("MetaDataBtn"));
    }
    static wxTextCtrl* field(MetaDataDlg* dialog, int id) {
        return wxStaticCast(dialog->FindWindow(id), wxTextCtrl);
    }
    static void press(MetaDataDlg* dialog, int id) { wxtest::click(dialog->FindWindow(id)); }
    // Joins the five pieces without a separator, so the result equals the whole description if the
    // split lost or doubled nothing.
    static std::string description(int preset) {
        std::string joined;
        for (int i = 0; i < 5; ++i)
            joined += ParameterValues[kDescription0 + i][preset].text;
        return joined;
    }
    // Lengths are counted in stored bytes, where a Latin-1 letter is one byte. A text of 70 such
    // letters, cut at 59, would give "59/11/0/0/0".
    static std::string pieceLengths(int preset) {
        std::string out;
        for (int i = 0; i < 5; ++i)
            out += (i ? "/" : "") +
                   std::to_string(std::strlen(ParameterValues[kDescription0 + i][preset].text));
        return out;
    }
};

// The type number is the letter's distance from 'A': L is 11, since 'A' + 11 is 'L'. The dialog
// title is checked by the same sum.
TEST_F(MenusWindowTest, MicrophoneTypeItemsPickTheTypeShowAndLoadIt) {
    connectAt(2);
    struct Case {
        int id;
        int type;
        const char* folder;
    } cases[] = {
        {AdminSWFrm::ID_MENU_MIC_TYPE_A, 0, "/velora/mics/a/"},
        {AdminSWFrm::ID_MENU_MIC_TYPE_L, 11, "/velora/mics/l/"},
        {AdminSWFrm::ID_MENU_MIC_TYPE_M, 12, "/velora/mics/m/"},
        {AdminSWFrm::ID_MENU_MIC_TYPE_S, 18, "/velora/mics/s/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Drops the frames of the previous type, so the count of 13 below belongs to this menu
        // item alone.
        clearFrames();
        menu(c.id);
        EXPECT_EQ(SelectedMicType, c.type);
        wxDialog* dialog = shownDialog("Microphone settings");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(),
                  wxString::Format("Microphone settings for type '%c'", 'A' + c.type));
        const auto sent = requests();
        ASSERT_EQ(sent.size(), 13u);
        for (const auto& r : sent) {
            EXPECT_EQ(r.command, CMD_READ_FILE);
            // rfind with position 0 can match at the very start only, which makes this a test for
            // the folder prefix.
            EXPECT_EQ(r.name.rfind(c.folder, 0), 0u) << r.name;
        }
        // The next search accepts visible dialogs only. One left open here could be found in place
        // of the dialog the next item should show.
        dialog->Hide();
    }
}

// Covers two separate conditions: a link whose level is too low for the item, and a sufficient
// level without a link.
TEST_F(MenusWindowTest, ServiceItemsDoNothingWithoutTheirRight) {
    connectAt(LEVEL_SUPERADMINISTRATOR);
    menu(AdminSWFrm::ID_MENU_MIC_TYPE_M);
    EXPECT_EQ(SelectedMicType, 0);
    EXPECT_EQ(shownDialog("Microphone settings"), nullptr);

    frame->disconnect();
    AccessLevel = LEVEL_SUPERADMINISTRATOR; // a level left over must not be enough without a link
    menu(AdminSWFrm::ID_MENU_DEVICE_INFO);
    EXPECT_EQ(shownDialog("Device information"), nullptr);
    // Sending the event straight to the frame runs the handler's own check, whatever the state of
    // the button, which a click would depend on.
    wxCommandEvent event(wxEVT_BUTTON, AdminSWFrm::ID_META_DATA_BTN);
    frame->GetEventHandler()->ProcessEvent(event);
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_TRUE(requests().empty());
}

TEST_F(MenusWindowTest, DeviceInformationIsShownWhileConnected) {
    connectAt(LEVEL_ADMINISTRATOR);
    menu(AdminSWFrm::ID_MENU_DEVICE_INFO);
    wxDialog* dialog = shownDialog("Device information");
    ASSERT_NE(dialog, nullptr);
    dialog->Hide();
}

// The switch exists as a menu item and as a check box, and its value is kept once per preset. All
// of these have to agree after either direction.
TEST_F(MenusWindowTest, PresetSwitchOfTheMenuGoesIntoEveryPreset) {
    storeValue(parameterIndex("presets_enabled"), 1, "1");
    frame->refreshView(frame->currentPreset());
    // Starts from a preset other than 1, because the return to preset 1 when the switch goes off
    // could not be seen otherwise.
    frame->selectPreset(frame->control<wxToggleButton>("BTN_PRESET4"));
    ASSERT_EQ(frame->currentPreset(), 4);
    auto* box = frame->control<wxCheckBox>("presets_enabled");
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_TRUE(bar->IsChecked(AdminSWFrm::ID_MENU_ENABLE_PRESETS));

    // Check() sets the mark without sending a menu event, so the handler has to be run separately
    // on the next line, as it would be after a user's click.
    bar->Check(AdminSWFrm::ID_MENU_ENABLE_PRESETS, false);
    menu(AdminSWFrm::ID_MENU_ENABLE_PRESETS);
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(frame->currentPreset(), 1);
    EXPECT_FALSE(frame->presetsEnabled());
    for (int n = 0; n < PresetCount; ++n)
        EXPECT_STREQ(ParameterValues[parameterIndex("presets_enabled")][n].text, "0") << n;

    bar->Check(AdminSWFrm::ID_MENU_ENABLE_PRESETS, true);
    menu(AdminSWFrm::ID_MENU_ENABLE_PRESETS);
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(frame->presetsEnabled());
    for (int n = 0; n < PresetCount; ++n)
        EXPECT_STREQ(ParameterValues[parameterIndex("presets_enabled")][n].text, "1") << n;
    EXPECT_TRUE(frame->control("BTN_PRESET7")->IsEnabled());
}

TEST_F(MenusWindowTest, AboutBoxNamesTheProgramAndItsVersion) {
    menu(AdminSWFrm::ID_MENU_ABOUT);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "About");
    EXPECT_EQ(answers.shown()[0].message, frame->GetTitle().ToStdString());
    EXPECT_EQ(answers.shown()[0].message.rfind("Qyx Administration Software v", 0), 0u);
    EXPECT_TRUE(answers.shown()[0].style & wxICON_INFORMATION);
}

// The editor is closed with OK and no change, so the store must hold the same bytes and the same
// split after a full trip through the text control.
TEST_F(MenusWindowTest, DescriptionOf256CharactersIsSplitAndJoinedBack) {
    connectAt(LEVEL_ADMINISTRATOR);
    const int preset = frame->currentPreset();
    std::string text;
    // Every third character, from index 0 to 255, is the byte 0xE4. A conversion that stored it as
    // two UTF-8 bytes would change both the lengths and the text.
    for (int i = 0; i < 256; ++i)
        text += static_cast<char>(i % 3 == 0 ? '\xe4' : 'a' + i % 26); // Latin-1 among the letters
    // The pieces start at 0, 59, 118, 177 and 236, so the last substr returns the 20 characters
    // that remain of the 256.
    for (int i = 0; i < 5; ++i)
        storeValue(kDescription0 + i, preset,
                   text.substr(i * 59, 59).c_str()); // 59 x 5: one too many

    std::string shown, serial;
    editMetaData([&](MetaDataDlg* dialog) {
        // The control holds Unicode. Converting back to device bytes makes the value comparable
        // with `text`, which is built from single bytes.
        shown = toDeviceBytes(field(dialog, MetaDataDlg::ID_DESC_EDIT)->GetValue());
        serial = field(dialog, MetaDataDlg::ID_SERIAL_EDIT)->GetValue().ToStdString();
        press(dialog, MetaDataDlg::ID_OK);
    });
    EXPECT_EQ(shown, text) << "joined and cut to 256";
    EXPECT_EQ(serial, "Qyx_QX240117");
    EXPECT_EQ(pieceLengths(preset), "59/59/59/59/20");
    EXPECT_EQ(description(preset), text);
    // The serial number read goes alone, before the dialog.
    const auto sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, CMD_READ_FILE);
    EXPECT_EQ(sent[0].name, "/velora/serialnumber");
}

TEST_F(MenusWindowTest, EditedFieldsAreStoredAndCancelKeepsThem) {
    connectAt(LEVEL_ADMINISTRATOR);
    const int preset = frame->currentPreset();
    // Exactly one full piece: the first parameter takes all 59 bytes and the other four must
    // become empty rather than keep older text.
    const std::string exactly59(59, 'd');
    editMetaData([&](MetaDataDlg* dialog) {
        field(dialog, MetaDataDlg::ID_DESC_EDIT)->ChangeValue(exactly59);
        field(dialog, MetaDataDlg::ID_ORIGIN_EDIT)
            ->ChangeValue(wxString::FromUTF8("Studio Müller"));
        field(dialog, MetaDataDlg::ID_CC_EDIT)->ChangeValue("AT");
        field(dialog, MetaDataDlg::ID_OOO_EDIT)->ChangeValue("ORF");
        press(dialog, MetaDataDlg::ID_OK);
    });
    EXPECT_EQ(pieceLengths(preset), "59/0/0/0/0");
    EXPECT_EQ(description(preset), exactly59);
    // The stored originator is in the device's character set, so it is converted before the
    // comparison. The two ASCII codes below can be compared as they are.
    EXPECT_EQ(fromDeviceBytes(ParameterValues[parameterIndex("rec_meta_originator")][preset].text),
              wxString::FromUTF8("Studio Müller"));
    EXPECT_STREQ(ParameterValues[parameterIndex("rec_meta_cc")][preset].text, "AT");
    EXPECT_STREQ(ParameterValues[parameterIndex("rec_meta_ooo")][preset].text, "ORF");

    // Comparing the whole store, not just the two edited fields, also catches a cancel that writes
    // some other parameter.
    const testenv::Store before = testenv::snapshotStore();
    editMetaData([&](MetaDataDlg* dialog) {
        field(dialog, MetaDataDlg::ID_DESC_EDIT)->ChangeValue("other");
        field(dialog, MetaDataDlg::ID_CC_EDIT)->ChangeValue("DE");
        press(dialog, MetaDataDlg::ID_CANCEL);
    });
    EXPECT_EQ(testenv::snapshotStore(), before);
}

// Both cases must end in the same placeholder after a single request, which shows that the read is
// neither repeated nor waited for any longer.
TEST_F(MenusWindowTest, SerialNumberThatMissesItsOneReceiveIsNoserial) {
    connectAt(LEVEL_ADMINISTRATOR);
    // One receive waits 644 ms scaled; the answer comes after one and before two.
    platform::set_timeout_scale(0.2);
    struct Case {
        const char* what;
        devsim::FaultSwitches faults;
    } cases[2];
    cases[0].what = "silent";
    cases[0].faults.noAnswerPattern = "/velora/serialnumber";
    cases[1].what = "late";
    cases[1].faults.lateAnswerMs = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The faults are set after connectAt, so that the login itself still gets its answers.
        setFaults(c.faults);
        clearFrames();
        std::string serial;
        editMetaData([&](MetaDataDlg* dialog) {
            serial = field(dialog, MetaDataDlg::ID_SERIAL_EDIT)->GetValue().ToStdString();
            press(dialog, MetaDataDlg::ID_OK);
        });
        EXPECT_EQ(serial, "Qyx_noserial");
        EXPECT_EQ(requests().size(), 1u);
        clearFaults();
        wxMilliSleep(300); // the late answer arrives and is drained below
        CommandFrame stale;
        // Takes the late frame off the line, as it could otherwise be read as the answer to a
        // later request. In the silent case nothing arrives and the result is ignored.
        serial_link::protocol::recv_command(stale);
    }
}

TEST_F(MenusWindowTest, ServiceDialogsShowAndLoadInTheirOrder) {
    struct Case {
        int menuId;
        const char* title;
        int level;       // the highest that may use it
        bool loadsFirst; // the serial number is read before its dialog shows
    } cases[] = {
        {AdminSWFrm::ID_MENU_SERIAL_NUMBER, "Device serial number", 1, true},
        {AdminSWFrm::ID_MENU_TEST_RESULTS, "Production test results", 1, false},
        {AdminSWFrm::ID_MENU_SERVICE_NOTES, "Service notes", 1, false},
        {AdminSWFrm::ID_MENU_EDIT_USERS, "Edit users", LEVEL_SUPERADMINISTRATOR, false},
    };
    // Holds, per case, how many requests had gone out at the moment the dialog appeared. This is
    // what tells loading before showing from loading after it.
    std::vector<std::size_t> framesAtShow(std::size(cases), 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.title);
        wxDialog* dialog = nullptr;
        // The dialogs exist while hidden, so the search goes through all top-level windows and
        // does not ask for visibility. The handler has to be bound before the menu item runs.
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxDialog*>(w); d && d->GetTitle() == c.title)
                dialog = d;
        ASSERT_NE(dialog, nullptr);
        auto onShow = [this, &framesAtShow, i](wxShowEvent& event) {
            // wxEVT_SHOW is sent for hiding too, and that must not overwrite the count.
            if (event.IsShown())
                framesAtShow[i] = requests().size();
            event.Skip();
        };
        dialog->Bind(wxEVT_SHOW, onShow);

        // A higher number means fewer rights, so adding one gives the nearest level that must be
        // refused.
        connectAt(c.level + 1); // one level short
        menu(c.menuId);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_TRUE(requests().empty());
        frame->disconnect();

        connectAt(c.level);
        menu(c.menuId);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_FALSE(requests().empty());
        // With loadsFirst all of the item's requests precede the show event; for the others the
        // count at that moment is still zero.
        EXPECT_EQ(framesAtShow[i], c.loadsFirst ? requests().size() : 0u);
        // Unbind finds a functor by the object it was bound with, hence the named lambda. It
        // refers to framesAtShow, so it must not stay on the dialog beyond the test.
        EXPECT_TRUE(dialog->Unbind(wxEVT_SHOW, onShow));
        dialog->Hide();
        frame->disconnect();
    }
}

} // namespace

namespace {

// Each service item shows its dialog and has it read what it shows.
TEST_F(MenusWindowTest, ServiceItemsShowTheirDialogAndLoadIt) {
    // `title` just labels the trace. The dialog itself is found by being visible, and the item is
    // recognised by the name in its first request.
    struct Case {
        int id;
        const char* title;
        const char* firstRequest;
    } cases[] = {
        {AdminSWFrm::ID_MENU_EDIT_USERS, "User administration", "SYSTEMCALL"},
        {AdminSWFrm::ID_MENU_SERIAL_NUMBER, "Serial number", "/velora/serialnumber"},
        {AdminSWFrm::ID_MENU_TEST_RESULTS, "Test results", "/velora/test_results"},
        {AdminSWFrm::ID_MENU_SERVICE_NOTES, "Service notes", "/velora/service_notes"},
    };
    connectAt(1); // the service level
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        clearFrames();
        menu(c.id);
        wxDialog* dialog = nullptr;
        // The login dialog is left out by its title, because it could be visible as well and be
        // taken for the service dialog.
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxDialog*>(w);
                d && d->IsShown() && d->GetTitle() != "User Authentication")
                dialog = d;
        ASSERT_NE(dialog, nullptr);
        const std::vector<testenv::Request> sent = requests();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front().name, c.firstRequest);
        // Hidden before the next round, since the search above would accept any dialog still on
        // screen.
        dialog->Hide();
    }
    EXPECT_TRUE(answers.shown().empty());
}

} // namespace
