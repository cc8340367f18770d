// The administration window's connection, login, watchdog and device clock,
// against the simulated device on a pseudo-terminal.
#include "admin/AdminSWFrm.h"
#include "admin/DevInfoDialog.h"
#include "core/CodePage.h"
#include "core/Config.h"
#include "core/DeviceCharset.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"
#include "support/AdminOnDevice.h"
#include "support/ControlEvents.h"
#include "support/TestEnv.h"
#include "support/WxTestUtil.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The device-information dialog's poll, driven directly.
struct DevInfoDialogTestAccess {
    static void tick(DevInfoDialog* dialog) {
        wxtest::timerTick(dialog, dialog->pollTimer_.GetId(), &dialog->pollTimer_);
    }
};

namespace {

using testenv::authDialog;
using testenv::Request;

// The device on COM2, so the stored port (index 1) differs from the default 0.
class ConnectionTest : public testenv::OnDeviceTest<testenv::AdminOnDevice> {
protected:
    ConnectionTest() : OnDeviceTest(Options{2}) {}
    void TearDown() override {
        test_hooks::setWipeObserver({});
        OnDeviceTest::TearDown();
    }

    // A dialog's window by name, or a main-window control by its key.
    template <class T> T* find(wxWindow* parent, const char* name) const {
        T* window = parent == frame ? frame->control<T>(name)
                                    : dynamic_cast<T*>(wxtest::findByName(parent, name));
        EXPECT_NE(window, nullptr) << name;
        return window;
    }
    wxChoice* portChoice() const { return find<wxChoice>(frame, "PortChoice"); }
    wxTextCtrl* field(const char* name) const { return wxtest::field(authDialog(), name); }

    void toggleConnect(bool pressed) { wxtest::toggle(connectButton(), pressed); }
    void login(const wxString& user, const wxString& password) {
        ASSERT_TRUE(testenv::logIn(user, password)) << "no login dialog";
    }
    void connectAndClear() {
        toggleConnect(true);
        ASSERT_EQ(connectButton()->GetLabel(), "Disconnect");
        clearFrames();
        answers.clear();
    }
    void tick(int id) { wxtest::timerTick(frame, id); }

    // The requests other than the handshake's.
    std::vector<Request> requestsBesidesHandshake() const { return requests(testenv::isHandshake); }
    int handshakeFrames() const {
        return int(requests().size() - requestsBesidesHandshake().size());
    }

