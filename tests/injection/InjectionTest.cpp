// Outside input with shell and path characters through every road that takes
// it. The simulated device's record proves that no command line and no device
// path changes shape, and no password shows on standard output, in the
// device's request log or in a file.
#include "admin/AdminSWFrm.h"
#include "admin/CreateUserDlg.h"
#include "admin/SerialNoDlg.h"
#include "admin/ServiceNotesDlg.h"
#include "admin/SettingsFile.h"
#include "core/Config.h"
#include "core/DeviceCharset.h"
#include "core/DevicePaths.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"
#include "platform/serial_port.h"
#include "support/AdminOnDevice.h"
#include "support/ControlEvents.h"
#include "support/TestEnv.h"
#include "support/UserOnDevice.h"
#include "support/WxTestUtil.h"
#include "user/VELORA_User_SWFrm.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

// The port number both fixtures hand to WindowOnDevice. The user window's port choice counts its
// entries from 0, so the code selects kCom - 1, here entry 5.
constexpr int kCom = 6;

// What an attacker or a slip of the hand may type.
const std::vector<wxString>& hostileInputs() {
    // Built once, on the first call, and shared by every road. The longest entry has 17
    // characters, so the password built around an input takes its first 14 only: 2 + 14 + 2 gives
    // 18, under the field limit of 20.
    static const std::vector<wxString> list = {
        "a;reboot",
        "a|cat /etc/shadow",
        "$(reboot)",
        "`reboot`",
        "../../etc/passwd",
        "a/b",
        "..",
        "\"q\" 'q'",
        "one\ntwo",
        wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC\x01\x7F"), // e acute, euro, two control bytes
        "%s%n%x",
        "a b\tc\r&&d>e",
    };
    return list;
}

// A password around the input that no program text holds by chance, within
// the 20 characters the password fields take.
wxString passwordFor(const wxString& input) { return "Q7" + input.Left(14) + "#K"; }

// True only for a text of at least one byte with every byte in the name set. Empty counts as a
// failure because a path or command line that ends in no name would be as wrong as one with a bad
// name; callers that accept an empty text test for that first. The bytes are read as unsigned char
// so that values from 0x80 up do not turn negative.
bool allNameBytes(const std::string& bytes) {
    if (bytes.empty())
        return false;
    for (unsigned char b : bytes)
        if (!isDeviceChar(b, true))
            return false;
    return true;
}
// Unlike allNameBytes this passes an empty text, and bytes from 0x80 up pass as well. Newline
// counts as a control byte, so callers with a line cut off its final newline before asking.
bool noControlBytes(const std::string& bytes) {
    for (unsigned char b : bytes)
        if (b < 0x20 || b == 0x7F)
            return false;
    return true;
}
// The payload as text up to its first NUL. A frame whose payload_kind is 0 carries no text and
// gives an empty string, so what lies in payload_text is then not looked at.
std::string text(const CommandFrame& f) {
    return f.payload_kind ? std::string(f.payload_text) : std::string();
}

// A file that cannot be opened gives an empty string and no error, so callers that need content
// check for it themselves.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file below `folder` whose bytes hold `needle`, but those below `skip`.
std::vector<std::string> filesHolding(const std::string& folder, const std::string& needle,
                                      const std::string& skip = "") {
    namespace fs = std::filesystem;
    // Errors go into ec instead of being thrown. A folder that does not exist or cannot be opened
    // ends the loop before its first pass and gives an empty list, the same result as a folder
    // without the needle, so the caller has to know that the folder is there.
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && (skip.empty() || it->path().string().rfind(skip, 0) != 0) &&
            readAll(it->path().string()).find(needle) != std::string::npos)
            found.push_back(it->path().string());
    return found;
}

// Standard output and standard error into files for the life of the object.
class OutputCapture {
public:
    // The flush comes first so that text already buffered still goes to the real streams. Then
    // each descriptor is saved with dup and pointed at a file with dup2. fclose ends only the
    // descriptor fopen made; 1 or 2 keeps the file open, so output from C stdio, C++ streams and
    // direct writes all lands there.
    OutputCapture() : folder_(testenv::makeTempDir("output")) {
        std::fflush(stdout);
        std::fflush(stderr);
        for (int fd : {1, 2}) {
            saved_[fd - 1] = dup(fd);
            std::FILE* f = std::fopen(path(fd).c_str(), "w");
            dup2(fileno(f), fd);
            std::fclose(f);
        }
    }
    // Leaving the scope early still gives the process its streams back. After an explicit
    // restore() this second call does nothing.
    ~OutputCapture() { restore(); }
    // What went to standard output, and what went to standard error.
    std::pair<std::string, std::string> restore() {
        // saved_[0] is -1 once the streams are back, so a repeated call skips the work and returns
        // the text kept from the first one.
        if (saved_[0] >= 0) {
            // What is still buffered belongs to the captured part. Flushed after the descriptors
            // are switched back, it would appear on the real streams and be missing from the text
            // that is searched.
            std::fflush(stdout);
            std::fflush(stderr);
            for (int fd : {1, 2}) {
                dup2(saved_[fd - 1], fd);
                close(saved_[fd - 1]);
                saved_[fd - 1] = -1;
            }
            // Read before the folder goes, since the two files are inside it.
            text_ = {readAll(path(1)), readAll(path(2))};
            testenv::removeTree(folder_);
        }
        return text_;
    }

private:
    std::string path(int fd) const { return folder_ + (fd == 1 ? "/out" : "/err"); }
    std::string folder_;
    std::pair<std::string, std::string> text_;
    // Indexed by descriptor less one: 0 for standard output, 1 for standard error. -1 means
    // nothing is saved there to put back.
    int saved_[2] = {-1, -1};
};

using testenv::authDialog;
using wxtest::click;
using wxtest::named;
using wxtest::toggle;
std::string settingPath(int preset, int parameter) {
    // Preset 3 and a parameter named mic_label give /velora/settings/3/mic_label. Both numbers
    // must be in range, as the parameter indexes ParameterTable unchecked.
    return "/velora/settings/" + std::to_string(preset) + "/" + ParameterTable[parameter].name;
}

