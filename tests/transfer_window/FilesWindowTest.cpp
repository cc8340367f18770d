// The settings file through the administration window: the choosers, the
// question before a file is replaced, the notices, the guard report and the
// view refresh after a load.
#include "WindowDeviceTest.h"

#include "admin/SettingsFile.h"
#include "core/DeviceCharset.h"
#include "core/ProtocolGuard.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "support/TestEnv.h"

namespace fs = std::filesystem;
using testenv::snapshotStore;

namespace {

using testenv::readBytes;
using testenv::writeBytes;

// The token is computed over the body alone, without its own line, and must come first in the
// file.
std::string withToken(const std::string& body) {
    return "security_token=" + computeSecurityToken(body.c_str()) + "\n" + body;
}

// A store unlike the defaults in every preset, with Latin-1 letters and "&"
// in texts, that the guard passes unchanged.
void fillStore() {
    // Both are stored under preset 1 only, unlike the values in the loop, which differ from preset
    // to preset.
    storeValue(parameterIndex("mic_label"), 1, "B\xfchne_1");
    storeValue(parameterIndex("presets_enabled"), 1, "1");
    for (int n = 0; n < PresetCount; ++n) {
        const std::string number = std::to_string(n);
        storeValue(parameterIndex("preset_name"), n,
                   ("Pr\xe4set " + number + " & \xa7\xb0\xb4\xdf").c_str());
        // Preset 3 gets "9" and preset 4 gets "12"; the test with the missing line relies on both.
        storeValue(parameterIndex("rec_mic_level"), n, std::to_string(3 * n).c_str());
        storeValue(parameterIndex("rec_break_mode"), n, n % 2 ? "split" : "pause");
        // The literal is split after \xdf because the following "e" is a hex digit and would be
        // read as part of the escape.
        storeValue(parameterIndex("rec_meta_description0"), n,
                   ("Gr\xfc\xdf"
                    "e && mehr " +
                    number)
                       .c_str());
    }
}

// Runs the real menu commands while the dialogs are answered by script. The hook puts the chosen
// path into each file chooser before the scripted button takes effect, and notes how the chooser
// was set up.
class FilesWindowTest : public window_test::WindowDeviceTest {
protected:
    void SetUp() override {
        WindowDeviceTest::SetUp();
        // The chooser returns the path the test names for it.
        answers.onShow([this](wxDialog* dialog) {
            // Message boxes are shown through the same hook and pass it untouched.
            if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog)) {
                chooser->SetPath(chosenPath);
                choosers.push_back({chooser->GetMessage().ToStdString(),
                                    chooser->GetWildcard().ToStdString(),
                                    chooser->GetWindowStyle()});
            }
        });
    }
    void TearDown() override {
        testenv::removeTree(folder);
        WindowDeviceTest::TearDown();
    }
    void save(const std::string& path, std::vector<int> script = {wxID_OK}) {
        chosenPath = path;
        // Drops the dialogs of the previous action, so shown() counts from this one. The list of
        // choosers is not cleared and grows through the whole test.
        answers.clear();
        // One button for each expected dialog, in the order of appearance; the default covers only
        // the file chooser.
        answers.script(std::move(script));
        menu(AdminSWFrm::ID_MENU_SAVE_TO_COMPUTER);
    }
    void load(const std::string& path, std::vector<int> script = {wxID_OK}) {
        chosenPath = path;
        answers.clear();
        answers.script(std::move(script));
        menu(AdminSWFrm::ID_MENU_LOAD_FROM_COMPUTER);
    }
    wxString shownPresetName() const {
        return frame->control<wxTextCtrl>("preset_name")->GetValue();
    }

    // Copies of the chooser's settings, taken while it is up, so that the test can check them
    // afterwards.
    struct Chooser {
        std::string message, wildcard;
        long style;
    };
    std::vector<Chooser> choosers;
    std::string folder = testenv::makeTempDir("settings-files");
    std::string chosenPath;
};

