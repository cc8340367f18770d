// The simulated device's answers, asked directly (no line in between).
#include "devsim/DeviceSim.h"
#include "support/TestEnv.h"

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Asks a simulated device for answers by handing it command frames, then checks both the frames
// that come back and the files below its root folder. request and valueRequest build frames with a
// text or a number, ask and run send them through Device::handle, and nameOf, textOf and file read
// the results. Each test gets its own temporary folder with a freshly seeded tree, so tests do not
// see each other's changes. An answer repeats the name of its request; CMD_REPLY means success,
// another command a refusal or the end of a listing, and some requests get no answer at all.
CommandFrame request(int32_t command, const std::string& name, const std::string& text = "") {
    CommandFrame frame = makeRequest(command, name.c_str());
    setFrameText(frame, text.c_str());
    return frame;
}

// Carries the number in payload_value instead of a text; loopback and user levels travel this way.
CommandFrame valueRequest(int32_t command, const std::string& name, int32_t value) {
    CommandFrame frame = makeRequest(command, name.c_str());
    setFrameValue(frame, value);
    return frame;
}

// strnlen stops at the end of the field, so a name that fills it without a terminating NUL is
// still read within bounds.
std::string nameOf(const CommandFrame& f) {
    return std::string(f.filename, strnlen(f.filename, kFilenameSize));
}
std::string textOf(const CommandFrame& f) {
    return std::string(f.payload_text, strnlen(f.payload_text, kPayloadSize));
}

class DeviceTest : public ::testing::Test {
protected:
    // Removes the base folder and not just the root, because some tests put files beside the
    // device tree.
    void TearDown() override { testenv::removeTree(base); }

    std::vector<CommandFrame> ask(int32_t command, const std::string& name,
                                  const std::string& text = "") {
        return device.handle(request(command, name, text));
    }
    // A failed read marks the test as failed but lets it go on, so callers can use the result
    // directly in a comparison.
    std::string file(const std::string& path) {
        std::string content;
        EXPECT_TRUE(device.readFile(path, content)) << path;
        return content;
    }
    // A system call that must be acknowledged under its keyword.
    void run(const std::string& line, const std::string& keyword = "SYSTEMCALL") {
        // ASSERT is needed because answers[0] is read next. It leaves only this helper, so the
        // calling test continues after a failure here.
        auto answers = ask(CMD_SYSTEM_CALL, keyword, line);
        ASSERT_EQ(answers.size(), 1u) << line;
        EXPECT_EQ(answers[0].command, CMD_REPLY) << line;
        EXPECT_EQ(nameOf(answers[0]), keyword);
    }

    std::string base = testenv::makeTempDir("devsim");
    // The root lies one level below the temporary folder, which leaves room beside it for files
    // the device must not reach. The members are initialised in the order of their declaration:
    // the device needs root, and root needs base.
    std::string root = base + "/device";
    devsim::Device device{root};
};

