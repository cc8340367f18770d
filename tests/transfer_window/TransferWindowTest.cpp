// Settings sent to and loaded from the simulated device through the
// administration window: the question, the busy button, the refusal notices,
// the message of a missing acknowledgement, the guard report, the active preset.
#include "WindowDeviceTest.h"

#include "core/DeviceCharset.h"
#include "core/ProtocolGuard.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

using testenv::Request;
using testenv::snapshotStore;
using testenv::Store;

namespace {

// Preset 2 and rec_mic_level give "/velora/settings/2/rec_mic_level". snprintf cuts a path that
// does not fit into kFilenameSize and still terminates it.
std::string settingsFile(int preset, int parameter) {
    char path[kFilenameSize];
    std::snprintf(path, sizeof path, "/velora/settings/%d/%s", preset,
                  ParameterTable[parameter].name);
    return path;
}

// Values unlike the defaults in every preset, Latin-1 letters among them,
// that the guard passes unchanged.
void fillStore() {
    storeValue(parameterIndex("mic_label"), 1, "B\xfchne_\xc4\xd6\xdc");
    storeValue(parameterIndex("presets_enabled"), 1, "1");
    storeValue(parameterIndex("rtc_autosync"), 1, "1");
    // Most of these values contain the preset number, so a value that lands in the wrong preset
    // shows up: rec_mic_level is 1, 4, 7 and so on, he_th 1000, 1001, 1002.
    for (int n = 0; n < PresetCount; ++n) {
        const std::string number = std::to_string(n);
        storeValue(parameterIndex("preset_name"), n,
                   ("Pr\xe4set " + number + " \xa7\xb0\xb4\xdf &").c_str());
        storeValue(parameterIndex("rec_mic_level"), n, std::to_string(3 * n + 1).c_str());
        // There are just two modes here, so neighbouring presets alternate: "pause" for even
        // numbers and "split" for odd ones.
        storeValue(parameterIndex("rec_break_mode"), n, n % 2 ? "split" : "pause");
        storeValue(parameterIndex("he_th"), n, std::to_string(1000 + n).c_str());
        storeValue(parameterIndex("rec_meta_description2"), n, ("\xf6\xe4\xfc " + number).c_str());
    }
}

class TransferWindowTest : public window_test::WindowDeviceTest {
protected:
    // The answer is scripted before the menu item runs, because the question opens and is answered
    // within that call.
    void sendAll(int answer = wxID_YES) {
        answers.script({answer});
        menu(AdminSWFrm::ID_MENU_SEND_TO_DEVICE);
    }
    // The device's file of (preset, parameter), or "<none>".
    std::string deviceValue(int preset, int parameter) {
        std::string content;
        // A missing file gives a marker instead of an empty string, so it cannot be mistaken for a
        // file with no content.
        return device().readFile(settingsFile(preset, parameter), content) ? content : "<none>";
    }
    // Keeps the order of sending, which lets callers check the last or the n-th request of one
    // kind.
    std::vector<Request> ofCommand(int command) const {
        std::vector<Request> out;
        for (const Request& r : requests())
            if (r.command == command)
                out.push_back(r);
        return out;
    }
    // The chosen preset is made active by a system call that runs a script on the device, not by
    // writing a file, so it can be told from the settings by its command.
    static Request activation(int preset) {
        return {CMD_SYSTEM_CALL, "SETPRESET",
                "/velora/scripts/set_preset " + std::to_string(preset)};
    }
    // Label and enabled state go into one string, so a single comparison checks both, as in "Busy
    // disabled".
    std::string buttonState() const {
        return connectButton()->GetLabel().ToStdString() +
               (connectButton()->IsEnabled() ? "" : " disabled");
    }
};

// Rights act in two ways: a preset below firstPreset is skipped without a frame, while a refused
// parameter sends a notice in the place of its write.
TEST_F(TransferWindowTest, FullSendWritesThePresetsTheLevelMayWriteThenActivates) {
    struct Case {
        int level;
        int firstPreset;
        std::vector<const char*> refused; // sent as notices
    } cases[] = {
        {2, 0, {}},
        {LEVEL_SUPERADMINISTRATOR,
         0,
         {"he_th", "he_pga_down", "he_step_timeout", "he_max_overs", "roi_pga_down",
          "roi_pga_down_hold", "roi_att", "roi_pga_up", "roi_pga_up_hold", "roi_rel"}},
        {LEVEL_ADMINISTRATOR,
         1,
         {"mic_label", "combine_label_prefix", "he_th", "he_pga_down", "he_step_timeout",
          "he_max_overs", "roi_pga_down", "roi_pga_down_hold", "roi_att", "roi_pga_up",
          "roi_pga_up_hold", "roi_rel"}},
    };
    fillStore();
    frame->refreshView(frame->currentPreset());
    // This choice, not the preset on view, decides the activation; it comes back below as
    // activation(4) and as "4" in the device's current_preset file.
    frame->control<wxChoice>("ActivePresetChooser")->SetSelection(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Every case starts from a freshly seeded device. Values written by the case before would
        // otherwise hide a refused write.
        device().seed();
        const Store factory = [this] {
            Store s(ParameterCount);
            // The copy is indexed by parameter and then preset, like ParameterValues, whereas
            // deviceValue takes the preset first.
            for (int p = 0; p < ParameterCount; ++p)
                for (int n = 0; n < PresetCount; ++n)
                    s[p][n] = deviceValue(n, p);
            return s;
        }();
        connectAt(c.level);
        sendAll();
        ASSERT_EQ(answers.shown().size(), 1u);
        EXPECT_EQ(answers.shown()[0].message,
                  "This overwrites all settings on the device.\nAre you sure?");
        EXPECT_EQ(answers.shown()[0].caption, "Confirm action");
        EXPECT_TRUE(answers.shown()[0].style & wxNO_DEFAULT);
        EXPECT_TRUE(answers.shown()[0].style & wxICON_WARNING);

        // The expected frames are built in sending order, all parameters of one preset before the
        // next preset, because the lists are compared element by element.
        std::vector<Request> expected;
        for (int n = c.firstPreset; n < PresetCount; ++n) {
            for (int p = 0; p < ParameterCount; ++p) {
                bool refused = false;
                for (const char* name : c.refused)
                    refused = refused || std::string(name) == ParameterTable[p].name;
                if (refused)
                    expected.push_back({CMD_MESSAGE, settingsFile(n, p),
                                        std::string("permission denied writing setting ") +
                                            ParameterTable[p].name + "\n"});
                else
                    expected.push_back(
                        {CMD_WRITE_FILE, settingsFile(n, p), ParameterValues[p][n].text});
            }
        }
        expected.push_back(activation(4));
        const std::vector<Request> sent = requests();
        // The size is compared on its own first, since a failed comparison of the whole lists
        // would print no numbers.
        EXPECT_EQ(sent.size(), expected.size());
        EXPECT_TRUE(sent == expected);

        for (int n = 0; n < PresetCount; ++n) {
            for (int p = 0; p < ParameterCount; ++p) {
                // This loop covers the skipped presets too: they, like the refused parameters,
                // must still hold what was read before the send.
                bool refused = n < c.firstPreset;
                for (const char* name : c.refused)
                    refused = refused || std::string(name) == ParameterTable[p].name;
                const std::string want = refused ? factory[p][n] : ParameterValues[p][n].text;
                EXPECT_EQ(deviceValue(n, p), want) << settingsFile(n, p);
            }
        }
        std::string active;
        device().readFile("/velora/settings/current_preset", active);
        EXPECT_EQ(active, "4\n");
        EXPECT_EQ(buttonState(), "Disconnect");
        frame->disconnect();
    }
}

// Declining also has to hold back the activation, so no request of any kind may appear.
TEST_F(TransferWindowTest, NoAnswerToTheQuestionSendsNothing) {
    connectAt(LEVEL_SUPERADMINISTRATOR);
    sendAll(wxID_NO);
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_TRUE(requests().empty());
}

TEST_F(TransferWindowTest, DeviceQuietAfterAHundredFilesGivesOneMessageAndNoActivation) {
    connectAt(LEVEL_SUPERADMINISTRATOR);
    // Set after the login, so the 100 answers all go to the send: files 1 to 100 are acknowledged
    // and file 101 is the one that waits in vain.
    setFaults([](devsim::FaultSwitches& f) { f.silentAfterAnswers = 100; });
    std::vector<std::string> duringMessage;
    // One entry is added per dialog: index 0 is the question before the send, index 1 the error
    // message.
    answers.onShow([&](wxDialog*) { duringMessage.push_back(buttonState()); });
    sendAll();
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[1].message,
              "An error occured while transfering settings to the device.");
    EXPECT_EQ(answers.shown()[1].caption, "Communication error");
    EXPECT_TRUE(answers.shown()[1].style & wxICON_WARNING);
    // The button is released after the message is closed, so nobody can disconnect while the send
    // is still ending.
    EXPECT_EQ(duringMessage[1], "Busy disabled");
    const auto sent = requests();
    EXPECT_EQ(sent.size(), 101u) << "the file without answer is the last";
    EXPECT_TRUE(ofCommand(CMD_SYSTEM_CALL).empty());
    EXPECT_EQ(buttonState(), "Disconnect");
    // A missing acknowledgement ends the send but keeps the link, unlike the quiet load further
    // down, which closes it.
    EXPECT_TRUE(frame->connected());
}