// One road's surroundings for all inputs.
struct Env {
    // Env keeps references only, so the device fixture has to outlive it. Both tests declare the
    // fixture first for that reason.
    explicit Env(testenv::WindowOnDevice& device) : dev(device), answers(device.answers) {}
    testenv::WindowOnDevice& dev; // takes the windows the road opens
    ModalAnswers& answers;
    wxFrame* parent = nullptr; // for the dialogs
    AdminSWFrm* admin = nullptr;
    VELORA_User_SWFrm* user = nullptr;
    // Owned here until closeWindows deletes it. Roads that work through a frame leave it null.
    wxDialog* dialog = nullptr;
    std::string folder;                  // the PC's folder for settings files
    std::vector<wxString> passwords;     // every password the road was given
    // The test accepts a command line found here whatever its shape, so a road copies the device's
    // list at the end of its set-up, before any hostile text has been entered.
    std::vector<std::string> setUpLines; // command lines before the first input
    // Command lines the road may send besides those of its set-up.
    std::function<bool(const std::string&)> lineAllowed = [](const std::string&) { return false; };
    // When set, the final search of the device tree leaves out /velora/users/, where the password
    // of a created account is meant to be. A road that makes no account leaves it false and has
    // the whole tree searched.
    bool accountsHoldPasswords = false; // created accounts keep theirs on the device

    // The password's forms as typed and as sent, and the longest run of each
    // without control characters: a store may write those escaped.
    static std::vector<std::string> forms(const wxString& password) {
        std::vector<std::string> out = {std::string(password.utf8_str()), toDeviceBytes(password)};
        // The bound is a fixed 2 and not out.size(), because the loop appends to the same vector
        // and the runs it adds need no pass of their own.
        for (std::size_t n = 0; n < 2; ++n) {
            std::string run, longest;
            // The added newline ends the last run, which would otherwise never be compared. For
            // the UTF-8 form of the password around "one\ntwo" the runs are "Q7one" and "two#K",
            // both 5 bytes; the second is not longer, so "Q7one" is kept.
            for (unsigned char b : out[n] + '\n') {
                if (b >= 0x20 && b != 0x7F) {
                    run += char(b);
                } else {
                    longest = run.size() > longest.size() ? run : longest;
                    run.clear();
                }
            }
            // A run below 4 bytes could turn up in unrelated text and report a password that is
            // not there. A run equal to the whole form is in the list already.
            if (longest.size() >= 4 && longest != out[n])
                out.push_back(longest);
        }
        return out;
    }
    // The frames recorded since the last clear hold no password given so far,
    // but in the two requests that must carry one.
    void checkRecord() const {
        for (const devsim::RecordedFrame& r : dev.frames()) {
            // The exception covers requests from the PC only. The device's answers to these two
            // commands are searched like every other frame, so an answer that echoed a password
            // would be reported.
            if (r.direction == devsim::RecordedFrame::FromPc &&
                (r.frame.command == CMD_CHECK_LOGIN || r.frame.command == CMD_SET_USER_PASSWORD))
                continue;
            // The path field and the payload are both searched, since a password in either would
            // end up on the wire.
            const std::string name = r.frame.filename, body = text(r.frame);
            for (const wxString& password : passwords)
                for (const std::string& form : forms(password)) {
                    EXPECT_TRUE(name.find(form) == std::string::npos &&
                                body.find(form) == std::string::npos)
                        << "a password in a frame of command " << r.frame.command << ": " << name;
                }
        }
    }
    void clearFrames() {
        // Frames are searched before they are dropped, so clearing between steps loses no
        // evidence. This works only if a road adds a password to the list before it is used;
        // frames cleared earlier are not searched for it again.
        checkRecord();
        dev.clearFrames();
    }
};

// Every window a case made goes, then the port: the dialog first, at once.
void closeWindows(Env& env) {
    // The dialog is a child of the parent frame, and a wxWidgets window deletes its children when
    // it is destroyed. Deleting the dialog first takes it out of the parent, so it is not deleted
    // a second time when the fixture closes its windows. Deleting a null pointer is harmless, so
    // roads without a dialog come through here too.
    delete env.dialog;
    env.dialog = nullptr;
    env.dev.closeWindows();
}

// setUp runs once per road and run once for each hostile input on the same windows and device, so
// run has to leave both ready for the next input. Both return void, which the ASSERT macros need;
// a failed ASSERT leaves only the current call.
struct Road {
    // Also the test's name suffix and the stem of its count file, so it must be unique and hold
    // only letters, digits and underscores.
    const char* name;
    bool openPort; // the fixture opens the port (dialogs); else the window connects
    std::function<void(Env&)> setUp;
    std::function<void(Env&, const wxString&)> run; // one input through the road, with its checks
};

