// The fault matrix: every fault switch of the simulated device against every
// device road of both programs, one table of roads, one loop over road x fault.
// Each cell checks that the window comes back within the bound of the scaled
// time-outs and answers events again, tells the user what it must, frees the
// link, keeps the settings in memory unless a load ran, and damages no file.
#include "FaultCells.h"

#include "admin/AdminSWFrm.h"
#include "admin/DevInfoDialog.h"
#include "admin/MicSettings.h"
#include "admin/SettingsFile.h"
#include "core/Config.h"
#include "core/MicTypes.h"
#include "support/AdminOnDevice.h"
#include "support/ControlEvents.h"
#include "support/TestEnv.h"
#include "support/UserOnDevice.h"
#include "support/WxTestUtil.h"
#include "user/VELORA_User_SWFrm.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fnmatch.h>
#include <memory>
#include <set>
#include <sys/resource.h>

using namespace faults;

bool faults::answersEvents(int withinMs) {
    auto handled = std::make_shared<bool>(false);
    wxTheApp->CallAfter([handled] { *handled = true; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(withinMs);
    while (!*handled && std::chrono::steady_clock::now() < end)
        wxtest::runLoop(10);
    return *handled;
}

namespace {

constexpr int kCom = 5;
constexpr int kServiceLevel = 1; // every admin road is open to it
const std::string kLostLink = "Communication error|Connection to device lost";
const std::string kWrongLogin = "Authentication error|Wrong username or password!";
const std::string kWriteFailed =
    "Communication error|An error occured while transfering settings to the device.";
const std::string kMicReadFailed =
    "Communication error|An error occured while reading settings from the device.\nPlease retry!";
const std::string kNoFirmware = "No firmware file found.|No firmware file ( \"firmware.upk\" ) was "
                                "found.\nMake sure you placed a copy of that "
                                "file in the \"Qyx\" directory \nof the device in mass storage "
                                "mode before you start the update process.";
const std::string kGuardReport = "dialog:Qyx protocol guard";

// A change request counts as done only on a CMD_REPLY of its name: a frame of the
// name with another command must take the "Communication error" road.
bool wrongCommandOnTheRequest(const Fault& fault) {
    return std::string(fault.name) == "right name, wrong command";
}

// One cell while it runs: the device, the window of the road, what was shown.
struct Cell {
    Cell(testenv::WindowOnDevice& device, ModalAnswers& shownAnswers, const Fault& cellFault)
        : dev(device), answers(shownAnswers), fault(cellFault) {}
    testenv::WindowOnDevice& dev; // takes the windows the road opens
    ModalAnswers& answers;
    const Fault& fault;
    bool mustSucceed = false;
    AdminSWFrm* admin = nullptr;
    VELORA_User_SWFrm* user = nullptr;
    std::string folder;                    // the PC's folder for settings files
    Store expectedStore;                   // the store after the road (set before the drive)
    bool storeMayChange = false;           // a load from the device ran
    std::set<std::string> filesWritten;    // files the road itself writes
    long sentAtLoss = -1;                  // frames the PC had sent when the lost link was shown
    std::function<void(wxDialog*)> onShow; // the road's own answer to a dialog
    // The microphone dialog just after its load, before anyone confirms.
    struct {
        std::vector<std::string> shown; // the messages up to then
        bool confirmEnabled = false;
        std::array<std::string, MicSettings::kRowCount> fields, texts;
    } micLoad;

    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& s : answers.shown())
            out.push_back(s.message.empty()
                              ? "dialog:" + (s.caption.empty() ? s.className : s.caption)
                              : s.caption + "|" + s.message);
        return out;
    }
    // Every message in `allowed`, each at most as often as listed.
    ::testing::AssertionResult shownOnlyFrom(std::vector<std::string> allowed) const {
        for (const std::string& s : shown()) {
            auto at = std::find(allowed.begin(), allowed.end(), s);
            if (at == allowed.end())
                return ::testing::AssertionFailure() << "unexpected or repeated: \"" << s << "\"";
            allowed.erase(at);
        }
        return ::testing::AssertionSuccess();
    }
};

// The simulated device's own port link and lock, which an unplug removes.
Files withoutPortLinks(Files files) {
    for (auto it = files.begin(); it != files.end();)
        it = it->first.find("/ports/") != std::string::npos ? files.erase(it) : std::next(it);
    return files;
}

// --- driving the windows ----------------------------------------------------

using testenv::authDialog;
using wxtest::click;
using wxtest::field;
using wxtest::menu;
using wxtest::timerTick;
using wxtest::toggle;
wxDialog* topDialog(const std::function<bool(wxDialog*)>& match) {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && match(d))
            return d;
    return nullptr;
}
wxDialog* titled(const char* title) { return wxtest::dialogTitled(title); }

AdminSWFrm* openAdmin(Cell& c) { return c.admin = c.dev.openAdmin(); }
// Connect and log in through the dialog, with the service level.
bool adminConnectAndLogin(Cell& c) {
    toggle(c.admin->control<wxToggleButton>("ConnectButton"), true);
    wxDialog* auth = authDialog();
    if (!c.admin->connected() || !auth || !auth->IsShown())
        return false;
    wxtest::runLoop(30); // the dialog appears before anyone types
    testenv::logIn("chief", "pw");
    return AccessLevel == kServiceLevel && !auth->IsShown();
}
bool adminPrepared(Cell& c) {
    openAdmin(c);
    return adminConnectAndLogin(c);
}

// The save roads' file: an older one at the chosen path, which the save replaces.
void saveOverAnOlderFile(Cell& c) {
    std::ofstream(c.folder + "/kept.Qyx") << "an older file\n";
    c.filesWritten.insert(c.folder + "/kept.Qyx");
    c.onShow = [&c](wxDialog* d) {
        if (auto* chooser = dynamic_cast<wxFileDialog*>(d))
            chooser->SetPath(c.folder + "/kept");
    };
}