TEST_F(DeviceTest, HostPathsStayBelowTheRoot) {
    struct Row {
        const char* device;
        std::string host;
    };
    // Doubled slashes and "." parts are folded away, and a path must start with "/". A ".." part
    // is refused even where the result would still lie inside, as in "/tmp/..", and a refusal is
    // an empty string.
    const Row rows[] = {
        {"/velora/serialnumber", root + "/velora/serialnumber"},
        {"/", root},
        {"/a//b/./c", root + "/a/b/c"},
        {"/velora/../tmp/hw_type", ""},
        {"/..", ""},
        {"/tmp/..", ""},
        {"..", ""},
        {"tmp/hw_type", ""},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(device.hostPath(row.device), row.host) << row.device;
}

TEST_F(DeviceTest, ReadFileAnswers) {
    device.writeFile("/tmp/probe", "hello\n");
    // Longer than one frame can carry: the answer holds the first 179 characters and is still a
    // normal reply.
    device.writeFile("/tmp/long", std::string(200, 'x'));
    device.writeFile("/tmp/\xe4\xf6", "umlaut name");
    // This file really exists on the host, so the rows that climb out of the root can only fail
    // because of their path and not because nothing is there.
    std::ofstream(base + "/outside") << "secret";

    struct Row {
        const char* path;
        bool reply;
        std::string text;
    };
    const Row rows[] = {
        {"/tmp/probe", true, "hello\n"},
        {"/tmp/long", true, std::string(179, 'x')},
        {"/tmp/\xe4\xf6", true, "umlaut name"},
        {"/tmp/missing", false, ""},
        {"/velora", false, ""}, // a folder is no file
        {"/../outside", false, ""},
        {"/tmp/../../outside", false, ""},
        {"tmp/probe", false, ""},
    };
    for (const auto& row : rows) {
        auto answers = ask(CMD_READ_FILE, row.path);
        ASSERT_EQ(answers.size(), 1u) << row.path;
        EXPECT_EQ(nameOf(answers[0]), row.path) << "the name is echoed byte for byte";
        if (row.reply) {
            EXPECT_EQ(answers[0].command, CMD_REPLY) << row.path;
            EXPECT_EQ(answers[0].payload_kind, 1);
            EXPECT_EQ(textOf(answers[0]), row.text) << row.path;
        } else {
            // Only the fact of a refusal is fixed here, not which command the device uses for it.
            EXPECT_NE(answers[0].command, CMD_REPLY) << row.path;
        }
    }
}

TEST_F(DeviceTest, WriteAndAppendChangeOnlyTheTree) {
    device.writeFile("/tmp/w", "a much longer old content\n");
    struct Row {
        int32_t command;
        const char* path;
        const char* text;
        bool reply;
        const char* after;
    };
    // The rows build on each other: the first replaces the whole old content, the second appends
    // to what the first left. Appending to a missing file creates it. A null in the last column
    // marks a refused row with no content to compare.
    const Row rows[] = {
        {CMD_WRITE_FILE, "/tmp/w", "new\n", true, "new\n"},
        {CMD_APPEND_LINE, "/tmp/w", "more\n", true, "new\nmore\n"},
        {CMD_APPEND_LINE, "/tmp/fresh", "first\n", true, "first\n"},
        {CMD_WRITE_FILE, "/velora/mics/d/mic_sensitivity", "-12\n", true, "-12\n"},
        {CMD_WRITE_FILE, "/../escaped", "x", false, nullptr},
        {CMD_WRITE_FILE, "/velora", "x", false, nullptr},
    };
    for (const auto& row : rows) {
        auto answers = ask(row.command, row.path, row.text);
        ASSERT_EQ(answers.size(), 1u) << row.path;
        EXPECT_EQ(nameOf(answers[0]), row.path);
        EXPECT_EQ(answers[0].command == CMD_REPLY, row.reply) << row.path;
        if (row.after) {
            EXPECT_EQ(file(row.path), row.after);
        }
    }
    // The refused rows must leave no trace: nothing was created beside the root, and the folder
    // /velora was not replaced by a file.
    EXPECT_FALSE(fs::exists(base + "/escaped"));
    EXPECT_TRUE(fs::is_directory(root + "/velora"));
}

TEST_F(DeviceTest, LoopbackAndMessages) {
    for (int32_t number : {0, 1234, 32767}) {
        // The number comes back under the loopback command itself and not as CMD_REPLY, so the
        // echo can be told from an acknowledgement.
        auto answers = device.handle(valueRequest(CMD_LOOPBACK, "LOOPBACKTEST", number));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].command, CMD_LOOPBACK);
        EXPECT_EQ(nameOf(answers[0]), "LOOPBACKTEST");
        EXPECT_EQ(answers[0].payload_kind, 0);
        EXPECT_EQ(answers[0].payload_value, number);
    }
    // Refused settings writes arrive as notices; their answer is the acknowledgement.
    const std::string path = "/velora/settings/1/he_th";
    const std::string before = file(path);
    auto answers = ask(CMD_MESSAGE, path, "permission denied writing setting he_th\n");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].command, CMD_REPLY);
    EXPECT_EQ(nameOf(answers[0]), path);
    // The notice names a settings file, but it is only recorded, as name, colon and text; the file
    // keeps its content.
    EXPECT_EQ(file(path), before);
    EXPECT_EQ(device.messages(),
              std::vector<std::string>{path + ": permission denied writing setting he_th\n"});
    // A frame that is itself a reply gets no answer.
    EXPECT_TRUE(ask(CMD_REPLY, "/tmp/hw_type").empty());
}

TEST_F(DeviceTest, LoginAnswersOnlyTheRightPassword) {
    device.setUser("superadmin", 3, "s3cret");
    device.setUser("alice", 4, "pass word");
    device.setUser("nopass", 4, "");
    struct Row {
        const char* name;
        const char* password;
        int level;
    }; // level -1: no answer
    // The comparison is exact: a missing last letter or an extra space at the end fails. The path
    // must name an account directly, so "../users/alice" gets no answer although it would lead to
    // an existing account with the right password.
    const Row rows[] = {
        {"/velora/users/superadmin", "s3cret", 3},
        {"/velora/users/alice", "pass word", 4},
        {"/velora/users/nopass", "", 4},
        {"/velora/users/superadmin", "s3cre", -1},
        {"/velora/users/superadmin", "s3cret ", -1},
        {"/velora/users/superadmin", "", -1},
        {"/velora/users/alice", "s3cret", -1},
        {"/velora/users/nobody", "", -1},
        {"/velora/users/../users/alice", "pass word", -1},
        {"/velora/users/", "", -1},
        {"/tmp/hw_type", "0\n", -1},
    };
    for (const auto& row : rows) {
        auto answers = ask(CMD_CHECK_LOGIN, row.name, row.password);
        if (row.level < 0) {
            // A failed login is met with silence and not with a refusal frame, so the asking side
            // can only notice it by waiting.
            EXPECT_TRUE(answers.empty()) << row.name << " / " << row.password;
            continue;
        }
        ASSERT_EQ(answers.size(), 1u) << row.name;
        EXPECT_EQ(answers[0].command, CMD_REPLY);
        EXPECT_EQ(nameOf(answers[0]), row.name);
        EXPECT_EQ(answers[0].payload_kind, 0);
        EXPECT_EQ(answers[0].payload_value, row.level);
    }
}