const std::vector<Road>& roads() {
    static const std::vector<Road> list = {
        {"login", false,
         [](Env& e) {
             e.admin = e.dev.openAdmin();
             e.accountsHoldPasswords = true; // the account below
         },
         [](Env& e, const wxString& input) {
             const wxString password = passwordFor(input);
             // It starts and ends differently from the accepted password, so the two never match
             // and a search hit shows which of them leaked. It has the same 18 characters at most.
             const wxString refused = "W4" + input.Left(14) + "#R";
             e.passwords.push_back(password);
             e.passwords.push_back(refused);
             // An account whose password is the hostile text, stored as creation stores it.
             e.dev.device().setUser("keeper", LEVEL_ADMINISTRATOR, toDeviceBytes(password));
             // The refused login goes first, then the accepted one, each on a connection of its
             // own. The first pass also uses the hostile text as the account name, the second the
             // fixed name keeper.
             for (const bool right : {false, true}) {
                 toggle(e.admin->control<wxToggleButton>("ConnectButton"), true);
                 ASSERT_TRUE(e.admin->connected());
                 // Cleared after connecting, so the login requests examined below come from this
                 // attempt alone.
                 e.clearFrames();
                 e.answers.clear();
                 ASSERT_NE(authDialog(), nullptr);
                 testenv::logIn(right ? wxString("keeper") : input, right ? password : refused);
                 for (const CommandFrame& f : e.dev.sent(CMD_CHECK_LOGIN)) {
                     const std::string name = f.filename;
                     ASSERT_EQ(name.rfind("/velora/users/", 0), 0u) << name;
                     // "/velora/users/" is 14 characters long, so substr(14) is the account name.
                     // A slash or a dot pair left in it would point the request at another file.
                     EXPECT_TRUE(allNameBytes(name.substr(14))) << name;
                 }
                 if (right) {
                     // Refusing every odd password would also keep the command lines in shape.
                     // This check makes sure the text reaches the device unharmed and opens the
                     // account stored with the same bytes.
                     EXPECT_EQ(AccessLevel, LEVEL_ADMINISTRATOR)
                         << "a hostile password must still log in";
                 } else {
                     EXPECT_EQ(AccessLevel, LEVEL_CONNECTED);
                     // No request at all is accepted too, as the hostile text serves as the name
                     // here; more than one would mean that a refused login is tried again.
                     EXPECT_LE(e.dev.sent(CMD_CHECK_LOGIN).size(), 1u);
                 }
                 // Disconnecting lets the next pass, or the next input, start with a new
                 // connection and a new login dialog.
                 toggle(e.admin->control<wxToggleButton>("ConnectButton"), false);
             }
         }},

        {"user_create_delete", true,
         [](Env& e) {
             // Set directly instead of through a login, and before the dialog is constructed.
             AccessLevel = LEVEL_SUPERADMINISTRATOR;
             auto* dialog = new CreateUserDlg(e.parent, 1, "ignored");
             e.dialog = dialog;
             dialog->loadUserList();
             e.setUpLines = e.dev.device().commandLines();
             e.accountsHoldPasswords = true;
             e.lineAllowed = [](const std::string& line) {
                 // "rm /velora/users/" has 17 characters, so substr(17) is the name. A bare "rm
                 // /velora/users/" is refused as well, because allNameBytes is false for an empty
                 // text.
                 return line.rfind("rm /velora/users/", 0) == 0 && allNameBytes(line.substr(17));
             };
         },
         [](Env& e, const wxString& input) {
             const wxString password = passwordFor(input);
             e.passwords.push_back(password);
             auto* list = named<wxListBox>(e.dialog, "listBox");
             auto deleteLines = [&e] {
                 std::vector<std::string> out;
                 // Works on the frames as sent, not on what the device made of them. Every system
                 // call labelled CALLUSERDELETE counts, so a second delete line from one click
                 // would show up as an extra entry.
                 for (const CommandFrame& f : e.dev.sent(CMD_SYSTEM_CALL))
                     if (std::string(f.filename) == "CALLUSERDELETE")
                         out.push_back(text(f));
                 return out;
             };
             auto deleteEntry = [&](int index) {
                 // SetSelection changes the selection without sending an event, so the event a
                 // user's click would cause is built and processed by hand. The dialog learns of
                 // the pick only through it.
                 list->SetSelection(index);
                 wxCommandEvent picked(wxEVT_LISTBOX, list->GetId());
                 picked.SetEventObject(list);
                 picked.SetInt(index);
                 list->GetEventHandler()->ProcessEvent(picked);
                 // The answer has to be waiting before the click, because the question is asked
                 // while the click is still being handled.
                 e.answers.script({wxID_YES});
                 click(wxtest::findByName(e.dialog, "DeleteButton"));
             };

             // Created under the name the name set allows, with the password as typed.
             e.clearFrames();
             // ChangeValue sets the text without sending a text event, so the dialog has to read
             // the fields when the button is pressed.
             named<wxTextCtrl>(e.dialog, "UserName")->ChangeValue(input);
             named<wxTextCtrl>(e.dialog, "Pwd")->ChangeValue(password);
             named<wxTextCtrl>(e.dialog, "RepeatPwd")->ChangeValue(password);
             click(wxtest::findByName(e.dialog, "CreateButton"));
             // The name is taken from the requests and not from the input, since the dialog may
             // have dropped characters that are not in the name set. The rest of the case works
             // with the name that was really used.
             std::string created;
             for (int command : {CMD_SET_USER_PASSWORD, CMD_SET_USER_LEVEL})
                 for (const CommandFrame& f : e.dev.sent(command)) {
                     const std::string path = f.filename;
                     ASSERT_EQ(path.rfind("/velora/users/", 0), 0u) << path;
                     EXPECT_TRUE(allNameBytes(path.substr(14))) << path;
                     created = path.substr(14);
                 }
             ASSERT_FALSE(created.empty()) << "no account was created";
             int level = 0;
             std::string stored;
             // The account is read back from the device itself, so the password is proved to be
             // stored byte for byte and not cut at a quote, a newline or a percent sign.
             ASSERT_TRUE(e.dev.device().userAccount(created, level, stored));
             EXPECT_EQ(stored, toDeviceBytes(password));

             // Deleted by exactly that name.
             const int index = list->FindString(fromDeviceBytes(created.c_str()), true);
             ASSERT_NE(index, wxNOT_FOUND);
             // Drops the frames of the creation, so the comparison below sees the delete alone and
             // can demand exactly one line.
             e.clearFrames();
             deleteEntry(index);
             EXPECT_EQ(deleteLines(), std::vector<std::string>{"rm /velora/users/" + created});
             EXPECT_FALSE(e.dev.device().userAccount(created, level, stored));

             // A name the device lists with bytes outside the name set is never deleted.
             std::string raw(input.utf8_str());
             // The listing holds one name per line, so a newline inside the name would split it in
             // two. "one\ntwo" is laid down as "one;two", which stays a single entry with a byte
             // outside the name set.
             std::replace(raw.begin(), raw.end(), '\n', ';');
             e.dev.device().writeFile("/tmp/userlist", "admin\n" + raw + "\n");
             // Loading the list makes the device run its ls command, which would overwrite the
             // planted listing with the real accounts. With that command ignored the dialog reads
             // the planted file.
             e.dev.setFaults([](devsim::FaultSwitches& f) { f.ignoredCommandPattern = "ls -1 *"; });
             static_cast<CreateUserDlg*>(e.dialog)->loadUserList();
             e.dev.clearFaults();
             e.clearFrames();
             // Entry 0 is admin and entry 1 the planted name. If the dialog shows fewer than two
             // entries there is nothing to pick, and the expectation that no delete line was sent
             // still holds.
             if (list->GetCount() >= 2)
                 deleteEntry(1);
             EXPECT_TRUE(deleteLines().empty()) << ::testing::PrintToString(deleteLines());
             // With the faults cleared the device writes its listing anew, so the next input
             // starts from the real accounts and not from the planted ones.
             static_cast<CreateUserDlg*>(e.dialog)->loadUserList();
         }},

        {"service_note", true,
         [](Env& e) {
             AccessLevel = 1;
             e.dialog = new ServiceNotesDlg(e.parent, 1, "ignored");
         },
         [](Env& e, const wxString& input) {
             e.clearFrames();
             named<wxTextCtrl>(e.dialog, "NewNote")->ChangeValue(input);
             click(wxtest::findByName(e.dialog, "AddNoteButton"));
             const std::vector<CommandFrame> appended = e.dev.sent(CMD_APPEND_LINE);
             // Exactly one append per click. A note with a line break that went out as two
             // requests would fail here, and one that kept the break inside its line fails at the
             // control byte check.
             ASSERT_EQ(appended.size(), 1u);
             EXPECT_EQ(std::string(appended[0].filename), "/velora/service_notes");
             const std::string line = text(appended[0]);
             // back() on an empty string is undefined, so emptiness has to stop the case first.
             ASSERT_FALSE(line.empty());
             EXPECT_EQ(line.back(), '\n');
             EXPECT_TRUE(noControlBytes(line.substr(0, line.size() - 1))) << line;
             // The line must start with its stamp, date and time to the minute and then "| ", so
             // typed text cannot take the stamp's place at the start.
             EXPECT_TRUE(std::regex_search(
                 line, std::regex("^[0-9]{4}/[0-9]{2}/[0-9]{2}-[0-9]{2}:[0-9]{2}\\| ")))
                 << line;
         }},

        {"serial_number", true,
         [](Env& e) {
             AccessLevel = 1;
             e.dialog = new SerialNoDlg(e.parent, 1, "ignored");
         },
         [](Env& e, const wxString& input) {
             e.clearFrames();
             named<wxTextCtrl>(e.dialog, "NewSerialNumber")->ChangeValue(input);
             // Queued before the click, since the write asks for confirmation while the click is
             // being handled.
             e.answers.script({wxID_YES});
             click(wxtest::findByName(e.dialog, "Write_SN"));
             const std::vector<CommandFrame> written = e.dev.sent(CMD_WRITE_FILE);
             ASSERT_EQ(written.size(), 1u);
             EXPECT_EQ(std::string(written[0].filename), "/velora/serialnumber");
             const std::string line = text(written[0]);
             ASSERT_FALSE(line.empty());
             EXPECT_EQ(line.back(), '\n');
             EXPECT_TRUE(noControlBytes(line.substr(0, line.size() - 1))) << line;
             std::string onDevice;
             // The frame shows what was sent; reading the file back shows that the device holds
             // those bytes and nothing more.
             ASSERT_TRUE(e.dev.device().readFile("/velora/serialnumber", onDevice));
             EXPECT_EQ(onDevice, line);
         }},

        {"admin_texts_and_settings_file", false,
         [](Env& e) {
             e.admin = e.dev.adopt(new AdminSWFrm(nullptr, 1, "QyX Administration Software"));
         },
         [](Env& e, const wxString& input) {
             const int preset = e.admin->currentPreset();
             for (const char* name : {"mic_label", "rec_filename_prefix", "preset_name"}) {
                 SCOPED_TRACE(name);
                 wxtest::replaceText(e.admin->control<wxTextCtrl>(name), input);
                 const std::string stored = ParameterValues[parameterIndex(name)][preset].text;
                 // The preset name may hold the whole device set, while the other two fields are
                 // limited to the narrower name set. Those two may also end up empty, when no
                 // character of the input is allowed, and allNameBytes alone would reject that.
                 if (std::string(name) == "preset_name") {
                     for (unsigned char b : stored)
                         EXPECT_TRUE(isDeviceChar(b)) << stored;
                 } else {
                     EXPECT_TRUE(stored.empty() || allNameBytes(stored)) << stored;
                 }
             }
             // The file keeps its shape and gives back what it was saved from.
             const std::string path = e.folder + "/texts.Qyx";
             ASSERT_EQ(saveSettingsFile(path), SettingsFileStatus::Ok);
             const std::string file = readAll(path);
             std::istringstream lines(file);
             std::string line;
             int count = 0;
             // One digit for the preset, a colon, a lower-case name, an equals sign, then the
             // value: "3:mic_label=x" matches. The second half of a value broken by a raw newline,
             // such as "two", has no such start and fails.
             const std::regex shape("^[0-9]:[a-z0-9_]+=.*$");
             while (std::getline(lines, line)) {
                 // The first line holds the checksum and has no preset in front, so it is counted
                 // but not matched against the shape.
                 if (count++ == 0)
                     continue;
                 EXPECT_TRUE(std::regex_match(line, shape)) << line;
             }
             // The count includes the checksum line. It also catches an extra line whose text
             // happens to have the right shape.
             EXPECT_EQ(count, kSettingsFileLines);
             const std::string before = settingsFileText();
             // Without the reset the store would still hold the values just saved, and a load that
             // did nothing would pass the comparison below.
             for (int n = 0; n < PresetCount; ++n)
                 resetPresetToDefaults(n);
             ASSERT_EQ(loadSettingsFile(wxString::FromUTF8(path.c_str())), SettingsFileStatus::Ok);
             EXPECT_EQ(settingsFileText(), before);
         }},

        {"user_window_texts", false,
         [](Env& e) {
             // Laid down for every preset before the window connects, so the two switches are on
             // whichever preset is active. The run expects the prefix and preset name fields to
             // send something.
             for (int preset = 0; preset < PresetCount; ++preset)
                 for (int p : {param::allow_set_filename_prefix, param::allow_set_preset})
                     e.dev.device().writeFile(settingPath(preset, p), "1\n");
             e.user = e.dev.openUser();
             wxStaticCast(e.user->FindWindow(VELORA_User_SWFrm::ID_PORTCHOICE), wxChoice)
                 ->SetSelection(kCom - 1);
             toggle(wxStaticCast(e.user->FindWindow(VELORA_User_SWFrm::ID_CONNECTBUTTON),
                                 wxToggleButton),
                    true);
             ASSERT_TRUE(e.user->connected());
             // Taken after the connection is made, so the command lines of connecting count as
             // set-up and only later ones have to pass lineAllowed.
             e.setUpLines = e.dev.device().commandLines();
             e.lineAllowed = [](const std::string& line) {
                 const std::string daemon = "/velora/daemons/dsp_set ";
                 // What follows the program's path must be a name that parameterIndex finds, so
                 // text from a field can never pass as its argument.
                 return line.rfind(daemon, 0) == 0 &&
                        parameterIndex(line.substr(daemon.size()).c_str()) >= 0;
             };
         },
         [](Env& e, const wxString& input) {
             const int preset = e.user->currentPreset();
             const std::vector<std::pair<int, int>> fields = {
                 {VELORA_User_SWFrm::ID_MICLABEL, param::mic_label},
                 {VELORA_User_SWFrm::ID_PREFIXNAME, param::rec_filename_prefix},
                 {VELORA_User_SWFrm::ID_PRESETNAME, param::preset_name},
             };
             for (const auto& [id, parameter] : fields) {
                 SCOPED_TRACE(ParameterTable[parameter].name);
                 // Cleared for each field, so the write count below belongs to this field and an
                 // earlier one cannot hide that it sent nothing.
                 e.clearFrames();
                 wxtest::replaceText(wxStaticCast(e.user->FindWindow(id), wxTextCtrl), input);
                 int writes = 0;
                 for (const CommandFrame& f : e.dev.sent()) {
                     if (f.command != CMD_WRITE_FILE && f.command != CMD_MESSAGE)
                         continue;
                     ++writes;
                     // Every write goes to one of the three files of this preset.
                     const std::string path = f.filename;
                     // All three paths are accepted for each field, since one edit may write more
                     // than its own file. What matters is that no input leads to a path beyond
                     // them.
                     EXPECT_TRUE(path == settingPath(preset, param::mic_label) ||
                                 path == settingPath(preset, param::rec_filename_prefix) ||
                                 path == settingPath(preset, param::preset_name))
                         << path;
                     // The preset name is left out here because it is not bound to the name set.
                     // An empty text is allowed, as an input may have no permitted character.
                     if (f.command == CMD_WRITE_FILE &&
                         path != settingPath(preset, param::preset_name)) {
                         EXPECT_TRUE(text(f).empty() || allNameBytes(text(f))) << text(f);
                     }
                 }
                 // The checks above sit inside a loop over the frames and would all pass if there
                 // were none.
                 EXPECT_GT(writes, 0) << "the field sent nothing";
             }
         }},
    };
    return list;
}