template <class T> T* userControl(Cell& c, int id) {
    return wxStaticCast(c.user->FindWindow(id), T);
}
bool userConnect(Cell& c) {
    toggle(userControl<wxToggleButton>(c, VELORA_User_SWFrm::ID_CONNECTBUTTON), true);
    return c.user->connected();
}
std::string settingPath(int preset, int parameter) {
    return "/velora/settings/" + std::to_string(preset) + "/" + ParameterTable[parameter].name;
}
std::string deviceFile(Cell& c, const std::string& path) {
    std::string content;
    c.dev.device().readFile(path, content);
    return content;
}
std::string requestList(Cell& c) {
    std::string out;
    for (const CommandFrame& f : c.dev.sent())
        out += std::to_string(f.command) + " " + f.filename +
               (f.payload_kind ? std::string(" ") + f.payload_text : "") + "\n";
    return out;
}
// Whether the PC sent a request (not the handshake's) for a name matching `glob`,
// of one command or of any.
bool requested(Cell& c, const std::string& glob, int32_t command = -1) {
    for (const CommandFrame& f : c.dev.sent())
        if (f.command != CMD_LOOPBACK && (command < 0 || f.command == command) &&
            fnmatch(glob.c_str(), f.filename, 0) == 0)
            return true;
    return false;
}
bool handshakeSent(Cell& c) { return !c.dev.sent(CMD_LOOPBACK).empty(); }
bool installCommandSent(Cell& c) {
    for (const std::string& line : c.dev.device().commandLines())
        if (line.find("update_firmware") != std::string::npos)
            return true;
    return false;
}

// While the window runs on, the watchdog's own timer may find the dead line:
// then the one lost-link message and no link. Takes that message out of `shown`.
bool watchdogFoundLostLink(Cell& c, std::vector<std::string>& shown, bool wasLinked = true) {
    const int lost = countOf(shown, kLostLink);
    EXPECT_LE(lost, 1);
    shown.erase(std::remove(shown.begin(), shown.end(), kLostLink), shown.end());
    if (wasLinked) {
        EXPECT_EQ(lost == 1, !c.admin->connected());
    } else if (lost == 1) {
        EXPECT_FALSE(c.admin->connected());
    }
    return lost == 1;
}

// The 13 files of microphone type D, in the dialog's row order: what the device
// holds, what the dialog showed before the load, and the dialog's initial text.
// Every row differs in all three, so neither defaults nor older contents pass
// for loaded values.
struct MicRow {
    int id; // the row's control
    const char* file;
    const char* onDevice;
    const char* before;
    const char* initialText;
};
const MicRow kMicRows[MicSettings::kRowCount] = {
    {MicSettings::ID_SENSITIVITY, "mic_sensitivity", "-17\n", "-30", "0\n"},
    {MicSettings::ID_F1_FREQ, "mic_filter1_freq", "315\n", "100", "250\n"},
    {MicSettings::ID_F2_FREQ, "mic_filter2_freq", "1250\n", "200", "1000\n"},
    {MicSettings::ID_F3_FREQ, "mic_filter3_freq", "8000\n", "300", "6000\n"},
    {MicSettings::ID_F1_LEVEL, "mic_filter1_gain", "-2.5\n", "-1.0", "0.0\n"},
    {MicSettings::ID_F2_LEVEL, "mic_filter2_gain", "1.5\n", "-3.0", "0.0\n"},
    {MicSettings::ID_F3_LEVEL, "mic_filter3_gain", "4.0\n", "2.0", "0.0\n"},
    {MicSettings::ID_F1_Q, "mic_filter1_q", "1.4\n", "0.5", "0.7\n"},
    {MicSettings::ID_F2_Q, "mic_filter2_q", "2.2\n", "0.9", "0.7\n"},
    {MicSettings::ID_F3_Q, "mic_filter3_q", "0.4\n", "1.1", "0.7\n"},
    {MicSettings::ID_F1_ACTIVE, "mic_filter1_enable", "1\n", "0", "0\n"},
    {MicSettings::ID_F2_ACTIVE, "mic_filter2_enable", "1\n", "0", "0\n"},
    {MicSettings::ID_F3_ACTIVE, "mic_filter3_enable", "0\n", "1", "0\n"},
};
std::string micPath(const MicRow& row) { return std::string("/velora/mics/d/") + row.file; }
std::string withoutNewline(std::string text) {
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}
MicSettings* micDialog() {
    return static_cast<MicSettings*>(
        topDialog([](wxDialog* d) { return dynamic_cast<MicSettings*>(d) != nullptr; }));
}
// A control's content as text: the spin control's number, a field's text, "1" or "0" for a box.
std::string micShown(MicSettings* dialog, const MicRow& row) {
    wxWindow* w = dialog->FindWindow(row.id);
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(w))
        return std::to_string(spin->GetValue());
    if (auto* box = dynamic_cast<wxCheckBox*>(w))
        return box->GetValue() ? "1" : "0";
    return wxStaticCast(w, wxTextCtrl)->GetValue().ToStdString();
}
void setMicShown(MicSettings* dialog, const MicRow& row, const std::string& text) {
    wxWindow* w = dialog->FindWindow(row.id);
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(w))
        spin->SetValue(std::stoi(text));
    else if (auto* box = dynamic_cast<wxCheckBox*>(w))
        box->SetValue(text == "1");
    else
        wxStaticCast(w, wxTextCtrl)->ChangeValue(text);
}

// Faults under which no handshake can pass, whatever frame it starts at.
bool failsEveryHandshake(const Fault& fault) {
    static const std::set<std::string> names = {
        "wrong echoes beyond the bound", "retries beyond the bound",
        "split answers with a long gap", "unterminated texts", "garbage bytes"};
    return names.count(fault.name) > 0;
}

// Files of the process take only their first `bytes` while it lives; a write
// past them fails (EFBIG) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};
constexpr rlim_t kPartWayBytes = 100; // a settings file is several kB

// --- the roads ----------------------------------------------------------------

struct Road {
    const char* name;
    CutPoints cut;
    bool handshakes; // the road itself runs the handshake (connect or keep-alive)
    int receives;    // receive windows in the worst case the bounds of the road allow
    int answers;     // answers the road waits for at most
    std::function<bool(Cell&)> prepare; // before the switches are set
    std::function<void(Cell&)> drive;   // the road itself, timed
    std::function<void(Cell&)> expect;  // what it must show afterwards
};

