// The preset send and load, the live write and the daemon notice against the
// simulated device.
#include "core/SettingsTransfer.h"
#include "platform/serial_port.h"
#include "transfer/TransferFixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using settings_transfer::LoadResult;
using settings_transfer::WriteResult;

// Indexes into ParameterTable, and the first index of ParameterValues; the preset comes second
// there.
constexpr int kMicLabel = param::mic_label, kPresetName = param::preset_name,
              kRecMicLevel = param::rec_mic_level, kRecFileFormat = param::rec_file_format,
              kRecBitrate = param::rec_bitrate, kRoiEnable = param::roi_enable,
              kLiTh = param::li_th;

// Supplies a store in which presets can be told apart, so a value sent to or loaded into the wrong
// preset shows up in the comparisons.
class SettingsTransferTest : public TransferTest {
protected:
    // Every preset its own values, with Latin-1 letters the device keeps.
    void fillDistinctValues() {
        // The defaults go in first, so the parameters not set below have known values too.
        for (int n = 0; n < PresetCount; ++n)
            resetPresetToDefaults(n);
        // Stored under preset 0 only, yet the tests expect it in the files of other presets,
        // because mic_label is a global.
        storeValue(kMicLabel, 0, "Stati\xF6n_\xC4");
        for (int n = 0; n < PresetCount; ++n) {
            storeValue(kPresetName, n, ("Pr\xE4set \xDF" + std::to_string(n)).c_str());
            // Gives 0 to 27 for presets 0 to 9, which the guard accepts unchanged; preset 5 gets
            // "15".
            storeValue(kRecMicLevel, n, std::to_string(3 * n).c_str());
            storeValue(kLiTh, n, std::to_string(1000 + n).c_str());
        }
    }
};

// At level 3 the files of the level-2 parameters get the refusal notice instead.
TEST_F(SettingsTransferTest, FullSendWritesEveryFileInOrder) {
    // A parameter is refused when its edit level is below the access level, so level 3 turns away
    // just the level-2 ones.
    AccessLevel = 3;
    fillDistinctValues();
    storeValue(kPresetName, 7, "euro \x80 sign"); // outside the device set
    ASSERT_TRUE(settings_transfer::writeAllPresetsToDevice());

    auto requests = sent();
    // 10 presets times 86 parameters; a refused file still costs one request, its notice.
    ASSERT_EQ(requests.size(), 860u);
    for (int n = 0; n < PresetCount; ++n)
        for (int p = 0; p < ParameterCount; ++p) {
            // The presets form the outer order and the parameters the inner one, so parameter 2 of
            // preset 4 is request 4 * 86 + 2 = 346.
            const CommandFrame& f = requests[n * ParameterCount + p];
            ASSERT_EQ(f.command, ParameterTable[p].editLevel < 3 ? CMD_MESSAGE : CMD_WRITE_FILE);
            ASSERT_EQ(f.filename, settingsFile(n, p));
            ASSERT_EQ(f.payload_kind, 1);
        }
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the 4 would become part of \xDF.
    EXPECT_EQ(deviceFile(settingsFile(4, kPresetName)), "Pr\xE4set \xDF"
                                                        "4");
    EXPECT_EQ(deviceFile(settingsFile(9, kMicLabel)), "Stati\xF6n_\xC4");
    EXPECT_EQ(deviceFile(settingsFile(5, kRecMicLevel)), "15");
    // The euro byte 0x80 leaves as an underscore. The replacement happens on the way out, and the
    // stored text keeps its byte, as checked below.
    EXPECT_EQ(deviceFile(settingsFile(7, kPresetName)), "euro _ sign");
    EXPECT_EQ(sent(CMD_MESSAGE).size(), 10u * 10u) << "ten level-2 parameters per preset";
    EXPECT_STREQ(ParameterValues[kPresetName][7].text, "euro \x80 sign") << "memory is only read";
    EXPECT_TRUE(lockIsFree());
}

