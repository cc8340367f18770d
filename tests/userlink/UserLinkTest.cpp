// The user window's connection, status cycle, lost link and permitted editing,
// in the real window against the simulated device.
#include "core/DevicePaths.h"
#include "core/MetaDataDlg.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"
#include "platform/serial_port.h"
#include "resources/battery_struck.xpm"
#include "support/ControlEvents.h"
#include "support/UserOnDevice.h"
#include "support/WxTestUtil.h"
#include "user/StatusCycle.h"
#include "user/VELORA_User_SWFrm.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using testenv::Request;

// Fixture that drives the real window against the simulated device. A test usually prepares files
// on the device, connects, calls clearFrames() to forget the connect's traffic, acts on a control
// and compares lines() with the expected requests. Device files are read directly as well, so a
// test can tell what was sent from what really arrived. The helpers depend on shared conventions:
// line() must build the same text as lines(), and settingsFiles() has a fixed order that one test
// uses for indexing.
class UserLinkTest : public testenv::OnDeviceTest<testenv::UserOnDevice> {
protected:
    UserLinkTest() : OnDeviceTest(Options{1}) {}

    // With wx's debug checks switched off wxStaticCast is a plain static_cast, so T must be the
    // class the control really has.
    template <class T> T* byId(int id) const { return wxStaticCast(frame->FindWindow(id), T); }
    wxString text(int id) const { return byId<wxStaticText>(id)->GetLabel(); }
    // A failed ASSERT leaves just this helper. The test is marked as failed, but its body goes on
    // without a link.
    void connect() {
        wxtest::toggle(connectButton(), true);
        ASSERT_TRUE(frame->connected());
    }
    // Ticks until the phase before `phase`, so the next tick runs it.
    void moveToPhaseBefore(int32_t phase) { StatusPollPhase = (phase + 7) & 7; }
    // The requests besides the handshake, as "command name text" lines.
    std::vector<std::string> lines() const {
        // rfind with position 0 is a test for the beginning of the name, which drops the handshake
        // frames. The text is appended only if there is one, so a read has no trailing blank.
        std::vector<std::string> out;
        for (const Request& s : requests())
            if (s.name.rfind("LOOPBACK", 0) != 0)
                out.push_back(std::to_string(s.command) + " " + s.name +
                              (s.text.empty() ? "" : " " + s.text));
        return out;
    }
    // Has to give exactly the form that lines() produces, since the two are compared as whole
    // strings.
    static std::string line(int command, const std::string& name, const std::string& text = "") {
        return std::to_string(command) + " " + name + (text.empty() ? "" : " " + text);
    }
    // Whether `expected` occurs in `all` in this order (other lines may lie between).
    static bool inOrder(const std::vector<std::string>& all,
                        const std::vector<std::string>& expected) {
        // Goes through `all` once and searches on from behind the last match. An expected line
        // that is listed twice therefore needs two separate occurrences.
        auto at = all.begin();
        for (const std::string& e : expected) {
            at = std::find(at, all.end(), e);
            if (at == all.end())
                return false;
            ++at;
        }
        return true;
    }
    // The connect road's requests besides the handshake, whole: the loads, the
    // refresh's daemon notices, the scripts, the clock (its time left out) and the head.
    static std::vector<std::string> connectRoad() {
        // The whole road is 874 requests: the first script, 860 settings, the current preset,
        // seven notices, the hardware type, two scripts, the clock and the head.
        std::vector<std::string> road = {
            line(CMD_SYSTEM_CALL, "RUNSCRIPT", "/velora/scripts/set_mem_info")};
        // The preset is the outer loop, so the folders are read one after another and the highest
        // preset comes last. For global parameters that last read is the one that counts.
        for (int preset = 0; preset < PresetCount; ++preset)
            for (int p = 0; p < ParameterCount; ++p)
                road.push_back(line(CMD_READ_FILE, settingPath(preset, p)));
        road.push_back(line(CMD_READ_FILE, "/velora/settings/current_preset"));
        for (const std::string& notice : refreshNotices())
            road.push_back(notice);
        road.push_back(line(CMD_READ_FILE, "/tmp/hw_type"));
        road.push_back(line(CMD_SYSTEM_CALL, "RUNSCRIPT", "/velora/scripts/buffer_on"));
        road.push_back(line(CMD_SYSTEM_CALL, "RUNSCRIPT", "/velora/scripts/monitoring_on"));
        road.push_back(line(CMD_SYSTEM_CALL, "SETTIME", "date -s"));
        road.push_back(line(CMD_READ_FILE, "/velora/mics/current_mic"));
        return road;
    }
    // A refresh with autoleveling on tells the daemon of its seven parameters.
    static std::vector<std::string> refreshNotices() {
        // The order of the names is the order of the refresh. Callers compare the list whole, and
        // the preset switch test inserts a write at a fixed place in it.
        std::vector<std::string> notices;
        for (const char* name :
             {"rec_mic_level", "rec_line_level", "play_output_selection", "play_headset_level",
              "play_lineout_level", "roi_enable", "li_enable"})
            notices.push_back(
                line(CMD_SYSTEM_CALL, "UPDATEDSP", std::string("/velora/daemons/dsp_set ") + name));
        return notices;
    }
    // lines() with the clock line cut to its command, whose time cannot be known.
    std::vector<std::string> linesWithoutTime() const {
        std::vector<std::string> out = lines();
        const std::string clock = line(CMD_SYSTEM_CALL, "SETTIME", "date -s");
        // The blank after the command is part of the comparison, so only a clock line with a time
        // behind it is shortened.
        for (std::string& l : out)
            if (l.rfind(clock + " ", 0) == 0)
                l = clock;
        return out;
    }
    // Every settings file of the device tree.
    std::vector<std::string> settingsFiles() {
        // Returns the contents, not the paths. The entry for a parameter lies at preset *
        // ParameterCount + parameter, which PresetSwitchWritesBackOnlyWhatTheFilterChanged relies
        // on.
        std::vector<std::string> files;
        for (int preset = 0; preset < PresetCount; ++preset)
            for (int p = 0; p < ParameterCount; ++p)
                files.push_back(deviceFile(settingPath(preset, p)));
        return files;
    }
    // The same content goes into every preset folder, so for a global parameter it does not matter
    // which folder is read last.
    void writeEverywhere(int parameter, const std::string& content) {
        for (int preset = 0; preset < PresetCount; ++preset)
            device().writeFile(settingPath(preset, parameter), content);
    }
    // Takes the file from the device itself and not over the link, so a check in the middle of a
    // test adds no request to lines().
    std::string deviceFile(const std::string& path) {
        std::string content;
        device().readFile(path, content);
        return content;
    }
    // Takes the preset first and the parameter second, the reverse of ParameterValues and
    // storeValue. Preset 3 with param::preset_name gives "/velora/settings/3/preset_name".
    static std::string settingPath(int preset, int parameter) {
        return "/velora/settings/" + std::to_string(preset) + "/" + ParameterTable[parameter].name;
    }
};

