// The connected user window's status display under the program's own idle
// modes: every figure still shows, and a control changes only when its figure
// does (setting the same label again makes GTK lay the window out anew).
#include "PowerMeter/PowerMeter.h"
#include "core/SerialLink.h"
#include "platform/serial_port.h"
#include "support/UserOnDevice.h"
#include "support/WxTestUtil.h"
#include "user/LevelMeterPanel.h"
#include "user/StatusCycle.h"
#include "user/VELORA_User_SWFrm.h"
#include "user/VELORA_User_SWFrmApp.h"

#include <chrono>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace {

// Whether GTK threw the label's text layout away (to measure it again) during `f`.
template <class F> bool laidOutAgain(wxStaticText* label, F f) {
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label->GetHandle()));
    gpointer alive = layout;
    g_object_add_weak_pointer(G_OBJECT(layout), &alive);
    f();
    if (alive)
        g_object_remove_weak_pointer(G_OBJECT(layout), &alive);
    return alive == nullptr;
}

class UserDisplayTest : public testenv::OnDeviceTest<testenv::UserOnDevice> {
protected:
    UserDisplayTest() : OnDeviceTest(Options{1}) {}
    void SetUp() override {
        processIdleOnlyWhereMarked();
        OnDeviceTest::SetUp();
    }
    void TearDown() override {
        OnDeviceTest::TearDown();
        wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
        wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_ALL);
    }

    wxStaticText* label(int id) const { return wxStaticCast(frame->FindWindow(id), wxStaticText); }
    void connect() { ASSERT_TRUE(testenv::pressConnect(frame)); }
    // One status tick of `phase`.
    void runPhase(int32_t phase) {
        StatusPollPhase = (phase + status_cycle::kPhaseCount - 1) % status_cycle::kPhaseCount;
        statusTick();
    }
    // Bars shown by a charge meter, or -1 for none.
    static int shownBars(const PowerMeter* meter) {
        for (int i = 0; i < PowerMeter::kPictureCount; ++i)
            if (meter->picture(i)->IsShown())
                return i;
        return -1;
    }
};

TEST_F(UserDisplayTest, StatusLabelChangesOnlyWithItsFigure) {
    struct Case {
        int32_t phase;
        const char* file;
        int labelId;
        const char* first;
        const char* firstText;
        const char* second;
        const char* secondText;
    } cases[] = {
        // clang-format off
        {status_cycle::kPowerPhase, "/tmp/power_accu", 1113, "85\n", "85%", "40\n", "40%"},
        {status_cycle::kPowerPhase, "/tmp/power_batt", 1112, "20\n", "20%", "61\n", "61%"},
        {status_cycle::kInputSourcePhase, "/proc/dsp_source", 1020, "1\n", "Line\nLevel", "0\n", "  Mic\nLevel"},
        {status_cycle::kMicHeadPhase, "/velora/mics/current_mic", 1134, "q\n", "TOLMIRA", "k\n", "KESTO"},
        // clang-format on
    };
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        wxStaticText* shown = label(c.labelId);
        device().writeFile(c.file, c.first);
        runPhase(c.phase);
        EXPECT_EQ(shown->GetLabel(), c.firstText);
        EXPECT_FALSE(laidOutAgain(shown, [&] { runPhase(c.phase); }))
            << "the same figure set the label again";
        EXPECT_EQ(shown->GetLabel(), c.firstText);
        device().writeFile(c.file, c.second);
        EXPECT_TRUE(laidOutAgain(shown, [&] { runPhase(c.phase); }));
        EXPECT_EQ(shown->GetLabel(), c.secondText);
    }
}

TEST_F(UserDisplayTest, ChargePicturesFollowTheFigures) {
    struct Case {
        const char* accu;
        const char* battery;
        int accuBars, batteryBars;
    } cases[] = {{"85\n", "20\n", 5, 1},
                 {"85\n", "20\n", 5, 1},
                 {"0\n", "100\n", 0, 5},
                 {"41\n", "60\n", 3, 3}};
    connect();
    ASSERT_TRUE(
        frame->FindWindow(VELORA_User_SWFrm::ID_ACCUIMAGEPLACEHOLDER)->IsShown()); // the base model
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.accu) + c.battery);
        device().writeFile("/tmp/power_accu", c.accu);
        device().writeFile("/tmp/power_batt", c.battery);
        runPhase(status_cycle::kPowerPhase);
        EXPECT_EQ(shownBars(frame->accuMeter()), c.accuBars);
        EXPECT_EQ(shownBars(frame->batteryMeter()), c.batteryBars);
    }
}

TEST_F(UserDisplayTest, HeadPictureShownAndHiddenOnlyWhenTheHeadChanges) {
    struct Case {
        const char* head;      // null: the file is gone, the read gives nothing
        int picture;           // head category shown, -1 none
        const char* typeLabel; // after the read
        bool noMicText;
    } cases[] = {
        {"k\n", 1, "KESTO", false},      {"k\n", 1, "KESTO", false}, {"l\n", 0, "KESTO", false},
        {"m\n", 3, "KESTO", false},      {"a\n", -1, "none", true},  {"q\n", 0, "TOLMIRA", false},
        {nullptr, -1, "TOLMIRA", false},
    };
    connect();
    int shows = 0;
    const int32_t categories[] = {0, 1, 3};
    for (int32_t category : categories)
        frame->headPicture(category)->Bind(wxEVT_SHOW, [&shows](wxShowEvent& e) {
            ++shows;
            e.Skip();
        });
    int previous = -2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head ? c.head : "no file");
        if (c.head)
            device().writeFile("/velora/mics/current_mic", c.head);
        else
            device().removeFile("/velora/mics/current_mic");
        shows = 0;
        runPhase(status_cycle::kMicHeadPhase);
        for (int32_t category : categories)
            EXPECT_EQ(frame->headPicture(category)->IsShown(), category == c.picture) << category;
        EXPECT_FALSE(frame->invalidHeadPicture()->IsShown());
        EXPECT_EQ(label(1134)->GetLabel(), c.typeLabel);
        EXPECT_EQ(label(1132)->IsShown(), c.noMicText);
        // One picture hidden and one shown at most; none when the picture stays.
        const int expected = c.picture == previous ? 0 : (previous >= 0) + (c.picture >= 0);
        if (previous != -2) {
            EXPECT_EQ(shows, expected);
        }
        previous = c.picture;
    }
}

TEST_F(UserDisplayTest, LevelBarFollowsTheDeviceLevel) {
    // The shown level falls 1 dB per 60 ms: 31 dB in 1.9 s; five times that for
    // a loaded machine and the sanitizer build.
    constexpr int kFallMs = 31 * 60 * 5;
    device().writeFile("/proc/dsp_source", "1\n");
    device().writeFile("/proc/dsp_level", "32767"); // 0 dB, read as it is: no newline
    connect();
    runPhase(status_cycle::kInputSourcePhase);
    LevelMeterPanel* meter = frame->levelMeter();
    struct Case {
        const char* reading;
        int32_t lit;
    } cases[] = {{"32767", 330}, {"1000", 123}, {"32767", 330}}; // 0, -30.3, 0 dB
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        device().writeFile("/proc/dsp_level", c.reading);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFallMs);
        while (meter->litHeight() != c.lit && std::chrono::steady_clock::now() < end)
            wxtest::runLoop(20);
        EXPECT_EQ(meter->litHeight(), c.lit);
    }
}

} // namespace