TEST_F(TransferWindowTest, ALinkLostDuringTheSendMessageLeavesConnect) {
    // The device refuses the first file of either send (mic_label of preset 0,
    // a global); while the message is open a watchdog tick finds it silent.
    struct Case {
        const char* road;
        int item;
        std::vector<int> script;
    } cases[] = {
        {"full send", AdminSWFrm::ID_MENU_SEND_TO_DEVICE, {wxID_YES}},
        {"single send", AdminSWFrm::ID_MENU_SEND_SINGLE_PRESET, {}},
    };
    const std::string refused = device().hostPath(settingsFile(0, parameterIndex("mic_label")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        connectAt(LEVEL_SUPERADMINISTRATOR);
        // A read-only host file makes the simulated device fail this one write. It needs a process
        // without root rights, as root ignores the mode bits.
        ASSERT_EQ(chmod(refused.c_str(), 0444), 0);
        bool dropped = false;
        answers.onShow([&](wxDialog*) {
            // The message about the lost link can open from inside this hook and run it again;
            // `dropped` stops a second tick. The caption check passes over the question of the
            // full send.
            if (dropped || answers.shown().back().caption != "Communication error")
                return;
            dropped = true;
            setFaults([](devsim::FaultSwitches& f) { f.noAnswerPattern = "*"; });
            // The tick runs while the send's message is still open, so the link goes down
            // underneath a send that has not returned yet.
            wxtest::timerTick(frame, AdminSWFrm::ID_WATCHDOG_TIMER);
        });
        answers.script(c.script);
        menu(c.item);
        // The hook refers to `dropped`, which ends with this round, so it is removed before the
        // variable goes.
        answers.onShow(nullptr);
        clearFaults();
        ASSERT_EQ(chmod(refused.c_str(), 0644), 0);

        // The full send shows three boxes, counting its question, and the single send two. The
        // checks therefore count from the end.
        ASSERT_GE(answers.shown().size(), 2u);
        EXPECT_EQ(answers.shown()[answers.shown().size() - 2].message,
                  "An error occured while transfering settings to the device.");
        EXPECT_EQ(answers.shown().back().message, "Connection to device lost");
        EXPECT_FALSE(frame->connected());
        EXPECT_FALSE(connectButton()->GetValue());
        EXPECT_EQ(buttonState(), "Connect");
        EXPECT_TRUE(ofCommand(CMD_SYSTEM_CALL).empty()) << "no activation";
    }
}

// A global parameter has a file in every preset's folder, so sending one preset still writes the
// globals to all of them.
TEST_F(TransferWindowTest, SingleSendWritesTheGlobalsEverywhereAndActivatesTheChosenPreset) {
    fillStore();
    frame->refreshView(frame->currentPreset());
    frame->control<wxChoice>("ActivePresetChooser")->SetSelection(6);
    struct Case {
        int level;
        int preset;
        int frames; // before the activation
    } cases[] = {
        {LEVEL_SUPERADMINISTRATOR, 4, 81 + 5 * PresetCount},
        {LEVEL_SUPERADMINISTRATOR, 0, 81 + 5 * PresetCount},
        {LEVEL_ADMINISTRATOR, 0, 0}, // "DEFAULT" is not written at level 4, silently
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " preset " + std::to_string(c.preset));
        connectAt(c.level);
        frame->selectPreset(
            frame->control<wxToggleButton>(("BTN_PRESET" + std::to_string(c.preset)).c_str()));
        // Drops what connecting and selecting the preset may have sent, so that index 0 is the
        // first settings file.
        clearFrames();
        menu(AdminSWFrm::ID_MENU_SEND_SINGLE_PRESET);
        EXPECT_TRUE(answers.shown().empty()) << "no question for one preset";
        const auto sent = requests();
        ASSERT_EQ(static_cast<int>(sent.size()), c.frames + 1);
        // The activation follows even when no file was written: the last case sends this one frame
        // and nothing else.
        EXPECT_TRUE(sent.back() == activation(6)) << sent.back();
        int index = 0;
        for (int p = 0; p < ParameterCount && c.frames; ++p) {
            // A global runs over targets 0 to 9 and any other parameter over the chosen preset
            // alone. `index` goes on counting across both, so it always points at the next frame
            // sent.
            const int from = ParameterTable[p].isGlobal ? 0 : c.preset;
            const int to = ParameterTable[p].isGlobal ? PresetCount - 1 : c.preset;
            for (int target = from; target <= to; ++target, ++index) {
                EXPECT_EQ(sent[index].name, settingsFile(target, p));
                // A refused parameter sends a notice whose text is not the value, so the text is
                // compared for writes alone. Globals also take their value from the chosen preset.
                if (sent[index].command == CMD_WRITE_FILE) {
                    EXPECT_EQ(sent[index].text, ParameterValues[p][c.preset].text);
                }
            }
        }
        frame->disconnect();
    }
}