TEST_F(UserLinkTest, ConnectRoadInItsOrder) {
    device().writeFile("/velora/settings/current_preset", "4\n");
    device().writeFile(settingPath(4, param::rtc_autosync), "1\n");
    device().writeFile("/velora/mics/current_mic", "q\n");
    connect();
    EXPECT_EQ(connectButton()->GetLabel(), "Disconnect");
    EXPECT_EQ(frame->currentPreset(), 4);
    EXPECT_EQ(AccessLevel, LEVEL_CONNECTED);
    EXPECT_TRUE(answers.shown().empty());

    // Names just the main stations of the road. The daemon notices, the clock and the head are
    // left out here, and inOrder passes over them; the exact comparison with connectRoad()
    // follows.
    std::vector<std::string> expected = {
        line(CMD_SYSTEM_CALL, "RUNSCRIPT", "/velora/scripts/set_mem_info")};
    for (int preset = 0; preset < PresetCount; ++preset)
        for (int p = 0; p < ParameterCount; ++p)
            expected.push_back(line(CMD_READ_FILE, settingPath(preset, p)));
    expected.push_back(line(CMD_READ_FILE, "/velora/settings/current_preset"));
    expected.push_back(line(CMD_READ_FILE, "/tmp/hw_type"));
    expected.push_back(line(CMD_SYSTEM_CALL, "RUNSCRIPT", "/velora/scripts/buffer_on"));
    expected.push_back(line(CMD_SYSTEM_CALL, "RUNSCRIPT", "/velora/scripts/monitoring_on"));
    const std::vector<std::string> all = lines();
    EXPECT_TRUE(inOrder(all, expected));
    // Nothing else: showing the loaded texts writes none of them back.
    EXPECT_EQ(linesWithoutTime(), connectRoad());
    // The clock goes last but one, before the head.
    ASSERT_GE(all.size(), 2u);
    // The size check above keeps the subtraction from wrapping around on a short list. The blank
    // after "-s" requires that a time really follows.
    EXPECT_EQ(all[all.size() - 2].rfind(line(CMD_SYSTEM_CALL, "SETTIME", "date -s "), 0), 0u)
        << all[all.size() - 2];
    EXPECT_EQ(all.back(), line(CMD_READ_FILE, "/velora/mics/current_mic"));
    EXPECT_EQ(text(1134), "TOLMIRA");
    // Every settings read comes before the first script of the connected window.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& l) {
                                // The reads are the lines that begin with "1 ", the number of the
                                // read command. Besides the 860 parameter files the path also fits
                                // current_preset, hence the one added to the count.
                                return l.find(" /velora/settings/") != std::string::npos &&
                                       l.rfind("1 ", 0) == 0;
                            }),
              860 + 1);
}