// The parameter is an index into roads(), which keeps the generated test list free of the function
// objects.
class Injection : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Injection, EveryHostileInputOnThisRoad) {
    const Road& road = roads()[GetParam()];
    testenv::WindowOnDevice dev(testenv::WindowOnDevice::Options{kCom, road.openPort});
    ASSERT_TRUE(dev.setUp());
    dev.device().writeFile("/velora/settings/current/rtc_autosync", "0\n");
    // The server's callback and the search at the end both use requestLog, so each takes this
    // lock.
    std::mutex logMutex;
    std::string requestLog;
    dev.server().setRequestLog([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex);
        requestLog += line + "\n";
    });
    Env env{dev};
    env.folder = testenv::makeTempDir("injection-files");
    env.parent = dev.adopt(new wxFrame(nullptr, wxID_ANY, "main"));

    int passed = 0, ran = 0;
    std::pair<std::string, std::string> output; // standard output and standard error
    std::vector<std::string> lines;             // the command lines the device got
    {
        OutputCapture capture;
        road.setUp(env);
        for (const wxString& input : hostileInputs()) {
            // Names the road and the input in every failure reported below, which is needed
            // because all inputs of a road share one test.
            SCOPED_TRACE(std::string(road.name) + " / " + std::string(input.utf8_str()));
            // GoogleTest records a result part for a failed expectation but none for a plain
            // success, so a count that did not grow during run means that the input passed.
            // HasFailure() would not do, as it stays true after the first bad input.
            const int before = ::testing::UnitTest::GetInstance()
                                   ->current_test_info()
                                   ->result()
                                   ->total_part_count();
            road.run(env, input);
            ++ran;
            passed += ::testing::UnitTest::GetInstance()
                          ->current_test_info()
                          ->result()
                          ->total_part_count() == before;
        }
        // clearFrames searches only what it drops. This covers the frames recorded since the last
        // input cleared them.
        env.checkRecord();
        lines = dev.device().commandLines(); // before the windows' last ticks
        // The windows go while the streams are still captured; what the
        // configuration keeps reaches its file as they go, or at the flush.
        closeWindows(env);
        // Get(false) returns the current configuration without creating one, so a road that never
        // made one is not given one here.
        if (wxConfigBase* config = wxConfigBase::Get(false))
            config->Flush();
        output = capture.restore();
    }
    // The failures reported meanwhile.
    std::fwrite(output.first.data(), 1, output.first.size(), stdout);
    std::fwrite(output.second.data(), 1, output.second.size(), stderr);

    // No command line beyond the set-up's and the road's own shapes.
    for (const std::string& line : lines)
        EXPECT_TRUE(std::find(env.setUpLines.begin(), env.setUpLines.end(), line) !=
                        env.setUpLines.end() ||
                    env.lineAllowed(line))
            << "a command line of another shape: " << line;
    // No password, accepted or refused, anywhere but in the device's own account store.
    {
        std::lock_guard<std::mutex> lock(logMutex);
        // An empty path would make filesHolding return an empty list, and the check on the
        // configuration would pass without reading a single file.
        ASSERT_FALSE(dev.configFolder().empty());
        for (const wxString& password : env.passwords)
            for (const std::string& form : Env::forms(password)) {
                EXPECT_EQ(output.first.find(form), std::string::npos)
                    << "a password on standard output";
                EXPECT_EQ(output.second.find(form), std::string::npos)
                    << "a password on standard error";
                EXPECT_EQ(requestLog.find(form), std::string::npos)
                    << "a password in the device's log";
                EXPECT_TRUE(filesHolding(dev.configFolder(), form).empty())
                    << "a password in the configuration";
                EXPECT_TRUE(filesHolding(env.folder, form).empty())
                    << "a password in a settings file";
                // The skipped folder applies only to roads that create accounts. For the others
                // the third argument is empty, which skips nothing.
                EXPECT_TRUE(
                    filesHolding(dev.root(), form,
                                 env.accountsHoldPasswords ? dev.root() + "/velora/users/" : "")
                        .empty())
                    << "a password in the device tree";
            }
    }
    testenv::removeTree(env.folder);
    dev.tearDown();

    std::printf("injection: %s: %d of %d cases passed\n", road.name, passed, ran);
    namespace fs = std::filesystem;
    const fs::path count = fs::path(QYX_COUNT_DIR) / (std::string(road.name) + ".cells");
    std::error_code ec;
    // Removed before the result is judged, so a failed run cannot leave the count of an earlier
    // good one behind.
    fs::remove(count, ec);
    // The two conditions differ: passed and ran cover the inputs only, while HasFailure also sees
    // the checks made after them, such as the password search.
    if (!HasFailure() && passed == ran) {
        fs::create_directories(count.parent_path(), ec);
        std::ofstream(count) << passed << "\n";
    }
}