// Two defects are planted, an invalid value and a missing file. Both must be replaced by defaults,
// be reported once and mark the load as incomplete.
TEST_F(TransferWindowTest, FullLoadReportsWhatTheGuardChangedAndShowsTheActivePreset) {
    connectAt(LEVEL_ADMINISTRATOR);
    const int micLevel = parameterIndex("rec_mic_level");
    const int breakMode = parameterIndex("rec_break_mode");
    const int presetName = parameterIndex("preset_name");
    // The line break is part of the file but not of the value: the guard's log quotes 99 without
    // it.
    device().writeFile(settingsFile(2, micLevel), "99\n");
    device().removeFile(settingsFile(5, breakMode));
    for (int n = 0; n < PresetCount; ++n) // the last preset read gives the global its value
        device().writeFile(settingsFile(n, parameterIndex("presets_enabled")), "1\n");
    device().writeFile(settingsFile(3, presetName), "Stage \xdc");
    device().writeFile("/velora/settings/current_preset", "3\n");

    bool linkFree = false;
    std::string buttonAtReport;
    answers.onShow([&](wxDialog*) {
        buttonAtReport = buttonState();
        // Tries the semaphore without waiting, as a blocking wait would hang here if the load
        // still held it. It is posted back only when taken, or its count would grow.
        linkFree = LinkSemaphore.TryWait() == wxSEMA_NO_ERROR;
        if (linkFree)
            LinkSemaphore.Post();
    });
    menu(AdminSWFrm::ID_MENU_LOAD_FROM_DEVICE);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "Qyx protocol guard");
    EXPECT_TRUE(linkFree) << "the report comes after the link is given back";
    EXPECT_EQ(buttonAtReport, "Disconnect");
    EXPECT_EQ(GuardContext, "loading from device");
    // The entries follow the order of loading, so preset 2 comes before preset 5. An invalid value
    // is quoted, a missing one is marked as such.
    EXPECT_EQ(GuardLog,
              wxString::Format(
                  "    parameter: \"rec_mic_level\" preset: #2 invalid_value: \"99\" new value: "
                  "\"%s\"\n    parameter: \"rec_break_mode\" preset: #5 -missing- new value: "
                  "\"%s\"\n",
                  ParameterDefaults[micLevel], ParameterDefaults[breakMode]));
    EXPECT_STREQ(ParameterValues[micLevel][2].text, ParameterDefaults[micLevel]);
    EXPECT_STREQ(ParameterValues[breakMode][5].text, ParameterDefaults[breakMode]);
    EXPECT_FALSE(frame->lastLoadComplete());

    // The view moves to the preset the device names as active, here 3, and the button, the chooser
    // and the name field follow.
    EXPECT_EQ(frame->currentPreset(), 3);
    EXPECT_TRUE(frame->control<wxToggleButton>("BTN_PRESET3")->GetValue());
    EXPECT_EQ(frame->control<wxChoice>("ActivePresetChooser")->GetSelection(), 3);
    EXPECT_EQ(frame->control<wxTextCtrl>("preset_name")->GetValue(), wxString::FromUTF8("Stage Ü"));
    // Ten presets of 86 parameters are 860 files, and current_preset, read last, is the 861st.
    EXPECT_EQ(ofCommand(CMD_READ_FILE).size(), 861u);
    EXPECT_EQ(ofCommand(CMD_READ_FILE).back().name, "/velora/settings/current_preset");
    EXPECT_EQ(buttonState(), "Disconnect");
}