// Two ways for a connect to fail, told apart by the button: a port that does not open brings back
// "Connect", a port that opens without an answer gives "Reconnect". Neither shows a message.
TEST_F(UserLinkTest, PortAndHandshakeFailuresSpringBack) {
    byId<wxChoice>(VELORA_User_SWFrm::ID_PORTCHOICE)->SetSelection(5);
    wxtest::toggle(connectButton(), true);
    EXPECT_EQ(connectButton()->GetLabel(), "Connect");
    EXPECT_FALSE(connectButton()->GetValue());

    byId<wxChoice>(VELORA_User_SWFrm::ID_PORTCHOICE)->SetSelection(0);
    // The port opens this time, but the device is silent from its first frame on, so the attempt
    // fails in the handshake and the port has to be closed again.
    setFaults([](devsim::FaultSwitches& f) { f.silentFromFrame = 1; });
    wxtest::toggle(connectButton(), true);
    EXPECT_EQ(connectButton()->GetLabel(), "Reconnect");
    EXPECT_EQ(SerialPortHandle, -1);
    EXPECT_FALSE(frame->connected());
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(UserLinkTest, StatusCycleReadsEachFigureOncePerCycleAndMemoryOnce) {
    // The sizes are in units of 1024 to the megabyte: 7680000 / 1024 = 7500 and 1048576 / 1024 =
    // 1024. The free share is 1048576 / 7680000 = 13.65 percent, shown without its fraction as
    // "13%".
    device().writeFile("/tmp/mem_info_size", "7680000\n");
    device().writeFile("/tmp/mem_info_free", "1048576\n");
    device().writeFile("/tmp/power_accu", "85\n");
    device().writeFile("/tmp/power_batt", "20\n");
    device().writeFile("/proc/dsp_source", "1\n");
    connect();
    clearFrames();
    // A tick moves the phase on before it uses it, so eight ticks from 0 run the phases 1 to 7 and
    // then 0, one full cycle.
    StatusPollPhase = 0;
    statusTick(8);
    const std::vector<std::string> cycle = lines();
    // The clock takes two requests: the command writes the device's time into a file, which is
    // then read back. The device thus sees traffic in every cycle even where nothing else has
    // changed.
    const std::vector<std::string> expected = {
        line(CMD_SYSTEM_CALL, "TIMETOTEMP", "date +%Y/%m/%d-%H:%M:%S > /tmp/datestring"),
        line(CMD_READ_FILE, "/tmp/datestring"),
        line(CMD_READ_FILE, "/tmp/mem_info_size"),
        line(CMD_READ_FILE, "/tmp/mem_info_free"),
        line(CMD_READ_FILE, "/tmp/power_accu"),
        line(CMD_READ_FILE, "/tmp/power_batt"),
        line(CMD_READ_FILE, "/proc/dsp_source"),
        line(CMD_READ_FILE, "/velora/mics/current_mic"),
    };
    EXPECT_EQ(cycle, expected);
    EXPECT_EQ(text(1043), "1024 of 7500 MB free");
    EXPECT_EQ(text(1127), "13%");
    EXPECT_TRUE(byId<wxStaticText>(1043)->IsEnabled());
    EXPECT_EQ(text(1113), "85%");
    EXPECT_EQ(text(1112), "20%");
    EXPECT_EQ(text(1020), "Line\nLevel");
    std::string clock;
    device().readFile("/tmp/datestring", clock);
    // The stamp has ten characters of date, one hyphen and eight of time, so the time begins at
    // position 11. The file still holds the stamp the window read, as one cycle writes it once.
    EXPECT_EQ(text(1027), wxString(clock.substr(0, 10)));
    EXPECT_EQ(text(1028), wxString(clock.substr(11, 8)));

    // The next cycle leaves the memory figures alone.
    clearFrames();
    // Of the eight requests in the first cycle the two for the memory drop out, so six remain.
    statusTick(8);
    for (const std::string& l : lines())
        EXPECT_EQ(l.find("mem_info"), std::string::npos) << l;
    EXPECT_EQ(lines().size(), expected.size() - 2);
}

TEST_F(UserLinkTest, StatusTimerRunsAboutEightTicksASecond) {
    connect();
    clearFrames();
    // At eight ticks a second 2.2 seconds make about 17 ticks, a little over two cycles with one
    // keep-alive each. The bounds of 1 and 3 leave room for a slow machine and for where the cycle
    // happens to stand.
    wxtest::runLoop(2200);
    int keepAlives = 0;
    for (const Request& s : requests())
        keepAlives += s.name == "TIMETOTEMP";
    EXPECT_GE(keepAlives, 1);
    EXPECT_LE(keepAlives, 3);
}

TEST_F(UserLinkTest, ReleaseSendsTheScriptsBeforeThePortCloses) {
    connect();
    clearFrames();
    wxtest::toggle(connectButton(), false);
    const std::vector<std::string> all = lines();
    // The entries are used by index below, so a shorter list must end the test here.
    ASSERT_GE(all.size(), 2u);
    // The scripts go out in the reverse order of the connect, which turned the buffer on first and
    // monitoring second.
    EXPECT_EQ(all[0], line(CMD_SYSTEM_CALL, "RUNSCRIPT", "/velora/scripts/monitoring_off"));
    EXPECT_EQ(all[1], line(CMD_SYSTEM_CALL, "RUNSCRIPT", "/velora/scripts/buffer_off"));
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(SerialPortHandle, -1);
    EXPECT_EQ(connectButton()->GetLabel(), "Connect");
    EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
    EXPECT_EQ(text(1134), "none");
    EXPECT_FALSE(byId<wxSlider>(VELORA_User_SWFrm::ID_MICLEVEL)->IsEnabled());
}

// Closing the window ends a link as a release does: both scripts go out, then
// the port closes. Without a link nothing is sent.
TEST_F(UserLinkTest, ClosingTheWindowReleasesTheLink) {
    // The connected round comes first and leaves no window behind, so the second round has to open
    // a new one before it can close it without a link.
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "connected" : "not connected");
        if (!frame)
            frame = openUser();
        if (linked)
            connect();
        // Comes after connect(), so that what remains is the traffic of the closing alone.
        clearFrames();
        frame->Close();
        frame = nullptr; // the close handler destroys it
        wxtest::runLoop(20);
        const std::vector<std::string> expected =
            linked ? std::vector<std::string>{line(CMD_SYSTEM_CALL, "RUNSCRIPT",
                                                   "/velora/scripts/monitoring_off"),
                                              line(CMD_SYSTEM_CALL, "RUNSCRIPT",
                                                   "/velora/scripts/buffer_off")}
                   : std::vector<std::string>{};
        EXPECT_EQ(lines(), expected);
        EXPECT_EQ(SerialPortHandle, -1);
        EXPECT_EQ(AccessLevel, LEVEL_NOT_CONNECTED);
    }
}