TEST_F(FilesWindowTest, SaveThenLoadGivesTheSameStore) {
    fillStore();
    frame->refreshView(frame->currentPreset());
    const testenv::Store saved = snapshotStore();
    save(folder + "/mysettings");
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].className, "wxFileDialog");
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_EQ(choosers[0].message, "Choose a name for settings file");
    EXPECT_EQ(choosers[0].wildcard, "*.Qyx");
    EXPECT_TRUE(choosers[0].style & wxFD_SAVE);
    EXPECT_TRUE(choosers[0].style & wxFD_OVERWRITE_PROMPT);
    // The name was given without an extension, and the save appends it.
    const std::string file = folder + "/mysettings.Qyx";
    ASSERT_TRUE(fs::exists(file));
    // The store has not changed since the save, so the text built from it now must match the file
    // byte by byte.
    EXPECT_EQ(readBytes(file), settingsFileText());

    for (int n = 0; n < PresetCount; ++n)
        resetPresetToDefaults(n);
    frame->refreshView(frame->currentPreset());
    // Makes sure that the reset really changed the store; otherwise the equality after the load
    // would prove nothing.
    ASSERT_NE(snapshotStore(), saved);

    load(file);
    // One dialog means that only the chooser appeared, so the guard had nothing to report.
    ASSERT_EQ(answers.shown().size(), 1u) << "a clean file gives no report";
    ASSERT_EQ(choosers.size(), 2u);
    EXPECT_EQ(choosers[1].message, "Choose a settings file to load");
    EXPECT_EQ(choosers[1].wildcard, "*.Qyx");
    EXPECT_TRUE(choosers[1].style & wxFD_OPEN);
    EXPECT_EQ(snapshotStore(), saved);
    EXPECT_EQ(shownPresetName(), fromDeviceBytes(ParameterValues[2][frame->currentPreset()].text));
    EXPECT_EQ(GuardContext, "loading from file");
}

// The chooser can only ask about the name as typed. When the extension is appended afterwards, the
// final name may belong to a file the user was never asked about, and the window has to ask
// itself. The extension is matched with its case, so "a.QYX" becomes "a.QYX.Qyx" and the old file
// is not touched.
TEST_F(FilesWindowTest, AskedBeforeTheAppendedNameReplacesAFile) {
    struct Case {
        const char* typed;
        const char* existing; // file there before the save, or null
        int answer;           // to "Confirm action"; 0: no question expected
        bool replaced;
    } cases[] = {
        {"mysettings", "mysettings.Qyx", wxID_NO, false},
        {"mysettings", "mysettings.Qyx", wxID_YES, true},
        {"a.Qyx", "a.Qyx", 0, true}, // the chooser itself asked about this name
        {"fresh", nullptr, 0, true},
        {"a.QYX", "a.QYX", 0, true}, // becomes a.QYX.Qyx, a new file
    };
    fillStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.answer == wxID_NO ? " no" : ""));
        // The path the save will really use, with the extension appended where it was lacking.
        const std::string target = settingsFilePath(folder + "/" + c.typed).ToStdString();
        if (c.existing)
            writeBytes(folder + "/" + c.existing, "old content\n");
        std::vector<int> script = {wxID_OK};
        // The second answer is scripted only where a question is expected, and the dialog count
        // below fails if one appears without need.
        if (c.answer)
            script.push_back(c.answer);
        save(folder + "/" + c.typed, script);
        ASSERT_EQ(answers.shown().size(), c.answer ? 2u : 1u);
        if (c.answer) {
            const ModalAnswers::Shown& question = answers.shown()[1];
            EXPECT_EQ(question.caption, "Confirm action");
            EXPECT_NE(question.message.find(target), std::string::npos) << question.message;
            // "No" is the preset button, so a hasty Enter does not replace the file.
            EXPECT_TRUE(question.style & wxNO_DEFAULT);
            EXPECT_TRUE(question.style & wxYES_NO);
        }
        EXPECT_EQ(readBytes(target) == settingsFileText(), c.replaced);
        if (c.existing) {
            // Tells a replaced file from an untouched neighbour: for "a.QYX" the target is a
            // different file, so the old content must remain although the save succeeded.
            const bool sameFile = target == folder + "/" + c.existing;
            EXPECT_EQ(readBytes(folder + "/" + c.existing),
                      c.replaced && sameFile ? settingsFileText() : "old content\n");
        }
        // No temporary file may remain, whether the save went through or was declined.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << entry.path();
        // Each case needs an empty folder: "fresh" must find nothing, and the files of
        // "mysettings" would otherwise carry over.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

TEST_F(FilesWindowTest, CancelledChoosersWriteAndChangeNothing) {
    fillStore();
    const testenv::Store before = snapshotStore();
    // The file has a matching token, so only the cancelled chooser can keep its values out of the
    // store.
    writeBytes(folder + "/x.Qyx", withToken("1:preset_name=Other\n"));
    save(folder + "/y", {wxID_CANCEL});
    load(folder + "/x.Qyx", {wxID_CANCEL});
    EXPECT_FALSE(fs::exists(folder + "/y.Qyx"));
    EXPECT_EQ(snapshotStore(), before);
}