TEST_F(TransferWindowTest, RoundTripThroughTheDeviceKeepsEveryValue) {
    fillStore();
    frame->refreshView(frame->currentPreset());
    const Store sent = snapshotStore();
    // Level 2 may write every parameter of every preset. With fewer rights some values would stay
    // behind on the device and the comparison would fail.
    connectAt(2);
    sendAll();
    for (int n = 0; n < PresetCount; ++n)
        resetPresetToDefaults(n);
    // Makes sure the reset really changed the store; the final comparison would otherwise pass
    // even if the load did nothing.
    ASSERT_NE(snapshotStore(), sent);
    // Forgets the question of the send, so that an empty list below means the load itself had
    // nothing to say.
    answers.clear();
    menu(AdminSWFrm::ID_MENU_LOAD_FROM_DEVICE);
    EXPECT_TRUE(answers.shown().empty()) << "nothing to report";
    EXPECT_TRUE(frame->lastLoadComplete());
    EXPECT_EQ(snapshotStore(), sent);
}

TEST_F(TransferWindowTest, SinglePresetReadLoadsOnlyTheShownPreset) {
    fillStore();
    frame->refreshView(frame->currentPreset());
    connectAt(LEVEL_ADMINISTRATOR);
    frame->selectPreset(frame->control<wxToggleButton>("BTN_PRESET4"));
    // Taken after the preset is selected, so the later differences can come from the load alone.
    const Store before = snapshotStore();
    const int presetName = parameterIndex("preset_name");
    device().writeFile(settingsFile(4, presetName), "From device");
    device().writeFile(settingsFile(4, parameterIndex("presets_enabled")),
                       "1\n"); // else preset 1 shows
    device().writeFile("/velora/settings/current_preset", "7\n");
    menu(AdminSWFrm::ID_MENU_READ_SINGLE_PRESET);
    EXPECT_TRUE(answers.shown().empty());
    const auto reads = ofCommand(CMD_READ_FILE);
    // 86 files of preset 4 and then current_preset.
    ASSERT_EQ(reads.size(), 87u);
    for (int p = 0; p < ParameterCount; ++p)
        EXPECT_EQ(reads[p].name, settingsFile(4, p));
    EXPECT_STREQ(ParameterValues[presetName][4].text, "From device");
    EXPECT_EQ(frame->control<wxTextCtrl>("preset_name")->GetValue(), "From device");
    for (int n = 0; n < PresetCount; ++n)
        for (int p = 0; p < ParameterCount; ++p)
            if (n != 4 && !ParameterTable[p].isGlobal) {
                EXPECT_EQ(ParameterValues[p][n].text, before[p][n]) << n << " " << p;
            }
    // The active preset of the device reaches the chooser, 7 here, but the view stays on the
    // preset that was read.
    EXPECT_EQ(frame->currentPreset(), 4);
    EXPECT_EQ(frame->control<wxChoice>("ActivePresetChooser")->GetSelection(), 7);
}