    void setLiveAutosync(const char* text) {
        device().writeFile("/velora/settings/current/rtc_autosync", text);
    }
};

// The layer's one teardown: the connected window gone, the port closed, the
// level the process had before.
TEST(AdminOnDeviceTeardown, LeavesNoWindowNoPortAndTheLevelItFound) {
    const int32_t level = AccessLevel;
    {
        testenv::AdminOnDevice onDevice(testenv::AdminOnDevice::Options{2});
        ASSERT_TRUE(onDevice.setUp());
        ASSERT_TRUE(onDevice.connectAt(LEVEL_SUPERADMINISTRATOR));
        ASSERT_NE(SerialPortHandle, -1);
        const wxWeakRef<wxWindow> window = onDevice.frame;
        onDevice.tearDown();
        EXPECT_FALSE(window) << "the window outlived the teardown";
        EXPECT_TRUE(wxTopLevelWindows.empty());
        EXPECT_EQ(SerialPortHandle, -1);
    }
    EXPECT_EQ(AccessLevel, level);
}

TEST_F(ConnectionTest, PortThatCannotBeOpenedSpringsBackSilently) {
    for (int index : {wxNOT_FOUND, 6}) {
        SCOPED_TRACE(index);
        portChoice()->SetSelection(index);
        toggleConnect(true);
        EXPECT_FALSE(connectButton()->GetValue());
        EXPECT_EQ(connectButton()->GetLabel(), "Connect");
        EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
        EXPECT_EQ(SerialPortHandle, -1);
        EXPECT_EQ(frame->hardwareType(), HW_NONE);
        EXPECT_TRUE(answers.shown().empty());
        EXPECT_FALSE(authDialog()->IsShown());
    }
    EXPECT_TRUE(requests().empty());
}

// The closing steps follow every road that ends without a link: the last
// device's type goes and the window is recomputed (the power-source row hidden
// for that type is shown again).
TEST_F(ConnectionTest, EveryEndWithoutALinkForgetsTheLastDeviceType) {
    device().writeFile("/tmp/hw_type", "1\n");
    struct Case {
        const char* road;
        bool release; // else the link is lost, then a port that cannot be opened is pressed
    } cases[] = {{"release", true}, {"failed open after a lost link", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        portChoice()->SetSelection(1);
        connectAndClear();
        ASSERT_EQ(frame->hardwareType(), HW_TAVELIN);
        wxWindow* powerSource = find<wxWindow>(frame, "pm_prefered_power_source");
        EXPECT_FALSE(powerSource->IsShown());
        if (c.release) {
            toggleConnect(false);
        } else {
            frame->disconnect(); // as the watchdog does: the type stays
            EXPECT_EQ(frame->hardwareType(), HW_TAVELIN);
            portChoice()->SetSelection(6);
            toggleConnect(true);
            EXPECT_EQ(connectButton()->GetLabel(), "Connect");
        }
        EXPECT_EQ(frame->hardwareType(), HW_NONE);
        EXPECT_FALSE(frame->connected());
        EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
        EXPECT_TRUE(powerSource->IsShown());
    }
}

// Every road that ends the link stops the watchdog: no tick finds the port
// closed and reports a lost link afterwards.
TEST_F(ConnectionTest, NoWatchdogTickAfterTheLinkEnds) {
    struct Case {
        const char* road;
        bool cancel; // else the button is released
    } cases[] = {{"release", false}, {"cancel in the login dialog", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        connectAndClear();
        if (c.cancel)
            wxtest::click(authDialog(), "cancel_btn");
        else
            toggleConnect(false);
        ASSERT_EQ(SerialPortHandle, -1);
        // Two watchdog periods of 1000 ms; a tick that came later would be late
        // anyway, and a missing one cannot make this fail.
        wxtest::runLoop(2200);
        EXPECT_TRUE(answers.shown().empty()) << answers.shown()[0].message;
        EXPECT_EQ(connectButton()->GetLabel(), "Connect");
        EXPECT_TRUE(requests().empty());
    }
}

// The release waits 100 ms before it closes the port.
TEST_F(ConnectionTest, ReleaseWaitsBeforeClosingThePort) {
    connectAndClear();
    const auto start = std::chrono::steady_clock::now();
    toggleConnect(false);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    EXPECT_GE(ms, 100);
    EXPECT_EQ(SerialPortHandle, -1);
}

// A login recomputes the window for the level granted: the items of the
// superadministrator's threshold are enabled at once.
TEST_F(ConnectionTest, LoginRecomputesTheWindow) {
    device().setUser("chief", LEVEL_SUPERADMINISTRATOR, "pw");
    setLiveAutosync("0");
    connectAndClear();
    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_NE(menus, nullptr);
    EXPECT_FALSE(menus->IsEnabled(AdminSWFrm::ID_MENU_UPDATE_FIRMWARE));
    login("chief", "pw");
    ASSERT_EQ(AccessLevel, LEVEL_SUPERADMINISTRATOR);
    EXPECT_TRUE(menus->IsEnabled(AdminSWFrm::ID_MENU_UPDATE_FIRMWARE));
}

// After a failed try the dialog is ready for the next: OK is the default
// button and the user name is selected, so typing replaces it.
TEST_F(ConnectionTest, FailedLoginSelectsTheUserNameForTheNextTry) {
    device().setUser("keeper", LEVEL_ADMINISTRATOR, "right");
    connectAndClear();
    wxDialog* dialog = authDialog();
    dialog->SetDefaultItem(nullptr);
    login("keeper", "wrong");
    ASSERT_EQ(answers.shown().size(), 1u);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(1004));
    long from = -1, to = -1;
    field("username")->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 8);
}

// What the device-information dialog read belongs to one connection: a new
// connect shows "..." and the next tick reads the device afresh.
TEST_F(ConnectionTest, ReconnectReadsTheDeviceInformationAfresh) {
    device().setUser("chief", LEVEL_SUPERADMINISTRATOR, "pw");
    setLiveAutosync("0");
    DevInfoDialog* info = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<DevInfoDialog*>(w))
            info = d;
    ASSERT_NE(info, nullptr);
    auto* revision = find<wxStaticText>(info, "devDlgHWVer");
    connectAndClear();
    login("chief", "pw");
    info->Show();
    DevInfoDialogTestAccess::tick(info);
    EXPECT_EQ(revision->GetLabelText(), "3.1");
    device().writeFile("/velora/hw_version", "9.9\n");
    DevInfoDialogTestAccess::tick(info);
    EXPECT_EQ(revision->GetLabelText(), "3.1") << "read once per connection";
    info->Hide();

