// Start-up, the state the window opens in, the dialogs it owns, the port
// chooser, the threshold order rules and closing.
#include "AdminWindowFixture.h"

#include <gtest/gtest-spi.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "core/Config.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"
#include "support/ControlEvents.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Searches from the given window and returns null if the name is not found or the control has
// another type. It records no failure, so the tests check the pointer where they need a clear
// message.
template <class T> T* named(wxWindow* frame, const char* name) {
    return dynamic_cast<T*>(wxtest::findByName(frame, name));
}

// Returns the whole file, or an empty string if it cannot be opened, so a file that was not
// written shows up as a failed search in the caller.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(AdminWindowTest, OpensOnPresetOneWithTheDefaults) {
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Qyx Administration Software v2.2.6");
    EXPECT_EQ(frame->GetSize(), wxSize(710, 620));
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetId(), 1);
    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(frame->GetIcons().GetIconCount() == 3);

    // Preset 1's button alone is down, although all ten exist while presets are off.
    for (int p = 0; p < PresetCount; ++p) {
        auto* button = named<wxToggleButton>(frame, wxString::Format("BTN_PRESET%d", p).c_str());
        ASSERT_NE(button, nullptr) << p;
        EXPECT_EQ(button->GetValue(), p == 1) << p;
    }
    EXPECT_EQ(admin().currentPreset(), 1);
    auto* chooser = named<wxChoice>(frame, "ActivePresetChooser");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->GetStringSelection(), "PRESET 1");
    EXPECT_EQ(chooser->GetCount(), 2u); // presets are off by default
    EXPECT_EQ(named<wxToggleButton>(frame, "ConnectButton")->GetLabel(), "Connect");
    EXPECT_EQ(AccessLevel, 6);

    // The defaults are held once per parameter and not per preset, so all ten presets must start
    // with the same text.
    for (int i = 0; i < ParameterCount; ++i)
        for (int p = 0; p < PresetCount; ++p) {
            EXPECT_STREQ(ParameterValues[i][p].text, ParameterDefaults[i]) << i << "/" << p;
            // Voice-activated recording is off, so its automatic stop is
            // disabled in the shown preset.
            const bool autostopShown = i == 28 && p == 1;
            EXPECT_EQ(ParameterValues[i][p].enabled, autostopShown ? 0 : 1) << i << "/" << p;
        }
}

// The expected corner is half of what the window leaves free, so a screen 1280 wide puts it at
// (1280 - 710) / 2 = 285. An odd remainder may be rounded either way, hence the tolerance of one
// pixel.
TEST_F(AdminWindowTest, IsCentredOnTheScreen) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxPoint pos = frame->GetPosition();
    EXPECT_NEAR(pos.x, screen.x + (screen.width - 710) / 2, 1);
    EXPECT_NEAR(pos.y, screen.y + (screen.height - 620) / 2, 1);
}

// Many of these fields hold text derived from a stored number, so the table checks the conversion
// as well as the default. The shutdown time "01:00", for example, stands for 60 minutes.
TEST_F(AdminWindowTest, ControlsShowTheDefaultsAndTheirTexts) {
    struct Text {
        const char* field;
        const char* expected;
    } texts[] = {
        {"mic_label", "Station_ID"},
        {"preset_name", "Factory_settings"},
        {"rec_filename_prefix", "_Qyx_serial_number_"},
        {"he_th_label", "22.0 dB"},
        {"he_pga_down_label", "-6.0 dB"},
        {"he_step_timeout_label", "50 ms"},
        {"he_max_overs_label", "1"},
        {"roi_up_th_label", "-9.0 dB"},
        {"roi_pga_down_label", "-0.5 dB"},
        {"roi_pga_down_hold_label", "200 ms"},
        {"roi_att_label", "0.16 s"},
        {"roi_low_th_label", "-18.0 dB"},
        {"roi_pga_up_label", "0.5 dB"},
        {"roi_pga_up_hold_label", "300 ms"},
        {"roi_rel_label", "0.16 s"},
        {"roi_no_th_label", "-24.0 dB"},
        {"li_th_label", "-6.0 dB"},
        {"li_att_label", "0.7 ms"},
        {"li_rel_label", "753.4 ms"},
        {"li_adv_label", "0.71 ms"},
        {"play_headset_level_text", "-10dB"},
        {"play_lineout_level_text", "0dBu"},
        {"mess_level_group2_text", "-10dB"},
        {"pm_shutdown_time_edit", "01:00"},
    };
    for (const Text& t : texts) {
        auto* field = named<wxTextCtrl>(frame, t.field);
        ASSERT_NE(field, nullptr) << t.field;
        EXPECT_EQ(field->GetValue(), t.expected) << t.field;
    }
    // Items are compared together with the selection, because the lists depend on each other: the
    // WAV default is what leaves "---" as the only bitrate.
    struct Choice {
        const char* choice;
        const char* items;
        const char* selected;
    } choices[] = {
        {"rec_format", "WAV|BWF|MP2", "WAV"},
        {"rec_sample_rate", "32000|44100|48000", "48000"},
        {"rec_compr_rate", "---", "---"},
        {"hpf_freq", "80|100|120|150|180|200", "80"},
        {"rec_break_mode", "marker|split|pause", "marker"},
        {"pm_prefered_power_source", "battery|internal", "internal"},
        {"play_continuous_playback", "continuous|single file", "single file"},
    };
    for (const Choice& c : choices) {
        auto* choice = named<wxChoice>(frame, c.choice);
        ASSERT_NE(choice, nullptr) << c.choice;
        wxString items;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            items += (i ? "|" : "") + choice->GetString(i);
        EXPECT_EQ(items, c.items) << c.choice;
        EXPECT_EQ(choice->GetStringSelection(), c.selected) << c.choice;
    }
    // The default rate of 48000 allows a look-ahead of 48000 / 100 = 480.
    EXPECT_EQ(named<wxSpinButton>(frame, "li_adv_spinbutton")->GetMax(), 480);
}

