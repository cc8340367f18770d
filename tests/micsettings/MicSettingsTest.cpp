// The microphone-type settings dialog against the simulated device.
#include "admin/MicSettings.h"
#include "core/MicTypes.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"
#include "support/ControlEvents.h"
#include "support/DeviceFixture.h"
#include "support/ModalAnswers.h"
#include "support/ScopedProcessState.h"
#include "support/TestEnv.h"
#include "support/WxTestUtil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

// File names in row order: the sensitivity, then the frequency, gain, Q and enable of filters 1 to
// 3, grouped by kind. The load and confirm tests compare frame i with entry i, so this order is
// part of what they check and may only change together with the dialog's rows.
const char* const kNames[] = {"mic_sensitivity",   "mic_filter1_freq",   "mic_filter2_freq",
                              "mic_filter3_freq",  "mic_filter1_gain",   "mic_filter2_gain",
                              "mic_filter3_gain",  "mic_filter1_q",      "mic_filter2_q",
                              "mic_filter3_q",     "mic_filter1_enable", "mic_filter2_enable",
                              "mic_filter3_enable"};

// Puts a fresh dialog in front of the simulated device for each test. Tests drive the dialog's
// controls, then look at three results: the frames sent by the PC, the files the device holds, and
// the message boxes recorded in answers.
class MicSettingsTest : public testenv::DeviceFixtureTest {
protected:
    MicSettingsTest() : DeviceFixtureTest(Options{3}) {}
    testenv::ScopedProcessState processState_; // outlives SetUp and TearDown
    // The base class comes first because it provides the device. The dialog is built before a type
    // is chosen, which is why its first title names no type; the type is looked up when
    // loadFromDevice runs, so a test may still change SelectedMicType after this.
    void SetUp() override {
        DeviceFixtureTest::SetUp();
        platform::set_timeout_scale(0.05);
        parent = new wxFrame(nullptr, wxID_ANY, "main");
        dialog = new MicSettings(parent, 1, "whatever");
        // Message boxes are answered with OK instead of waiting for a user. Tests read afterwards
        // from answers.shown() what was displayed.
        answers.setFallback(wxID_OK);
        // The number selects both the letter and the folder: 3 gives 'D' and /velora/mics/d/, 1
        // gives 'B' and /velora/mics/b/.
        SelectedMicType = 3; // type D
        // Tests that expect writes depend on this value, since Confirm sends nothing at the two
        // other levels tried in the last test.
        AccessLevel = 1;     // as after a service login
    }
    // Destroying the frame takes the dialog with it, but wxWidgets puts off deleting a top-level
    // window until its event loop runs. The short loop lets that happen while the device is still
    // there. The globals are then reset so that no type or access level leaks into the next test.
    void TearDown() override {
        parent->Destroy();
        wxtest::runLoop(20);
        DeviceFixtureTest::TearDown();
        SelectedMicType = 0;
        AccessLevel = LEVEL_NOT_CONNECTED;
    }
    template <class T> T* byName(const char* name) const { return wxtest::named<T>(dialog, name); }
    wxTextCtrl* field(const char* name) const { return wxtest::field(dialog, name); }
    wxButton* confirm() const { return byName<wxButton>("Confirm_Button"); }
    // Acts like typing followed by Enter. ChangeValue raises no text event, so the Enter event
    // alone triggers the check, and ProcessEvent runs the handler before it returns: the field can
    // be examined straight after the call.
    void enter(const char* name, const char* text) {
        wxTextCtrl* f = field(name);
        f->ChangeValue(text);
        // The id and the event object identify the field, so a handler shared by several fields
        // can tell which one was entered.
        wxCommandEvent event(wxEVT_TEXT_ENTER, f->GetId());
        event.SetEventObject(f);
        f->GetEventHandler()->ProcessEvent(event);
    }
    void clickConfirm() { wxtest::click(confirm()); }
    // Asks the simulated device itself, not the dialog, so it shows what really arrived. The
    // folder is fixed to type D and suits only tests that leave SelectedMicType at 3.
    std::string deviceFile(const char* name) {
        std::string content;
        device().readFile(std::string("/velora/mics/d/") + name, content);
        return content;
    }
    // Keeps the recorded order and drops the device's answers, so one command per row gives 13
    // entries for a full load or a full confirm. Call clearFrames before the step of interest, or
    // earlier commands are counted too.
    std::vector<CommandFrame> fromPc() const {
        std::vector<CommandFrame> out;
        for (const auto& r : frames())
            if (r.direction == devsim::RecordedFrame::FromPc)
                out.push_back(r.frame);
        return out;
    }
    // The light red that marks a rejected entry, compared exactly; another shade counts as not
    // tinted.
    bool tinted(const char* name) {
        return field(name)->GetBackgroundColour() == wxColour(255, 200, 200);
    }

