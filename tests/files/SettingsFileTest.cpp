// The settings file on the PC, on files in a temporary folder.
#include "admin/SettingsFile.h"
#include "core/Parameters.h"
#include "core/ProtocolGuard.h"
#include "support/DefaultStore.h"
#include "support/ScopedProcessState.h"
#include "support/TestEnv.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/defs.h>

namespace fs = std::filesystem;

namespace {

using testenv::readBytes;
using testenv::writeBytes;

// Cuts at each line feed and drops it. A final line feed adds no empty entry, and a last line
// without one still counts: "a\n\nb" and "a\n\nb\n" both give "a", "" and "b". A carriage return
// stays in its line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Taking the text's end here moves start to size + 1 below, which ends the loop after the
        // unfinished last line.
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A file of this body with a matching checksum line.
std::string withToken(const std::string& body) {
    // The sum covers the body alone, not the token line in front of it. Tests that edit a body
    // call this again, since a load with the old sum would stop at Corrupted before reaching the
    // lines under test.
    return "security_token=" + computeSecurityToken(body.c_str()) + "\n" + body;
}

// Everything after the first line feed, which is the part the checksum covers. Without a line
// feed, npos + 1 wraps to 0 and the whole text comes back.
std::string bodyOf(const std::string& file) { return file.substr(file.find('\n') + 1); }

// Lists hidden names too, so a temporary file left by a save would show up whatever it is called.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, and the callers compare whole vectors.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a store of defaults, a fresh guard log and a temporary folder of its own. Tests
// change the store through put(), which passes the guard, and look at the result through stored().
class SettingsFileTest : public ::testing::Test {
protected:
    testenv::ScopedProcessState processState_; // first: outlives SetUp and TearDown
    void SetUp() override {
        testenv::resetStoreToDefaults();
        // This context differs from the "loading from file" that a successful load sets, so tests
        // can tell whether a load got as far as the store.
        resetGuardLog("loading from device");
        dir_ = testenv::makeTempDir("files");
    }
    void TearDown() override { testenv::removeTree(dir_); }

    std::string path(const char* name) const { return dir_ + "/" + name; }
    static int idx(const char* name) {
        const int i = parameterIndex(name);
        EXPECT_GE(i, 0) << name;
        return i;
    }
    // The store is indexed by parameter first and preset second, the reverse of the file, where
    // all parameters of one preset stand together.
    static std::string stored(const char* name, int preset) {
        return ParameterValues[idx(name)][preset].text;
    }
    // The value goes through validateAndStore, so the guard can replace it and log that. snprintf
    // cuts the text to kParameterTextSize - 1 characters. Tests that depend on the exact text
    // check the log or stored() afterwards.
    static void put(const char* name, int preset, const char* text) {
        char value[kParameterTextSize];
        std::snprintf(value, sizeof value, "%s", text);
        validateAndStore(idx(name), preset, value);
    }