// At access level 4 the full send skips preset 0, so 9 presets times 86 parameters make 774
// requests. Refused parameters are not left out of the sequence; a notice takes the place of each
// write.
TEST_F(SettingsTransferTest, AdministratorSendsPresetsOneToNineWithRefusalNotices) {
    AccessLevel = 4;
    fillDistinctValues();
    std::vector<int> refusedParameters;
    for (int p = 0; p < ParameterCount; ++p)
        if (ParameterTable[p].editLevel < 4)
            refusedParameters.push_back(p);
    ASSERT_EQ(refusedParameters.size(), 12u)
        << "mic_label, combine_label_prefix and ten at level 2";
    // The device's own contents are recorded before the send, so the check at the end does not
    // depend on what the simulated device starts with.
    std::vector<std::string> before;
    for (int n = 1; n < PresetCount; ++n)
        for (int p : refusedParameters)
            before.push_back(deviceFile(settingsFile(n, p)));

    ASSERT_TRUE(settings_transfer::writeAllPresetsToDevice());
    auto requests = sent();
    ASSERT_EQ(requests.size(), 774u);
    EXPECT_EQ(requests.front().filename, settingsFile(1, 0));
    auto notices = sent(CMD_MESSAGE);
    ASSERT_EQ(notices.size(), 9u * refusedParameters.size());
    for (std::size_t i = 0; i < notices.size(); ++i) {
        // Notices come preset by preset, 12 for each. Notice 25, for example, belongs to preset 1
        // + 25 / 12 = 3 and to the refused parameter at 25 % 12 = 1.
        const int n = 1 + static_cast<int>(i / refusedParameters.size());
        const int p = refusedParameters[i % refusedParameters.size()];
        EXPECT_EQ(notices[i].filename, settingsFile(n, p));
        EXPECT_EQ(std::string(notices[i].payload_text),
                  std::string("permission denied writing setting ") + ParameterTable[p].name +
                      "\n");
    }
    // Walks the recorded contents in the order in which they were collected: presets outside,
    // refused parameters inside.
    std::size_t at = 0;
    for (int n = 1; n < PresetCount; ++n)
        for (int p : refusedParameters)
            EXPECT_EQ(deviceFile(settingsFile(n, p)), before[at++])
                << "refused files stay as they were";
    EXPECT_EQ(deviceFile(settingsFile(3, kPresetName)), "Pr\xE4set \xDF"
                                                        "3");
}

TEST_F(SettingsTransferTest, SinglePresetSendPutsTheGlobalsIntoEveryPreset) {
    AccessLevel = 3;
    fillDistinctValues();
    ASSERT_TRUE(settings_transfer::writePresetToDevice(4, true));
    auto requests = sent();
    int globals = 0;
    for (int p = 0; p < ParameterCount; ++p)
        globals += ParameterTable[p].isGlobal;
    ASSERT_EQ(globals, 5);
    // The 81 parameters of preset 4 itself, plus 5 globals written to each of the 10 presets, make
    // 131 requests.
    ASSERT_EQ(requests.size(), 81u + 5u * 10u);
    for (const auto& f : requests) {
        const std::string name = f.filename;
        // The parameter is found again from the last part of the path, so this check does not
        // depend on the order in which globals and own values are sent.
        const int p = parameterIndex(name.substr(name.rfind('/') + 1).c_str());
        ASSERT_GE(p, 0);
        if (!ParameterTable[p].isGlobal) {
            EXPECT_EQ(name, settingsFile(4, p));
        }
    }
    for (int n = 0; n < PresetCount; ++n)
        EXPECT_EQ(deviceFile(settingsFile(n, kMicLabel)), "Stati\xF6n_\xC4");
    EXPECT_EQ(deviceFile(settingsFile(4, kPresetName)), "Pr\xE4set \xDF"
                                                        "4");
    // A preset that was not sent keeps the name it had on the device, although the store holds a
    // different one for it.
    EXPECT_EQ(deviceFile(settingsFile(5, kPresetName)), "Factory_settings");
}

TEST_F(SettingsTransferTest, SendStopsAtTheFirstFileWithoutAcknowledgement) {
    AccessLevel = 3;
    fillDistinctValues();
    // The device answers 100 requests and then falls silent: all 86 files of preset 0 and the
    // first 14 of preset 1 are acknowledged.
    setFaults([](devsim::FaultSwitches& f) { f.silentAfterAnswers = 100; });
    platform::set_timeout_scale(0.02);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(settings_transfer::writeAllPresetsToDevice());
    testing::internal::GetCapturedStdout();
    auto requests = sent();
    ASSERT_EQ(requests.size(), 101u) << "100 acknowledged files and the one that was not";
    // Request 101 has index 100, which is parameter 100 - 86 = 14 of preset 1. Nothing may follow
    // it, as the send gives up without trying the next file.
    EXPECT_EQ(requests.back().filename, settingsFile(1, 100 - ParameterCount));
    EXPECT_TRUE(lockIsFree());
}