    ModalAnswers answers;
    wxFrame* parent = nullptr;
    // Owned by parent and deleted with it, so a test must not delete it.
    MicSettings* dialog = nullptr;
};

// Without a load there is nothing that may be written back: Confirm stays disabled and building
// the dialog sends no command.
TEST_F(MicSettingsTest, StartsWithTheInitialValuesAndNoWriteAllowed) {
    EXPECT_EQ(dialog->GetTitle(), "Microphone settings");
    EXPECT_EQ(dialog->GetSize(), wxSize(475, 240));
    EXPECT_FALSE(confirm()->IsEnabled());
    // The texts carry the newline that ends each device file. Frequencies have no decimals, gains
    // and Q values have one, and the enable rows hold 0 or 1.
    const char* expected[] = {"0\n",   "250\n", "1000\n", "6000\n", "0.0\n", "0.0\n", "0.0\n",
                              "0.7\n", "0.7\n", "0.7\n",  "0\n",    "0\n",   "0\n"};
    for (int i = 0; i < MicSettings::kRowCount; ++i)
        EXPECT_STREQ(dialog->valueText(i), expected[i]) << i;
    EXPECT_FALSE(tinted("mic_f1freq"));
    EXPECT_TRUE(fromPc().empty());
}

// Follows values the whole way round: from device files into the controls, through two edits, and
// back into the files.
TEST_F(MicSettingsTest, LoadShowsTheTypeThenConfirmWritesThirteenFiles) {
    // These texts differ from the dialog's initial values, so a load that left the controls
    // untouched would be noticed.
    const std::vector<std::pair<const char*, const char*>> stored = {
        {"mic_sensitivity", "-12\n"}, {"mic_filter1_freq", "300\n"}, {"mic_filter2_gain", "-2.5\n"},
        {"mic_filter3_q", "1.4\n"},   {"mic_filter2_enable", "1\n"}, {"mic_filter3_enable", "2\n"},
    };
    for (const auto& [name, value] : stored)
        device().writeFile(std::string("/velora/mics/d/") + name, value);
    dialog->loadFromDevice();
    EXPECT_EQ(dialog->GetTitle(), "Microphone settings for type 'D'");
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_TRUE(confirm()->IsEnabled());
    // This control has no name of its own kind like the others; it is found under the default name
    // wxWidgets gives a spin control.
    EXPECT_EQ(byName<wxSpinCtrl>("wxSpinCtrl")->GetValue(), -12);
    EXPECT_EQ(field("mic_f1freq")->GetValue(), "300");
    EXPECT_EQ(field("mic_f2lev")->GetValue(), "-2.5");
    EXPECT_EQ(field("mic_f3q")->GetValue(), "1.4");
    EXPECT_TRUE(byName<wxCheckBox>("mic_f2act")->GetValue());
    EXPECT_FALSE(byName<wxCheckBox>("mic_f3act")->GetValue()); // 2 is not ticked

    // Reads went to type D's folder, in row order.
    std::vector<CommandFrame> reads = fromPc();
    // An assertion rather than an expectation, because the loop below indexes 13 entries.
    ASSERT_EQ(reads.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(reads[i].command, CMD_READ_FILE);
        EXPECT_EQ(std::string(reads[i].filename), std::string("/velora/mics/d/") + kNames[i]);
    }

    // Drops the 13 reads so that the next fromPc() holds writes only.
    clearFrames();
    // The dialog has to be visible first, or the later check that Confirm hides it would prove
    // nothing.
    dialog->Show();
    // A decimal comma is accepted: "1,5" reaches the device as "1.5\n".
    enter("mic_f1lev", "1,5");
    // SetValue raises no check box event, so Confirm has to take the state from the box itself.
    // The stored 2 was shown as not ticked and is replaced by 1.
    byName<wxCheckBox>("mic_f3act")->SetValue(true);
    clickConfirm();
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_FALSE(dialog->IsShown());
    std::vector<CommandFrame> writes = fromPc();
    ASSERT_EQ(writes.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(writes[i].command, CMD_WRITE_FILE);
        EXPECT_EQ(std::string(writes[i].filename), std::string("/velora/mics/d/") + kNames[i]);
    }
    // Rows nobody edited are written too, and must come back exactly as they were loaded.
    EXPECT_EQ(deviceFile("mic_sensitivity"), "-12\n");
    EXPECT_EQ(deviceFile("mic_filter1_freq"), "300\n");
    EXPECT_EQ(deviceFile("mic_filter1_gain"), "1.5\n");
    EXPECT_EQ(deviceFile("mic_filter2_gain"), "-2.5\n");
    EXPECT_EQ(deviceFile("mic_filter3_q"), "1.4\n");
    EXPECT_EQ(deviceFile("mic_filter2_enable"), "1\n");
    EXPECT_EQ(deviceFile("mic_filter3_enable"), "1\n");
}