const std::vector<Road>& roads() {
    static const std::vector<Road> list = {
        // The handshake's finishing wait and one silent login wait.
        {"admin_connect_login",
         {3, "/velora/users/*"},
         true,
         20 + 10,
         20,
         [](Cell& c) {
             openAdmin(c);
             return true;
         },
         [](Cell& c) { adminConnectAndLogin(c); },
         [](Cell& c) {
             std::vector<std::string> shown = c.shown();
             const bool lost = watchdogFoundLostLink(c, shown, false);
             const bool loggedIn =
                 c.admin->connected() && AccessLevel == kServiceLevel && shown.empty();
             if (c.mustSucceed) {
                 EXPECT_TRUE(loggedIn) << ::testing::PrintToString(c.shown());
                 return;
             }
             const wxString label = c.admin->control<wxToggleButton>("ConnectButton")->GetLabel();
             if (lost) { // the watchdog ran while the login dialog was up
                 EXPECT_EQ(label, "Connect");
                 EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
                 EXPECT_TRUE(shown.empty() || shown == std::vector<std::string>{kWrongLogin});
                 return;
             }
             const bool sprangBack = !c.admin->connected() && label == "Reconnect" &&
                                     AccessLevel == LEVEL_NOT_CONNECTED && SerialPortHandle == -1 &&
                                     shown.empty();
             const bool refused = c.admin->connected() && AccessLevel == LEVEL_CONNECTED &&
                                  shown == std::vector<std::string>{kWrongLogin} &&
                                  authDialog()->IsShown();
             EXPECT_TRUE(loggedIn || sprangBack || refused)
                 << "label " << label << ", level " << AccessLevel;
         }},

        // The handshake's finishing wait, then the clock's command and read.
        {"admin_watchdog",
         {2, "/tmp/datestring"},
         true,
         20 + 10 + 10,
         15,
         adminPrepared,
         [](Cell& c) { timerTick(c.admin, AdminSWFrm::ID_WATCHDOG_TIMER); },
         [](Cell& c) {
             const auto shown = c.shown();
             EXPECT_TRUE(handshakeSent(c)) << "the tick sent no handshake";
             const bool alive =
                 c.admin->connected() && AccessLevel == kServiceLevel && shown.empty();
             if (alive &&
                 !c.dev.server().unplugged()) { // a tick that passes goes on to the device clock
                 EXPECT_TRUE(requested(c, "/tmp/datestring")) << requestList(c);
             }
             if (c.mustSucceed) {
                 EXPECT_TRUE(alive);
                 return;
             }
             if (failsEveryHandshake(c.fault)) {
                 EXPECT_FALSE(alive) << "the dead line was not found";
             }
             const bool lost =
                 !c.admin->connected() && AccessLevel == LEVEL_NOT_CONNECTED &&
                 SerialPortHandle == -1 && shown == std::vector<std::string>{kLostLink} &&
                 !authDialog()->IsShown() &&
                 c.admin->control<wxToggleButton>("ConnectButton")->GetLabel() == "Connect";
             EXPECT_TRUE(alive || lost)
                 << c.admin->connected() << " level " << AccessLevel << " shown "
                 << ::testing::PrintToString(shown) << " auth " << authDialog()->IsShown();
         }},

        {"user_connect_status",
         {40, "/velora/settings/3/*"},
         true,
         // three silent reads that end the load, then the lost link's handshake and its finishing
         // wait
         3 * 10 + 20,
         900,
         [](Cell& c) {
             c.user = c.dev.openUser();
             userControl<wxChoice>(c, VELORA_User_SWFrm::ID_PORTCHOICE)->SetSelection(kCom - 1);
             c.dev.device().writeFile("/velora/settings/0/rec_mic_level", "9\n");
             c.dev.device().writeFile("/velora/settings/2/rec_mic_level", "17\n");
             c.dev.device().writeFile("/velora/settings/9/rec_mic_level", "21\n");
             storeValue(param::rec_mic_level, 0, "5"); // memory only: a load must replace it
             c.storeMayChange = true;                  // the connect loads every preset
             return true;
         },
         [](Cell& c) {
             if (!userConnect(c))
                 return;
             StatusPollPhase = 7; // the next tick starts a cycle with the keep-alive
             for (int i = 0; i < 8 && c.user->connected(); ++i)
                 timerTick(c.user, VELORA_User_SWFrm::ID_STATUSTIMER);
         },
         [](Cell& c) {
             const wxString label =
                 userControl<wxToggleButton>(c, VELORA_User_SWFrm::ID_CONNECTBUTTON)->GetLabel();
             const auto memory = [](int preset) {
                 return std::string(ParameterValues[param::rec_mic_level][preset].text);
             };
             if (c.user->connected() &&
                 c.shown().empty()) { // a complete load: what the device sent
                 EXPECT_EQ(memory(0).rfind("9", 0), 0u) << memory(0);
                 EXPECT_EQ(memory(2).rfind("17", 0), 0u) << memory(2);
                 EXPECT_EQ(memory(9).rfind("21", 0), 0u) << memory(9);
             } else if (requested(c, "/velora/settings/0/*", CMD_READ_FILE)) {
                 // A preset the load began holds the device's values or defaults, nothing older.
                 EXPECT_NE(memory(0), "5");
             }
             if (c.mustSucceed) {
                 // Of 870 answers split in two, a loaded machine may delay one half past the
                 // 10 ms between bytes: that read is lost, logged and reported as the guard's.
                 EXPECT_TRUE(c.user->connected());
                 EXPECT_EQ(label, "Disconnect");
                 EXPECT_TRUE(c.shownOnlyFrom({kGuardReport}))
                     << ::testing::PrintToString(c.shown());
                 return;
             }
             if (c.user->connected()) {
                 EXPECT_EQ(label, "Disconnect");
                 EXPECT_TRUE(c.shownOnlyFrom({kGuardReport}));
             } else {
                 EXPECT_TRUE(label == "Reconnect" || label == "Connect") << label;
                 EXPECT_EQ(SerialPortHandle, -1);
                 EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
                 EXPECT_TRUE(c.shownOnlyFrom({kGuardReport, kLostLink}));
                 if (label == "Connect") { // a lost link, not a failed connect
                     EXPECT_EQ(countOf(c.shown(), kLostLink), 1);
                 }
             }
         }},

        // The write and its notice, the activation, then the new preset shown: its three
        // texts written back and the seven notices of the daemon's set.
        {"user_live_write_preset",
         {2, "/velora/settings/1/rec_mic_level"},
         false,
         13 * 10,
         13,
         [](Cell& c) {
             for (int preset = 0; preset < PresetCount; ++preset) {
                 c.dev.device().writeFile(settingPath(preset, param::presets_enabled), "1\n");
                 c.dev.device().writeFile(settingPath(preset, param::allow_set_preset), "1\n");
                 c.dev.device().writeFile(settingPath(preset, param::allow_set_mic_gain), "1\n");
             }
             c.dev.device().writeFile("/velora/settings/current_preset", "1\n");
             c.user = c.dev.openUser();
             userControl<wxChoice>(c, VELORA_User_SWFrm::ID_PORTCHOICE)->SetSelection(kCom - 1);
             return userConnect(c) && c.user->currentPreset() == 1;
         },
         [](Cell& c) {
             // The value stays stored whether the device takes it or not.
             c.expectedStore[param::rec_mic_level][1] = "33";
             auto* mic = userControl<wxSlider>(c, VELORA_User_SWFrm::ID_MICLEVEL);
             mic->SetValue(33);
             wxScrollEvent moved(wxEVT_SCROLL_CHANGED, mic->GetId());
             moved.SetEventObject(mic);
             mic->GetEventHandler()->ProcessEvent(moved);
             toggle(userControl<wxToggleButton>(c, VELORA_User_SWFrm::ID_BTN_PRESET1 + 2), true);
         },
         [](Cell& c) {
             EXPECT_EQ(c.user->currentPreset(), 3);
             if (c.mustSucceed) {
                 EXPECT_EQ(deviceFile(c, settingPath(1, param::rec_mic_level)), "33");
                 EXPECT_EQ(deviceFile(c, "/velora/settings/current_preset").substr(0, 1), "3");
                 EXPECT_TRUE(c.shown().empty()) << ::testing::PrintToString(c.shown());
                 return;
             }
             // Each write without an acknowledgement says so; the status timer may
             // find the dead device while the window runs on.
             EXPECT_TRUE(c.shownOnlyFrom(
                 {kWriteFailed, kWriteFailed, kWriteFailed, kWriteFailed, kLostLink}))
                 << requestList(c);
             const std::string file = settingPath(1, param::rec_mic_level);
             const bool written = deviceFile(c, file) == "33";
             EXPECT_TRUE(
                 written || countOf(c.shown(), kWriteFailed) >= 1 ||
                 (countOf(c.shown(), kLostLink) == 1 && !requested(c, file, CMD_WRITE_FILE)))
                 << "neither written nor told: " << requestList(c);
         }},

        // The watchdog's timer runs beside the dialog roads: they meet the handshake too.
        // Two silent waits and the watchdog's handshake beside them.
        {"mic_settings_load_confirm",
         {5, "/velora/mics/d/mic_filter2_freq"},
         false,
         2 * 10 + 10,
         26,
         [](Cell& c) {
             if (!adminPrepared(c))
                 return false;
             MicSettings* dialog = micDialog();
             if (!dialog)
                 return false;
             for (const MicRow& row : kMicRows) {
                 c.dev.device().writeFile(micPath(row), row.onDevice);
                 setMicShown(dialog, row, row.before); // as left by an earlier use
             }
             return true;
         },
         [](Cell& c) {
             menu(c.admin, AdminSWFrm::ID_MENU_MIC_TYPE_A + 3);
             MicSettings* dialog = micDialog();
             ASSERT_NE(dialog, nullptr);
             wxtest::runLoop(30); // the dialog appears before anyone confirms
             wxWindow* confirm = dialog->FindWindow(MicSettings::ID_CONFIRM);
             c.micLoad.shown = c.shown();
             c.micLoad.confirmEnabled = confirm->IsEnabled();
             for (int i = 0; i < MicSettings::kRowCount; ++i) {
                 c.micLoad.fields[i] = micShown(dialog, kMicRows[i]);
                 c.micLoad.texts[i] = dialog->valueText(i);
             }
             if (confirm->IsEnabled())
                 click(confirm);
         },
         [](Cell& c) {
             MicSettings* dialog = micDialog();
             const bool loaded = dialog->GetTitle() == "Microphone settings for type 'D'";
             // What the dialog held after the load, judged before its own checks.
             const auto& at = c.micLoad;
             const bool incomplete = countOf(at.shown, kMicReadFailed) > 0;
             if (loaded && !incomplete) { // complete: every field and text as the device's answer
                 EXPECT_TRUE(at.confirmEnabled) << "Confirm disabled after a complete load";
                 for (int i = 0; i < MicSettings::kRowCount; ++i) {
                     const MicRow& row = kMicRows[i];
                     EXPECT_EQ(at.texts[i].rfind(row.onDevice, 0), 0u)
                         << row.file << ": " << at.texts[i];
                     if (at.texts[i] == row.onDevice) {
                         EXPECT_EQ(at.fields[i], withoutNewline(row.onDevice)) << row.file;
                         continue;
                     }
                     // An answer with more after the value does not parse: told, and the field
                     // kept.
                     EXPECT_EQ(at.fields[i], row.before) << row.file;
                     EXPECT_EQ(countOf(at.shown, "Communication error|Could not interpret: " +
                                                     std::string(row.file) + " _" + at.texts[i] +
                                                     "_"),
                               1)
                         << ::testing::PrintToString(at.shown);
                 }
             } else { // unfinished or never begun: nothing shown, nothing to confirm
                 EXPECT_FALSE(at.confirmEnabled) << "Confirm enabled after an incomplete load";
                 EXPECT_EQ(countOf(at.shown, kMicReadFailed), loaded ? 1 : 0);
                 EXPECT_EQ(loaded, requested(c, "/velora/mics/d/*", CMD_READ_FILE));
                 for (int i = 0; i < MicSettings::kRowCount; ++i)
                     EXPECT_EQ(at.fields[i], kMicRows[i].before) << kMicRows[i].file;
                 // The texts of the rows read before the failure hold their answers, the rest the
                 // old ones.
                 int read = 0;
                 while (read < MicSettings::kRowCount &&
                        at.texts[read].rfind(kMicRows[read].onDevice, 0) == 0)
                     ++read;
                 EXPECT_LT(read, MicSettings::kRowCount);
                 for (int i = read; i < MicSettings::kRowCount; ++i)
                     EXPECT_EQ(at.texts[i], kMicRows[i].initialText) << kMicRows[i].file;
                 EXPECT_FALSE(requested(c, "/velora/mics/*", CMD_WRITE_FILE)) << requestList(c);
             }
             // A write carries what the field showed after the load; a file holds it or its old
             // text.
             for (const CommandFrame& f : c.dev.sent(CMD_WRITE_FILE))
                 for (int i = 0; i < MicSettings::kRowCount; ++i)
                     if (micPath(kMicRows[i]) == f.filename) {
                         EXPECT_EQ(f.payload_text, at.fields[i] + "\n") << kMicRows[i].file;
                     }
             for (int i = 0; i < MicSettings::kRowCount; ++i) {
                 const std::string now = deviceFile(c, micPath(kMicRows[i]));
                 EXPECT_TRUE(now == kMicRows[i].onDevice || now == at.fields[i] + "\n")
                     << kMicRows[i].file << ": " << now;
             }
             if (c.mustSucceed) {
                 EXPECT_TRUE(loaded);
                 EXPECT_TRUE(c.shown().empty()) << ::testing::PrintToString(c.shown());
                 EXPECT_FALSE(dialog->IsShown());
                 EXPECT_EQ(deviceFile(c, "/velora/mics/d/mic_filter3_enable"), "0\n");
                 int written = 0;
                 for (const MicRow& row : kMicRows)
                     written += requested(c, micPath(row), CMD_WRITE_FILE);
                 EXPECT_EQ(written, MicSettings::kRowCount) << requestList(c);
                 return;
             }
             std::vector<std::string> shown = c.shown();
             watchdogFoundLostLink(c, shown);
             if (!loaded) { // an unfinished load: nothing may be confirmed
                 EXPECT_FALSE(dialog->FindWindow(MicSettings::ID_CONFIRM)->IsEnabled());
                 EXPECT_EQ(countOf(shown, kMicReadFailed), 1);
             }
             for (const std::string& s : shown)
                 EXPECT_TRUE(s == kMicReadFailed || s == kWriteFailed ||
                             s.rfind("Communication error|Could not interpret: ", 0) == 0)
                     << s;
             EXPECT_LE(countOf(shown, kWriteFailed), 1);
             if (countOf(shown, kWriteFailed)) {
                 EXPECT_FALSE(dialog->IsShown());
             }
         }},

        {"firmware_check",
         {2, "/tmp/update_check"},
         false,
         10 + 10,
         2,
         adminPrepared,
         [](Cell& c) {
             menu(c.admin, AdminSWFrm::ID_MENU_UPDATE_FIRMWARE);
             wxDialog* dialog =
                 topDialog([](wxDialog* d) { return d->GetTitle() == "Firmware Update"; });
             ASSERT_NE(dialog, nullptr);
             click(dialog->FindWindow(1010));
         },
         [](Cell& c) {
             // No package on the device: whatever the line does, that is what the user hears.
             std::vector<std::string> shown = c.shown();
             const bool lost = watchdogFoundLostLink(c, shown);
             EXPECT_EQ(shown, std::vector<std::string>{kNoFirmware});
             EXPECT_FALSE(installCommandSent(c));
             if (!lost) { // the check itself never drops the link
                 EXPECT_EQ(AccessLevel, kServiceLevel);
             }
         }},

        // As the watchdog road: the tick's exchanges, then the file.
        {"settings_save_lost_link",
         {1, "LOOPBACKTEST"},
         true,
         20 + 10 + 10,
         15,
         [](Cell& c) {
             if (!adminPrepared(c))
                 return false;
             storeValue(parameterIndex("mic_label"), 2, "Stage_B");
             saveOverAnOlderFile(c);
             return true;
         },
         [](Cell& c) {
             timerTick(c.admin, AdminSWFrm::ID_WATCHDOG_TIMER);
             c.answers.script({wxID_OK, wxID_YES}); // the chooser, then "Confirm action"
             menu(c.admin, AdminSWFrm::ID_MENU_SAVE_TO_COMPUTER);
         },
         [](Cell& c) {
             std::vector<std::string> shown = c.shown();
             EXPECT_TRUE(handshakeSent(c)) << "the tick sent no handshake";
             // The tick, or the watchdog's own timer later, finds the lost link.
             const bool lost = countOf(shown, kLostLink) == 1;
             shown.erase(std::remove(shown.begin(), shown.end(), kLostLink), shown.end());
             EXPECT_EQ(lost, !c.admin->connected());
             if (c.mustSucceed) {
                 EXPECT_FALSE(lost);
             }
             // The cut is the handshake itself: every fault that touches it kills the link.
             static const std::set<std::string> sparing = {
                 "wrong echoes within the bound",
                 "retries within the bound",
                 "split answers",
                 "late answers",
                 "unterminated payloads",
                 "listings without their end",
                 "unplug after N frames",
                 "right name, wrong command", // the echo's number counts
                 "silence after N answers"};
             if (!sparing.count(c.fault.name)) {
                 EXPECT_TRUE(lost) << "the dead line was not found";
             }
             ASSERT_EQ(shown.size(), 2u);
             EXPECT_EQ(shown[0], "dialog:wxFileDialog");
             EXPECT_EQ(shown[1].rfind("Confirm action|", 0), 0u) << shown[1];
             const Files files = snapshotFiles(c.folder);
             ASSERT_EQ(files.size(), 1u) << "a temporary file left behind";
             EXPECT_EQ(files.begin()->second, settingsFileText());
             EXPECT_NE(settingsFileText().find("2:mic_label=Stage_B\n"), std::string::npos);
         }},

        // The same save on a disk that takes only the first bytes of the file.
        {"settings_save_fails_part_way",
         {1, "LOOPBACKTEST"},
         true,
         20 + 10 + 10,
         15,
         [](Cell& c) {
             if (!adminPrepared(c))
                 return false;
             saveOverAnOlderFile(c);
             return true;
         },
         [](Cell& c) {
             timerTick(c.admin, AdminSWFrm::ID_WATCHDOG_TIMER);
             c.answers.script({wxID_OK, wxID_YES});
             FileSizeLimit limit(kPartWayBytes);
             menu(c.admin, AdminSWFrm::ID_MENU_SAVE_TO_COMPUTER);
         },
         [](Cell& c) {
             std::vector<std::string> shown = c.shown();
             EXPECT_TRUE(handshakeSent(c)) << "the tick sent no handshake";
             EXPECT_LE(countOf(shown, kLostLink), 1);
             shown.erase(std::remove(shown.begin(), shown.end(), kLostLink), shown.end());
             ASSERT_EQ(shown.size(), 3u) << ::testing::PrintToString(shown);
             EXPECT_EQ(shown[0], "dialog:wxFileDialog");
             EXPECT_EQ(shown[1].rfind("Confirm action|", 0), 0u) << shown[1];
             EXPECT_EQ(shown[2], "File error|Could not save settings file");
             const Files files = snapshotFiles(c.folder);
             ASSERT_EQ(files.size(), 1u) << "a temporary file left behind";
             EXPECT_EQ(files.begin()->second, "an older file\n") << "the older file was damaged";
         }},

        // The service dialogs, each opened from its menu with the service level.
        // The account frames' silent waits and the listing after them.
        {"user_administration",
         {2, "/velora/users/newuser"},
         false,
         3 * 10 + 10 + 10,
         25,
         adminPrepared,
         [](Cell& c) {
             menu(c.admin, AdminSWFrm::ID_MENU_EDIT_USERS);
             wxDialog* dialog = titled("Edit users");
             ASSERT_NE(dialog, nullptr);
             wxtest::runLoop(30);
             field(dialog, "UserName")->ChangeValue("newuser");
             field(dialog, "Pwd")->ChangeValue("pw2");
             field(dialog, "RepeatPwd")->ChangeValue("pw2");
             click(wxtest::findByName(dialog, "CreateButton"));
         },
         [](Cell& c) {
             std::vector<std::string> shown = c.shown();
             watchdogFoundLostLink(c, shown);
             int level = 0;
             std::string password;
             const bool created = c.dev.device().userAccount("newuser", level, password) &&
                                  password == "pw2" && level == LEVEL_ADMINISTRATOR;
             if (c.mustSucceed) {
                 EXPECT_TRUE(created);
                 EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
                 return;
             }
             EXPECT_TRUE(c.shownOnlyFrom({kWriteFailed, kLostLink}))
                 << ::testing::PrintToString(c.shown());
             if (wrongCommandOnTheRequest(c.fault)) {
                 EXPECT_EQ(countOf(shown, kWriteFailed), 1);
             }
             if (countOf(shown, kWriteFailed)) { // the input stays for another try
                 EXPECT_EQ(field(titled("Edit users"), "UserName")->GetValue(), "newuser");
             } else if (c.admin->connected()) {
                 EXPECT_TRUE(created);
             }
         }},

        {"serial_number",
         {2, "/velora/serialnumber"},
         false,
         10 + 10 + 20,
         4,
         adminPrepared,
         [](Cell& c) {
             menu(c.admin, AdminSWFrm::ID_MENU_SERIAL_NUMBER);
             wxDialog* dialog = titled("Device serial number");
             ASSERT_NE(dialog, nullptr);
             wxtest::runLoop(30);
             field(dialog, "NewSerialNumber")->ChangeValue("SN-4711");
             c.answers.script({wxID_YES});
             click(wxtest::findByName(dialog, "Write_SN"));
         },
         [](Cell& c) {
             std::vector<std::string> shown = c.shown();
             const bool lost = watchdogFoundLostLink(c, shown);
             const bool written = deviceFile(c, "/velora/serialnumber") == "SN-4711\n";
             if (shown.empty() || shown[0].rfind("Confirm action|", 0) != 0) {
                 // The watchdog found the dead line before the write was asked for.
                 EXPECT_TRUE(lost) << ::testing::PrintToString(shown);
                 EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
                 EXPECT_FALSE(requested(c, "/velora/serialnumber", CMD_WRITE_FILE));
                 return;
             }
             shown.erase(shown.begin());
             if (c.mustSucceed) {
                 EXPECT_TRUE(written ||
                             (lost && !requested(c, "/velora/serialnumber", CMD_WRITE_FILE)))
                     << requestList(c);
                 EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
                 return;
             }
             EXPECT_LE(shown.size(), 1u);
             if (wrongCommandOnTheRequest(c.fault)) { // the serial number already holds to it
                 EXPECT_EQ(shown, std::vector<std::string>{kWriteFailed});
             }
             // Either the device holds the number or the user was told.
             EXPECT_TRUE(written || !shown.empty() ||
                         (lost && !requested(c, "/velora/serialnumber", CMD_WRITE_FILE)))
                 << requestList(c);
             if (!shown.empty()) {
                 EXPECT_EQ(shown[0], kWriteFailed);
                 EXPECT_EQ(field(titled("Device serial number"), "NewSerialNumber")->GetValue(),
                           "SN-4711");
             }
         }},

        // The appended line's silent wait, the listing's and the watchdog's handshake.
        {"service_note",
         {2, "/velora/service_notes"},
         false,
         10 + 10 + 20,
         20,
         adminPrepared,
         [](Cell& c) {
             menu(c.admin, AdminSWFrm::ID_MENU_SERVICE_NOTES);
             wxDialog* dialog = titled("Service notes");
             ASSERT_NE(dialog, nullptr);
             wxtest::runLoop(30);
             field(dialog, "NewNote")->ChangeValue("checked");
             click(wxtest::findByName(dialog, "AddNoteButton"));
         },
         [](Cell& c) {
             std::vector<std::string> shown = c.shown();
             const bool lost = watchdogFoundLostLink(c, shown);
             const std::string notes = deviceFile(c, "/velora/service_notes");
             const bool added =
                 notes.size() > 9 && notes.compare(notes.size() - 9, 9, " checked\n") == 0;
             const wxString left = field(titled("Service notes"), "NewNote")->GetValue();
             if (lost && !added && shown.empty()) {
                 // The watchdog found the dead line before the note went out: kept for another try.
                 EXPECT_EQ(c.dev.sent(CMD_APPEND_LINE).size(), 0u) << requestList(c);
                 EXPECT_EQ(left, "checked");
                 return;
             }
             if (c.mustSucceed) {
                 EXPECT_TRUE(added);
                 EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
                 return;
             }
             EXPECT_LE(shown.size(), 1u) << ::testing::PrintToString(shown);
             if (wrongCommandOnTheRequest(c.fault)) {
                 EXPECT_EQ(shown, std::vector<std::string>{kWriteFailed});
             }
             if (!shown.empty()) {
                 EXPECT_EQ(shown[0], kWriteFailed);
                 EXPECT_EQ(left, "checked"); // kept for another try
             } else {
                 EXPECT_TRUE(added);
                 EXPECT_EQ(left, "");
             }
         }},

        // One poll with its silent reads, and the lost link's handshake.
        {"device_information",
         {3, "/tmp/power_*"},
         false,
         4 * 10 + 20,
         25,
         adminPrepared,
         [](Cell& c) {
             menu(c.admin, AdminSWFrm::ID_MENU_DEVICE_INFO);
             wxDialog* dialog = titled("Device information");
             ASSERT_NE(dialog, nullptr);
             wxtest::runLoop(30);
             timerTick(dialog, 1011); // the poll timer's id
         },
         [](Cell& c) {
             std::vector<std::string> shown = c.shown();
             watchdogFoundLostLink(c, shown);
             EXPECT_TRUE(shown.empty())
                 << ::testing::PrintToString(shown); // the dialog reports nothing
             EXPECT_TRUE(titled("Device information")->IsShown());
         }},

        // Settings between the device and memory: all presets, or the shown one.
        {"full_send",
         {40, "/velora/settings/3/*"},
         false,
         10 + 10 + 20,
         900,
         [](Cell& c) {
             if (!adminPrepared(c))
                 return false;
             storeValue(parameterIndex("mic_label"), 2, "Stage_B");
             return true;
         },
         [](Cell& c) {
             c.answers.script({wxID_YES});
             menu(c.admin, AdminSWFrm::ID_MENU_SEND_TO_DEVICE);
         },
         [](Cell& c) {
             std::vector<std::string> shown = c.shown();
             const bool lost = watchdogFoundLostLink(c, shown);
             const bool anyWrite = requested(c, "/velora/settings/*", CMD_WRITE_FILE);
             if (shown.empty() || shown[0].rfind("Confirm action|", 0) != 0) {
                 // The watchdog found the dead line before the send was asked for.
                 EXPECT_TRUE(lost && shown.empty() && !anyWrite) << ::testing::PrintToString(shown);
                 return;
             }
             shown.erase(shown.begin());
             // Complete: memory's value on the device, and the chosen preset activated,
             // which follows only when every file was acknowledged.
             const bool sent =
                 deviceFile(c, "/velora/settings/2/mic_label").rfind("Stage_B", 0) == 0 &&
                 requested(c, "SETPRESET");
             if (c.mustSucceed) {
                 EXPECT_TRUE(sent || (lost && !anyWrite)) << requestList(c);
                 EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
                 return;
             }
             // A send stops at the first file without acknowledgement, with one message.
             EXPECT_LE(shown.size(), 1u) << ::testing::PrintToString(shown);
             EXPECT_TRUE(sent || !shown.empty() || (lost && !anyWrite)) << "neither sent nor told";
             if (!shown.empty()) {
                 EXPECT_EQ(shown[0], kWriteFailed);
                 EXPECT_FALSE(requested(c, "SETPRESET"))
                     << "a preset activated after a failed send";
             }
         }},

        // Three silent reads end a load as a lost link.
        {"full_load",
         {40, "/velora/settings/3/*"},
         false,
         3 * 10 + 10,
         900,
         [](Cell& c) {
             if (!adminPrepared(c))
                 return false;
             c.dev.device().writeFile("/velora/settings/0/rec_mic_level", "9\n");
             c.dev.device().writeFile("/velora/settings/2/rec_mic_level", "17\n");
             c.dev.device().writeFile("/velora/settings/9/rec_mic_level", "21\n");
             storeValue(param::rec_mic_level, 0, "5"); // memory only: a load must replace it
             c.storeMayChange = true;                  // a load, complete or not, fills the store
             return true;
         },
         [](Cell& c) { menu(c.admin, AdminSWFrm::ID_MENU_LOAD_FROM_DEVICE); },
         [](Cell& c) {
             std::vector<std::string> shown = c.shown();
             const bool lost = watchdogFoundLostLink(c, shown);
             const bool complete = c.admin->lastLoadComplete();
             const auto memory = [](int preset) {
                 return std::string(ParameterValues[param::rec_mic_level][preset].text);
             };
             if (complete) { // memory holds what the device sent, first preset to last
                 EXPECT_EQ(memory(0).rfind("9", 0), 0u) << memory(0);
                 EXPECT_EQ(memory(2).rfind("17", 0), 0u) << memory(2);
                 EXPECT_EQ(memory(9).rfind("21", 0), 0u) << memory(9);
             } else if (requested(c, "/velora/settings/0/*", CMD_READ_FILE)) {
                 // A preset the load began holds the device's values or defaults, nothing older.
                 EXPECT_STRNE(ParameterValues[param::rec_mic_level][0].text, "5");
             }
             if (c.mustSucceed) {
                 EXPECT_TRUE(complete ||
                             (lost && !requested(c, "/velora/settings/*", CMD_READ_FILE)))
                     << requestList(c);
                 EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
                 return;
             }
             EXPECT_TRUE(c.shownOnlyFrom({kGuardReport, kLostLink}))
                 << ::testing::PrintToString(c.shown());
             if (lost && complete) { // the watchdog found the dead line after the last read
                 long reads = 0;
                 for (const CommandFrame& f : c.dev.sent(CMD_READ_FILE))
                     reads += std::string(f.filename).rfind("/velora/settings/", 0) == 0;
                 EXPECT_GE(reads, long(PresetCount) * ParameterCount);
             }
         }},

        {"single_preset_send_read",
         {3, "/velora/settings/1/rec_*"},
         false,
         2 * 10 + 3 * 10 + 30,
         200,
         [](Cell& c) {
             if (!adminPrepared(c))
                 return false;
             storeValue(param::rec_mic_level, c.admin->currentPreset(), "27");
             c.storeMayChange = true; // the read fills the shown preset
             return true;
         },
         [](Cell& c) {
             menu(c.admin, AdminSWFrm::ID_MENU_SEND_SINGLE_PRESET);
             if (c.admin->connected())
                 menu(c.admin, AdminSWFrm::ID_MENU_READ_SINGLE_PRESET);
         },
         [](Cell& c) {
             std::vector<std::string> shown = c.shown();
             const bool lost = watchdogFoundLostLink(c, shown);
             const std::string file = settingPath(c.admin->currentPreset(), param::rec_mic_level);
             const bool written = deviceFile(c, file).rfind("27", 0) == 0;
             if (c.mustSucceed) {
                 EXPECT_TRUE(written || (lost && !requested(c, file, CMD_WRITE_FILE)))
                     << requestList(c);
                 EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
                 return;
             }
             EXPECT_TRUE(c.shownOnlyFrom({kWriteFailed, kGuardReport, kLostLink}))
                 << ::testing::PrintToString(c.shown());
             // Either the device holds the value or the user was told.
             EXPECT_TRUE(written || countOf(shown, kWriteFailed) == 1 ||
                         (lost && !requested(c, file, CMD_WRITE_FILE)))
                 << requestList(c);
         }},
    };
    return list;
}