    toggleConnect(false);
    connectAndClear();
    EXPECT_EQ(revision->GetLabelText(), "...");
    login("chief", "pw");
    info->Show();
    DevInfoDialogTestAccess::tick(info);
    EXPECT_EQ(revision->GetLabelText(), "9.9");
    info->Hide();
}

TEST_F(ConnectionTest, SilentDeviceLeavesReconnectUntilTheWindowIsRecomputed) {
    devsim::FaultSwitches faults;
    faults.silentFromFrame = 1;
    setFaults(faults);
    toggleConnect(true);
    EXPECT_FALSE(connectButton()->GetValue());
    EXPECT_EQ(connectButton()->GetLabel(), "Reconnect");
    EXPECT_EQ(SerialPortHandle, -1);
    EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_FALSE(authDialog()->IsShown());
    frame->updateUi();
    EXPECT_EQ(connectButton()->GetLabel(), "Connect");
}

TEST_F(ConnectionTest, SuccessfulConnectShowsTheLoginAndReadsTheModel) {
    device().writeFile("/tmp/hw_type", "1\n");
    toggleConnect(true);
    EXPECT_TRUE(connectButton()->GetValue());
    EXPECT_EQ(connectButton()->GetLabel(), "Disconnect");
    EXPECT_EQ(AccessLevel, LEVEL_CONNECTED);
    EXPECT_NE(SerialPortHandle, -1);
    EXPECT_EQ(frame->hardwareType(), HW_TAVELIN);
    ASSERT_NE(authDialog(), nullptr);
    EXPECT_TRUE(authDialog()->IsShown());
    EXPECT_FALSE(authDialog()->IsModal());
    EXPECT_EQ(field("username")->GetValue(), "username");
    EXPECT_TRUE(answers.shown().empty());
    long stored = -1;
    EXPECT_TRUE(readLastComPort(&stored));
    EXPECT_EQ(stored, 1);

    // The handshake, then only the model is asked for.
    const std::vector<Request> road = requestsBesidesHandshake();
    ASSERT_EQ(road.size(), 1u);
    EXPECT_EQ(road[0].command, CMD_READ_FILE);
    EXPECT_EQ(road[0].name, "/tmp/hw_type");
    EXPECT_EQ(requests().front().command, CMD_LOOPBACK);

    // Releasing hides the login, closes the port and leaves the device alone.
    clearFrames();
    toggleConnect(false);
    EXPECT_FALSE(authDialog()->IsShown());
    EXPECT_EQ(SerialPortHandle, -1);
    EXPECT_EQ(connectButton()->GetLabel(), "Connect");
    EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
    EXPECT_EQ(frame->hardwareType(), HW_NONE);
    EXPECT_TRUE(requests().empty());
}

// A device that answers the handshake and then goes quiet: the model read
// outlasts the watchdog's period, so its tick comes before the toolkit has
// mapped the login dialog, and hides it again. The next good connect must
// still put the dialog on the screen.
TEST_F(ConnectionTest, LoginDialogAppearsAgainAfterADeviceWentQuietAfterTheHandshake) {
    auto onScreen = [this] {
        return gtk_widget_get_mapped(GTK_WIDGET(authDialog()->GetHandle())) != 0;
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        clearFaults();
        clearFrames();
        setFaults([](devsim::FaultSwitches& f) { f.silentFromFrame = 3; });
        toggleConnect(true);                 // the handshake is answered, the model read is not
        tick(AdminSWFrm::ID_WATCHDOG_TIMER); // overdue: before any toolkit event
        ASSERT_FALSE(connectButton()->GetValue());
        wxtest::runLoop(300); // the toolkit's late notices of the quick show and hide
        EXPECT_FALSE(onScreen());

        clearFaults();
        toggleConnect(true);
        ASSERT_EQ(connectButton()->GetLabel(), "Disconnect");
        wxtest::runLoop(300);
        EXPECT_TRUE(authDialog()->IsShown());
        EXPECT_TRUE(onScreen());
        toggleConnect(false);
        wxtest::runLoop(100);
    }
}