TEST_F(MicSettingsTest, EnterNormalisesAndTints) {
    dialog->loadFromDevice();
    // The limits are tested before rounding: 0.19999 would print as 0.2 anyway, yet it is below
    // the limit and gets tinted, while a typed 0.2 is accepted. 20000 is cut to 16000, and "zz",
    // which is no number, becomes 20.
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
        bool bad;
    } cases[] = {
        {"mic_f1lev", "1,5", "1.5", false},  {"mic_f2freq", "20000", "16000", true},
        {"mic_f3q", "0.19999", "0.2", true}, {"mic_f1q", "0.2", "0.2", false},
        {"mic_f1freq", "zz", "20", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(c.field, c.typed);
        EXPECT_EQ(field(c.field)->GetValue(), c.shown);
        EXPECT_EQ(tinted(c.field), c.bad);
    }
    // Enter only corrects the field; nothing goes to the device before Confirm.
    EXPECT_TRUE(fromPc().size() == 13u); // only the load's reads
}

TEST_F(MicSettingsTest, ConfirmWithABadValueSendsNothingThenTheClampedValueGoes) {
    dialog->loadFromDevice();
    clearFrames();
    dialog->Show();
    // Set without an Enter event, so the bad text is still unchecked when Confirm is clicked.
    field("mic_f2freq")->ChangeValue("20000");
    clickConfirm();
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].message,
              "Some entered values where out of range.\nPlease re-check!");
    EXPECT_EQ(answers.shown()[0].caption, "Configuration error");
    // The style is a set of flags, so only the icon's bit is tested.
    EXPECT_TRUE(answers.shown()[0].style & wxICON_EXCLAMATION);
    EXPECT_TRUE(fromPc().empty());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(field("mic_f2freq")->GetValue(), "16000");
    // The first click left 16000 in the field. That is within range, so the same button now sends
    // all 13 rows without further typing.
    clickConfirm();
    EXPECT_EQ(fromPc().size(), 13u);
    EXPECT_EQ(deviceFile("mic_filter2_freq"), "16000\n");
}

// Confirm checks every field, not only up to the first bad one: each bad field
// is normalised and tinted, one message is shown and nothing is sent.
TEST_F(MicSettingsTest, ConfirmWithSeveralBadValuesMarksEachOfThem) {
    dialog->loadFromDevice();
    clearFrames();
    dialog->Show();
    // In the order of kNames these are rows 1, 2 and 9. A check that stopped at the first bad
    // field would leave the other two as typed and untinted.
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"mic_f1freq", "zz", "20"},
        {"mic_f2freq", "20000", "16000"},
        {"mic_f3q", "0.19999", "0.2"},
    };
    for (const Case& c : cases)
        field(c.field)->ChangeValue(c.typed);
    clickConfirm();
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_TRUE(fromPc().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(field(c.field)->GetValue(), c.shown);
        EXPECT_TRUE(tinted(c.field));
    }
}

TEST_F(MicSettingsTest, FailedLoadKeepsConfirmDisabledAndTheOldValues) {
    // The first load must succeed, so that the second one has an enabled button to disable.
    dialog->loadFromDevice();
    ASSERT_TRUE(confirm()->IsEnabled());
    // A value found neither on the device nor among the defaults. The row that fails below is row
    // 8, after this field's row 1, so 777 survives only if nothing is shown until all rows have
    // been read.
    field("mic_f1freq")->ChangeValue("777");
    devsim::FaultSwitches faults;
    faults.noAnswerPattern = "/velora/mics/b/mic_filter2_q";
    setFaults(faults);
    SelectedMicType = 1;
    dialog->loadFromDevice();
    // The title already names the new type although its values could not be read.
    EXPECT_EQ(dialog->GetTitle(), "Microphone settings for type 'B'");
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].message,
              "An error occured while reading settings from the device.\nPlease retry!");
    EXPECT_EQ(answers.shown()[0].caption, "Communication error");
    EXPECT_FALSE(confirm()->IsEnabled());
    EXPECT_EQ(field("mic_f1freq")->GetValue(), "777");
}