    std::string dir_;
};

// A store whose every value differs from its default where the guard allows it.
void fillVariedStore() {
    resetGuardLog("loading from device");
    for (int n = 0; n < PresetCount; ++n) {
        for (int p = 0; p < ParameterCount; ++p) {
            const SettingParameter& def = ParameterTable[p];
            std::string text;
            switch (def.type) {
                case PARAM_BOOL:
                    // Mixing p and n makes neighbouring cells differ, so a swap between adjacent
                    // parameters or presets would be noticed.
                    text = (p + n) % 2 ? "1" : "0";
                    break;
                case PARAM_INT_RANGE:
                    // The divisor is the number of allowed values with both ends included, so the
                    // result cannot leave the range. For a range of 0 to 9, p = 3 and n = 2 give
                    // (21 + 6) % 10 = 7.
                    text = std::to_string(def.minValue +
                                          (p * 7 + n * 3) % (def.maxValue - def.minValue + 1));
                    break;
                case PARAM_CHOICE:
                    // The index wraps at choiceCount and stays inside the list: with 5 choices, p
                    // = 4 and n = 3 give index 2.
                    text = def.choices[(p + n) % def.choiceCount];
                    break;
                default:
                    // The text carries its own preset and position, such as "T3_12", so a value
                    // that comes back in the wrong cell shows where it came from.
                    text = "T" + std::to_string(n) + "_" + std::to_string(p);
            }
            char value[kParameterTextSize];
            std::snprintf(value, sizeof value, "%s", text.c_str());
            validateAndStore(p, n, value);
        }
    }
}

// Each byte from space to tilde adds byte * (byte ^ counter), and the counter then goes up by one.
// Skipped bytes leave the counter alone, which is why "A\r\nB" equals "AB": 65 * 65 = 4225, plus
// 66 * 67 = 4422, makes 8647, or 21c7 in lower-case hex without leading zeros.
TEST(SecurityToken, SumOfPrintableBytesInHex) {
    struct Case {
        std::string text;
        const char* token;
    } cases[] = {
        {"", "0"},
        {"A", "1081"},      // 65 * (65 ^ 0)
        {"AB", "21c7"},     // + 66 * (66 ^ 1)
        {"A\r\nB", "21c7"}, // line ends do not count
        {"\tA\x7F"
         "B\xE4",
         "21c7"}, // nor other bytes outside space to tilde
        {"security_token=0", "29f62"},
        {std::string(256, 'a'), "304f80"},
        {std::string(256, 'a') + "b", "307504"}, // the counter wraps: 98 * (98 ^ 0) more
        {std::string(300000, '~'), "1f42bfe0"},  // the sum wraps at 32 bits
    };
    // The long rows fix both wraps. Over 256 letters "a" the counter takes the values 0 to 255
    // once, so the sum is 97 * 32640 = 3166080, or 304f80. The 300000 tildes add up to 4819435488,
    // and taking away 2^32 leaves 524468192, or 1f42bfe0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(computeSecurityToken(c.text.c_str()), c.token);
    }
}