TEST_F(ConnectionTest, LoginTakesTheLevelTheDeviceGrants) {
    struct Case {
        const char* user;
        int level;
        const char* password;
    } cases[] = {
        {"chief", LEVEL_SUPERADMINISTRATOR, "top secret"},
        {"keeper", LEVEL_ADMINISTRATOR, "pa55"},
        {"odd", 9, "x"}, // no range test: the device decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        device().setUser(c.user, c.level, c.password);
        setLiveAutosync("0\n");
        connectAndClear();
        login(c.user, c.password);
        EXPECT_EQ(AccessLevel, c.level);
        EXPECT_FALSE(authDialog()->IsShown());
        EXPECT_TRUE(answers.shown().empty());
        EXPECT_EQ(field("username")->GetValue(), "username");
        EXPECT_EQ(field("password")->GetValue(), "");
        const std::vector<Request> road = requests();
        ASSERT_EQ(road.size(), 2u);
        EXPECT_EQ(road[0].command, CMD_CHECK_LOGIN);
        EXPECT_EQ(road[0].name, std::string("/velora/users/") + c.user);
        EXPECT_EQ(road[1].command, CMD_READ_FILE);
        EXPECT_EQ(road[1].name, "/velora/settings/current/rtc_autosync");
        toggleConnect(false);
    }
}

TEST_F(ConnectionTest, PasswordWithSpaceAndLatinLettersLogsIn) {
    // Stored the way user creation sends it: as device bytes.
    const wxString password = wxString::FromUTF8("Stra\xC3\x9F"
                                                 "e 1!");
    device().setUser("writer", LEVEL_ADMINISTRATOR, toDeviceBytes(password));
    setLiveAutosync("0");
    connectAndClear();
    login("writer  ", password); // trailing blanks go, as at creation
    EXPECT_EQ(AccessLevel, LEVEL_ADMINISTRATOR);
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(ConnectionTest, WrongPasswordIsToldAfterTwoReceivesAndResetsTheFields) {
    device().setUser("keeper", LEVEL_ADMINISTRATOR, "right");
    connectAndClear();
    platform::set_timeout_scale(1.0); // two real receive windows of 644 ms
    // The fields are reset after the message, not before it.
    std::vector<wxString> duringMessage;
    answers.onShow([&](wxDialog*) {
        duringMessage = {field("username")->GetValue(), field("password")->GetValue()};
    });
    const auto start = std::chrono::steady_clock::now();
    login("keeper", "wrong");
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    EXPECT_GE(ms, 1100);
    EXPECT_LT(ms, 1800); // a third receive would end after about 1930 ms
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].message, "Wrong username or password!");
    EXPECT_EQ(answers.shown()[0].caption, "Authentication error");
    EXPECT_TRUE(answers.shown()[0].style & wxICON_WARNING);
    EXPECT_EQ(AccessLevel, LEVEL_CONNECTED);
    EXPECT_TRUE(authDialog()->IsShown());
    EXPECT_EQ(field("username")->GetValue(), "username");
    EXPECT_EQ(field("password")->GetValue(), "");
    EXPECT_EQ(duringMessage, (std::vector<wxString>{"keeper", "wrong"}));
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].command, CMD_CHECK_LOGIN);
}