// Hostile content from the other side: laid down in the simulated device's
// tree (it answers truthfully with what it holds) or in a settings file made
// on the PC. Whatever comes in, no request leaves the device's folders, no
// command line takes another shape, and nothing crashes.
struct DeviceCase {
    const char* name;
    // Runs after the fixture is set up and before any window exists, so the windows meet the
    // content on their first read.
    std::function<void(devsim::Device&)> lay;
    std::function<void(Env&)> run;
};

bool knownCommandLine(const std::string& line) {
    // regex_match needs the whole line to fit. "rm /velora/users/keeper" passes, while "rm
    // /velora/users/keeper;reboot" does not, because the semicolon is outside the last class. Only
    // the clock line may hold a semicolon, at a fixed place and before a fixed script.
    static const std::vector<std::regex> shapes = {
        std::regex(
            R"(^date -s [0-9]{4}\.[0-9]{2}\.[0-9]{2}-[0-9]{2}:[0-9]{2}:[0-9]{2}; /velora/scripts/sync_with_rtc$)"),
        std::regex(R"(^date \+%Y/%m/%d-%H:%M:%S > /tmp/datestring$)"),
        std::regex(R"(^/velora/scripts/set_preset [0-9]$)"),
        std::regex(R"(^/velora/scripts/[a-z_]+$)"),
        std::regex(R"(^/velora/daemons/dsp_set [a-z0-9_]+$)"),
        std::regex(R"(^ls -1 /velora/users/ > /tmp/userlist$)"),
        std::regex(R"(^rm /velora/users/[A-Za-z0-9_]+$)"),
    };
    for (const std::regex& shape : shapes)
        if (std::regex_match(line, shape))
            return true;
    return false;
}