TEST_F(TransferWindowTest, DeviceQuietDuringALoadEndsItSoonAsALostLink) {
    struct Case {
        const char* what;
        int menuId;
        int answered;
    } cases[] = {
        {"full load", AdminSWFrm::ID_MENU_LOAD_FROM_DEVICE, 150},
        {"single preset", AdminSWFrm::ID_MENU_READ_SINGLE_PRESET, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        connectAt(LEVEL_ADMINISTRATOR);
        // The silence begins in the middle of the load: in the second preset for 150 answers, and
        // inside the single preset for 20.
        setFaults([&](devsim::FaultSwitches& f) { f.silentAfterAnswers = c.answered; });
        const auto start = std::chrono::steady_clock::now();
        menu(c.menuId);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Three quiet reads of ten receives each; without the bound the rest
        // of the presets would wait ten receives per file.
        const double receive = 0.644 * testenv::kWindowTimeoutScale;
        // Thirty scaled receives, plus two seconds for the files that were answered and for the
        // machine's own delays.
        EXPECT_LT(seconds, 3 * 10 * receive + 2.0);
        // The load gives up after three unanswered files: 150 + 3 = 153 requests, or 20 + 3 = 23
        // for the single preset.
        EXPECT_EQ(ofCommand(CMD_READ_FILE).size(), static_cast<std::size_t>(c.answered + 3));
        ASSERT_EQ(answers.shown().size(), 1u);
        EXPECT_EQ(answers.shown()[0].message, "Connection to device lost");
        EXPECT_EQ(answers.shown()[0].caption, "Communication error");
        EXPECT_FALSE(frame->connected());
        // The level must fall with the link, because the menu handlers go by it when they decide
        // what is allowed.
        EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
        EXPECT_EQ(buttonState(), "Connect");
        EXPECT_FALSE(frame->lastLoadComplete());
        clearFaults();
    }
}

TEST_F(TransferWindowTest, NothingIsExchangedWithoutTheRight) {
    connectAt(LEVEL_CONNECTED); // linked, nobody logged in
    // Should a question appear after all, it is answered with Yes, so a missing check would go on
    // to send frames and fail here instead of stopping at the dialog.
    answers.setFallback(wxID_YES);
    for (int id : {AdminSWFrm::ID_MENU_SEND_TO_DEVICE, AdminSWFrm::ID_MENU_LOAD_FROM_DEVICE,
                   AdminSWFrm::ID_MENU_SEND_SINGLE_PRESET, AdminSWFrm::ID_MENU_READ_SINGLE_PRESET})
        menu(id);
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(answers.shown().empty());
}

} // namespace