TEST_F(ConnectionTest, APasswordNotSentIsNotKeptWhenTheDialogHidesOrTheLinkEnds) {
    device().setUser("chief", LEVEL_SUPERADMINISTRATOR, "pw");
    setLiveAutosync("0");
    struct Case {
        const char* road;
        std::function<void()> end;
        bool linked; // after the road
    } cases[] = {
        {"released", [&] { toggleConnect(false); }, false},
        {"link lost",
         [&] {
             setFaults([](devsim::FaultSwitches& f) { f.noAnswerPattern = "*"; });
             tick(AdminSWFrm::ID_WATCHDOG_TIMER);
             clearFaults();
         },
         false},
        {"disconnected, dialog left shown", [&] { frame->disconnect(); }, false},
        {"closed, link kept", [&] { authDialog()->Close(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        connectAndClear();
        field("username")->ChangeValue("chief");
        field("password")->ChangeValue("pw");
        c.end();
        ASSERT_EQ(frame->connected(), c.linked);
        EXPECT_EQ(field("password")->GetValue(), "");
        if (!c.linked)
            connectAndClear();
        // OK now sends no earlier password: nobody is logged in.
        wxtest::click(authDialog(), "auth_btn");
        EXPECT_EQ(AccessLevel, LEVEL_CONNECTED);
        toggleConnect(false);
    }
}

TEST_F(ConnectionTest, TheLoginWipesItsCopyOfThePassword) {
    device().setUser("chief", LEVEL_SUPERADMINISTRATOR, "Secret#12");
    setLiveAutosync("0");
    const std::size_t copySize = wxString("Secret#12").length() * sizeof(wxStringCharType);
    std::size_t copyWipes = 0;
    test_hooks::setWipeObserver([&](const void* bytes, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        if (n == copySize && std::all_of(b, b + n, [](unsigned char x) { return x == 0; }))
            ++copyWipes;
    });
    for (const char* password : {"Secret#12", "Wrong#123"}) { // as long, one right, one wrong
        SCOPED_TRACE(password);
        copyWipes = 0;
        connectAndClear();
        login("chief", password);
        EXPECT_EQ(copyWipes, 1u);
        toggleConnect(false);
    }
}

TEST_F(ConnectionTest, LoginInputThatCannotBeSentIsRefusedWithoutARequest) {
    const wxString tooLong(wxUniChar('a'), 300);
    struct Case {
        wxString user, password;
    } cases[] = {
        {"keeper", ""}, {"", "pw"}, {"   ", "pw"}, {tooLong, "pw"}, {"keeper", tooLong},
    };
    connectAndClear();
    for (const Case& c : cases) {
        login(c.user, c.password);
        EXPECT_EQ(AccessLevel, LEVEL_CONNECTED);
    }
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(answers.shown().size(), std::size(cases));
}

TEST_F(ConnectionTest, LoginNameIsRestrictedToTheNameSet) {
    connectAndClear();
    login("a b/../c.d", "pw");
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].name, "/velora/users/a_b____c_d");
    EXPECT_EQ(requests()[0].name.find('/', 14), std::string::npos);
}

TEST_F(ConnectionTest, CancelDisconnects) {
    connectAndClear();
    field("username")->ChangeValue("someone");
    wxtest::click(authDialog(), "cancel_btn");
    EXPECT_FALSE(authDialog()->IsShown());
    EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
    EXPECT_EQ(SerialPortHandle, -1);
    EXPECT_FALSE(connectButton()->GetValue());
    EXPECT_EQ(connectButton()->GetLabel(), "Connect");
    EXPECT_EQ(field("username")->GetValue(), "username");
}

TEST_F(ConnectionTest, WatchdogKeepsTheLevelAndShowsTheDeviceTime) {
    device().setUser("chief", LEVEL_SUPERADMINISTRATOR, "pw");
    setLiveAutosync("0");
    connectAndClear();
    login("chief", "pw");
    clearFrames();
    tick(AdminSWFrm::ID_WATCHDOG_TIMER);
    EXPECT_EQ(AccessLevel, LEVEL_SUPERADMINISTRATOR);
    std::string clock;
    ASSERT_TRUE(device().readFile("/tmp/datestring", clock));
    auto* label = find<wxStaticText>(frame, "DeviceTimeString");
    EXPECT_EQ(label->GetLabel(), "Device time: " + fromSystemCodePage(clock));
    const std::vector<Request> road = requestsBesidesHandshake();
    ASSERT_EQ(road.size(), 2u);
    EXPECT_EQ(road[0].command, CMD_SYSTEM_CALL);
    EXPECT_EQ(road[0].name, "SYSTEMCALL_TEMPTIME");
    EXPECT_EQ(road[0].text, "date +%Y/%m/%d-%H:%M:%S > /tmp/datestring");
    EXPECT_EQ(road[1].command, CMD_READ_FILE);
    EXPECT_EQ(road[1].name, "/tmp/datestring");
    EXPECT_GT(handshakeFrames(), 0);

    // An unreadable clock keeps the last text.
    devsim::FaultSwitches faults;
    faults.noAnswerPattern = "/tmp/datestring";
    setFaults(faults);
    const wxString before = label->GetLabel();
    tick(AdminSWFrm::ID_WATCHDOG_TIMER);
    EXPECT_EQ(label->GetLabel(), before);
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(ConnectionTest, TheDeviceTimeIsShownLiterally) {
    // The device acknowledges its date line without running it, so the file
    // laid down here is what it reads back.
    setFaults([](devsim::FaultSwitches& f) { f.ignoredCommandPattern = "date +*"; });
    connectAndClear();
    auto* label = find<wxStaticText>(frame, "DeviceTimeString");
    for (const char* shown : {"2024/03/05-14:07:09 R&D\n", "&&x&", "&"}) {
        SCOPED_TRACE(shown);
        device().writeFile("/tmp/datestring", shown);
        tick(AdminSWFrm::ID_WATCHDOG_TIMER);
        EXPECT_EQ(label->GetLabelText(), "Device time: " + wxString(shown));
    }
}

TEST_F(ConnectionTest, WatchdogTickWhileTheLinkIsBusySkipsItsTurn) {
    connectAndClear();
    {
        LinkLock busy;
        tick(AdminSWFrm::ID_WATCHDOG_TIMER);
    }
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(connectButton()->GetLabel(), "Disconnect");
}

TEST_F(ConnectionTest, UnplugIsReportedOnceAndKeepsTheSettings) {
    device().setUser("chief", LEVEL_SUPERADMINISTRATOR, "pw");
    setLiveAutosync("0");
    connectAndClear();
    login("chief", "pw");
    const int index = parameterIndex("mic_label");
    storeValue(index, 3, "Studio_A");
    devsim::FaultSwitches faults;
    faults.unplugAfterFrames = 0;
    setFaults(faults);
    // The real watchdog timer, over a few of its periods.
    wxtest::runLoop(3500);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].message, "Connection to device lost");
    EXPECT_EQ(answers.shown()[0].caption, "Communication error");
    EXPECT_TRUE(answers.shown()[0].style & wxICON_WARNING);
    EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
    EXPECT_EQ(SerialPortHandle, -1);
    EXPECT_EQ(connectButton()->GetLabel(), "Connect");
    EXPECT_FALSE(authDialog()->IsShown());
    EXPECT_STREQ(ParameterValues[index][3].text, "Studio_A");
}