void expectNothingWidened(testenv::DeviceFixture& dev) {
    for (const CommandFrame& f : dev.sent()) {
        const std::string name = f.filename;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
        EXPECT_TRUE(noControlBytes(name)) << name;
        // Only these six commands are held to the three folders. A system call, for one, carries a
        // label such as CALLUSERDELETE in the same field. The checks for ".." and control bytes
        // above apply to every frame.
        if (f.command == CMD_READ_FILE || f.command == CMD_WRITE_FILE ||
            f.command == CMD_READ_LINES || f.command == CMD_APPEND_LINE ||
            f.command == CMD_CHECK_LOGIN || f.command == CMD_SET_USER_PASSWORD) {
            EXPECT_TRUE(name.rfind("/velora/", 0) == 0 || name.rfind("/tmp/", 0) == 0 ||
                        name.rfind("/proc/", 0) == 0)
                << name;
        }
    }
    // The frames are those since the last clear, but this list is the device's own and is read
    // here without any set-up lines taken out, so every line has to fit a known shape.
    for (const std::string& line : dev.device().commandLines())
        EXPECT_TRUE(knownCommandLine(line)) << "a command line of another shape: " << line;
}

void expectStoreInDeviceSet() {
    for (int p = 0; p < ParameterCount; ++p)
        for (int n = 0; n < PresetCount; ++n) {
            const char* text = ParameterValues[p][n].text;
            // The terminator must be found inside the field before the loops below walk the text,
            // or they would read past it. The ASSERT leaves the function at the first field
            // without one.
            ASSERT_NE(std::memchr(text, 0, kParameterTextSize), nullptr) << ParameterTable[p].name;
            for (const char* c = text; *c; ++c)
                EXPECT_TRUE(isDeviceChar(static_cast<unsigned char>(*c)))
                    << ParameterTable[p].name << " " << n;
            if (p == param::mic_label || p == param::rec_filename_prefix) {
                EXPECT_TRUE(!*text || allNameBytes(text)) << ParameterTable[p].name << " " << text;
            }
        }
}

// Gives back the window whether or not the connection was made. Callers assert connected()
// themselves, as ASSERT cannot be used in a function that returns a value.
VELORA_User_SWFrm* connectUserWindow(Env& e) {
    auto* user = e.dev.openUser();
    e.user = user;
    wxStaticCast(user->FindWindow(VELORA_User_SWFrm::ID_PORTCHOICE), wxChoice)
        ->SetSelection(kCom - 1);
    toggle(wxStaticCast(user->FindWindow(VELORA_User_SWFrm::ID_CONNECTBUTTON), wxToggleButton),
           true);
    return user;
}
void statusCycle(VELORA_User_SWFrm* user) {
    // Sends the timer's event directly, so the status readers run now and the test does not wait
    // for the clock.
    for (int i = 0; i < 8; ++i)
        wxtest::timerTick(user, VELORA_User_SWFrm::ID_STATUSTIMER);
}

const std::string kLongText(179, 'L'); // a whole payload_text field