// The dialogs are made together with the window and stay hidden until needed, so they can be found
// among its children right after the start.
TEST_F(AdminWindowTest, ServiceDialogsExistHidden) {
    struct Dialog {
        const char* title;
        int width, height;
    } dialogs[] = {{"Microphone settings", 475, 240},
                   {"User Authentication", 280, 180},
                   {"Firmware Update", 520, 280},
                   {"Device serial number", 250, 165},
                   {"Production test results", 515, 330},
                   {"Service notes", 560, 325},
                   {"Edit users", 388, 225},
                   {"Device information", 380, 315}};
    std::vector<wxDialog*> found;
    // The cast passes over the frame's other children, such as its panels.
    for (wxWindow* child : frame->GetChildren())
        if (auto* d = dynamic_cast<wxDialog*>(child))
            found.push_back(d);
    // Has to stop the test on a wrong count, since the loop below indexes eight entries without
    // checking.
    ASSERT_EQ(found.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(dialogs[i].title);
        wxDialog* d = found[i]; // in creation order
        EXPECT_EQ(d->GetTitle(), dialogs[i].title);
        EXPECT_EQ(d->GetSize(), wxSize(dialogs[i].width, dialogs[i].height));
        EXPECT_EQ(d->GetId(), 1);
        EXPECT_EQ(d->GetName(), "dialog");
        EXPECT_TRUE(d->HasFlag(wxCAPTION));
        EXPECT_TRUE(d->HasFlag(wxSTAY_ON_TOP));
        // The flag only matters for a dialog created without a parent, so it does not conflict
        // with these being children of the frame.
        EXPECT_TRUE(d->HasFlag(wxDIALOG_NO_PARENT));
        EXPECT_FALSE(d->HasFlag(wxCLOSE_BOX));
        EXPECT_FALSE(d->HasFlag(wxRESIZE_BORDER));
        EXPECT_FALSE(d->IsShown());
    }
}

// Position and port number differ by one: entry 0 is "COM1" and entry 98 is "COM99".
TEST_F(AdminWindowTest, PortChooserListsNinetyNinePortsAndShowsTheFirst) {
    auto* ports = named<wxChoice>(frame, "PortChoice");
    ASSERT_NE(ports, nullptr);
    ASSERT_EQ(ports->GetCount(), 99u);
    for (unsigned i = 0; i < 99; ++i)
        EXPECT_EQ(ports->GetString(i), wxString::Format("COM%u", i + 1));
    EXPECT_EQ(ports->GetStringSelection(), "COM1");
}

// The stored number is the position in the list, not the port number, so 5 selects "COM6". 98 is
// the last valid one; 99 and -1 lie outside the list and leave nothing selected. The window is
// built here and not by the fixture because the file has to exist before the window opens.
TEST(AdminStart, PortChooserPreselectsTheStoredPort) {
    testenv::ScopedProcessState processState;
    struct Case {
        const char* stored;
        const char* shown; // "" for no selection
    } cases[] = {{"5", "COM6"}, {"98", "COM99"}, {"99", ""}, {"-1", ""}};
    for (const Case& c : cases) {
        // Each row gets a configuration folder of its own, so no row reads what the window before
        // it wrote.
        testenv::ScopedConfigHome home;
        wxFileName::Mkdir(home.configFolder(), 0777, wxPATH_MKDIR_FULL);
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete when the window reads it.
        std::ofstream(home.configFolder() + "/Qyx.cfg")
            << "[Global]\nLastCOMPort=" << c.stored << "\n";
        auto* frame = new AdminSWFrm(nullptr, 1, "QyX Administration Software");
        auto* ports = named<wxChoice>(frame, "PortChoice");
        EXPECT_EQ(ports->GetStringSelection(), c.shown) << c.stored;
        frame->Destroy();
        // Destroy only marks a top-level window for deletion. The event loop has to run for it to
        // go, and that should happen while this row's folder still exists.
        wxtest::runLoop(20);
    }
}