TEST_F(ConnectionTest, AutoSyncSetsTheClockOnlyWhenTheLiveValueIsOne) {
    device().setUser("chief", LEVEL_SUPERADMINISTRATOR, "pw");
    struct Case {
        const char* live;
        bool sets;
    } cases[] = {
        {"1", true},  {"1\n", true}, {"1 \r\n", true}, {"1x", false},
        {"0", false}, {"", false},   {"2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.live);
        setLiveAutosync(c.live);
        connectAndClear();
        login("chief", "pw");
        int setTime = 0;
        for (const Request& r : requests())
            if (r.command == CMD_SYSTEM_CALL && r.name == "SETTIME") {
                ++setTime;
                EXPECT_EQ(r.text.rfind("date -s ", 0), 0u) << r.text;
                EXPECT_NE(r.text.find("; /velora/scripts/sync_with_rtc"), std::string::npos)
                    << r.text;
            }
        EXPECT_EQ(setTime, c.sets ? 1 : 0);
        toggleConnect(false);
    }
}

TEST_F(ConnectionTest, SyncNowSendsThePickedMomentWithSecondZero) {
    find<wxCheckBox>(frame, "rtc_use_realtime")->SetValue(false);
    find<wxDatePickerCtrl>(frame, "DatePicker")
        ->SetValue(wxDateTime(5, wxDateTime::Mar, 2024, 9, 9, 9));
    find<wxSpinCtrl>(frame, "rtc_hour_spin")->SetValue(14);
    find<wxSpinCtrl>(frame, "rtc_minute_spin")->SetValue(7);

    wxtest::click(frame->control<wxButton>("rtc_sync_now")); // not connected: nothing goes out
    EXPECT_TRUE(requests().empty());

    connectAndClear();
    wxtest::click(frame->control<wxButton>("rtc_sync_now"));
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].command, CMD_SYSTEM_CALL);
    EXPECT_EQ(requests()[0].name, "SETTIME");
    EXPECT_EQ(requests()[0].text, "date -s 2024.03.05-14:07:00; /velora/scripts/sync_with_rtc");
    EXPECT_TRUE(answers.shown().empty());

    // The clock timer leaves the picked moment alone while host time is off.
    tick(AdminSWFrm::ID_CLOCK_TIMER);
    EXPECT_EQ(find<wxSpinCtrl>(frame, "rtc_hour_spin")->GetValue(), 14);
    EXPECT_EQ(find<wxSpinCtrl>(frame, "rtc_minute_spin")->GetValue(), 7);
    EXPECT_EQ(find<wxDatePickerCtrl>(frame, "DatePicker")->GetValue().GetYear(), 2024);
}