TEST_F(FilesWindowTest, EveryFileErrorShowsItsMessageAndLeavesMemory) {
    fillStore();
    frame->refreshView(frame->currentPreset());
    const std::string good = settingsFileText();
    std::string edited = good;
    ASSERT_NE(good.find("1:preset_name=Pr"), std::string::npos);
    // The prefix "1:preset_name=" has 14 characters, so the first letter of the name changes from
    // P to X. The layout stays valid and the token stays the old one, so only the checksum can
    // fail.
    edited[good.find("1:preset_name=Pr") + 14] = 'X'; // one printable character of the body
    // The format is judged before the checksum: the body that is one character too long carries a
    // correct token and is still refused for its format. A missing file and a wrong checksum are
    // warnings, and a wrong format is an error.
    struct Case {
        const char* what;
        std::string content; // empty and absent: no file at all
        bool absent;
        const char* message;
        long icon;
    } cases[] = {
        {"missing", "", true, "Could not open settings file for reading.", wxICON_WARNING},
        {"empty", "", false, "The settings file has an invalid format and cannot be read.",
         wxICON_ERROR},
        {"preset prefix on the first line", "3:" + good, false,
         "The settings file has an invalid format and cannot be read.", wxICON_ERROR},
        {"other first name", "token=1\n" + good.substr(good.find('\n') + 1), false,
         "The settings file has an invalid format and cannot be read.", wxICON_ERROR},
        {"body too long", withToken(std::string(kSettingsBodyLimit + 1, 'x')), false,
         "The settings file has an invalid format and cannot be read.", wxICON_ERROR},
        {"checksum differs", edited, false,
         "The settings file has been corrupted and cannot be read.", wxICON_WARNING},
    };
    const testenv::Store before = snapshotStore();
    const wxString shown = shownPresetName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder + "/case.Qyx";
        // Removes the file of the previous case, so an absent one is really absent.
        fs::remove(path);
        if (!c.absent)
            writeBytes(path, c.content);
        load(path);
        ASSERT_EQ(answers.shown().size(), 2u);
        EXPECT_EQ(answers.shown()[1].message, c.message);
        EXPECT_EQ(answers.shown()[1].caption, "Qyx file guard");
        EXPECT_TRUE(answers.shown()[1].style & c.icon);
        // A refused file must not be applied in part, so the whole store is compared and not just
        // one value.
        EXPECT_EQ(snapshotStore(), before);
        EXPECT_EQ(shownPresetName(), shown);
    }
}

TEST_F(FilesWindowTest, SaveThatCannotWriteSaysSoAndLeavesNoFile) {
    // The chooser accepts the path, and the failure comes only when the file is written, so the
    // message is the second dialog.
    save(folder + "/no such folder/settings");
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[1].message, "Could not save settings file");
    EXPECT_EQ(answers.shown()[1].caption, "File error");
    EXPECT_TRUE(answers.shown()[1].style & wxICON_WARNING);
    // Neither the missing folder nor a temporary file may have been created.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FilesWindowTest, LoadReportsMissingValuesAndAppliesTheLoadedPresetSwitch) {
    // The window must start with presets switched on and preset 6 selected, or the jump to preset
    // 1 after the load could not be seen.
    storeValue(parameterIndex("presets_enabled"), 1, "1");
    frame->refreshView(frame->currentPreset());
    frame->selectPreset(frame->control<wxToggleButton>("BTN_PRESET6"));
    ASSERT_EQ(frame->currentPreset(), 6);

    // A file whose presets are switched off and whose preset 3 lacks rec_mic_level.
    fillStore();
    storeValue(parameterIndex("presets_enabled"), 1, "0");
    std::string body = settingsFileBody();
    // fillStore gives preset 3 the level 3 * 3 = 9.
    const std::string line = "3:rec_mic_level=9\n";
    ASSERT_NE(body.find(line), std::string::npos);
    body.erase(body.find(line), line.size());
    // The token is computed after the line is taken out, so the file counts as intact and the gap
    // reaches the guard instead of being refused as corrupted.
    writeBytes(folder + "/gap.Qyx", withToken(body));
    // With the store back at its defaults, the "12" found later for preset 4 can only come from
    // the file.
    for (int n = 0; n < PresetCount; ++n)
        resetPresetToDefaults(n);
    // Matches the window, which still shows presets as enabled; the load has to bring the change
    // to off.
    storeValue(parameterIndex("presets_enabled"), 1, "1");

    load(folder + "/gap.Qyx");
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[1].caption, "Qyx protocol guard");
    const int micLevel = parameterIndex("rec_mic_level");
    EXPECT_EQ(GuardLog,
              wxString::Format(
                  "    parameter: \"rec_mic_level\" preset: #3 -missing- new value: \"%s\"\n",
                  ParameterDefaults[micLevel]));
    // Only the missing value falls back to its default; the rest of the file is applied.
    EXPECT_STREQ(ParameterValues[micLevel][3].text, ParameterDefaults[micLevel]);
    EXPECT_STREQ(ParameterValues[micLevel][4].text, "12");
    // With presets switched off by the file, preset 6 can no longer stay selected, and the view
    // returns to preset 1 and shows its loaded name.
    EXPECT_EQ(frame->currentPreset(), 1);
    EXPECT_FALSE(frame->presetsEnabled());
    EXPECT_EQ(shownPresetName(), fromDeviceBytes(ParameterValues[2][1].text));
    EXPECT_EQ(frame->control<wxChoice>("ActivePresetChooser")->GetCount(), 2u);
}

} // namespace