TEST_F(DeviceTest, AccountsAreCreatedChangedAndLeveled) {
    const std::string bob = "/velora/users/bob";
    auto set = ask(CMD_SET_USER_PASSWORD, bob, "first");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].command, CMD_REPLY);
    auto level = device.handle(valueRequest(CMD_SET_USER_LEVEL, bob, 3));
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].command, CMD_REPLY);
    // Must come after the level was set: the login below then shows that the new password replaced
    // the old one while level 3 stayed.
    ask(CMD_SET_USER_PASSWORD, bob, "second"); // a change keeps the level

    auto login = ask(CMD_CHECK_LOGIN, bob, "second");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].payload_value, 3);
    EXPECT_TRUE(ask(CMD_CHECK_LOGIN, bob, "first").empty());

    // Names that are no plain file in the users folder are refused.
    for (const char* bad : {"/velora/users/../serialnumber", "/velora/users/a/b", "/tmp/x"}) {
        auto answers = ask(CMD_SET_USER_PASSWORD, bad, "pw");
        ASSERT_EQ(answers.size(), 1u) << bad;
        EXPECT_NE(answers[0].command, CMD_REPLY) << bad;
    }
    // Setting a level does not create an account, unlike setting a password, which created bob
    // above.
    auto missing = device.handle(valueRequest(CMD_SET_USER_LEVEL, "/velora/users/ghost", 3));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].command, CMD_REPLY);
    EXPECT_FALSE(device.fileExists("/velora/users/ghost"));
    // The first refused name pointed at this file, so it has to be unchanged.
    EXPECT_EQ(file("/velora/serialnumber"), "QX240117\n");
}

TEST_F(DeviceTest, WritesItCannotDoAreRefusedUnderTheirName) {
    const std::string bob = "/velora/users/bob";
    device.setUser("bob", 4, "old");
    device.writeFile("/tmp/w", "old\n");
    // Without write bits, also for a simulator that runs as root.
    for (const char* file : {"/velora/users/bob", "/tmp/w", "/velora/service_notes"})
        ASSERT_EQ(chmod(device.hostPath(file).c_str(), 0444), 0) << file;
    // A folder where an account file would be: it cannot be opened for writing, whoever runs the
    // test.
    ASSERT_TRUE(fs::create_directory(device.hostPath("/velora/users/dir")));

    struct Row {
        CommandFrame request;
        const char* path;
    };
    // The path column names the file whose content must survive. It is null for the folder, which
    // has no content to compare.
    const Row rows[] = {
        {request(CMD_WRITE_FILE, "/tmp/w", "new\n"), "/tmp/w"},
        {request(CMD_APPEND_LINE, "/velora/service_notes", "more\n"), "/velora/service_notes"},
        {request(CMD_SET_USER_PASSWORD, bob, "new"), "/velora/users/bob"},
        {valueRequest(CMD_SET_USER_LEVEL, bob, 3), "/velora/users/bob"},
        {request(CMD_SET_USER_PASSWORD, "/velora/users/dir", "pw"), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(nameOf(row.request));
        // Read just before the request, so the comparison below covers this one row.
        const std::string before = row.path ? file(row.path) : "";
        auto answers = device.handle(row.request);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(nameOf(answers[0]), nameOf(row.request));
        EXPECT_NE(answers[0].command, CMD_REPLY);
        if (row.path) {
            EXPECT_EQ(file(row.path), before);
        }
    }
    // Reads the account back through the device as well: neither the new password nor level 3 may
    // have got through in part.
    int level = 0;
    std::string password;
    ASSERT_TRUE(device.userAccount("bob", level, password));
    EXPECT_EQ(level, 4);
    EXPECT_EQ(password, "old");
    EXPECT_TRUE(fs::is_directory(device.hostPath("/velora/users/dir")));
}

TEST_F(DeviceTest, ListingSendsOneFramePerLineThenAnotherCommand) {
    struct Row {
        const char* content;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"one\ntwo\n\nlast", {"one\n", "two\n", "\n", "last"}},
        {"", {}},
        {"single\n", {"single\n"}},
    };
    for (const auto& row : rows) {
        device.writeFile("/tmp/listing", row.content);
        auto answers = ask(CMD_READ_LINES, "/tmp/listing");
        // One frame for each line plus a closing one. The four lines of the first row thus give
        // five frames; line breaks are kept, so an empty line arrives as "\n", and a last line
        // without a break is sent as it is.
        ASSERT_EQ(answers.size(), row.lines.size() + 1) << row.content;
        for (std::size_t i = 0; i < row.lines.size(); ++i) {
            EXPECT_EQ(answers[i].command, CMD_READ_LINES);
            EXPECT_EQ(nameOf(answers[i]), "/tmp/listing");
            EXPECT_EQ(textOf(answers[i]), row.lines[i]);
        }
        // The end of a listing is recognised by the change of command, under the same name.
        EXPECT_NE(answers.back().command, CMD_READ_LINES);
        EXPECT_EQ(nameOf(answers.back()), "/tmp/listing");
    }
    // A line longer than a payload comes in pieces; nothing is lost.
    const std::string longLine = std::string(300, 'y') + "\n";
    device.writeFile("/tmp/listing", longLine);
    auto pieces = ask(CMD_READ_LINES, "/tmp/listing");
    // 301 characters need two frames, and the closing frame makes three.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(textOf(pieces[0]) + textOf(pieces[1]), longLine);

    auto missing = ask(CMD_READ_LINES, "/tmp/none");
    // A missing file yields just one frame with another command, so a reader that waits for the
    // change of command also stops here.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].command, CMD_READ_LINES);
    EXPECT_EQ(nameOf(missing[0]), "/tmp/none");
}