class FaultMatrix : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FaultMatrix, EveryFaultOnThisRoad) {
    const Road& road = roads()[GetParam()];
    CellCount count(road.name);
    for (const Fault& fault : faultList()) {
        SCOPED_TRACE(std::string(road.name) + " / " + fault.name);
        const int failuresBefore = CellCount::failures();
        {
            // Every cell starts from the same process: the layer puts it back.
            testenv::WindowOnDevice dev(
                testenv::WindowOnDevice::Options{kCom, false, fault.timeoutScale});
            for (int n = 0; n < PresetCount; ++n)
                resetPresetToDefaults(n);
            AccessLevel = LEVEL_NOT_CONNECTED;
            ASSERT_TRUE(dev.setUp());
            dev.device().setUser("chief", kServiceLevel, "pw");
            dev.device().writeFile("/velora/settings/current/rtc_autosync", "0\n");
            ModalAnswers& answers = dev.answers;
            Cell cell{dev, answers, fault};
            cell.mustSucceed = mustSucceed(fault, road.handshakes);
            cell.folder = testenv::makeTempDir("fault-files");
            writeLastComPort(kCom - 1); // the connect stores the same number again
            // ... and the window writes it out as it goes: the file holds it already.
            std::ofstream(configFilePath().ToStdString())
                << "[Global]\nLastCOMPort=" << kCom - 1 << "\n";

            answers.onShow([&cell](wxDialog* d) {
                if (cell.onShow)
                    cell.onShow(d);
            });
            const bool prepared = road.prepare(cell);
            EXPECT_TRUE(prepared) << "the road could not be prepared";
            const std::string config = dev.configFolder();
            Files configBefore;
            if (prepared) {
                answers.clear();
                cell.expectedStore = snapshotStore();
                if (wxConfigBase* cfg = wxConfigBase::Get(false)) // what the road found, on disk
                    cfg->Flush();
                configBefore = withoutPortLinks(snapshotFiles(config));
                Files pcBefore = snapshotFiles(cell.folder);
                dev.clearFrames();
                dev.setFaults([&](devsim::FaultSwitches& f) { fault.set(f, road.cut); });
                answers.onShow([&cell](wxDialog* d) {
                    auto* box = dynamic_cast<wxMessageDialog*>(d);
                    if (box && cell.sentAtLoss < 0 &&
                        box->GetMessage() == "Connection to device lost")
                        cell.sentAtLoss = long(cell.dev.sent().size());
                    if (cell.onShow)
                        cell.onShow(d);
                });

                const long quietBefore = platform::reads_ended_by_a_quiet_line();
                const auto start = std::chrono::steady_clock::now();
                road.drive(cell);
                const long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count());
                // A busy machine can hold the second half of a split answer past the PC's
                // byte gap, or hold the answer so long that its receive window may close between
                // the halves: the device then truly sent a broken answer, which costs a whole wait.
                // So can the kernel, which passes bytes to the PC's side of the line in
                // its own time: the PC's reads then find the line quiet mid-frame.
                const int apart =
                    fault.splitsAnswers
                        ? dev.server().splitAnswersOver(
                              kByteGapMs, int(receiveWindowMs(fault.timeoutScale) / 2)) +
                              int(platform::reads_ended_by_a_quiet_line() - quietBefore)
                        : 0;
                const bool cameApart = apart > 0;
                if (cameApart)
                    cell.mustSucceed = false;
                // The device's own record of answers it sent later than its switches
                // asked (its thread held off the processor): one so late that, with the
                // switch's delay and its work, it missed its receive window, truly met
                // the PC as a silent line, which costs a whole wait.
                const int late =
                    dev.server().answersLateBy(int(receiveWindowMs(fault.timeoutScale) -
                                                   fault.delayPerAnswerMs - kWorkPerAnswerMs));
                if (late > 0 && cell.mustSucceed) {
                    cell.mustSucceed = false;
                    count.excusedByALateDevice();
                }
                const long bound =
                    boundMs(road.receives + (apart + late) * 10, road.answers, fault) +
                    long(late) * dev.server().longestLatenessMs();
                EXPECT_LE(ms, bound) << "the road took " << ms << " ms";
                EXPECT_TRUE(linkIsFree()) << "LinkSemaphore still held";
                EXPECT_TRUE(answersEvents(int(500 * kSlowdown)))
                    << "the window does not answer events";
                // A timer's own handshake (watchdog, status cycle) may meet a handshake fault
                // while the road runs: the road is then judged as one that met a lost link.
                if (fault.effect == Effect::HandshakeOnly && !road.handshakes &&
                    cell.sentAtLoss >= 0)
                    cell.mustSucceed = false;
                road.expect(cell);
                if (std::getenv(
                        "QYX_FAULT_VERBOSE")) // what each cell showed, for a reader of the matrix
                    std::printf(
                        "cell %s / %s: %ld of %ld ms, device late %d ms%s, %s\n", road.name,
                        fault.name, ms, bound, dev.server().longestLatenessMs(),
                        cameApart
                            ? (" (" + std::to_string(apart) + " split answers came apart: pause " +
                               std::to_string(dev.server().longestSplitGapMs()) + " ms, took " +
                               std::to_string(dev.server().longestSplitAnswerMs()) + " ms)")
                                  .c_str()
                            : "",
                        ::testing::PrintToString(cell.shown()).c_str());
                EXPECT_TRUE(linkIsFree()) << "LinkSemaphore held after the events ran";
                if (cell.sentAtLoss >= 0) {
                    EXPECT_EQ(long(dev.sent().size()), cell.sentAtLoss)
                        << "a request after the lost link";
                }
                if (!cell.storeMayChange) {
                    EXPECT_TRUE(snapshotStore() == cell.expectedStore)
                        << "the settings in memory changed";
                }
                for (const std::string& written : cell.filesWritten)
                    pcBefore.erase(written);
                Files pcAfter = snapshotFiles(cell.folder);
                for (const std::string& written : cell.filesWritten)
                    pcAfter.erase(written);
                EXPECT_EQ(pcAfter, pcBefore) << "a file on the PC changed";
            }
            dev.clearFaults();
            answers.onShow(nullptr);
            cell.onShow = nullptr;
            // The windows write the configuration file as they go: judged once they are gone.
            dev.closeWindows();
            if (prepared) {
                EXPECT_EQ(withoutPortLinks(snapshotFiles(config)), configBefore)
                    << "a configuration file changed";
            }
            testenv::removeTree(cell.folder);
            dev.tearDown();
        }
        count.cellDone(failuresBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, FaultMatrix, ::testing::Range<std::size_t>(0, roads().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(roads()[info.param].name);
                         });

} // namespace