TEST_F(ConnectionTest, ClockTimerFollowsTheHostTimeWhenTicked) {
    find<wxDatePickerCtrl>(frame, "DatePicker")->SetValue(wxDateTime(5, wxDateTime::Mar, 2004));
    tick(AdminSWFrm::ID_CLOCK_TIMER);
    const wxDateTime now = wxDateTime::Now();
    EXPECT_EQ(find<wxDatePickerCtrl>(frame, "DatePicker")->GetValue().GetYear(), now.GetYear());
    const int hour = find<wxSpinCtrl>(frame, "rtc_hour_spin")->GetValue();
    EXPECT_TRUE(hour == now.GetHour() || hour == (now.GetHour() + 23) % 24);
    EXPECT_TRUE(requests().empty());
}

} // namespace

namespace {

// The login dialog's windows as its layout table gives them.
TEST_F(ConnectionTest, LoginDialogLayout) {
    wxDialog* dialog = authDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "User Authentication");
    EXPECT_EQ(dialog->GetSize(), wxSize(280, 180));
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetId(), 1);
    EXPECT_TRUE(dialog->HasFlag(wxSTAY_ON_TOP));
    EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));
    struct Expected {
        const char* className;
        int id;
        const char* name;
        int parentId;
        wxPoint pos;
        wxSize size;
        const char* label;
    } rows[] = {
        {"wxPanel", 1001, "panel", 1, {0, 0}, {280, 180}, nullptr},
        {"wxStaticText", 1006, "WxStaticText1", -1, {18, 18}, wxDefaultSize, "Username:"},
        {"wxStaticText", 1007, "WxStaticText2", -1, {20, 49}, wxDefaultSize, "Password:"},
        {"wxTextCtrl", 1002, "username", -1, {80, 13}, {150, 22}, "username"},
        {"wxTextCtrl", 1003, "password", -1, {80, 45}, {150, 22}, ""},
        {"wxButton", 1004, "auth_btn", -1, {39, 0}, {75, 25}, "OK"},
        {"wxButton", 1005, "cancel_btn", -1, {139, 0}, {75, 25}, "Cancel"},
    };
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.name);
        wxWindow* window = dialog->FindWindow(row.id);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsKindOf(wxClassInfo::FindClass(row.className)));
        EXPECT_EQ(window->GetName(), row.name);
        EXPECT_EQ(window->GetPosition(), row.pos);
        if (row.size != wxDefaultSize) {
            EXPECT_EQ(window->GetSize(), row.size);
        }
        if (row.parentId != -1) {
            EXPECT_EQ(window->GetParent()->GetId(), row.parentId);
        }
        if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
            EXPECT_EQ(text->GetValue(), row.label);
        } else if (row.label) {
            EXPECT_EQ(window->GetLabel(), row.label);
        }
    }
    auto* password = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1003));
    EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD));
    // The fields sit on the inner panel at 10,10, the buttons on their own row panel at 0,87.
    wxWindow* inner = dialog->FindWindow(1002)->GetParent();
    EXPECT_EQ(inner->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(inner->GetSize(), wxSize(240, 140));
    EXPECT_EQ(inner->GetParent()->GetId(), 1001);
    wxWindow* buttons = dialog->FindWindow(1004)->GetParent();
    EXPECT_EQ(buttons->GetPosition(), wxPoint(0, 87));
    EXPECT_EQ(buttons->GetParent(), inner);

    // Every show makes OK the default button and selects the user name.
    connectAndClear();
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(1004));
    long from = -1, to = -1;
    field("username")->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 8);
}

} // namespace
