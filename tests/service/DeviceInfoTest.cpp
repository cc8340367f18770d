// The device-information dialog against the simulated device.
#include "ServiceFixture.h"
#include "admin/DevInfoDialog.h"

#include <wx/clipbrd.h>
#include <wx/stattext.h>

// Drives the device-information dialog through single poll ticks and compares its seven labels,
// and the read frames it sent, with what the simulated device's files hold. Most tests show the
// dialog, call the tick through the access struct and look at the labels right away, so no real
// time passes; one test runs the event loop to check the timer itself. The first tick after a
// connect reads fourteen files and later ticks read six, until resetInfo() makes the dialog start
// over. Because sent() keeps adding up, a test that counts one later tick must call clearFrames()
// before it.
struct DevInfoDialogTestAccess {
    static void tick(DevInfoDialog* dialog) {
        wxtest::timerTick(dialog, dialog->pollTimer_.GetId(), &dialog->pollTimer_);
    }
    static bool polling(DevInfoDialog* dialog) { return dialog->pollTimer_.IsRunning(); }
    static int period(DevInfoDialog* dialog) { return dialog->pollTimer_.GetInterval(); }
};

namespace {

using Access = DevInfoDialogTestAccess;

// Label names in the order values() returns them, so each expected list must follow the same
// order. The tests that compare with seven "..." strings depend on the length of this array.
const char* const kValues[] = {"devDlgSWVer",     "devDlgHWVer",      "devDlgSerNum",
                               "devDlgTypeVer",   "devDlgADataValue", "devDlgBDataValue",
                               "devDlgCDataValue"};

class DeviceInfoTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // The dialog starts hidden with its timer stopped, so a test must call Show() before
        // polling begins.
        dialog = new DevInfoDialog(frame, 1, "ignored");
    }

    // The text comes back as UTF-8, so expected strings can spell out bytes. A label that isn't
    // found gives an empty string, which fails the comparison without crashing the test.
    std::string value(const char* name) {
        auto* label = wxtest::named<wxStaticText>(dialog, name);
        return label ? label->GetLabelText().ToStdString(wxConvUTF8) : std::string();
    }
    std::vector<std::string> values() {
        std::vector<std::string> out;
        for (const char* name : kValues)
            out.push_back(value(name));
        return out;
    }

    DevInfoDialog* dialog = nullptr;
};

// Neither building the dialog nor showing it sends a frame; reading begins with the first tick.
TEST_F(DeviceInfoTest, ShowsDotsUntilTheFirstTick) {
    EXPECT_EQ(values(), std::vector<std::string>(7, "..."));
    dialog->Show();
    EXPECT_EQ(values(), std::vector<std::string>(7, "..."));
    EXPECT_TRUE(sent().empty());
}

TEST_F(DeviceInfoTest, FirstTickReadsEveryRow) {
    dialog->Show();
    Access::tick(dialog);
    // The seeded device: firmware 2.2 and 1.0, revision 3.1, type 0, the power
    // files and calibrations of the factory tree.
    EXPECT_EQ(values(), (std::vector<std::string>{
                            "2.2 - 1.0", "3.1", "QX240117", "Qyx", " 85% :: 0x0c3c :: 0x0100",
                            " 62% :: 0x0b3a :: 0x00f8", "  K  :: 0x0672 :: 0x0200"}));
    // The order of the reads is checked too: eight files read once per connection, then six power
    // files read on each tick. Within a power row the voltage is read before the percentage,
    // although the label shows the percentage first.
    std::vector<std::string> paths;
    for (const CommandFrame& f : sent()) {
        EXPECT_EQ(f.command, CMD_READ_FILE);
        paths.push_back(f.filename);
    }
    EXPECT_EQ(paths,
              (std::vector<std::string>{
                  "/velora/hw_version", "/velora/serialnumber", "/velora/fw_version",
                  "/velora/firmware_version", "/tmp/hw_type", "/tmp/accu_cal", "/tmp/batt_cal",
                  "/tmp/caps_cal", "/tmp/accu_voltage", "/tmp/power_accu", "/tmp/batt_voltage",
                  "/tmp/power_batt", "/tmp/caps_voltage", "/velora/mics/current_mic"}));
}