// Only an exact ".Qyx" at the very end counts as the extension. Another case, or the same letters
// further inside the name, gets ".Qyx" added behind it.
TEST(SettingsFileName, ExtensionAppendedCaseSensitively) {
    struct Case {
        const char* chosen;
        const char* path;
    } cases[] = {
        {"/x/mysettings", "/x/mysettings.Qyx"},
        {"/x/a.Qyx", "/x/a.Qyx"},
        {"/x/a.QYX", "/x/a.QYX.Qyx"},
        {"/x/a.Qyx.bak", "/x/a.Qyx.bak.Qyx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingsFilePath(c.chosen), c.path) << c.chosen;
}

// The answer depends on the path after the extension is added. A question is due only when that
// path differs from the chosen one and already exists; a.QYX exists here, yet it is not the file a
// save would replace.
TEST_F(SettingsFileTest, ReplacingAFileTheDialogDidNotNameAsksFirst) {
    writeBytes(path("mysettings.Qyx"), "x");
    writeBytes(path("a.QYX"), "x");
    struct Case {
        const char* chosen;
        bool ask;
    } cases[] = {
        {"mysettings", true},      // becomes the existing mysettings.Qyx
        {"mysettings.Qyx", false}, // the dialog has asked already
        {"other", false},          // nothing to replace
        {"a.QYX", false},          // a.QYX.Qyx does not exist
    };
    for (const Case& c : cases)
        EXPECT_EQ(mustConfirmReplace(path(c.chosen)), c.ask) << c.chosen;
}

// Sends a full store through a file and back, with the defaults put in between, so a value that
// the load fails to bring back cannot pass unnoticed merely because it was still in memory.
TEST_F(SettingsFileTest, SaveThenLoadGivesTheSameStore) {
    fillVariedStore();
    // Filling the store may have logged replacements. Starting the log again makes the check below
    // speak for the following put() calls alone.
    resetGuardLog("loading from device");
    // Texts the file must carry: Latin-1 characters, "&", a newline inside, full length.
    put("preset_name", 3,
        "Gr\xF6\xDF"
        "e & \xC4\xD6\xDC\xE4\xFC \xA7\xB0\xB4 &&n &");
    put("rec_meta_description2", 7, "line one\nline two");
    put("rec_meta_originator", 9, std::string(59, 'z').c_str());
    put("mic_label", 0, "M\xE4rz_07");
    put("rec_meta_ooo", 4, "");
    ASSERT_TRUE(GuardLog.empty()) << GuardLog;
    // Shows that the guard took these texts unchanged, so any later difference comes from writing
    // or reading the file.
    ASSERT_EQ(stored("preset_name", 3), "Gr\xF6\xDF"
                                        "e & \xC4\xD6\xDC\xE4\xFC \xA7\xB0\xB4 &&n &");
    ASSERT_EQ(stored("rec_meta_description2", 7), "line one\nline two");

    ParameterValue saved[ParameterCount][PresetCount];
    std::memcpy(saved, ParameterValues, sizeof saved);
    ASSERT_EQ(saveSettingsFile(path("all.Qyx")), SettingsFileStatus::Ok);

    for (int n = 0; n < PresetCount; ++n)
        resetPresetToDefaults(n);
    ASSERT_EQ(loadSettingsFile(path("all.Qyx")), SettingsFileStatus::Ok);
    EXPECT_TRUE(GuardLog.empty()) << GuardLog;
    EXPECT_EQ(GuardContext, "loading from file");
    int differing = 0;
    for (int p = 0; p < ParameterCount; ++p)
        for (int n = 0; n < PresetCount; ++n)
            if (std::strcmp(saved[p][n].text, ParameterValues[p][n].text) != 0) {
                // Texts are compared up to their terminating zero, since the bytes behind it carry
                // no value. The loop reports each differing cell instead of stopping at the first.
                ++differing;
                ADD_FAILURE() << ParameterTable[p].name << " preset " << n << ": \""
                              << saved[p][n].text << "\" came back as \""
                              << ParameterValues[p][n].text << "\"";
            }
    EXPECT_EQ(differing, 0);
}

// The count is one token line plus 10 presets of 86 parameters, 861 in all. The line for parameter
// p of preset n has index 1 + n * 86 + p.
TEST_F(SettingsFileTest, FileHas861AsciiLinesInPresetAndTableOrder) {
    put("rec_mic_level", 0, "40");
    put("preset_name", 5, "a&b \xE4");
    // A line feed inside a value would split its line in two. The file writes it as "&n", which
    // keeps one line for each cell.
    put("rec_meta_description1", 2, "x\ny");
    ASSERT_EQ(saveSettingsFile(path("f.Qyx")), SettingsFileStatus::Ok);
    const std::string file = readBytes(path("f.Qyx"));
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.back(), '\n');
    const std::vector<std::string> lines = splitLines(file);
    ASSERT_EQ(lines.size(), 861u);
    EXPECT_EQ(kSettingsFileLines, 861);

    // The checksum is taken over everything behind the first line feed, so the token line is no
    // part of its own sum.
    EXPECT_EQ(lines[0], "security_token=" + computeSecurityToken(bodyOf(file).c_str()));
    EXPECT_EQ(lines[1], "0:mic_label=Station_ID");
    EXPECT_EQ(lines[23], "0:rec_mic_level=40");
    EXPECT_EQ(lines[86], "0:li_adv=34");
    EXPECT_EQ(lines[87], "1:mic_label=Station_ID");
    // A plain "&" is doubled, so it cannot be mistaken for the start of a code such as "&a", which
    // stands for the byte E4. The value "a&b \xE4" thus becomes "a&&b &a".
    EXPECT_EQ(lines[1 + 5 * 86 + 2], "5:preset_name=a&&b &a");
    EXPECT_EQ(lines[1 + 2 * 86 + 44], "2:rec_meta_description1=x&ny");
    EXPECT_EQ(lines[860], "9:li_adv=34");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Undoes the index rule, taking off the token line first: index 87 gives 86 / 86 = 1 and
        // 86 % 86 = 0, the first parameter of preset 1.
        const int n = static_cast<int>((i - 1) / 86), p = static_cast<int>((i - 1) % 86);
        EXPECT_EQ(lines[i].rfind(std::to_string(n) + ":" + ParameterTable[p].name + "=", 0), 0u)
            << lines[i];
    }
    // Bytes from 0x20 to 0x7E and line feeds may occur. A raw Latin-1 character or a carriage
    // return fails here.
    for (unsigned char c : file)
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
}