// The device's type decides the power pictures and choosers: the Tavelin has
// no accumulator (struck-through picture, the fixed "battery" chooser), the
// others and no device show the accumulator and the real chooser.
TEST_F(UserLinkTest, HardwareTypeDecidesThePowerControls) {
    // The overlay pictures have no ids that the test could use, so they are found as the bitmaps
    // of this panel that lie exactly on the placeholder.
    wxWindow* status = frame->FindWindow(VELORA_User_SWFrm::ID_DEVICESTATUSPANEL);
    auto* placeholder = byId<wxStaticBitmap>(VELORA_User_SWFrm::ID_ACCUIMAGEPLACEHOLDER);
    // The reference goes through wxBitmap and back to an image, the same way as the pictures in
    // the window, so that the pixels can be compared byte by byte.
    const wxImage struckImage = wxBitmap(battery_struck_xpm).ConvertToImage();
    // The overlays over the accumulator: the struck-through one, and how many
    // of the others (its charge pictures) are shown.
    auto overlays = [&](bool& struckShown, int& chargeShown) {
        struckShown = false;
        chargeShown = 0;
        for (wxWindow* child : status->GetChildren()) {
            auto* bitmap = dynamic_cast<wxStaticBitmap*>(child);
            if (!bitmap || bitmap == placeholder ||
                bitmap->GetPosition() != placeholder->GetPosition())
                continue;
            const wxImage image = bitmap->GetBitmap().ConvertToImage();
            // The sizes are compared first because the pixel comparison runs over the length of
            // the first image and would otherwise read past the end of a smaller second one. An
            // image has three bytes per pixel.
            const bool struck =
                image.GetSize() == struckImage.GetSize() &&
                std::equal(image.GetData(),
                           image.GetData() + 3 * image.GetWidth() * image.GetHeight(),
                           struckImage.GetData());
            if (struck)
                struckShown = bitmap->IsShown();
            else
                chargeShown += bitmap->IsShown();
        }
    };
    // `charged`: a charge was read, so the accumulator shows one charge picture.
    auto expectTavelinLook = [&](bool tavelin, bool charged) {
        bool struckShown = !tavelin;
        int chargeShown = -1;
        overlays(struckShown, chargeShown);
        EXPECT_EQ(struckShown, tavelin);
        EXPECT_EQ(byId<wxWindow>(VELORA_User_SWFrm::ID_BATTERYONLYCHOICE)->IsShown(), tavelin);
        EXPECT_EQ(placeholder->IsShown(), !tavelin);
        EXPECT_EQ(byId<wxWindow>(VELORA_User_SWFrm::ID_POWERSOURCE)->IsShown(), !tavelin);
        // One charge picture is expected if a charge was read and the device has an accumulator,
        // otherwise none. On a Tavelin the charge read must not bring a picture up over the
        // struck-through one.
        EXPECT_EQ(chargeShown, charged && !tavelin ? 1 : 0)
            << "the charge pictures follow the accumulator's";
    };
    struct Case {
        const char* typeFile;
        bool tavelin;
    } cases[] = {{"1\n", true}, {"2\n", false}, {nullptr, false}};
    // The look before the first connect: the accumulator is shown, but no charge has been read
    // yet.
    expectTavelinLook(false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeFile ? c.typeFile : "no type file");
        if (c.typeFile)
            device().writeFile("/tmp/hw_type", c.typeFile);
        else
            device().removeFile("/tmp/hw_type");
        // The same charge is on the device in every case, the Tavelin included, so a missing
        // charge picture can only come from the hardware type.
        device().writeFile("/tmp/power_accu", "80\n");
        connect();
        statusTick(8); // a whole cycle: the charge figures are read
        expectTavelinLook(c.tavelin, true);
        wxtest::toggle(connectButton(), false);
        // After the release the window returns to the look without a device, yet keeps the last
        // charge it read. That holds after the Tavelin too, whose charge picture was hidden until
        // then.
        expectTavelinLook(false, true); // no device
    }
}

TEST_F(UserLinkTest, LostLinkIsReportedOnceWithoutScripts) {
    connect();
    setFaults([](devsim::FaultSwitches& f) { f.unplugAfterFrames = 0; });
    // The device drops the link on its own side, so the test waits up to 100 times 10 ms for it.
    // wxMilliSleep handles no events, so the status timer cannot discover the loss before the test
    // is ready.
    for (int i = 0; i < 100 && !server().unplugged(); ++i)
        wxMilliSleep(10);
    ASSERT_TRUE(server().unplugged());
    clearFrames();
    // The next tick sends the keep-alive, the first request to meet the dead link. Ticking by hand
    // makes the moment of discovery certain.
    moveToPhaseBefore(status_cycle::kKeepAlivePhase);
    statusTick();
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].message, "Connection to device lost");
    EXPECT_EQ(answers.shown()[0].caption, "Communication error");
    EXPECT_TRUE(answers.shown()[0].style & wxICON_ERROR);
    EXPECT_FALSE(frame->connected());
    EXPECT_EQ(SerialPortHandle, -1);
    EXPECT_EQ(connectButton()->GetLabel(), "Connect");
    EXPECT_FALSE(connectButton()->GetValue());
    // At about eight ticks a second a timer still running would tick about three times in this
    // span.
    wxtest::runLoop(400); // the status timer was stopped: no second message
    EXPECT_EQ(answers.shown().size(), 1u);
    // Unlike a release by the button, a lost link must not try to send the scripts, as there is
    // nobody left to receive them.
    for (const std::string& l : lines())
        EXPECT_EQ(l.find("RUNSCRIPT"), std::string::npos) << l;
}