TEST_F(DeviceInfoTest, LaterTicksReadOnlyThePowerRows) {
    dialog->Show();
    Access::tick(dialog);
    clearFrames();
    device().writeFile("/tmp/power_accu", "86\n");
    // Changed on the device but not expected on screen yet: the hardware revision is read once per
    // connection, so the label stays at 3.1 until resetInfo() and another tick.
    device().writeFile("/velora/hw_version", "9.9\n");
    Access::tick(dialog);
    EXPECT_EQ(sent().size(), 6u);
    EXPECT_EQ(value("devDlgHWVer"), "3.1");
    EXPECT_EQ(value("devDlgADataValue"), " 86% :: 0x0c3c :: 0x0100");

    dialog->resetInfo(); // as after a connect
    EXPECT_EQ(values(), std::vector<std::string>(7, "..."));
    Access::tick(dialog);
    EXPECT_EQ(value("devDlgHWVer"), "9.9");
}

// What the device's files hold, and what the dialog shows for it.
TEST_F(DeviceInfoTest, RowsFollowTheDeviceFiles) {
    // Each case changes one file of the seeded tree and checks one label. Text rows lose trailing
    // white space, so "rev B \t\r\n" shows as "rev B", and byte 0x80 becomes the euro sign.
    struct Case {
        const char* path;
        const char* content; // nullptr: the file is missing
        const char* label;
        // Numbers are read as leading decimal digits and shown in hex with at least four digits:
        // "12ab" gives 12, shown as 0x000c, and 65536 gives 0x10000. Text without digits and
        // values above 4294967295 give 0. The percentage is padded to three places, so 7 shows as
        // "  7%", while 1234 is not cut; -5 shows as 0. The capsule name is put in upper case.
        const char* shown;
    } cases[] = {
        {"/velora/fw_version", nullptr, "devDlgSWVer", "2.2 - undefined"},
        {"/velora/firmware_version", nullptr, "devDlgSWVer", "undefined - 1.0"},
        {"/velora/hw_version", "rev B \t\r\n", "devDlgHWVer", "rev B"},
        {"/velora/hw_version", nullptr, "devDlgHWVer", "undefined"},
        {"/velora/serialnumber", "R&D 7\x80\n", "devDlgSerNum", "R&D 7\xE2\x82\xAC"},
        {"/tmp/hw_type", "1\n", "devDlgTypeVer", "Qyx Tavelin"},
        {"/tmp/hw_type", "2\n", "devDlgTypeVer", "Qyx"},
        {"/tmp/hw_type", nullptr, "devDlgTypeVer", "Qyx"},
        {"/tmp/power_accu", "100\n", "devDlgADataValue", "100% :: 0x0c3c :: 0x0100"},
        {"/tmp/power_accu", "1234", "devDlgADataValue", "1234% :: 0x0c3c :: 0x0100"},
        {"/tmp/power_accu", "  7%", "devDlgADataValue", "  7% :: 0x0c3c :: 0x0100"},
        {"/tmp/power_accu", "-5", "devDlgADataValue", "  0% :: 0x0c3c :: 0x0100"},
        {"/tmp/power_accu", nullptr, "devDlgADataValue", "  0% :: 0x0c3c :: 0x0100"},
        {"/tmp/accu_voltage", "abc", "devDlgADataValue", " 85% :: 0x0000 :: 0x0100"},
        {"/tmp/accu_voltage", "12ab", "devDlgADataValue", " 85% :: 0x000c :: 0x0100"},
        {"/tmp/accu_voltage", "4294967295", "devDlgADataValue", " 85% :: 0xffffffff :: 0x0100"},
        {"/tmp/accu_voltage", "4294967296", "devDlgADataValue", " 85% :: 0x0000 :: 0x0100"},
        {"/tmp/accu_voltage", "99999999999999999999", "devDlgADataValue",
         " 85% :: 0x0000 :: 0x0100"},
        {"/tmp/accu_cal", "65536\n", "devDlgADataValue", " 85% :: 0x0c3c :: 0x10000"},
        {"/tmp/accu_cal", "x", "devDlgADataValue", " 85% :: 0x0c3c :: 0x0000"},
        {"/tmp/batt_voltage", "0\n", "devDlgBDataValue", " 62% :: 0x0000 :: 0x00f8"},
        {"/tmp/power_batt", "", "devDlgBDataValue", "  0% :: 0x0b3a :: 0x00f8"},
        {"/tmp/caps_voltage", "0", "devDlgCDataValue", "  K  :: 0x0000 :: 0x0200"},
        {"/velora/mics/current_mic", nullptr, "devDlgCDataValue", "  ?  :: 0x0672 :: 0x0200"},
        {"/velora/mics/current_mic", "q\n", "devDlgCDataValue", "  Q  :: 0x0672 :: 0x0200"},
        {"/velora/mics/current_mic", "long\n", "devDlgCDataValue", "LONG  :: 0x0672 :: 0x0200"},
    };
    dialog->Show();
    for (const Case& c : cases) {
        // The missing-file cases have a null content, which must not reach the string
        // concatenation.
        SCOPED_TRACE(std::string(c.path) + " = " + (c.content ? c.content : "(missing)"));
        // Undoes the previous case. Without it the fw_version removed by the first case would
        // still be missing in the second, which expects "undefined - 1.0".
        device().seed();
        if (c.content)
            device().writeFile(c.path, c.content);
        else
            device().removeFile(c.path);
        // Makes the next tick read the per-connection files again; otherwise the version, serial
        // number, type and calibration cases would still show values from an earlier round.
        dialog->resetInfo();
        Access::tick(dialog);
        EXPECT_EQ(value(c.label), c.shown);
    }
}