// Every way a load fails: the notice the window shows, and nothing in memory changed.
TEST_F(SettingsFileTest, EveryErrorClassShowsItsMessageAndLeavesMemoryUnchanged) {
    put("rec_mic_level", 2, "33");
    ASSERT_EQ(saveSettingsFile(path("good.Qyx")), SettingsFileStatus::Ok);
    const std::string good = readBytes(path("good.Qyx"));
    std::string edited = good;
    const std::size_t at = edited.find("2:rec_mic_level=33");
    ASSERT_NE(at, std::string::npos);
    // "2:rec_mic_level=" is 16 characters long, so offset 17 is the second digit. The token line
    // stays as it was and no longer matches the body.
    edited[at + 17] = '4'; // 33 -> 34
    // One byte over the limit. The row wraps it with a matching checksum, so its length is what
    // the load has to refuse.
    const std::string longBody(kSettingsBodyLimit + 1, 'x');
    fs::create_directory(path("folder.Qyx"));

    const char* kOpen = "Could not open settings file for reading.";
    const char* kFormat = "The settings file has an invalid format and cannot be read.";
    const char* kCorrupt = "The settings file has been corrupted and cannot be read.";
    // Rows cut the good file by the length of its first name: substr(14) keeps "=" and the
    // checksum behind a changed name, and substr(15) drops "=" too, so that a "1" can be put
    // before the old digits.
    struct Case {
        const char* what;
        const char* file; // written unless null
        std::string content;
        SettingsFileStatus status;
        const char* message;
        long icon;
    } cases[] = {
        {"no such file", nullptr, "", SettingsFileStatus::CannotOpen, kOpen, wxICON_WARNING},
        {"a folder", "folder.Qyx", "", SettingsFileStatus::CannotOpen, kOpen, wxICON_WARNING},
        {"a device", "/dev/zero", "", SettingsFileStatus::CannotOpen, kOpen, wxICON_WARNING},
        {"empty file", "e.Qyx", "", SettingsFileStatus::InvalidFormat, kFormat, wxICON_ERROR},
        {"first line without =", "e.Qyx", "security_token\n" + bodyOf(good),
         SettingsFileStatus::InvalidFormat, kFormat, wxICON_ERROR},
        {"first line with a preset", "e.Qyx", "3:" + good, SettingsFileStatus::InvalidFormat,
         kFormat, wxICON_ERROR},
        {"other first name", "e.Qyx", "Security_token" + good.substr(14),
         SettingsFileStatus::InvalidFormat, kFormat, wxICON_ERROR},
        {"first value too long", "e.Qyx", "security_token=" + std::string(61, '1') + "\n",
         SettingsFileStatus::InvalidFormat, kFormat, wxICON_ERROR},
        {"body too long", "e.Qyx", withToken(longBody), SettingsFileStatus::InvalidFormat, kFormat,
         wxICON_ERROR},
        {"one value changed", "e.Qyx", edited, SettingsFileStatus::Corrupted, kCorrupt,
         wxICON_WARNING},
        {"checksum changed", "e.Qyx", "security_token=1" + good.substr(15),
         SettingsFileStatus::Corrupted, kCorrupt, wxICON_WARNING},
    };

    resetGuardLog("loading from device");
    // A line already in the log reveals a failed load that clears the log as well as one that adds
    // to it.
    GuardLog = "earlier line\n";
    ParameterValue before[ParameterCount][PresetCount];
    // Taken once before all rows, so a change made by one of them also fails the rows after it.
    std::memcpy(before, ParameterValues, sizeof before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null name leads to a file that is not written, a name with a leading slash is used as
        // it stands, and the others lie in the temporary folder.
        const std::string file = !c.file            ? path("missing.Qyx")
                                 : c.file[0] == '/' ? c.file
                                                    : path(c.file);
        // The device and the folder must keep their nature, so they are not written. The rows
        // named e.Qyx overwrite one another's content.
        if (c.file && c.file[0] != '/' && !fs::is_directory(file))
            writeBytes(file, c.content);
        const SettingsFileStatus status = loadSettingsFile(file);
        EXPECT_EQ(status, c.status);
        const SettingsFileNotice notice = settingsFileNotice(status);
        ASSERT_NE(notice.message, nullptr);
        EXPECT_STREQ(notice.message, c.message);
        EXPECT_STREQ(notice.caption, "Qyx file guard");
        EXPECT_EQ(notice.icon, c.icon);
        // Compares raw bytes, including those behind each text's end, because a refused load must
        // not touch the store at all.
        EXPECT_EQ(std::memcmp(before, ParameterValues, sizeof before), 0);
        EXPECT_EQ(GuardContext, "loading from device");
        EXPECT_EQ(GuardLog, "earlier line\n");
    }
    // Success has no notice; a null message is how a caller can tell.
    EXPECT_EQ(settingsFileNotice(SettingsFileStatus::Ok).message, nullptr);
}