TEST_F(UserLinkTest, GatedChangesAreWrittenOrRefused) {
    // Preset 1 on the device: mic gain allowed, line gain not.
    device().writeFile("/velora/settings/current_preset", "1\n");
    device().writeFile(settingPath(1, param::allow_set_mic_gain), "1\n");
    device().writeFile(settingPath(1, param::allow_set_line_gain), "0\n");
    device().writeFile(settingPath(1, param::roi_enable), "0\n");
    connect();
    auto* mic = byId<wxSlider>(VELORA_User_SWFrm::ID_MICLEVEL);
    auto* lineSlider = byId<wxSlider>(VELORA_User_SWFrm::ID_LINELEVEL);
    EXPECT_TRUE(mic->IsEnabled());
    EXPECT_FALSE(lineSlider->IsEnabled());
    // The permission read at connect ends up in the table's edit level: 5 for the gain that may be
    // changed, 4 for the one that may not. Both the enabled state and the check before a write are
    // expected to agree with it.
    EXPECT_EQ(ParameterTable[param::rec_mic_level].editLevel, 5);
    EXPECT_EQ(ParameterTable[param::rec_line_level].editLevel, 4);

    clearFrames();
    // SetValue moves the slider without an event, so the scroll event is made by hand.
    // ProcessEvent handles it at once, and the results can be checked on the next lines.
    mic->SetValue(33);
    wxScrollEvent moved(wxEVT_SCROLL_CHANGED, mic->GetId());
    moved.SetEventObject(mic);
    mic->GetEventHandler()->ProcessEvent(moved);
    EXPECT_EQ(deviceFile(settingPath(1, param::rec_mic_level)), "33");
    // The file is written before the daemon is told, so that the daemon finds the new value when
    // it looks.
    std::vector<std::string> expected = {
        line(CMD_WRITE_FILE, settingPath(1, param::rec_mic_level), "33"),
        line(CMD_SYSTEM_CALL, "UPDATEDSP", "/velora/daemons/dsp_set rec_mic_level")};
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(text(1023), "33dB");

    // A value the administrator does not let the owner change stays on the PC.
    const std::string before = deviceFile(settingPath(1, param::rec_line_level));
    clearFrames();
    // The slider is disabled, but the event is sent all the same. This shows that the write itself
    // is gated and does not depend on the control being disabled.
    lineSlider->SetValue(7);
    wxScrollEvent lineMoved(wxEVT_SCROLL_CHANGED, lineSlider->GetId());
    lineMoved.SetEventObject(lineSlider);
    lineSlider->GetEventHandler()->ProcessEvent(lineMoved);
    EXPECT_EQ(deviceFile(settingPath(1, param::rec_line_level)), before);
    // In place of the write the device gets a message with the refused path. The 4 in its text is
    // the same number as the edit level checked above.
    ASSERT_FALSE(lines().empty());
    EXPECT_EQ(lines()[0], line(CMD_MESSAGE, settingPath(1, param::rec_line_level),
                               "permission denied writing setting rec_line_level 4, 5\n"));
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(UserLinkTest, PresetButtonActivatesThePresetOnTheDevice) {
    for (int preset = 0; preset < PresetCount; ++preset) { // global: the last preset read wins
        device().writeFile(settingPath(preset, param::presets_enabled), "1\n");
        device().writeFile(settingPath(preset, param::allow_set_preset), "1\n");
    }
    connect();
    // The preset buttons have consecutive ids beginning with preset 1, so preset n is at
    // ID_BTN_PRESET1 + n - 1.
    auto* three = byId<wxToggleButton>(VELORA_User_SWFrm::ID_BTN_PRESET1 + 2);
    EXPECT_TRUE(three->IsEnabled());
    clearFrames();
    wxtest::toggle(three, true);
    EXPECT_EQ(frame->currentPreset(), 3);
    ASSERT_FALSE(lines().empty());
    EXPECT_EQ(lines()[0], line(CMD_SYSTEM_CALL, "SETPRESET", "/velora/scripts/set_preset 3"));
    // Only the first character counts, so a line end written by the device's script does not
    // matter.
    EXPECT_EQ(deviceFile("/velora/settings/current_preset").substr(0, 1), "3");
    EXPECT_TRUE(three->GetValue());
    // The buttons act as one group: the new preset's button stays down while the one for preset 1
    // is up.
    EXPECT_FALSE(byId<wxToggleButton>(VELORA_User_SWFrm::ID_BTN_PRESET1)->GetValue());
}

TEST_F(UserLinkTest, LevelMeterReadsOnlyWhileTheInputPermits) {
    struct Case {
        const char* source;
        const char* head;
        bool reads;
    } cases[] = {
        {"1\n", "a\n", true},  // line input, whatever the head
        {"0\n", "k\n", true},  // microphone with a head that can be metered
        {"0\n", "a\n", false}, // microphone with another head
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + c.head);
        // Both files must be in place before the connect, which already reads the head at its end.
        device().writeFile("/proc/dsp_source", c.source);
        device().writeFile("/velora/mics/current_mic", c.head);
        connect();
        // The phase for the head follows the one for the source, so at the first source read the
        // head may still be the old one. Whether the meter may read is settled when the source
        // comes round again.
        moveToPhaseBefore(status_cycle::kInputSourcePhase);
        statusTick(2); // input source, then head
        moveToPhaseBefore(status_cycle::kInputSourcePhase);
        statusTick(); // the input source again, with the head now known
        clearFrames();
        // The status timer runs during this time as well, so the count below takes just the level
        // reads and ignores its requests.
        wxtest::runLoop(300); // the 10 ms level timer
        int reads = 0;
        for (const Request& s : requests())
            reads += s.name == "/proc/dsp_level";
        if (c.reads)
            EXPECT_GT(reads, 0);
        else
            EXPECT_EQ(reads, 0);
        // Each case needs a fresh connect, so that the permission to read is not carried over from
        // the case before.
        wxtest::toggle(connectButton(), false);
    }
}

} // namespace