TEST_F(DeviceInfoTest, CalibrationKeepsItsValueWhenARereadFails) {
    dialog->Show();
    Access::tick(dialog);
    // A later connect rereads; this time the calibration cannot be read, and the
    // reset made it 0.
    device().removeFile("/tmp/batt_cal");
    dialog->resetInfo();
    Access::tick(dialog);
    // Only the third part changes, from 0x00f8 to 0x0000: the failed read leaves the 0 set by the
    // reset, while percentage and voltage are read anew.
    EXPECT_EQ(value("devDlgBDataValue"), " 62% :: 0x0b3a :: 0x0000");
}

TEST_F(DeviceInfoTest, ClipboardGetsTheSevenRows) {
    dialog->Show();
    Access::tick(dialog);
    wxtest::click(dialog, "devDlgClipboardBt");
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->Open());
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    // Each row is its caption, a space, a tab and the label's text with its padding kept. Line
    // breaks stand between rows, with none after the last.
    EXPECT_EQ(data.GetText().ToStdString(wxConvUTF8), "Firmware version: \t2.2 - 1.0\n"
                                                      "Hardware revision: \t3.1\n"
                                                      "Serial number: \tQX240117\n"
                                                      "Hardware type: \tQyx\n"
                                                      "Internal: \t 85% :: 0x0c3c :: 0x0100\n"
                                                      "Battery: \t 62% :: 0x0b3a :: 0x00f8\n"
                                                      "Capsule: \t  K  :: 0x0672 :: 0x0200");
}