TEST_F(SettingsTransferTest, RoundTripKeepsEveryValue) {
    AccessLevel = 3;
    fillDistinctValues();
    ParameterValue sentValues[ParameterCount][PresetCount];
    // A copy is needed because the store is blanked before the load.
    std::memcpy(sentValues, ParameterValues, sizeof sentValues);
    ASSERT_TRUE(settings_transfer::writeAllPresetsToDevice());
    // Without blanking, the comparison at the end would hold even if the load stored nothing.
    for (int n = 0; n < PresetCount; ++n)
        for (int p = 0; p < ParameterCount; ++p)
            storeValue(p, n, "");

    clearFrames();
    EXPECT_EQ(settings_transfer::loadPresetsFromDevice(), LoadResult::Complete);
    // An empty log means that the guard corrected nothing, so the Latin-1 letters also came back
    // as valid values.
    EXPECT_EQ(GuardLog, "");
    EXPECT_EQ(GuardContext, "loading from device");
    EXPECT_EQ(sent(CMD_READ_FILE).size(), 860u);
    for (int n = 0; n < PresetCount; ++n)
        for (int p = 0; p < ParameterCount; ++p)
            ASSERT_STREQ(ParameterValues[p][n].text, sentValues[p][n].text) << p << " in " << n;
    EXPECT_TRUE(lockIsFree());
}

TEST_F(SettingsTransferTest, LoadReportsCorrectedAndMissingValues) {
    // Three ways to fail: a number the guard rejects, a file that is gone, and a bitrate that does
    // not pass beside the format MP2. The format itself gets no line in the report, so MP2 is
    // accepted and only "---" is replaced, by 128.
    device().writeFile(settingsFile(2, kRecMicLevel), "61\n");
    device().removeFile(settingsFile(3, kLiTh));
    device().writeFile(settingsFile(6, kRecFileFormat), "MP2");
    device().writeFile(settingsFile(6, kRecBitrate), "---");
    resetGuardLog("loading from file"); // an earlier load's lines go

    EXPECT_EQ(settings_transfer::loadPresetsFromDevice(), LoadResult::Incomplete);
    EXPECT_EQ(GuardContext, "loading from device");
    // The lines follow the order of reading, by preset number. A rejected value is quoted, while a
    // missing one has only the marker; both name the default that was stored.
    EXPECT_EQ(
        GuardLog,
        "    parameter: \"rec_mic_level\" preset: #2 invalid_value: \"61\" new value: \"25\"\n"
        "    parameter: \"li_th\" preset: #3 -missing- new value: \"16384\"\n"
        "    parameter: \"rec_bitrate\" preset: #6 invalid_value: \"---\" new value: \"128\"\n");
    EXPECT_STREQ(ParameterValues[kRecMicLevel][2].text, "25");
    EXPECT_STREQ(ParameterValues[kLiTh][3].text, "16384");
    EXPECT_STREQ(ParameterValues[kRecBitrate][6].text, "128");
}

// A default stored for want of an answer is marked, where the value now is.
TEST_F(SettingsTransferTest, LoadMarksTheDefaultsThatStandInForMissingValues) {
    // A global holds one value for all presets, so its mark covers all ten, even though only
    // presets 3 and 4 are read.
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        const char* what;
        int removedPreset, parameter;
        // For a global the last preset read decides. Missing in 4, the default replaces what
        // preset 3 had answered and all ten are marked; missing in 3, the answer from preset 4
        // replaces the default and clears the mark.
        std::vector<int> marked; // presets whose value of the parameter is the stand-in
    } cases[] = {
        {"a preset's own value", 3, kPresetName, {3}},
        {"a global, missing in the last preset read", 4, kMicLabel, all},
        {"a global answered by a later preset", 3, kMicLabel, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = settingsFile(c.removedPreset, c.parameter);
        const std::string content = deviceFile(file);
        device().removeFile(file);
        // The result is Incomplete in the third case too: a later answer clears the mark but not
        // the fact that a file was missing.
        EXPECT_EQ(settings_transfer::loadPresetsFromDevice(3, 4), LoadResult::Incomplete);
        // Put back at once, so the next case starts with a complete device.
        device().writeFile(file, content);
        for (int n = 0; n < PresetCount; ++n) {
            SCOPED_TRACE(n);
            const bool marked = std::find(c.marked.begin(), c.marked.end(), n) != c.marked.end();
            EXPECT_EQ(settings_transfer::loadedAsMissing(c.parameter, n), marked);
            EXPECT_FALSE(settings_transfer::loadedAsMissing(kRecMicLevel, n)) << "answered";
        }
    }
}