// Closing has to leave the process as if no window had been open: no configuration object, no open
// port and level 6, with the last port saved on disk.
TEST(AdminStart, ClosingDisconnectsAndWritesTheConfiguration) {
    testenv::ScopedProcessState processState;
    testenv::ScopedConfigHome home;
    auto* frame = new AdminSWFrm(nullptr, 1, "QyX Administration Software");
    wxtest::runLoop(50);
    // Changes the configuration while the window is open, so the file can hold the 3 only if
    // closing wrote it out.
    writeLastComPort(3); // as a connect on COM4 does
    EXPECT_TRUE(frame->Close());
    wxtest::runLoop(50);
    // With false, Get does not create an object on demand, so null shows that closing has given it
    // up.
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    EXPECT_EQ(AccessLevel, 6);
    EXPECT_EQ(SerialPortHandle, -1);
    const std::string text = readFile(home.configFolder() + "/Qyx.cfg");
    EXPECT_NE(text.find("LastCOMPort=3"), std::string::npos) << text;
}

// The autoleveling thresholds keep noise floor <= lower target <= upper target.
TEST_F(AdminWindowTest, ThresholdOrderRules) {
    auto* up = named<wxSlider>(frame, "roi_up_th_slider");
    auto* low = named<wxSlider>(frame, "roi_low_th_slider");
    auto* noise = named<wxSlider>(frame, "roi_no_th_slider");
    ASSERT_TRUE(up && low && noise);
    // A slider dragged past its neighbour stops at the neighbour's value: lower to 1000 ends at
    // the noise floor's 2061. In these rows its label and the noise floor's maximum stay as they
    // were. An accepted move of the lower target updates both, so 3000 reads "-20.8 dB" and
    // becomes the new maximum. Meeting a neighbour exactly is accepted. Labels are relative to
    // 32767: 20 * log10(3000 / 32767) is -20.8.
    struct Case {
        const char* what;
        const char* dragged;
        int to;
        int expected;      // the dragged slider's value afterwards
        const char* label; // its value field afterwards
        int noiseMax;      // the noise floor's maximum afterwards
    } cases[] = {
        {"lower below noise floor", "roi_low_th_slider", 1000, 2061, "-18.0 dB", 32767},
        {"lower above upper", "roi_low_th_slider", 12000, 11614, "-18.0 dB", 32767},
        {"noise floor above lower", "roi_no_th_slider", 5000, 4148, "-24.0 dB", 32767},
        {"upper below lower", "roi_up_th_slider", 3000, 4148, "-9.0 dB", 32767},
        {"upper moved up", "roi_up_th_slider", 20000, 20000, "-4.3 dB", 32767},
        {"lower within bounds", "roi_low_th_slider", 3000, 3000, "-20.8 dB", 3000},
        {"lower at the noise floor", "roi_low_th_slider", 2061, 2061, "-24.0 dB", 2061},
        {"lower at the upper target", "roi_low_th_slider", 11614, 11614, "-9.0 dB", 11614},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        up->SetValue(11614);
        low->SetValue(4148);
        // An accepted row narrows this range, so it is opened again before the value is set and
        // the next row compares the maximum.
        noise->SetRange(0, 32767);
        noise->SetValue(2061);
        // Setting a slider from code raises no scroll event, so the labels are brought up to date
        // by hand. The refused rows rely on these starting texts.
        admin().updateLevelManagementLabels();
        auto* slider = named<wxSlider>(frame, c.dragged);
        wxtest::slide(slider, c.to, wxEVT_SCROLL_THUMBTRACK);
        EXPECT_EQ(slider->GetValue(), c.expected);
        // Only the last part of the name is exchanged: "roi_low_th_slider" becomes
        // "roi_low_th_label".
        const wxString labelName = wxString(c.dragged).BeforeLast('_') + "_label";
        EXPECT_EQ(named<wxTextCtrl>(frame, labelName.c_str())->GetValue(), c.label);
        EXPECT_EQ(noise->GetMax(), c.noiseMax);
    }
}