TEST_F(DeviceTest, RecognisedCommandLinesActOnTheTree) {
    device.writeFile("/velora/settings/3/preset_name", "Interviews");
    device.writeFile("/velora/settings/3/rec_mic_level", "40");
    device.writeFile("/mnt/qyx/upgrade.upk", "package");
    device.setUser("alice", 4, "pw");

    // Activating a preset records its number and copies its files into the "current" folder, which
    // holds the live values.
    run("/velora/scripts/set_preset 3", "SETPRESET");
    EXPECT_EQ(file("/velora/settings/current_preset"), "3\n");
    EXPECT_EQ(file("/velora/settings/current/preset_name"), "Interviews");
    EXPECT_EQ(file("/velora/settings/current/rec_mic_level"), "40");

    // Changes the stored value of preset 3 only. dsp_set then copies this single parameter into
    // the live folder, and it takes it from preset 3 because the step above made that one current.
    device.writeFile("/velora/settings/3/rec_line_level", "12");
    run("/velora/daemons/dsp_set rec_line_level", "UPDATEDSP");
    EXPECT_EQ(file("/velora/settings/current/rec_line_level"), "12");

    run("ls -1 /velora/users/ > /tmp/userlist");
    // The accounts are listed by name in alphabetical order: alice from above among the three that
    // the seed creates.
    EXPECT_EQ(file("/tmp/userlist"), "admin\nalice\nservice\nsuperadmin\n");
    run("rm /velora/users/alice", "CALLUSERDELETE");
    EXPECT_FALSE(device.fileExists("/velora/users/alice"));

    // No such package was laid down, so the result file is created but stays empty. For the
    // upgrade package, which exists, it holds the path that was found.
    run("ls /mnt/qyx/firmware.upk > /tmp/update_check", "SYSTEMCALL_UPDATECHECK");
    EXPECT_EQ(file("/tmp/update_check"), "");
    run("ls /mnt/qyx/upgrade.upk > /tmp/upgrade_check", "SYSTEMCALL_UPGRADECHECK");
    EXPECT_EQ(file("/tmp/upgrade_check"), "/mnt/qyx/upgrade.upk\n");

    struct Script {
        const char* name;
        const char* file;
        const char* content;
    };
    // Each mode is switched on before it is switched off, so both values are seen to be written.
    const Script scripts[] = {
        {"buffer_on", "/tmp/buffer_mode", "1\n"},
        {"monitoring_on", "/tmp/monitoring", "1\n"},
        {"monitoring_off", "/tmp/monitoring", "0\n"},
        {"buffer_off", "/tmp/buffer_mode", "0\n"},
    };
    for (const auto& s : scripts) {
        run(std::string("/velora/scripts/") + s.name, "RUNSCRIPT");
        EXPECT_EQ(file(s.file), s.content) << s.name;
    }
    // With the file gone, finding it filled afterwards proves that the script wrote it. The size
    // file is there already and must keep its number.
    device.removeFile("/tmp/mem_info_free");
    device.writeFile("/tmp/mem_info_size", "7680000\n");
    run("/velora/scripts/set_mem_info", "RUNSCRIPT");
    EXPECT_EQ(file("/tmp/mem_info_size"), "7680000\n");
    EXPECT_FALSE(file("/tmp/mem_info_free").empty());

    EXPECT_TRUE(device.unknownCommands().empty());
    // Two settings commands, three ls lines, one rm, four mode scripts and set_mem_info make
    // eleven.
    EXPECT_EQ(device.commandLines().size(), 11u);
}