TEST_F(MicSettingsTest, UnreadableDeviceValueIsNamedAndTheRestShown) {
    // A frequency from the device must be a whole number: "250.0" is refused, although typed text
    // such as "250.6" is accepted and rounded. Unlike an unanswered read, this affects only its
    // own row, so 333 stays and 1200 is still shown.
    device().writeFile("/velora/mics/d/mic_filter1_freq", "250.0\n");
    device().writeFile("/velora/mics/d/mic_filter2_freq", "1200\n");
    field("mic_f1freq")->ChangeValue("333");
    dialog->loadFromDevice();
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].message, "Could not interpret: mic_filter1_freq _250.0_");
    EXPECT_EQ(answers.shown()[0].caption, "Communication error");
    EXPECT_EQ(field("mic_f1freq")->GetValue(), "333");
    EXPECT_EQ(field("mic_f2freq")->GetValue(), "1200");
}

TEST_F(MicSettingsTest, MissingAcknowledgementStopsTheWriteAndIsReported) {
    dialog->loadFromDevice();
    clearFrames();
    dialog->Show();
    devsim::FaultSwitches faults;
    // This is row 4. The four rows before it are acknowledged and the eight after it must not be
    // sent.
    faults.noAnswerPattern = "/velora/mics/d/mic_filter1_gain";
    setFaults(faults);
    field("mic_f1freq")->ChangeValue("400");
    clickConfirm();
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].message,
              "An error occured while transfering settings to the device.");
    EXPECT_EQ(answers.shown()[0].caption, "Communication error");
    // Unlike a bad entry, a failed transfer closes the dialog.
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(fromPc().size(), 5u); // rows 0 to 4; the rest are not sent
    // Rows written before the failure stay on the device; nothing is rolled back.
    EXPECT_EQ(deviceFile("mic_filter1_freq"), "400\n");
}

} // namespace