// The limit is a hundredth of the rate, and the label is the value divided by the rate: 34 / 32000
// s is 1.06 ms and 34 / 48000 s is 0.71 ms. The same 34 therefore reads differently at each rate,
// and setSampleRate has to rewrite the label.
TEST_F(AdminWindowTest, LookAheadMaximumFollowsTheSampleRate) {
    auto* spin = named<wxSpinButton>(frame, "li_adv_spinbutton");
    auto* label = named<wxTextCtrl>(frame, "li_adv_label");
    struct Case {
        int rate, max;
        const char* text; // for the value 34
    } cases[] = {{32000, 320, "1.06 ms"}, {44100, 441, "0.77 ms"}, {48000, 480, "0.71 ms"}};
    for (const Case& c : cases) {
        spin->SetValue(34);
        admin().setSampleRate(c.rate);
        EXPECT_EQ(spin->GetMax(), c.max) << c.rate;
        EXPECT_EQ(spin->GetMin(), 0) << c.rate;
        EXPECT_EQ(label->GetValue(), c.text) << c.rate;
    }
}

// A lookup of a control the layout does not hold, or of another type, fails
// at once with the control's name instead of handing back nothing.
TEST_F(AdminWindowTest, AMissingControlFailsAtOnceWithItsName) {
    // The lookup does two things at once: it records a failure with this text and throws. The
    // inner check takes the exception and the outer one expects exactly one recorded failure, so
    // leaving out either would fail here.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(admin().control("no_such_control"), std::logic_error),
                            "\"no_such_control\" is not in the layout");
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(admin().control<wxSlider>("mic_label"), std::logic_error),
                            "\"mic_label\" is of another type");
    // The same name with its right type succeeds, so the failure just above was about the type
    // alone.
    EXPECT_EQ(admin().control<wxTextCtrl>("mic_label")->GetName(), "mic_label");
}

// The clock timer starts with the window and repeats every 2000 ms. The watchdog is set up with
// its id and owner but not started. Both belong to the frame, so their events arrive there.
TEST_F(AdminWindowTest, ClockTimerRunsAndWatchdogWaitsForAConnect) {
    EXPECT_TRUE(admin().clockTimer().IsRunning());
    EXPECT_EQ(admin().clockTimer().GetInterval(), 2000);
    EXPECT_FALSE(admin().clockTimer().IsOneShot());
    EXPECT_EQ(admin().clockTimer().GetId(), 1252);
    EXPECT_FALSE(admin().watchdogTimer().IsRunning());
    EXPECT_EQ(admin().watchdogTimer().GetId(), 1005);
    EXPECT_EQ(admin().watchdogTimer().GetOwner(), frame);
    EXPECT_EQ(admin().clockTimer().GetOwner(), frame);
}

// The parameter records outlive the window: once it is gone none of them
// points at one of its controls.
TEST(AdminTeardown, RecordsForgetTheDestroyedControls) {
    testenv::ScopedProcessState processState;
    testenv::ScopedConfigHome home;
    auto* frame = new AdminSWFrm(nullptr, 1, "QyX Administration Software");
    // Adds one for each record that points at a control.
    size_t bound = 0;
    for (const SettingParameter& r : ParameterTable)
        bound += r.control != nullptr;
    // Checks first that records were bound at all; without it, the null pointers found after the
    // window is gone would prove nothing.
    ASSERT_EQ(bound, 78u);
    frame->Destroy();
    wxtest::runLoop(20);
    // The window gives up the configuration object when it goes, so null here confirms that the
    // deletion has happened before the records are read.
    ASSERT_EQ(wxConfigBase::Get(false), nullptr) << "the window was not destroyed";
    // Pointer and kind have to be cleared together, since a kind left behind would describe a
    // control that is gone.
    for (const SettingParameter& r : ParameterTable) {
        EXPECT_EQ(r.control, nullptr) << r.name;
        EXPECT_EQ(r.controlKind, CONTROL_NONE) << r.name;
    }
}

// A window created and destroyed leaves nothing allocated behind, its timers
// included.
TEST(AdminTeardown, LeavesNothingAllocatedBehind) {
#if !defined(__SANITIZE_ADDRESS__)
    // Ends the test here as skipped, not as passed, so the report shows that nothing was checked.
    GTEST_SKIP() << "the leak checker comes with the sanitizer build";
#else
    testenv::ScopedProcessState processState;
    {
        // The inner block ends before the check, so the configuration folder's own memory is
        // released by then and is not counted.
        testenv::ScopedConfigHome home;
        auto* frame = new AdminSWFrm(nullptr, 1, "QyX Administration Software");
        wxtest::runLoop(20);
        frame->Destroy();
        // The window is deleted only when the loop runs again; checking before that would find it
        // still in memory.
        wxtest::runLoop(20);
    }
    // This form of the check returns nonzero on a leak and lets the program go on, so the result
    // can be reported as an ordinary test failure.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "see the leak report above";
#endif
}

} // namespace