// The largest body still accepted; the row "body too long" above covers one byte more. The x line
// holds no "=", so it sets no value and the load still succeeds.
TEST_F(SettingsFileTest, BodyOfTheLimitLoads) {
    std::string body(kSettingsBodyLimit - 1, 'x');
    body += '\n';
    ASSERT_EQ(body.size(), kSettingsBodyLimit);
    writeBytes(path("limit.Qyx"), withToken(body));
    EXPECT_EQ(loadSettingsFile(path("limit.Qyx")), SettingsFileStatus::Ok);
    // One log line for each cell: 10 presets * 86 parameters.
    EXPECT_EQ(GuardLog.Freq('\n'), 860); // every value missing
}

TEST_F(SettingsFileTest, LineEndsAndBlankLinesDoNotCount) {
    put("rec_mic_level", 1, "44");
    ASSERT_EQ(saveSettingsFile(path("s.Qyx")), SettingsFileStatus::Ok);
    std::string crlf;
    // Each line gains a carriage return and an empty line after it. The token line keeps its old
    // checksum, which still matches because neither character enters the sum.
    for (const std::string& line : splitLines(readBytes(path("s.Qyx"))))
        crlf += line + "\r\n\n";
    writeBytes(path("crlf.Qyx"), crlf);
    // Puts another value in memory, so that 44 can only come from the file.
    put("rec_mic_level", 1, "0");
    ASSERT_EQ(loadSettingsFile(path("crlf.Qyx")), SettingsFileStatus::Ok);
    EXPECT_EQ(stored("rec_mic_level", 1), "44");
    EXPECT_TRUE(GuardLog.empty()) << GuardLog;
}

TEST_F(SettingsFileTest, AMissingLineIsReportedMissingAndGetsItsDefault) {
    put("rec_mic_level", 4, "50");
    // A neighbour with its own value shows that only the cell without a line falls back to its
    // default.
    put("rec_mic_level", 5, "51");
    ASSERT_EQ(saveSettingsFile(path("s.Qyx")), SettingsFileStatus::Ok);
    std::string body = bodyOf(readBytes(path("s.Qyx")));
    const std::size_t at = body.find("4:rec_mic_level=50\n");
    ASSERT_NE(at, std::string::npos);
    // Takes the line feed along with the line, leaving no blank line behind.
    body.erase(at, std::strlen("4:rec_mic_level=50\n"));
    writeBytes(path("s.Qyx"), withToken(body));

    ASSERT_EQ(loadSettingsFile(path("s.Qyx")), SettingsFileStatus::Ok);
    EXPECT_EQ(GuardContext, "loading from file");
    // The whole log is compared, so this must be its one entry.
    EXPECT_EQ(GuardLog,
              "    parameter: \"rec_mic_level\" preset: #4 -missing- new value: \"25\"\n");
    EXPECT_EQ(stored("rec_mic_level", 4), "25");
    EXPECT_EQ(stored("rec_mic_level", 5), "51");
}

