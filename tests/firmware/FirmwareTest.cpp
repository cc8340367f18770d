// Firmware update and system upgrade against the simulated device.
#include "admin/AdminSWFrm.h"
#include "admin/SettingsFile.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"
#include "support/AdminOnDevice.h"
#include "support/ControlEvents.h"
#include "support/TestEnv.h"
#include "support/WxTestUtil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testenv::Request;

// The check takes two requests: the device lists the package into a result file, and the program
// reads that file back. The tests compare whole sequences, so the order counts.
const Request kFirmwareCheck[] = {
    {CMD_SYSTEM_CALL, "SYSTEMCALL_UPDATECHECK", "ls /mnt/qyx/firmware.upk > /tmp/update_check"},
    {CMD_READ_FILE, "/tmp/update_check", ""},
};
const Request kFirmwareInstall = {CMD_SYSTEM_CALL, "/tmp/update_check",
                                  "/velora/scripts/update_firmware"};
// The upgrade has a package, a result file and a script of its own, so a mix-up with the firmware
// update would fail the comparison.
const Request kUpgradeCheck[] = {
    {CMD_SYSTEM_CALL, "SYSTEMCALL_UPGRADECHECK", "ls /mnt/qyx/upgrade.upk > /tmp/upgrade_check"},
    {CMD_READ_FILE, "/tmp/upgrade_check", ""},
};
const Request kUpgradeInstall = {CMD_SYSTEM_CALL, "/tmp/upgrade_check",
                                 "/velora/scripts/run_upgrade"};

// Starts each test connected to the simulated device with the highest right used here. The tests
// then drive the menu and the dialog's buttons, script the answers to message boxes, and compare
// the requests that reached the device.
class FirmwareTest : public testenv::OnDeviceTest<testenv::AdminOnDevice> {
protected:
    FirmwareTest() : OnDeviceTest(Options{4}) {}
    void SetUp() override {
        OnDeviceTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the connection would be tried on a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(connectAt(LEVEL_SUPERADMINISTRATOR)); // as after a superadministrator's login
    }
    // Looked up by title on each call. It finds the dialog while hidden too, which the checks
    // after it closes depend on.
    wxDialog* dialog() const { return wxtest::dialogTitled("Firmware Update"); }
    void menu(int id) { wxtest::menu(frame, id); }
    // The ids in use are 1010 for Update and 1011 for saving the settings; DialogLayoutAndWarning
    // ties them to their labels.
    void press(int id) { wxtest::click(wxStaticCast(dialog()->FindWindow(id), wxButton)); }
    // The frame, the port handle and the access level must agree on the state. Connected here also
    // means the superadministrator level, so a test that lowers the level cannot use this.
    void expectConnected(bool yes) {
        EXPECT_EQ(frame->connected(), yes);
        EXPECT_EQ(SerialPortHandle != -1, yes);
        EXPECT_EQ(AccessLevel, yes ? LEVEL_SUPERADMINISTRATOR : LEVEL_NOT_CONNECTED);
    }
};

TEST_F(FirmwareTest, UpdateWithThePackageAsksThenStartsItAndDisconnects) {
    device().writeFile("/mnt/qyx/firmware.upk", "package");
    menu(AdminSWFrm::ID_MENU_UPDATE_FIRMWARE);
    ASSERT_TRUE(dialog()->IsShown());
    // Opening the dialog sends nothing; the check starts with the Update button.
    EXPECT_TRUE(requests().empty());
    // The answer has to be in place before the press, because the question comes up while the
    // press is being handled.
    answers.script({wxID_YES});
    press(1010);
    EXPECT_FALSE(dialog()->IsShown());
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "Confirm firmware update");
    // With No as the default button, pressing Enter by habit does not start the update.
    EXPECT_TRUE(answers.shown()[0].style & wxNO_DEFAULT);
    EXPECT_TRUE(answers.shown()[0].style & wxICON_WARNING);
    // The install request comes last, after the listing was read and the question answered.
    const std::vector<Request> expected = {kFirmwareCheck[0], kFirmwareCheck[1], kFirmwareInstall};
    EXPECT_EQ(requests(), expected);
    // Starting the update also ends the connection: the port is closed and the access level
    // dropped.
    expectConnected(false);
    EXPECT_EQ(frame->control<wxToggleButton>("ConnectButton")->GetLabel(), "Connect");
}