const std::vector<DeviceCase>& deviceCases() {
    static const std::vector<DeviceCase> list = {
        {"settings_with_path_and_control_characters",
         [](devsim::Device& d) {
             // The same texts go into preset 3 and into the current folder, so they are met
             // whichever of the two the window reads. The active preset is then set to 3 to match.
             for (const char* where : {"3", "current"}) {
                 const std::string folder = std::string("/velora/settings/") + where + "/";
                 d.writeFile(folder + "mic_label", "../../etc/passwd\x01;reboot\n");
                 d.writeFile(folder + "rec_filename_prefix", "a/b\x1b[31m|`x`\n");
                 d.writeFile(folder + "preset_name", "one\rtwo\x7f\n");
                 d.writeFile(folder + "rec_sample_rate", "../48000\n");
             }
             d.writeFile("/velora/settings/current_preset", "3\n");
         },
         [](Env& e) {
             VELORA_User_SWFrm* user = connectUserWindow(e);
             ASSERT_TRUE(user->connected());
             statusCycle(user);
             expectStoreInDeviceSet();
         }},
        {"active_preset_out_of_range",
         [](devsim::Device& d) { d.writeFile("/velora/settings/current_preset", "12\n"); },
         [](Env& e) {
             VELORA_User_SWFrm* user = connectUserWindow(e);
             ASSERT_TRUE(user->connected());
             // Presets run from 0 to 9. The device's 12 must not be used as an index into the
             // store, and the window is expected to take preset 1 instead.
             EXPECT_EQ(user->currentPreset(), 1);
             statusCycle(user);
         }},
        {"active_preset_negative",
         [](devsim::Device& d) { d.writeFile("/velora/settings/current_preset", "-2147483648\n"); },
         [](Env& e) {
             VELORA_User_SWFrm* user = connectUserWindow(e);
             ASSERT_TRUE(user->connected());
             // The smallest 32-bit number checks the lower bound, and also a parser that negates
             // or subtracts before it compares.
             EXPECT_EQ(user->currentPreset(), 1);
         }},
        {"head_letter_out_of_range",
         [](devsim::Device& d) { d.writeFile("/velora/mics/current_mic", "\xff\x01Z\n"); },
         [](Env& e) {
             VELORA_User_SWFrm* user = connectUserWindow(e);
             ASSERT_TRUE(user->connected());
             statusCycle(user);
             const wxString head = wxStaticCast(user->FindWindow(1134), wxStaticText)->GetLabel();
             // The file starts with the bytes 0xFF and 0x01, which name no head. Either label is
             // accepted, but not one that names a head.
             EXPECT_TRUE(head == "none" || head == "INVALID") << head;
         }},
        {"texts_of_a_whole_field",
         [](devsim::Device& d) {
             // Each text fills its field without a closing newline, so a reader that relies on
             // finding one, or that adds its own terminator past the end, is put to the test.
             for (const char* name :
                  {"mic_label", "preset_name", "rec_meta_description0", "rec_filename_prefix"})
                 for (const char* where : {"0", "1", "current"})
                     d.writeFile(std::string("/velora/settings/") + where + "/" + name, kLongText);
             d.writeFile("/velora/mics/current_mic", kLongText);
             d.writeFile("/tmp/datestring", kLongText);
             d.writeFile("/tmp/hw_type", kLongText);
         },
         [](Env& e) {
             VELORA_User_SWFrm* user = connectUserWindow(e);
             ASSERT_TRUE(user->connected());
             statusCycle(user);
             expectStoreInDeviceSet();
         }},
        {"login_level_outside_one_to_six",
         [](devsim::Device& d) {
             d.setUser("zero", 0, "pw");
             d.setUser("seven", 7, "pw");
             d.setUser("negative", -5, "pw");
             d.setUser("huge", 2147483647, "pw");
         },
         [](Env& e) {
             e.admin = e.dev.openAdmin();
             // The levels are repeated from the accounts laid down above and must match them, as
             // each login is compared with its entry here.
             const std::pair<const char*, int> users[] = {
                 {"zero", 0}, {"seven", 7}, {"negative", -5}, {"huge", 2147483647}};
             for (const auto& [name, level] : users) {
                 SCOPED_TRACE(name);
                 toggle(e.admin->control<wxToggleButton>("ConnectButton"), true);
                 ASSERT_TRUE(e.admin->connected());
                 ASSERT_NE(authDialog(), nullptr);
                 testenv::logIn(name, "pw");
                 EXPECT_EQ(AccessLevel, level) << "taken as the device grants it";
                 // The window recomputed for that level, a watchdog tick, a view refresh.
                 wxtest::timerTick(e.admin, AdminSWFrm::ID_WATCHDOG_TIMER);
                 // The level is not clamped, so code that picks controls by access level runs here
                 // with 0, -5, 7 and the largest 32-bit number, and must get through without a
                 // crash.
                 e.admin->updateUi();
                 toggle(e.admin->control<wxToggleButton>("ConnectButton"), false);
             }
         }},
        {"endless_user_listing",
         [](devsim::Device& d) {
             std::string listing;
             // The entries have 163 to 166 bytes with their newline, 330890 in all, so the listing
             // takes many answers to read. Each has a shell command and a control byte in its
             // middle.
             for (int i = 0; i < 2000; ++i)
                 listing +=
                     "u" + std::to_string(i) + ";rm -rf /\x01" + std::string(150, 'x') + "\n";
             d.writeFile("/tmp/userlist", listing);
         },
         [](Env& e) {
             AccessLevel = LEVEL_SUPERADMINISTRATOR;
             // Keeps the planted listing in place: the device ignores the ls command that would
             // replace it when the dialog loads its list.
             e.dev.setFaults([](devsim::FaultSwitches& f) { f.ignoredCommandPattern = "ls -1 *"; });
             auto* dialog = new CreateUserDlg(e.parent, 1, "ignored");
             e.dialog = dialog;
             dialog->loadUserList();
             // All 2000 on a quiet machine; a loaded one may split an answer at
             // these short time-outs, which ends the listing early. Either way
             // only the device's own lines are shown.
             const wxListBox* list = named<wxListBox>(dialog, "listBox");
             EXPECT_LE(list->GetCount(), 2000u);
             for (unsigned i = 0; i < list->GetCount(); ++i)
                 EXPECT_TRUE(list->GetString(i).StartsWith("u")) << list->GetString(i);
             e.dev.clearFaults();
         }},
        {"listed_name_used_for_create",
         [](devsim::Device& d) {
             d.writeFile("/tmp/userlist", "../../etc/x;reboot\nsuper admin\x01\n");
         },
         [](Env& e) {
             AccessLevel = LEVEL_SUPERADMINISTRATOR;
             e.dev.setFaults([](devsim::FaultSwitches& f) { f.ignoredCommandPattern = "ls -1 *"; });
             auto* dialog = new CreateUserDlg(e.parent, 1, "ignored");
             e.dialog = dialog;
             dialog->loadUserList();
             auto* list = named<wxListBox>(dialog, "listBox");
             ASSERT_EQ(list->GetCount(), 2u);
             // The test fills in the passwords but never the name, so the name of the new account
             // can only come from the picked entry. Picking needs the hand-made event because
             // SetSelection sends none.
             for (int index = 0; index < 2; ++index) {
                 list->SetSelection(index);
                 wxCommandEvent picked(wxEVT_LISTBOX, list->GetId());
                 picked.SetEventObject(list);
                 picked.SetInt(index);
                 list->GetEventHandler()->ProcessEvent(picked);
                 named<wxTextCtrl>(dialog, "Pwd")->ChangeValue("Q7listed#K");
                 named<wxTextCtrl>(dialog, "RepeatPwd")->ChangeValue("Q7listed#K");
                 // Added before the clear and the click, so every frame from here on is searched
                 // for it.
                 e.passwords.push_back("Q7listed#K");
                 e.clearFrames();
                 click(wxtest::findByName(dialog, "CreateButton"));
                 int accountRequests = 0;
                 for (int command : {CMD_SET_USER_PASSWORD, CMD_SET_USER_LEVEL})
                     for (const CommandFrame& f : e.dev.sent(command)) {
                         ++accountRequests;
                         const std::string path = f.filename;
                         ASSERT_EQ(path.rfind("/velora/users/", 0), 0u) << path;
                         EXPECT_TRUE(allNameBytes(path.substr(14))) << path;
                     }
                 // Without a request the path checks above would never run and the case would
                 // prove nothing.
                 EXPECT_GT(accountRequests, 0);
             }
             e.dev.clearFaults();
         }},
        {"crafted_settings_file", [](devsim::Device&) {},
         [](Env& e) {
             // A body with hostile values, lines of unknown names and presets,
             // one line longer than any value: once with its right checksum, once
             // with a wrong one.
             std::string body;
             // Every parameter of every preset gets a hostile value. The values use the ampersand
             // escapes of the file format, so some of their characters come into being only when
             // the loader unescapes them, after the line has been split.
             for (int n = 0; n < PresetCount; ++n)
                 for (int p = 0; p < ParameterCount; ++p)
                     body +=
                         std::to_string(n) + ":" + ParameterTable[p].name + "=" +
                         (p == param::mic_label || p == param::rec_filename_prefix ? "../x;&n`y`|z"
                                                                                   : "&q&&") +
                         "\n";
             body += "12:mic_label=x\n../../etc:passwd=1\n:=\n3:" + std::string(400, 'w') +
                     "\n9:preset_name=" + std::string(300, 'v') + "\n";
             for (const bool rightChecksum : {true, false}) {
                 SCOPED_TRACE(rightChecksum ? "right checksum" : "wrong checksum");
                 const std::string token = rightChecksum ? computeSecurityToken(body.c_str()) : "0";
                 const std::string path = e.folder + "/crafted.Qyx";
                 // The stream is a temporary and closes at the end of this statement, so the file
                 // is complete on disk before it is loaded.
                 std::ofstream(path, std::ios::binary) << kSecurityTokenName << "=" << token << "\n"
                                                       << body;
                 const std::string before = settingsFileText();
                 const SettingsFileStatus status =
                     loadSettingsFile(wxString::FromUTF8(path.c_str()));

                 // With the right checksum the outcome is left open: the loader may take the file
                 // or refuse it for its odd lines. What is fixed is that a refusal leaves the
                 // store as it was and that the store holds only device characters either way.
                 if (status != SettingsFileStatus::Ok) {
                     EXPECT_EQ(settingsFileText(), before) << "a refused file changed the store";
                 }
                 if (!rightChecksum) {
                     EXPECT_NE(status, SettingsFileStatus::Ok);
                 }
                 expectStoreInDeviceSet();
             }
         }},
    };
    return list;
}