TEST_F(SettingsFileTest, OddLinesAreIgnoredAndALaterLineWins) {
    ASSERT_EQ(saveSettingsFile(path("s.Qyx")), SettingsFileStatus::Ok);
    // The saved body already holds a line for each cell, so the lines added for presets 3 and 6
    // are second ones, and the later text is what reaches the guard.
    std::string body = bodyOf(readBytes(path("s.Qyx")));
    body += "12:rec_mic_level=40\n"  // a preset of two digits above 9
            "100:rec_mic_level=41\n" // a prefix of three characters
            "3:no_such_parameter=1\n"
            "just text\n"
            "3:rec_mic_level=42\n"  // replaces the earlier line of the cell
            "6:rec_mic_level=61\n"; // out of range: the guard replaces it
    writeBytes(path("s.Qyx"), withToken(body));

    ASSERT_EQ(loadSettingsFile(path("s.Qyx")), SettingsFileStatus::Ok);
    EXPECT_EQ(stored("rec_mic_level", 3), "42");
    EXPECT_EQ(stored("rec_mic_level", 6), "25");
    // Lines with an odd prefix, an unknown name or no "=" leave no trace in the log; the
    // out-of-range value makes the only entry.
    EXPECT_EQ(
        GuardLog,
        "    parameter: \"rec_mic_level\" preset: #6 invalid_value: \"61\" new value: \"25\"\n");
    // The other presets keep their default, so "12:" was not taken for preset 1 or 2, nor "100:"
    // for preset 0 or 1.
    for (int n : {0, 1, 2, 4, 5, 7, 8, 9})
        EXPECT_EQ(stored("rec_mic_level", n), "25") << n;
}

// Reading and storing are separate steps: readSettingsFile fills the staging area only, and
// storeStagedSettings moves it into the store. This is what lets a refused file leave memory
// alone.
TEST_F(SettingsFileTest, ValuesAreStagedUntilTheFilePasses) {
    put("rec_mic_level", 2, "10");
    ASSERT_EQ(saveSettingsFile(path("s.Qyx")), SettingsFileStatus::Ok);
    // The file now holds 10 and memory 20, so each check below can tell which of the two it sees.
    put("rec_mic_level", 2, "20");

    auto staging = std::make_unique<SettingsStaging>();
    ASSERT_EQ(readSettingsFile(path("s.Qyx"), *staging), SettingsFileStatus::Ok);
    EXPECT_STREQ(staging->cells[idx("rec_mic_level")][2], "10");
    EXPECT_FALSE(staging->missing(idx("rec_mic_level"), 2));
    EXPECT_EQ(stored("rec_mic_level", 2), "20"); // not stored yet

    storeStagedSettings(*staging);
    EXPECT_EQ(stored("rec_mic_level", 2), "10");

    // Clearing marks the cells as unset. The two checks look at the first cell and the last,
    // parameter 85 of preset 9.
    staging->clear();
    EXPECT_TRUE(staging->missing(0, 0));
    EXPECT_STREQ(staging->cells[85][9], "_INVALID_UNSET_");
}

// Adds an old file with known content to the fixture, so each test can show whether a save left it
// whole.
class SaveFailureTest : public SettingsFileTest {
protected:
    // The old file, written before the failing save; it must survive byte for byte.
    void writeOld(const std::string& file) {
        old_ = std::string(20000, 'o');
        writeBytes(file, old_);
    }
    std::string old_;
};

TEST_F(SaveFailureTest, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    const std::string file = path("s.Qyx");
    writeOld(file);
    // A file-size limit makes the writes fail partway, as on a full disk, even as root.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit returns an error instead, so this must come before the limit is set.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. A settings
    // file never fits: 860 lines of at least 5 bytes, as in "0:a=" and a line feed, already need
    // 4300.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SettingsFileStatus status = saveSettingsFile(file);
    // The limit and the signal action belong to the whole process, so both are put back before the
    // checks.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(status, SettingsFileStatus::CannotSave);
    const SettingsFileNotice notice = settingsFileNotice(status);
    EXPECT_STREQ(notice.message, "Could not save settings file");
    EXPECT_STREQ(notice.caption, "File error");
    EXPECT_EQ(notice.icon, wxICON_WARNING);
    EXPECT_EQ(readBytes(file), old_);
    EXPECT_EQ(folderEntries(dir_), std::vector<std::string>{"s.Qyx"});
}