TEST_F(FirmwareTest, UpdateAnsweredNoSendsNothingAfterTheCheck) {
    device().writeFile("/mnt/qyx/firmware.upk", "package");
    menu(AdminSWFrm::ID_MENU_UPDATE_FIRMWARE);
    answers.script({wxID_NO});
    press(1010);
    // The package is looked for before the question is asked, so even a No leaves these two
    // requests behind.
    const std::vector<Request> expected(std::begin(kFirmwareCheck), std::end(kFirmwareCheck));
    EXPECT_EQ(requests(), expected);
    EXPECT_FALSE(dialog()->IsShown());
    expectConnected(true);
}

// Each row leaves the program without proof of a package in a different way: no file, a longer
// name, or a result that cannot be read. All three must end in the same message, with the link
// still up.
TEST_F(FirmwareTest, MissingOrMisnamedPackageIsReportedAndNothingInstalled) {
    struct Case {
        const char* file;
        const char* staleResult;
        const char* silent;
    } cases[] = {
        {nullptr, nullptr, nullptr},
        {"/mnt/qyx/firmware.upk.old", nullptr, nullptr},
        // A result left from an earlier check does not count when the read is not answered.
        {nullptr, "/mnt/qyx/firmware.upk\n", "/tmp/update_check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : c.silent ? "silent" : "none");
        if (c.file)
            device().writeFile(c.file, "package");
        if (c.staleResult)
            device().writeFile("/tmp/update_check", c.staleResult);
        // Fresh switches for each row; setting them below also ends the fault of the row before.
        devsim::FaultSwitches faults;
        if (c.silent)
            faults.noAnswerPattern = c.silent;
        setFaults(faults);
        // Requests and answers are collected across rows, so both are emptied before the next
        // press.
        clearFrames();
        answers.clear();
        menu(AdminSWFrm::ID_MENU_UPDATE_FIRMWARE);
        press(1010);
        ASSERT_EQ(answers.shown().size(), 1u);
        EXPECT_EQ(answers.shown()[0].caption, "No firmware file found.");
        EXPECT_EQ(answers.shown()[0].message,
                  "No firmware file ( \"firmware.upk\" ) was found.\nMake sure you placed a copy "
                  "of that file in the "
                  "\"Qyx\" directory \nof the device in mass storage mode before you start the "
                  "update process.");
        EXPECT_TRUE(answers.shown()[0].style & wxICON_WARNING);
        for (const Request& s : requests())
            EXPECT_NE(s.text, kFirmwareInstall.text);
        // Removes the misnamed package so that it cannot affect the next row.
        if (c.file)
            device().removeFile(c.file);
        expectConnected(true);
    }
}

// The device's listing names the package exactly, up to white space at its
// end; any other text is no package. The device is told not to run its
// listing, so the result file holds what the test lays down.
TEST_F(FirmwareTest, OnlyTheExactPackagePathInTheListingCounts) {
    struct Case {
        const char* listing;
        bool found;
    } cases[] = {
        {"/mnt/qyx/firmware.upk\n", true},      {"/mnt/qyx/firmware.upk \t\r\n", true},
        {"/mnt/qyx/firmware.upk.old\n", false}, {"/mnt/qyx/firmware.upk\n/mnt/qyx/other\n", false},
        {"/mnt/qyx/firmware.up\n", false},      {"x/mnt/qyx/firmware.upk\n", false},
        {" /mnt/qyx/firmware.upk\n", false},    {"", false},
    };
    // The device skips commands that match this pattern, so its own listing does not overwrite the
    // text laid down for each row.
    setFaults([](devsim::FaultSwitches& f) { f.ignoredCommandPattern = "ls /mnt/qyx/*"; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing);
        device().writeFile("/tmp/update_check", c.listing);
        clearFrames();
        answers.clear();
        // Answering No keeps the rows that find a package from installing it and disconnecting, so
        // the next row still has its link.
        answers.script({wxID_NO});
        menu(AdminSWFrm::ID_MENU_UPDATE_FIRMWARE);
        press(1010);
        ASSERT_EQ(answers.shown().size(), 1u);
        EXPECT_EQ(answers.shown()[0].caption,
                  c.found ? "Confirm firmware update" : "No firmware file found.");
        // Found or not, the same two requests go out; the rows differ only in the box shown.
        const std::vector<Request> expected(std::begin(kFirmwareCheck), std::end(kFirmwareCheck));
        EXPECT_EQ(requests(), expected);
        expectConnected(true);
    }
}

// After a complete load the settings go into the file the user picks, as the
// device holds them.
TEST_F(FirmwareTest, SaveAfterACompleteLoadWritesTheDeviceSettings) {
    // A name put on the device alone. Finding it in the saved file proves that the settings were
    // loaded from there first.
    device().writeFile("/velora/settings/4/preset_name", "Before update\n");
    const std::string folder = testenv::makeTempDir("firmware-save");
    const std::string path = folder + "/before_update.Qyx";
    // Fills in the path while the file chooser is on screen, as a user would.
    answers.onShow([&path](wxDialog* d) {
        if (auto* chooser = dynamic_cast<wxFileDialog*>(d))
            chooser->SetPath(path);
    });
    menu(AdminSWFrm::ID_MENU_UPDATE_FIRMWARE);
    press(1011);
    ASSERT_TRUE(frame->lastLoadComplete());
    int choosers = 0;
    // Adds 1 for each file chooser among the boxes shown; exactly one is expected.
    for (const auto& shown : answers.shown())
        choosers += shown.className == "wxFileDialog";
    EXPECT_EQ(choosers, 1);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream saved;
    saved << in.rdbuf();
    // Compared inside EXPECT_TRUE, so a failure prints the short text here instead of two files of
    // 861 lines.
    EXPECT_TRUE(saved.str() == settingsFileText()) << "the file is not what memory holds";
    // The line feed in front ties the match to the start of a line. The one the device file ends
    // with is not part of the value.
    EXPECT_NE(saved.str().find("\n4:preset_name=Before update\n"), std::string::npos);
    EXPECT_EQ(wxStaticCast(dialog()->FindWindow(1011), wxButton)->GetLabel(),
              "Save settings from device");
    EXPECT_TRUE(dialog()->FindWindow(1011)->IsEnabled());
    EXPECT_TRUE(dialog()->IsShown());
    testenv::removeTree(folder);
}

// The upgrade works the other way round from the firmware update: it asks first and looks for the
// package only after a Yes. The three runs cover No, Yes without a package, and Yes with one.
TEST_F(FirmwareTest, UpgradeAsksFirstThenChecks) {
    answers.script({wxID_NO});
    menu(AdminSWFrm::ID_MENU_ADD_FEATURE);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "Confirm system upgrade");
    EXPECT_TRUE(requests().empty());

    answers.clear();
    answers.script({wxID_YES});
    menu(AdminSWFrm::ID_MENU_ADD_FEATURE);
    // The question comes first, then the error about the missing package.
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[1].caption, "No upgrade file found.");
    EXPECT_TRUE(answers.shown()[1].style & wxICON_ERROR);
    // The run answered No sent nothing, so the list needs no clearing before this comparison.
    std::vector<Request> expected(std::begin(kUpgradeCheck), std::end(kUpgradeCheck));
    EXPECT_EQ(requests(), expected);
    expectConnected(true);

    device().writeFile("/mnt/qyx/upgrade.upk", "package");
    // Empties the list, so the comparison below covers the third run alone.
    clearFrames();
    answers.clear();
    answers.script({wxID_YES});
    menu(AdminSWFrm::ID_MENU_ADD_FEATURE);
    EXPECT_EQ(answers.shown().size(), 1u);
    // The same check as before, now followed by the install request.
    expected.push_back(kUpgradeInstall);
    EXPECT_EQ(requests(), expected);
    expectConnected(false);
}