TEST_F(DeviceTest, TheClockFollowsDateSet) {
    run("date -s 2024.03.05-14:07:09; /velora/scripts/sync_with_rtc", "SETTIME");
    std::tm set{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 stand for March 2024.
    set.tm_year = 124;
    set.tm_mon = 2;
    set.tm_mday = 5;
    set.tm_hour = 14;
    set.tm_min = 7;
    set.tm_sec = 9;
    // Lets mktime work out whether daylight saving applies on that date.
    set.tm_isdst = -1;
    const std::time_t expected = std::mktime(&set);
    // The device clock runs on after it was set, so two seconds of difference are allowed.
    EXPECT_LE(std::abs(static_cast<long>(device.deviceTime() - expected)), 2L);

    run("date +%Y/%m/%d-%H:%M:%S > /tmp/datestring", "TIMETOTEMP");
    const std::string text = file("/tmp/datestring");
    // Nineteen characters of date and time and the line break. The comparison below stops before
    // the seconds, since they may have moved on.
    ASSERT_EQ(text.size(), 20u) << text;
    EXPECT_EQ(text.substr(0, 17), "2024/03/05-14:07:");
    EXPECT_EQ(text.back(), '\n');

    // A date the device's clock refuses leaves it alone.
    const std::time_t before = device.deviceTime();
    // February has no 30th day. The line is still acknowledged, but it counts as unknown and the
    // clock keeps its time.
    run("date -s 2024.02.30-10:00:00; /velora/scripts/sync_with_rtc", "SETTIME");
    EXPECT_LE(std::abs(static_cast<long>(device.deviceTime() - before)), 2L);
    EXPECT_EQ(device.unknownCommands().size(), 1u);
}

TEST_F(DeviceTest, OtherLinesAreAcknowledgedRecordedAndNotRun) {
    // Many of these differ only slightly from a line the device acts on: a second command after a
    // semicolon, a preset above 9, a space at the end, a date without leading zeros, a folder
    // without its final slash, another target file. Recognition has to cover the whole line and
    // not just its beginning.
    const std::string lines[] = {
        "rm -rf /",
        "rm /velora/users/../serialnumber",
        "/velora/scripts/set_preset 3; rm -rf /velora",
        "/velora/scripts/set_preset 12",
        "/velora/scripts/set_preset 3 ",
        "/velora/scripts/set_preset x",
        "/velora/scripts/buffer_on; reboot",
        "date -s 2024.03.05-14:07:09; reboot",
        "date -s 2024.3.5-14:07:09",
        "ls -1 /velora/users > /tmp/userlist",
        "ls /mnt/qyx/firmware.upk > /tmp/../velora/serialnumber",
        "rm /velora/users/a b",
        "/velora/daemons/dsp_set no_such_parameter",
        "ls -1 /velora/users/ > /velora/serialnumber",
        "reboot",
    };
    for (const auto& line : lines)
        run(line);
    // The record must hold each line unaltered and in the order sent, which also shows that none
    // of them was taken for a known one.
    EXPECT_EQ(device.unknownCommands(),
              std::vector<std::string>(std::begin(lines), std::end(lines)));
    EXPECT_EQ(file("/velora/serialnumber"), "QX240117\n");
    // Still the seeded preset, although several lines asked for another one.
    EXPECT_EQ(file("/velora/settings/current_preset"), "1\n");
    EXPECT_TRUE(device.fileExists("/velora/users/superadmin"));
}

TEST_F(DeviceTest, InstallationsGetNoAnswer) {
    for (const char* line : {"/velora/scripts/update_firmware", "/velora/scripts/run_upgrade"}) {
        EXPECT_TRUE(ask(CMD_SYSTEM_CALL, "/tmp/update_check", line).empty()) << line;
    }
    // Silence alone could also mean that the line was not understood; the empty record shows that
    // it was recognised.
    EXPECT_TRUE(device.unknownCommands().empty());
}

TEST_F(DeviceTest, SeedHoldsTheFactoryState) {
    // Defaults as the parameter list gives them, in every preset and live.
    struct Row {
        const char* name;
        const char* value;
    };
    const Row rows[] = {
        {"mic_label", "Station_ID"},
        {"rec_mic_level", "25"},
        {"rec_highpass_freq", "80"},
        {"rec_bitrate", "---"},
        {"rec_meta_description1", ""},
        {"pm_prefered_power_source", "accu"},
        {"li_adv", "34"},
    };
    for (const auto& row : rows) {
        // Samples the first, a middle and the last preset and the live folder. These values carry
        // no line break, unlike current_preset below.
        for (const char* folder : {"0", "5", "9", "current"})
            EXPECT_EQ(file(std::string("/velora/settings/") + folder + "/" + row.name), row.value)
                << folder << "/" << row.name;
    }
    for (int preset = 0; preset < 10; ++preset) {
        // Counts the entries of the folder, so a surplus file is noticed as well as a missing one.
        auto it = fs::directory_iterator(root + "/velora/settings/" + std::to_string(preset));
        EXPECT_EQ(std::distance(fs::begin(it), fs::end(it)), 86) << preset;
    }
    EXPECT_FALSE(device.fileExists("/velora/settings/10"));
    EXPECT_EQ(file("/velora/settings/current_preset"), "1\n");

    int level = 0;
    std::string password;
    ASSERT_TRUE(device.userAccount("superadmin", level, password));
    EXPECT_EQ(level, 3);
    ASSERT_TRUE(device.userAccount("admin", level, password));
    EXPECT_EQ(level, 4);

    // What the windows read and parse as whole numbers.
    for (const char* path :
         {"/tmp/hw_type", "/proc/dsp_source", "/tmp/power_accu", "/tmp/power_batt",
          "/tmp/mem_info_size", "/tmp/mem_info_free", "/tmp/accu_voltage", "/tmp/batt_voltage",
          "/tmp/caps_voltage", "/tmp/accu_cal", "/tmp/batt_cal", "/tmp/caps_cal"}) {
        const std::string text = file(path);
        ASSERT_FALSE(text.empty()) << path;
        std::size_t used = 0;
        // stol reports how many characters it used; what is left must be the line break alone, so
        // stray text after the number fails.
        std::stol(text, &used);
        EXPECT_EQ(text.substr(used), "\n") << path;
    }
    const std::string level0 = file("/proc/dsp_level"); // read untrimmed
    EXPECT_GT(std::stol(level0), 0);
    // Turning the number back into text must give the same characters, which rules out a line
    // break, spaces and leading zeros.
    EXPECT_EQ(std::to_string(std::stol(level0)), level0);
    EXPECT_EQ(file("/velora/mics/current_mic"), "k\n");
    for (const char* path :
         {"/velora/serialnumber", "/velora/hw_version", "/velora/fw_version",
          "/velora/firmware_version", "/velora/service_notes", "/velora/test_results"})
        EXPECT_FALSE(file(path).empty()) << path;
    // One folder for each letter from a to s, with 13 files in each.
    for (char type = 'a'; type <= 's'; ++type) {
        auto it = fs::directory_iterator(root + "/velora/mics/" + type);
        EXPECT_EQ(std::distance(fs::begin(it), fs::end(it)), 13) << type;
    }
    EXPECT_EQ(file("/velora/mics/d/mic_filter2_freq"), "1000\n");
    EXPECT_EQ(file("/velora/mics/d/mic_filter1_q"), "0.7\n");
}

TEST_F(DeviceTest, SeedStartsAfresh) {
    device.writeFile("/tmp/stray", "x");
    device.setUser("alice", 4, "pw");
    device.setUserPassword("superadmin", "changed");
    // Not a line the device knows, so it leaves an entry in the record that the seed has to clear.
    ask(CMD_SYSTEM_CALL, "SYSTEMCALL", "reboot");
    device.seed();
    EXPECT_FALSE(device.fileExists("/tmp/stray"));
    EXPECT_FALSE(device.fileExists("/velora/users/alice"));
    int level = 0;
    std::string password;
    ASSERT_TRUE(device.userAccount("superadmin", level, password));
    EXPECT_NE(password, "changed");
    EXPECT_TRUE(device.unknownCommands().empty());

    // A tree that is not empty is kept as it is.
    device.writeFile("/tmp/kept", "y");
    // A second device on the same folder: its constructor finds the tree filled and must not seed
    // over it.
    devsim::Device again(root);
    std::string content;
    EXPECT_TRUE(again.readFile("/tmp/kept", content));
}

// Coarse file times: a change can keep both the size and the time of a file.
// Every change the device makes must still show in the next read.
TEST_F(DeviceTest, ReadsShowEveryChangeThatKeepsSizeAndTime) {
    struct Case {
        const char* what;
        const char* path;
        std::function<void()> prepare; // leaves `path` with the old content
        std::function<void()> change;  // same size, new content
        std::string after;
    };
    const Case cases[] = {
        {"a written file", "/tmp/probe", [&] { device.writeFile("/tmp/probe", "1111"); },
         [&] { ask(CMD_WRITE_FILE, "/tmp/probe", "2222"); }, "2222"},
        {"a helper write", "/tmp/probe", [&] { device.writeFile("/tmp/probe", "3333"); },
         [&] { device.writeFile("/tmp/probe", "4444"); }, "4444"},
        {"a new password", "/velora/users/admin", [] {},
         [&] { ask(CMD_SET_USER_PASSWORD, "/velora/users/admin", "nimda"); }, "4\nnimda"},
        {"an activated preset", "/velora/settings/current/mic_label",
         [&] {
             // Both texts have the same length, so copying one over the other leaves the file size
             // as it was.
             device.writeFile("/velora/settings/3/mic_label", "AAAA\n");
             device.writeFile("/velora/settings/current/mic_label", "BBBB\n");
         },
         [&] { run("/velora/scripts/set_preset 3", "SETPRESET"); }, "AAAA\n"},
        {"a parameter notice", "/velora/settings/current/mic_label",
         [&] {
             // dsp_set copies from the preset named in this file, so it has to say 3 for "CCCC" to
             // be the source.
             device.writeFile("/velora/settings/current_preset", "3\n");
             device.writeFile("/velora/settings/3/mic_label", "CCCC\n");
             device.writeFile("/velora/settings/current/mic_label", "DDDD\n");
         },
         [&] { run("/velora/daemons/dsp_set mic_label", "UPDATEDSP"); }, "CCCC\n"},
        {"a seed", "/tmp/hw_type", [&] { device.writeFile("/tmp/hw_type", "1\n"); },
         [&] { ASSERT_TRUE(device.seed()); }, "0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Reading first gives the device the chance to remember the old content; without this step
        // the case could not reveal a stale answer.
        auto before = ask(CMD_READ_FILE, c.path);
        ASSERT_EQ(before.size(), 1u);
        ASSERT_EQ(before[0].command, CMD_REPLY);
        // If old and new content were equal, the final comparison would pass without proving
        // anything.
        ASSERT_NE(textOf(before[0]), c.after);
        struct stat st {};
        ASSERT_EQ(::stat(device.hostPath(c.path).c_str(), &st), 0);

        c.change();
        // Puts back the access and modification times taken before the change. With the same size
        // too, the file's size and times no longer show that its content is new.
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, device.hostPath(c.path).c_str(), times, 0), 0);
        struct stat now {};
        ASSERT_EQ(::stat(device.hostPath(c.path).c_str(), &now), 0);
        ASSERT_EQ(now.st_size, st.st_size) << "the case must keep the size";

        auto after = ask(CMD_READ_FILE, c.path);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(textOf(after[0]), c.after);
    }
}