TEST_F(SettingsTransferTest, MissingFilesAreNoLostLink) {
    // A device that reports a missing file has still answered. That is why 86 such reads in a row
    // do not end the load, while a few reads with no answer at all do in the test below.
    for (int p = 0; p < ParameterCount; ++p)
        device().removeFile(settingsFile(5, p));
    EXPECT_EQ(settings_transfer::loadPresetsFromDevice(), LoadResult::Incomplete);
    EXPECT_EQ(sent(CMD_READ_FILE).size(), 860u) << "every preset is read";
    int missing = 0;
    // Counts the markers by searching again from one character past the last hit; one is expected
    // for each of the 86 parameters of preset 5.
    for (std::size_t at = GuardLog.find("-missing-"); at != wxString::npos;
         at = GuardLog.find("-missing-", at + 1))
        ++missing;
    EXPECT_EQ(missing, 86);
}

// The third unanswered read in a row ends the load, so 90 answers lead to 93 reads. With 85
// answers the silence begins at the last file of preset 0 and goes on into preset 1, which shows
// that the count is carried from one preset to the next. Two silent reads followed by an answer
// are only missing values, and all 860 files are read.
TEST_F(SettingsTransferTest, ASilentDeviceEndsTheLoadAsALostLink) {
    struct Case {
        const char* what;
        int answers;       // answers before the device falls silent; -1 none
        const char* quiet; // names it does not answer
        LoadResult result;
        std::size_t reads;
    } cases[] = {
        {"silent within a preset", 90, "", LoadResult::LinkLost, 93},
        {"silent across two presets", 85, "", LoadResult::LinkLost, 88},
        {"two quiet reads and an answer", -1, "/velora/settings/0/allow_set_[tp]*",
         LoadResult::Incomplete, 860},
    };
    // Shortens the waits for answers that never come.
    platform::set_timeout_scale(0.02);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh switches for each case, so the answer limit of one does not reach into the next.
        devsim::FaultSwitches f;
        f.silentAfterAnswers = c.answers;
        f.noAnswerPattern = c.quiet;
        setFaults(f);
        clearFrames();
        testing::internal::CaptureStdout();
        EXPECT_EQ(settings_transfer::loadPresetsFromDevice(), c.result);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(sent(CMD_READ_FILE).size(), c.reads);
        EXPECT_TRUE(lockIsFree());
    }
}

TEST_F(SettingsTransferTest, LiveWriteOrRefusalNotice) {
    struct Case {
        const char* what;
        int editLevel;
        bool connected;
        bool silent;
        WriteResult result;
        int32_t command; // what went out; -1 nothing
        const char* text;
        // The file starts at "25" and the store holds "33", so the content shows whether a write
        // took effect. An unacknowledged write leaves "25", since the simulated device does not
        // carry out a request it is silent about.
        const char* file; // the device file afterwards
    } cases[] = {
        {"permitted", 5, true, false, WriteResult::Written, CMD_WRITE_FILE, "33", "33"},
        {"refused", 4, true, false, WriteResult::Refused, CMD_MESSAGE,
         "permission denied writing setting rec_mic_level 4, 5\n", "25"},
        {"not connected", 5, false, false, WriteResult::NotConnected, -1, "", "25"},
        {"no acknowledgement", 5, true, true, WriteResult::NoAck, CMD_WRITE_FILE, "33", "25"},
    };
    platform::set_timeout_scale(0.02);
    AccessLevel = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device().writeFile(settingsFile(3, kRecMicLevel), "25");
        storeValue(kRecMicLevel, 3, "33");
        // The access level stays at 5 and the parameter's level varies: 5 permits the write and 4
        // refuses it. The notice of a live write ends with both numbers, the edit level first: "4,
        // 5".
        ParameterTable[kRecMicLevel].editLevel = c.editLevel;
        devsim::FaultSwitches f;
        // The star matches every name, so no request at all is answered.
        f.noAnswerPattern = c.silent ? "*" : "";
        setFaults(f);
        clearFrames();
        testing::internal::CaptureStdout();
        EXPECT_EQ(settings_transfer::writeParameterToDevice(kRecMicLevel, 3, c.connected),
                  c.result);
        testing::internal::GetCapturedStdout();
        clearFaults();
        auto requests = sent();
        // Without a connection nothing may go out, not even a refusal notice.
        ASSERT_EQ(requests.size(), c.command < 0 ? 0u : 1u);
        if (c.command >= 0) {
            EXPECT_EQ(requests[0].command, c.command);
            EXPECT_EQ(requests[0].filename, settingsFile(3, kRecMicLevel));
            EXPECT_STREQ(requests[0].payload_text, c.text);
        }
        EXPECT_EQ(deviceFile(settingsFile(3, kRecMicLevel)), c.file);
        EXPECT_TRUE(lockIsFree());
    }
}