TEST_F(FirmwareTest, NothingIsSentWithoutTheRight) {
    device().writeFile("/mnt/qyx/upgrade.upk", "package");
    device().writeFile("/mnt/qyx/firmware.upk", "package");
    // Lowers the right while the link stays open. Both packages are in place and each question
    // would be answered Yes, so the access level is the one thing left to stop the requests.
    AccessLevel = LEVEL_ADMINISTRATOR;
    answers.setFallback(wxID_YES);
    menu(AdminSWFrm::ID_MENU_ADD_FEATURE);
    menu(AdminSWFrm::ID_MENU_UPDATE_FIRMWARE);
    press(1010);
    EXPECT_TRUE(requests().empty());
    // Asks the frame directly, since expectConnected would demand the superadministrator level.
    EXPECT_TRUE(frame->connected());
}

TEST_F(FirmwareTest, SaveFromASilentDeviceSavesNothingAndSaysSo) {
    devsim::FaultSwitches faults;
    // The device gives no answers, so the load that precedes a save cannot complete.
    faults.silentFromFrame = 1;
    setFaults(faults);
    menu(AdminSWFrm::ID_MENU_UPDATE_FIRMWARE);
    press(1011);
    bool fileChooser = false, told = false;
    // Looks through all boxes shown, because the order of the messages is not what matters here.
    for (const auto& shown : answers.shown()) {
        fileChooser = fileChooser || shown.className == "wxFileDialog";
        told = told || shown.message.find("Nothing was saved") != std::string::npos;
    }
    EXPECT_FALSE(fileChooser);
    EXPECT_TRUE(told);
    auto* save = wxStaticCast(dialog()->FindWindow(1011), wxButton);
    // The failed attempt must leave the dialog open with its label unchanged and all three buttons
    // usable, so the user can try again or cancel.
    EXPECT_EQ(save->GetLabel(), "Save settings from device");
    EXPECT_TRUE(save->IsEnabled());
    EXPECT_TRUE(dialog()->FindWindow(1010)->IsEnabled());
    EXPECT_TRUE(dialog()->FindWindow(1009)->IsEnabled());
    EXPECT_TRUE(dialog()->IsShown());
}