// A line set aside is acknowledged and recorded like an unknown one, so a
// test can lay down what the line would have written.
TEST_F(DeviceTest, IgnoredCommandLinesAreAcknowledgedNotActedOn) {
    // The star stands for any rest of the line, so the target file does not matter.
    device.setIgnoredCommandLines("ls -1 /velora/users/ > *");
    device.writeFile("/tmp/userlist", "crafted\n");
    run("ls -1 /velora/users/ > /tmp/userlist");
    EXPECT_EQ(file("/tmp/userlist"), "crafted\n");
    EXPECT_TRUE(
        ask(CMD_SYSTEM_CALL, "/tmp/update_check", "/velora/scripts/update_firmware").empty())
        << "a line not matched is acted on: the installation gets no answer";
    // Only the line set aside is recorded as unknown; the installation line was recognised and is
    // absent.
    EXPECT_EQ(device.unknownCommands(),
              std::vector<std::string>{"ls -1 /velora/users/ > /tmp/userlist"});

    device.setIgnoredCommandLines("/velora/scripts/update_firmware");
    run("/velora/scripts/update_firmware", "/tmp/update_check"); // set aside: acknowledged
    // A different line is still acted on while the pattern is set.
    run("/velora/scripts/set_preset 4", "SETPRESET");
    EXPECT_EQ(file("/velora/settings/current_preset"), "4\n");

    device.setIgnoredCommandLines("");
    run("ls -1 /velora/users/ > /tmp/userlist");
    // Acted on again: the real listing replaces the crafted text.
    EXPECT_EQ(file("/tmp/userlist"), "admin\nservice\nsuperadmin\n");
}