namespace {

// The windows as the layout gives them, in creation (tab) order.
TEST_F(MicSettingsTest, Layout) {
    // A size of wxDefaultSize means the size is not compared, and a null label means there is no
    // text to compare. For text fields the label column holds the field's value.
    struct Expected {
        const char* className;
        int id;
        const char* name;
        wxPoint pos;
        wxSize size;
        const char* label;
    };
    const Expected rows[] = {
        {"wxStaticText", 1002, "WxStaticText1", {26, 10}, wxDefaultSize, "Mic sensitivity"},
        {"wxStaticText", 1003, "WxStaticText2", {9, 55}, wxDefaultSize, "Parametric Filter 1"},
        {"wxStaticText", 1004, "WxStaticText3", {9, 80}, wxDefaultSize, "Parametric Filter 2"},
        {"wxStaticText", 1005, "WxStaticText4", {9, 105}, wxDefaultSize, "Parametric Filter 3"},
        {"wxSpinCtrl", 1006, "wxSpinCtrl", {115, 6}, {50, 22}, nullptr},
        {"wxStaticText", 1007, "WxStaticText5", {176, 10}, wxDefaultSize, "dB"},
        {"wxStaticText", 1009, "WxStaticText6", {118, 35}, wxDefaultSize, "Frequency (Hz)"},
        {"wxStaticText", 1010, "WxStaticText7", {228, 35}, wxDefaultSize, "Level (dB)"},
        {"wxStaticText", 1011, "WxStaticText8", {308, 35}, wxDefaultSize, "Bandwidth (Q)"},
        {"wxTextCtrl", 1024, "mic_f1freq", {115, 53}, {80, 19}, "250"},
        {"wxTextCtrl", 1025, "mic_f1lev", {219, 53}, {60, 19}, "0.0"},
        {"wxTextCtrl", 1026, "mic_f1q", {315, 53}, {50, 19}, "0.7"},
        {"wxTextCtrl", 1027, "mic_f2freq", {115, 79}, {80, 19}, "1000"},
        {"wxTextCtrl", 1028, "mic_f2lev", {220, 79}, {60, 19}, "0.0"},
        {"wxTextCtrl", 1029, "mic_f2q", {315, 79}, {50, 19}, "0.7"},
        {"wxTextCtrl", 1030, "mic_f3freq", {115, 104}, {80, 19}, "6000"},
        {"wxTextCtrl", 1031, "mic_f3lev", {220, 104}, {60, 19}, "0.0"},
        {"wxTextCtrl", 1032, "mic_f3q", {315, 104}, {50, 19}, "0.7"},
        {"wxStaticText", 1033, "WxStaticText9", {397, 35}, wxDefaultSize, "active"},
        {"wxCheckBox", 1034, "mic_f1act", {405, 53}, {19, 17}, ""},
        {"wxCheckBox", 1035, "mic_f2act", {405, 79}, {18, 17}, ""},
        {"wxCheckBox", 1036, "mic_f3act", {405, 104}, {16, 17}, ""},
    };
    wxWindow* outer = dialog->FindWindow(1001);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetName(), "panel");
    EXPECT_EQ(outer->GetSize(), wxSize(475, 240));
    // The inner panel is reached through the first label, whose parent it is.
    wxWindow* inner = dialog->FindWindow(1002)->GetParent();
    EXPECT_EQ(inner->GetParent(), outer);
    EXPECT_EQ(inner->GetPosition(), wxPoint(10, 15));
    EXPECT_EQ(inner->GetSize(), wxSize(430, 190));
    const wxWindowList& children = inner->GetChildren();
    // The count must match before the walk below, which advances one iterator through the children
    // and uses it once more after the loop.
    ASSERT_EQ(children.size(), std::size(rows) + 1); // and the button panel
    auto it = children.begin();
    for (const Expected& row : rows) {
        wxWindow* w = *it++;
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(w->IsKindOf(wxClassInfo::FindClass(row.className)));
        EXPECT_EQ(w->GetId(), row.id);
        EXPECT_EQ(w->GetName(), row.name);
        EXPECT_EQ(w->GetPosition(), row.pos);
        if (row.size != wxDefaultSize) {
            EXPECT_EQ(w->GetSize(), row.size);
        }
        // A text field's content comes from GetValue, not GetLabel, so it needs its own branch;
        // this one also requires right alignment and Enter events, on which the normalising
        // depends.
        if (auto* text = dynamic_cast<wxTextCtrl*>(w)) {
            EXPECT_EQ(text->GetValue(), row.label);
            EXPECT_TRUE(text->HasFlag(wxTE_RIGHT));
            EXPECT_TRUE(text->HasFlag(wxTE_PROCESS_ENTER));
        } else if (row.label) {
            EXPECT_EQ(w->GetLabel(), row.label);
        }
    }
    auto* spin = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(1006));
    EXPECT_EQ(spin->GetMin(), -60);
    EXPECT_EQ(spin->GetMax(), 0);
    // After the rows the iterator stands on the one child left, the button panel.
    wxWindow* buttons = *it;
    EXPECT_EQ(buttons->GetPosition(), wxPoint(0, 140));
    EXPECT_EQ(buttons->GetSize(), wxSize(330, 35));
    ASSERT_EQ(buttons->GetChildren().size(), 2u);
    wxWindow* ok = buttons->GetChildren()[0];
    wxWindow* cancel = buttons->GetChildren()[1];
    EXPECT_EQ(ok->GetName(), "Confirm_Button");
    EXPECT_EQ(ok->GetLabel(), "Confirm");
    EXPECT_EQ(ok->GetPosition(), wxPoint(113, 0));
    EXPECT_EQ(cancel->GetName(), "CancelButton");
    EXPECT_EQ(cancel->GetId(), 1037);
    EXPECT_EQ(cancel->GetPosition(), wxPoint(253, 0));
    EXPECT_EQ(cancel->GetSize(), wxSize(75, 25));
}

} // namespace

namespace {

TEST_F(MicSettingsTest, ConfirmSendsNothingWithoutTheServiceRight) {
    // Loaded while the level still allows it, so Confirm is enabled and only the level can stop
    // the writes. The level is changed afterwards, which means it has to be examined at the click.
    dialog->loadFromDevice();
    clearFrames();
    for (int level : {LEVEL_SUPERADMINISTRATOR, LEVEL_CONNECTED}) {
        AccessLevel = level;
        clickConfirm();
        EXPECT_TRUE(fromPc().empty()) << level;
    }
}

} // namespace