TEST_F(FirmwareTest, DialogLayoutAndWarning) {
    // The dialog is there without the menu having been used.
    wxDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetSize(), wxSize(520, 280));
    EXPECT_EQ(d->GetName(), "dialog");
    struct Expected {
        int id;
        const char* name;
        wxPoint pos;
        wxSize size;
        const char* label;
    } rows[] = {
        {1014, "FWWarningText", {8, 7}, {465, 165}, nullptr},
        {1009, "FWCancelBtn", {365, 0}, {105, 25}, "Cancel"},
        {1010, "FWUpdateBtn", {9, 0}, {102, 25}, "Update"},
        {1011, "FWSaveButton", {116, 0}, {203, 25}, "Save settings from device"},
    };
    // Positions are relative to each control's parent. The buttons have y = 0 because they sit in
    // a row panel of their own, checked below.
    for (const Expected& row : rows) {
        wxWindow* w = d->FindWindow(row.id);
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->GetName(), row.name);
        EXPECT_EQ(w->GetPosition(), row.pos);
        EXPECT_EQ(w->GetSize(), row.size);
        // The warning field has no label in the table; its text is checked at the end through
        // GetValue.
        if (row.label) {
            EXPECT_EQ(w->GetLabel(), row.label);
        }
    }
    // The three buttons share this panel. Cancel ends at 365 + 105 = 470, exactly the panel's
    // width.
    wxWindow* row = d->FindWindow(1009)->GetParent();
    EXPECT_EQ(row->GetPosition(), wxPoint(0, 190));
    EXPECT_EQ(row->GetSize(), wxSize(470, 35));
    wxWindow* inner = row->GetParent();
    EXPECT_EQ(inner->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(inner->GetSize(), wxSize(475, 220));
    EXPECT_EQ(inner->GetParent()->GetId(), 1006);
    auto* warning = wxStaticCast(d->FindWindow(1014), wxTextCtrl);
    EXPECT_TRUE(warning->HasFlag(wxTE_MULTILINE));
    EXPECT_FALSE(warning->IsEditable());
    EXPECT_EQ(warning->GetValue(), "Warning!\nYou are about to replace the existing firmware on "
                                   "the Qyx device.\n\nThis will destroy all "
                                   "settings on the device. Therefore it is strongly recommended "
                                   "to save your settings before proceeding "
                                   "with the update.\n\nAlso make sure you placed a copy of the "
                                   "file \"firmware.upk\" in the \"Qyx\" "
                                   "directory of the device in mass storage mode.");
}

} // namespace