namespace {

TEST_F(UserLinkTest, FormatChangeWritesTheDependentChoices) {
    // The permission is given in every preset, so it holds for preset 2 whichever folder is read
    // last.
    for (int preset = 0; preset < PresetCount; ++preset)
        device().writeFile(settingPath(preset, param::allow_set_format), "1\n");
    device().writeFile("/velora/settings/current_preset", "2\n");
    connect();
    auto* format = byId<wxChoice>(VELORA_User_SWFrm::ID_RECFORMATCHOOSER);
    auto* bitrate = byId<wxChoice>(VELORA_User_SWFrm::ID_BITRATECHOOSER);
    ASSERT_TRUE(format->IsEnabled());
    // The format decides the other fields: MP2 offers three bitrates, while BWF and WAV have the
    // single entry "---". The metadata button belongs to BWF alone among these three.
    struct Case {
        const char* format;
        const char* bitrate;
        const char* rate;
        int bitrates;
        bool metadata;
    } cases[] = {
        {"MP2", "128", "32000", 3, false},
        {"BWF", "---", "44100", 1, true},
        {"WAV", "---", "32000", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        clearFrames();
        // SetStringSelection sends no event, so the choice event is sent separately below.
        format->SetStringSelection(c.format);
        wxCommandEvent chosen(wxEVT_CHOICE, format->GetId());
        chosen.SetEventObject(format);
        format->GetEventHandler()->ProcessEvent(chosen);
        // The format goes first and its dependants after it. The writes do not depend on a
        // difference: going from BWF to WAV sends the bitrate again although it was "---" before.
        const std::vector<std::string> expected = {
            line(CMD_WRITE_FILE, settingPath(2, param::rec_file_format), c.format),
            line(CMD_WRITE_FILE, settingPath(2, param::rec_bitrate), c.bitrate),
            line(CMD_WRITE_FILE, settingPath(2, param::rec_sample_rate), c.rate),
        };
        EXPECT_EQ(lines(), expected);
        EXPECT_EQ(bitrate->GetCount(), unsigned(c.bitrates));
        EXPECT_EQ(byId<wxButton>(VELORA_User_SWFrm::ID_METADATABTN)->IsEnabled(), c.metadata);
        EXPECT_EQ(deviceFile(settingPath(2, param::rec_sample_rate)), c.rate);
    }
}

TEST_F(UserLinkTest, ChangeWhileNotConnectedIsStoredButNotSent) {
    auto* mic = byId<wxSlider>(VELORA_User_SWFrm::ID_MICLEVEL);
    mic->SetValue(12);
    wxScrollEvent moved(wxEVT_SCROLL_CHANGED, mic->GetId());
    moved.SetEventObject(mic);
    mic->GetEventHandler()->ProcessEvent(moved);
    // The value goes into the PC's own table under the current preset even without a device.
    EXPECT_STREQ(ParameterValues[param::rec_mic_level][frame->currentPreset()].text, "12");
    EXPECT_TRUE(sent().empty());
}

TEST_F(UserLinkTest, EveryUnacknowledgedWriteIsReportedAndTheValueKept) {
    device().writeFile("/velora/settings/current_preset", "1\n");
    device().writeFile(settingPath(1, param::allow_set_mic_gain), "1\n");
    device().writeFile(settingPath(1, param::roi_enable), "0\n");
    const std::string file = settingPath(1, param::rec_mic_level);
    struct Case {
        const char* name;
        std::function<void(devsim::FaultSwitches&)> set;
        // Two changes are made in each case, so 2 means one message for every failed write and not
        // just for the first.
        int messages; // after two changes
    };
    // An answer confirms a write only if its command fits as well as its name, so the last case
    // has to be reported just like silence. The lambdas refer to `file`, which must live as long
    // as they do.
    const Case cases[] = {
        // clang-format off
        {"acknowledged", [](devsim::FaultSwitches&) {}, 0},
        {"no answer", [&](devsim::FaultSwitches& f) { f.noAnswerPattern = file; }, 2},
        {"right name, another command", [&](devsim::FaultSwitches& f) { f.wrongCommandPattern = file; }, 2},
        // clang-format on
    };
    connect();
    auto* mic = byId<wxSlider>(VELORA_User_SWFrm::ID_MICLEVEL);
    ASSERT_TRUE(mic->IsEnabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFaults(c.set);
        answers.clear();
        clearFrames();
        // Two different values, so the check of the table below can tell that the second one was
        // kept after the first write had already failed.
        for (int value : {31, 32}) {
            mic->SetValue(value);
            wxScrollEvent moved(wxEVT_SCROLL_CHANGED, mic->GetId());
            moved.SetEventObject(mic);
            mic->GetEventHandler()->ProcessEvent(moved);
        }
        ASSERT_EQ(int(answers.shown().size()), c.messages);
        for (const auto& shown : answers.shown()) {
            EXPECT_EQ(shown.caption, "Communication error");
            EXPECT_EQ(shown.message, "An error occured while transfering settings to the device.");
            EXPECT_TRUE(shown.style & wxICON_ERROR);
        }
        EXPECT_STREQ(ParameterValues[param::rec_mic_level][1].text, "32")
            << "the value stays stored";
        EXPECT_TRUE(frame->connected()) << "the link stays up";
        // The two notices are identical, and inOrder uses up one occurrence for each, so both
        // changes must have reached the daemon. The writes themselves may lie between them.
        EXPECT_TRUE(inOrder(
            lines(), {line(CMD_SYSTEM_CALL, "UPDATEDSP", "/velora/daemons/dsp_set rec_mic_level"),
                      line(CMD_SYSTEM_CALL, "UPDATEDSP", "/velora/daemons/dsp_set rec_mic_level")}))
            << "the daemon is told either way";
        clearFaults();
    }
}

} // namespace

namespace {

// The device keeps its own texts when their reads go unanswered at connect: the
// defaults stored in their place are shown, never written over the files.
TEST_F(UserLinkTest, UnansweredReadsAtConnectLeaveTheDeviceFilesAlone) {
    device().writeFile("/velora/settings/current_preset", "9\n");
    // The label is global and the last folder read wins. The other nine folders are answered, yet
    // losing the read of preset 9 is enough to put the default in place of the label.
    writeEverywhere(param::mic_label, "REAL_LABEL");
    device().writeFile(settingPath(9, param::preset_name), "My_Interview");
    // Taken before the connect, so that any write during the loading or the first display shows up
    // as a difference.
    const std::vector<std::string> before = settingsFiles();
    // Exactly mic_label and preset_name of preset 9, the last global read and the
    // current preset; no other file of that folder fits the pattern.
    setFaults([](devsim::FaultSwitches& f) {
        // One pattern has to fit both names, so every bracket offers one letter of each: m or p, i
        // or r, c or e, "_" or s, l or e, a or t, b or "_", e or n. The star takes the rest, "l"
        // or "ame".
        f.noAnswerPattern = "/velora/settings/9/[mp][ri][ec][s_][el][ta][_b][ne]*";
    });
    connect();
    EXPECT_STREQ(ParameterValues[param::mic_label][9].text, "Station_ID")
        << "the default stands in";
    EXPECT_STREQ(ParameterValues[param::preset_name][9].text, "Factory_settings");
    // The requests must equal those of an undisturbed connect: neither a repeated read nor a write
    // of the two defaults may appear.
    EXPECT_EQ(linesWithoutTime(), connectRoad());
    EXPECT_EQ(settingsFiles(), before);
}

TEST_F(UserLinkTest, PresetSwitchWritesBackOnlyWhatTheFilterChanged) {
    writeEverywhere(param::presets_enabled, "1\n");
    writeEverywhere(param::allow_set_preset, "1\n");
    writeEverywhere(param::mic_label, "REAL_LABEL");
    device().writeFile("/velora/settings/current_preset", "1\n");
    // The read of this name goes unanswered, so the store holds the default while the device keeps
    // "My_Interview". Switching to preset 3 shows the default and must not send it.
    device().writeFile(settingPath(3, param::preset_name), "My_Interview");
    device().writeFile(settingPath(3, param::rec_filename_prefix), "take");
    setFaults(
        [](devsim::FaultSwitches& f) { f.noAnswerPattern = "/velora/settings/3/preset_name"; });
    connect();
    // From here on the device answers again, so a wrong write would get through and be seen in its
    // files.
    clearFaults();
    struct Case {
        const char* what;
        const char* storedPrefix; // nullptr: as loaded
        std::vector<std::string> writes;
        const char* prefixFile; // the device's afterwards
    } cases[] = {
        {"as loaded", nullptr, {}, "take"},
        // A text the filter changes is the one write a refresh makes.
        {"unfiltered in the store",
         "my pre;fix",
         {line(CMD_WRITE_FILE, settingPath(3, param::rec_filename_prefix), "my_pre_fix")},
         "my_pre_fix"},
    };
    auto* one = byId<wxToggleButton>(VELORA_User_SWFrm::ID_BTN_PRESET1);
    auto* three = byId<wxToggleButton>(VELORA_User_SWFrm::ID_BTN_PRESET1 + 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Preset 1 has to be current first. Otherwise pressing the button for 3 in the second
        // round would be no switch, and the stored text would be changed under the field that
        // shows it.
        wxtest::toggle(one, true);
        if (c.storedPrefix)
            storeValue(param::rec_filename_prefix, 3, c.storedPrefix);
        // Taken after the change to preset 1 and before the switch under test. The file
        // current_preset, which the switch does change, is not part of this list.
        const std::vector<std::string> before = settingsFiles();
        clearFrames();
        wxtest::toggle(three, true);
        ASSERT_EQ(frame->currentPreset(), 3);
        std::vector<std::string> expected = {
            line(CMD_SYSTEM_CALL, "SETPRESET", "/velora/scripts/set_preset 3")};
        for (const std::string& notice : refreshNotices())
            expected.push_back(notice);
        // The prefix is shown after the two gain levels, before the output's notices.
        expected.insert(expected.begin() + 3, c.writes.begin(), c.writes.end());
        EXPECT_EQ(lines(), expected);
        EXPECT_EQ(deviceFile(settingPath(3, param::preset_name)), "My_Interview");
        EXPECT_EQ(deviceFile(settingPath(3, param::rec_filename_prefix)), c.prefixFile);
        std::vector<std::string> after = settingsFiles();
        // Position of the prefix file of preset 3 in the order of settingsFiles(): three whole
        // presets, then the parameter's own number.
        const std::size_t prefixAt = 3 * ParameterCount + param::rec_filename_prefix;
        // The prefix file was checked on its own above. Putting its old content back lets the
        // comparison cover all the other files at once.
        after[prefixAt] = before[prefixAt];
        EXPECT_EQ(after, before);
    }
}

// A typed prefix is stored and sent filtered; the field then shows just that.
TEST_F(UserLinkTest, PrefixFieldShowsTheTextThatWasSent) {
    device().writeFile("/velora/settings/current_preset", "2\n");
    connect();
    auto* prefix = byId<wxTextCtrl>(VELORA_User_SWFrm::ID_PREFIXNAME);
    ASSERT_TRUE(prefix->IsEnabled());
    // Every unsuitable character is replaced by one "_", so the length stays the same and the
    // caret can stay where it was. In the second row the two UTF-8 bytes of the umlaut are one
    // character in the field and one byte, F6, on the device.
    struct Case {
        const char* typed; // UTF-8
        long caret;
        const char* stored; // device bytes
    } cases[] = {
        {"my pre;fix", 6, "my_pre_fix"},
        {"K\xC3\xB6ln 2", 3, "K\xF6ln_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        clearFrames();
        prefix->ChangeValue(wxString::FromUTF8(c.typed));
        // Comes after ChangeValue, which moves the caret, and before the event, because the
        // handler replaces the text and has to keep this position.
        prefix->SetInsertionPoint(c.caret);
        wxCommandEvent typed(wxEVT_TEXT, prefix->GetId());
        typed.SetEventObject(prefix);
        prefix->GetEventHandler()->ProcessEvent(typed);
        EXPECT_STREQ(ParameterValues[param::rec_filename_prefix][2].text, c.stored);
        // The stored bytes are Latin-1 and must be decoded as such to compare with the field.
        EXPECT_EQ(prefix->GetValue(), wxString(c.stored, wxConvISO8859_1));
        EXPECT_EQ(prefix->GetInsertionPoint(), c.caret);
        ASSERT_FALSE(lines().empty());
        EXPECT_EQ(lines()[0],
                  line(CMD_WRITE_FILE, settingPath(2, param::rec_filename_prefix), c.stored));
        EXPECT_EQ(deviceFile(settingPath(2, param::rec_filename_prefix)), c.stored);
    }
}

// The DEFAULT preset is never editable: its metadata dialog only shows.
TEST_F(UserLinkTest, MetadataDialogIsReadOnlyInTheDefaultPreset) {
    struct Case {
        int preset;
        bool editable;
    } cases[] = {{0, false}, {1, true}};
    // Both rounds have the same permission, format and text on the device; just the preset
    // differs, so the result can only depend on it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        device().writeFile("/velora/settings/current_preset", std::to_string(c.preset) + "\n");
        // The metadata button is enabled for BWF, so without this format the dialog could not be
        // opened.
        device().writeFile(settingPath(c.preset, param::rec_file_format), "BWF");
        device().writeFile(settingPath(c.preset, param::allow_edit_meta_data), "1");
        device().writeFile(settingPath(c.preset, param::rec_meta_description0), "kept");
        connect();
        auto* button = byId<wxButton>(VELORA_User_SWFrm::ID_METADATABTN);
        ASSERT_TRUE(button->IsEnabled());
        int editableFields = 0;
        bool cancelShown = false;
        // Runs when a dialog is shown and plays the user: it counts the editable fields, changes
        // one and presses OK. Other dialogs are left alone.
        answers.onShow([&](wxDialog* dialog) {
            auto* meta = dynamic_cast<MetaDataDlg*>(dialog);
            if (!meta)
                return;
            for (int id : {MetaDataDlg::ID_DESC_EDIT, MetaDataDlg::ID_ORIGIN_EDIT,
                           MetaDataDlg::ID_CC_EDIT, MetaDataDlg::ID_OOO_EDIT})
                editableFields += wxStaticCast(meta->FindWindow(id), wxTextCtrl)->IsEditable();
            cancelShown = meta->FindWindow(MetaDataDlg::ID_CANCEL)->IsShown();
            // A program may change a read-only field, so in the default preset too the dialog
            // holds "edited" when OK comes. The text must then be discarded by the window and not
            // merely be impossible to type.
            wxStaticCast(meta->FindWindow(MetaDataDlg::ID_DESC_EDIT), wxTextCtrl)
                ->ChangeValue("edited");
            wxCommandEvent ok(wxEVT_BUTTON, MetaDataDlg::ID_OK);
            ok.SetEventObject(meta->FindWindow(MetaDataDlg::ID_OK));
            meta->FindWindow(MetaDataDlg::ID_OK)->GetEventHandler()->ProcessEvent(ok);
        });
        clearFrames();
        wxCommandEvent pressed(wxEVT_BUTTON, VELORA_User_SWFrm::ID_METADATABTN);
        pressed.SetEventObject(button);
        frame->GetEventHandler()->ProcessEvent(pressed);
        // The callback refers to variables of this round, so it has to be removed before they go
        // out of scope.
        answers.onShow(nullptr);

        EXPECT_EQ(editableFields, c.editable ? 4 : 0);
        EXPECT_EQ(cancelShown, c.editable);
        EXPECT_STREQ(ParameterValues[param::rec_meta_description0][c.preset].text,
                     c.editable ? "edited" : "kept");
        // Refused writes would appear as messages, so both kinds are counted. Zero for the default
        // preset means that no write was even attempted, while OK in an editable preset accounts
        // for eight requests.
        EXPECT_EQ(sent(CMD_WRITE_FILE).size() + sent(CMD_MESSAGE).size(), c.editable ? 8u : 0u);
        EXPECT_EQ(deviceFile(settingPath(c.preset, param::rec_meta_description0)),
                  c.editable ? "edited" : "kept");
        // The current preset is read at connect, so the next round needs a new link to pick up its
        // own.
        wxtest::toggle(connectButton(), false);
    }
}

} // namespace