// A refused value must not travel behind its notice: the frame is zero past it.
TEST_F(SettingsTransferTest, RefusalNoticeFramesHoldNothingButTheNotice) {
    // The live notice has 49 characters and the preset one 44. If the label were copied into the
    // frame first and the notice written over it, the end of the label would remain behind the
    // terminator.
    const std::string label =
        "REAL_LABEL_" + std::string(48, 'x'); // 59 characters, longer than the notice
    struct Case {
        const char* what;
        int accessLevel;
        bool live; // the user program's live write, else the preset send
        const char* notice;
    } cases[] = {
        {"live write", 5, true, "permission denied writing setting mic_label 4, 5\n"},
        {"preset send", 4, false, "permission denied writing setting mic_label\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AccessLevel = c.accessLevel;
        storeValue(kMicLabel, 3, label.c_str());
        // One below the access level of the case, so both ways of sending refuse the parameter.
        ParameterTable[kMicLabel].editLevel = c.live ? 4 : 3;
        clearFrames();
        if (c.live)
            EXPECT_EQ(settings_transfer::writeParameterToDevice(kMicLabel, 3, true),
                      WriteResult::Refused);
        else
            EXPECT_TRUE(settings_transfer::writePresetToDevice(3, false));

        CommandFrame expected;
        // Clears any padding and the unused ends of the text fields as well, which the comparison
        // by bytes below needs.
        std::memset(&expected, 0, sizeof expected);
        expected.command = CMD_MESSAGE;
        std::strcpy(expected.filename, settingsFile(3, kMicLabel).c_str());
        expected.payload_kind = 1;
        std::strcpy(expected.payload_text, c.notice);
        auto notices = sent(CMD_MESSAGE);
        // A preset send produces notices for other refused parameters too, so the right one is
        // picked by its file name.
        auto it = std::find_if(notices.begin(), notices.end(), [&](const CommandFrame& f) {
            return f.filename == settingsFile(3, kMicLabel);
        });
        ASSERT_NE(it, notices.end());
        const auto* got = reinterpret_cast<const unsigned char*>(&*it);
        const auto* want = reinterpret_cast<const unsigned char*>(&expected);
        // A string comparison would stop at the terminator and miss anything left behind it, so
        // the whole frame is compared.
        for (std::size_t i = 0; i < sizeof(CommandFrame); ++i)
            ASSERT_EQ(got[i], want[i]) << "byte " << i << " of the frame";
    }
}

TEST_F(SettingsTransferTest, DaemonNotices) {
    struct Case {
        int parameter;
        bool roiTicked;
        // Table numbers in the order of sending. Unticking roi_enable also announces
        // rec_mic_level, 22, after 71, while ticking it announces 71 alone. Parameters that do not
        // concern the daemon give an empty list.
        std::vector<int> notices;
    } cases[] = {
        // The daemon's parameters by their numbers in the table.
        {kRecMicLevel, true, {22}}, {23, true, {23}},
        {53, true, {53}},           {54, true, {54}},
        {55, true, {55}},           {81, true, {81}},
        {kRoiEnable, true, {71}},   {kRoiEnable, false, {71, 22}},
        {kPresetName, false, {}},   {kLiTh, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings_transfer::dspNoticesFor(c.parameter, c.roiTicked), c.notices)
            << c.parameter << (c.roiTicked ? " ticked" : " unticked");

    settings_transfer::updateDsp(kRecMicLevel, false);
    EXPECT_TRUE(sent().empty()) << "nothing while not connected";

    // Only the file of preset 1 is changed here. The live file must then show 41, which proves
    // that the command made the simulated daemon fetch the value and not just that it was sent.
    device().writeFile(settingsFile(1, kRecMicLevel), "41");
    settings_transfer::updateDsp(kRecMicLevel, true);
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, CMD_SYSTEM_CALL);
    EXPECT_STREQ(requests[0].filename, "UPDATEDSP");
    // The command carries the parameter's name only; the value has to be on the device beforehand.
    EXPECT_STREQ(requests[0].payload_text, "/velora/daemons/dsp_set rec_mic_level");
    EXPECT_EQ(deviceFile("/velora/settings/current/rec_mic_level"), "41")
        << "the device's daemon took the active preset's value";
    EXPECT_TRUE(lockIsFree());
}

} // namespace