TEST_F(DeviceTest, OnlyItsOwnTreeIsSeededAgain) {
    const std::string foreign = base + "/foreign";
    fs::create_directories(foreign + "/sub");
    std::ofstream(foreign + "/mine.txt") << "keep me";
    std::ofstream(foreign + "/sub/other.txt") << "and me";
    // The folder already holds files and has no seed marker, so the device neither seeds it on
    // construction nor on request. This keeps a mistyped root from costing somebody their files.
    devsim::Device visitor(foreign);
    EXPECT_FALSE(visitor.seededByDevice());
    EXPECT_FALSE(visitor.seed());
    EXPECT_TRUE(fs::exists(foreign + "/mine.txt"));
    EXPECT_TRUE(fs::exists(foreign + "/sub/other.txt"));
    EXPECT_FALSE(fs::exists(foreign + "/velora")) << "a refused seed writes nothing";
    EXPECT_FALSE(fs::exists(foreign + "/" + devsim::kSeedMarker));

    EXPECT_TRUE(device.seededByDevice());
    EXPECT_TRUE(fs::is_regular_file(root + "/" + devsim::kSeedMarker));
    // The stray file shows that a permitted seed clears the tree first and does not just write
    // over it.
    device.writeFile("/tmp/stray", "x");
    EXPECT_TRUE(device.seed());
    EXPECT_FALSE(device.fileExists("/tmp/stray"));
    EXPECT_TRUE(device.seededByDevice()) << "the marker stays for the next reseed";

    // A seeded tree reached by another spelling of its path is still its own.
    devsim::Device again(root + "/velora/..");
    EXPECT_TRUE(again.seed());
}