TEST_F(DeviceInfoTest, PollRunsOnlyWhileShown) {
    EXPECT_FALSE(Access::polling(dialog));
    dialog->Show();
    EXPECT_TRUE(Access::polling(dialog));
    EXPECT_EQ(Access::period(dialog), 1000);
    // OK hides the dialog without destroying it, so the same object can be shown again below and
    // its poll restarts.
    wxtest::click(dialog, "devDlgOkayBt");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(Access::polling(dialog));

    dialog->Show();
    EXPECT_TRUE(Access::polling(dialog));
    dialog->Hide(); // hidden by anyone else
    EXPECT_FALSE(Access::polling(dialog));
}

TEST_F(DeviceInfoTest, TimerReadsAboutOnceASecondAndNothingAfterOk) {
    dialog->Show();
    // With a period of 1000 ms, ticks fall at about 1000 and 2000 ms. Stopping at 2300 ms leaves
    // some slack after the second and stays well short of the third.
    wxtest::runLoop(2300);
    const std::size_t whileShown = sent().size();
    // Two ticks: the first with the per-connection rows, then the power rows.
    EXPECT_EQ(whileShown, 14u + 6u);
    EXPECT_EQ(value("devDlgHWVer"), "3.1");
    wxtest::click(dialog, "devDlgOkayBt");
    // Longer than one period, so a timer still running after OK would have sent more frames.
    wxtest::runLoop(1300);
    EXPECT_EQ(sent().size(), whileShown);
}

TEST_F(DeviceInfoTest, WithoutALinkNothingIsSentAndTheRowsShowFailedReads) {
    dialog->Show();
    close_port();
    AccessLevel = 6;
    // With the port closed each read fails without a frame being sent. The text rows turn to
    // "undefined", numbers to 0 and the capsule to "?", while the type falls back to "Qyx", as it
    // does for a missing file.
    Access::tick(dialog);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(values(),
              (std::vector<std::string>{"undefined - undefined", "undefined", "undefined", "Qyx",
                                        "  0% :: 0x0000 :: 0x0000", "  0% :: 0x0000 :: 0x0000",
                                        "  ?  :: 0x0000 :: 0x0000"}));
}

TEST_F(DeviceInfoTest, ASilentDeviceShowsFailedReadsAfterThreeWaits) {
    dialog->Show();
    noAnswerTo("*");
    Access::tick(dialog);
    EXPECT_EQ(sent().size(), 3u); // then the tick gives up
    clearFrames();
    Access::tick(dialog);
    // The next tick tries again and gives up after three more silent reads; the earlier silence
    // doesn't stop it from asking.
    EXPECT_EQ(sent().size(), 3u);
    // Rows whose files were never asked for in these ticks also show failed values instead of
    // keeping their dots.
    EXPECT_EQ(values(),
              (std::vector<std::string>{"undefined - undefined", "undefined", "undefined", "Qyx",
                                        "  0% :: 0x0000 :: 0x0000", "  0% :: 0x0000 :: 0x0000",
                                        "  ?  :: 0x0000 :: 0x0000"}));
}

TEST_F(DeviceInfoTest, OnlyReadsInARowWithoutAnyFrameEndTheTick) {
    dialog->Show();
    // Missing files are answered at once; they count as failed, not as silent.
    for (const char* path : {"/velora/hw_version", "/velora/serialnumber", "/velora/fw_version",
                             "/velora/firmware_version"})
        device().removeFile(path);
    // The pattern covers accu_cal and batt_cal but not caps_cal, which is read right after them.
    // Two silent reads in a row stay below the three that end a tick.
    noAnswerTo("/tmp/[ab]*_cal"); // two silent reads, then an answer
    Access::tick(dialog);
    EXPECT_EQ(values(),
              (std::vector<std::string>{"undefined - undefined", "undefined", "undefined", "Qyx",
                                        " 85% :: 0x0c3c :: 0x0000", " 62% :: 0x0b3a :: 0x0000",
                                        "  K  :: 0x0672 :: 0x0200"}));
    // All fourteen reads went out, so neither the four missing files nor the two silent ones cut
    // the tick short.
    EXPECT_EQ(sent().size(), 14u);
}

} // namespace