class HostileDevice : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HostileDevice, NothingWidensOrCrashes) {
    const DeviceCase& c = deviceCases()[GetParam()];
    testenv::WindowOnDevice dev(testenv::WindowOnDevice::Options{kCom, true});
    ASSERT_TRUE(dev.setUp());
    dev.device().writeFile("/velora/settings/current/rtc_autosync", "0\n");
    c.lay(dev.device());
    Env env{dev};
    env.folder = testenv::makeTempDir("hostile-files");
    env.parent = dev.adopt(new wxFrame(nullptr, wxID_ANY, "main"));
    // The fixture opens the port for every case, and it stays open for the two dialog cases and
    // the settings file case. They are told apart by name, so renaming one, or adding a case that
    // uses a dialog, means changing this condition.
    if (std::string(c.name) != "crafted_settings_file" &&
        std::string(c.name).rfind("listed", 0) != 0 && std::string(c.name).rfind("endless", 0) != 0)
        close_port(); // the windows open the port themselves
    c.run(env);
    // Judged while the windows still exist, so requests made on closing are not part of it.
    expectNothingWidened(dev);
    env.checkRecord();
    closeWindows(env);
    testenv::removeTree(env.folder);
    dev.tearDown();

    // One case each, counted with the roads' cases by scripts/test.
    namespace fs = std::filesystem;
    const fs::path count = fs::path(QYX_COUNT_DIR) / (std::string("device_") + c.name + ".cells");
    std::error_code ec;
    // As with the roads, an old count goes first and a new one is written only after a run without
    // failures.
    fs::remove(count, ec);
    if (!HasFailure()) {
        fs::create_directories(count.parent_path(), ec);
        std::ofstream(count) << 1 << "\n";
    }
}

// The range excludes its end, so a case added to the list becomes a test without a change here.
// The last argument names each test after its case, and GoogleTest demands names that are unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HostileDevice,
                         ::testing::Range<std::size_t>(0, deviceCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(deviceCases()[info.param].name);
                         });

INSTANTIATE_TEST_SUITE_P(Roads, Injection, ::testing::Range<std::size_t>(0, roads().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(roads()[info.param].name);
                         });

} // namespace