TEST_F(DeviceTest, RecordLimitKeepsTheLatestLines) {
    device.setRecordLimit(3);
    for (int i = 0; i < 5; ++i)
        run("reboot " + std::to_string(i));
    EXPECT_EQ(device.unknownCommands(),
              (std::vector<std::string>{"reboot 2", "reboot 3", "reboot 4"}));
    EXPECT_EQ(device.commandLines().size(), 3u);
    for (int i = 0; i < 5; ++i)
        ask(CMD_MESSAGE, "NOTE", std::to_string(i));
    EXPECT_EQ(device.messages(), (std::vector<std::string>{"NOTE: 2", "NOTE: 3", "NOTE: 4"}));
    // Lifting the limit does not clear the record: the three lines kept so far and five new ones
    // make the eight expected below.
    device.setRecordLimit(0);
    for (int i = 0; i < 5; ++i)
        run("halt");
    EXPECT_EQ(device.unknownCommands().size(), 8u) << "0 keeps every line";
}

TEST_F(DeviceTest, LiveStatusDriftsWithinBounds) {
    auto readLevel = [&] {
        auto answers = ask(CMD_READ_FILE, "/proc/dsp_level");
        EXPECT_EQ(answers.at(0).command, CMD_REPLY);
        return textOf(answers.at(0));
    };
    const std::string still = readLevel();
    // Without live status, repeated reads must agree, so tests that compare file contents are not
    // disturbed by drifting values.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(readLevel(), still) << "still unless switched on";

    device.setLiveStatus(true);
    // Collects the distinct texts. More than five different ones in 40 reads prove a drift without
    // fixing its exact course.
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        const std::string text = readLevel();
        long value = std::stol(text);
        EXPECT_EQ(std::to_string(value), text);
        EXPECT_GT(value, 0);
        EXPECT_LE(value, 32767);
        seen.insert(text);
    }
    EXPECT_GT(seen.size(), 5u);
    // Many more reads than for the level, so that a slow drift has time to reach the bounds of 0
    // and 100.
    for (int i = 0; i < 200; ++i) {
        long charge = std::stol(textOf(ask(CMD_READ_FILE, "/tmp/power_accu").at(0)));
        EXPECT_GE(charge, 0);
        EXPECT_LE(charge, 100);
    }
}

TEST_F(DeviceTest, DescriptionsNeverShowPasswords) {
    const CommandFrame secret[] = {
        request(CMD_CHECK_LOGIN, "/velora/users/admin", "Hidden#1"),
        request(CMD_SET_USER_PASSWORD, "/velora/users/admin", "Hidden#1")};
    // Both commands carry the password as their text, so the description must leave that text out.
    for (const auto& frame : secret) {
        const std::string line = devsim::describeRequest(frame);
        EXPECT_EQ(line.find("Hidden#1"), std::string::npos) << line;
    }
    const std::string call = devsim::describeRequest(
        request(CMD_SYSTEM_CALL, "SETPRESET", "/velora/scripts/set_preset 3\n"));
    EXPECT_NE(call.find("SETPRESET"), std::string::npos);
    EXPECT_NE(call.find("set_preset 3"), std::string::npos);
    // The command text ends in a line break. The description must not contain it, so that each
    // request takes a single line.
    EXPECT_EQ(call.find('\n'), std::string::npos);
}

} // namespace