TEST_F(SaveFailureTest, UnwritableTargetsLeaveEverythingAsItWas) {
    writeBytes(path("plainfile"), "not a folder");
    fs::create_directory(path("folder.Qyx"));
    writeOld(path("old.Qyx"));
    // The state before any attempt. Each target is compared with it, so a leftover from one shows
    // at once.
    const std::vector<std::string> entries = folderEntries(dir_);
    for (const char* target : {"plainfile/s.Qyx", // the folder is a file
                               "nowhere/s.Qyx",   // the folder does not exist
                               "folder.Qyx"}) {   // the target is a folder
        SCOPED_TRACE(target);
        EXPECT_EQ(saveSettingsFile(path(target)), SettingsFileStatus::CannotSave);
        EXPECT_EQ(folderEntries(dir_), entries);
    }
    EXPECT_EQ(readBytes(path("plainfile")), "not a folder");
    // Nothing may be written inside the folder that bears the target's name either.
    EXPECT_TRUE(fs::is_empty(path("folder.Qyx")));
    EXPECT_EQ(readBytes(path("old.Qyx")), old_);
}

TEST_F(SaveFailureTest, AWriteProtectedFileIsRefusedBeforeAnythingIsWritten) {
    // No write bit at all: refused whoever runs the test, root included.
    for (mode_t mode : {0444, 0400, 0555}) {
        SCOPED_TRACE(mode);
        const std::string file = path("s.Qyx");
        // Written afresh for each mode, so the comparison does not rest on the round before.
        writeOld(file);
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
        EXPECT_EQ(saveSettingsFile(file), SettingsFileStatus::CannotSave);
        EXPECT_EQ(readBytes(file), old_);
        EXPECT_EQ(folderEntries(dir_), std::vector<std::string>{"s.Qyx"});
        struct stat st;
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        // The mask drops the file type bits and keeps the permission bits, which a refused save
        // must leave alone too.
        EXPECT_EQ(st.st_mode & 07777, mode);
        // Gives the owner write permission again; without it the next writeOld could not open the
        // file unless run as root.
        ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    }
}

TEST_F(SaveFailureTest, AnotherUsersFileIsRefusedThoughTheFolderIsOpen) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // Root's file in a folder anyone may write: the folder alone would let the
    // other user rename a new file over it.
    const std::string file = path("s.Qyx");
    writeOld(file);
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    // Opens the folder to everyone, so that the file's own permissions are the only ground for
    // refusing.
    ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
    // Changes the effective user only. The real user stays root, which allows the way back below.
    ASSERT_EQ(seteuid(65534), 0);
    const SettingsFileStatus status = saveSettingsFile(file);
    // Back to root before the checks and TearDown, which need access to the file and the folder.
    ASSERT_EQ(seteuid(0), 0);
    EXPECT_EQ(status, SettingsFileStatus::CannotSave);
    EXPECT_EQ(readBytes(file), old_);
    EXPECT_EQ(folderEntries(dir_), std::vector<std::string>{"s.Qyx"});
}

TEST_F(SaveFailureTest, ASavedFileReplacesTheOldOneAndKeepsItsMode) {
    const std::string file = path("s.Qyx");
    writeOld(file);
    // Group may read and others may not. A new file made with the common mode 0644 would fail the
    // check below.
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(saveSettingsFile(file), SettingsFileStatus::Ok);
    EXPECT_EQ(splitLines(readBytes(file)).size(), 861u);
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The finished save leaves one file, with no temporary one beside it.
    EXPECT_EQ(folderEntries(dir_), std::vector<std::string>{"s.Qyx"});
}

} // namespace
