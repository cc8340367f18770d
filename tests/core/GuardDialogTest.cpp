// The guard's report dialog and the start-up self-check, under a display.
#include "core/Fonts.h"
#include "core/MainFrame.h"
#include "core/Parameters.h"
#include "core/ProtocolGuard.h"
#include "core/ProtocolGuardDlg.h"
#include "support/ModalAnswers.h"
#include "support/ScopedProcessState.h"
#include "support/WxTestUtil.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace {

// Drives the guard's report dialog and the default check through their real modal runs. A test
// fills the global GuardLog, then runReport queues a callback, opens the report and lets the
// callback read or close the dialog from inside its modal loop. This helper finds that dialog
// among the top-level windows, and a weak reference tells afterwards whether it was destroyed. The
// layout test builds the dialog directly and never shows it. The last test breaks a table entry in
// a child process, because the check ends the program.
ProtocolGuardDlg* shownReport() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<ProtocolGuardDlg*>(w))
            if (dlg->IsModal())
                return dlg;
    return nullptr;
}

// Runs showGuardReport; `whileShown` acts on the dialog inside its modal run.
// Returns false when no report came up.
bool runReport(std::function<void(ProtocolGuardDlg*)> whileShown,
               wxWeakRef<ProtocolGuardDlg>& seen) {
    bool came = false;
    // Queued before the report opens, because showGuardReport doesn't return until the dialog is
    // closed. The modal loop then runs the callback while the dialog is up.
    wxTheApp->CallAfter([&] {
        ProtocolGuardDlg* dlg = shownReport();
        came = dlg != nullptr;
        // The weak reference turns null once the dialog is deleted, so the caller can test for
        // that without touching freed memory.
        seen = dlg;
        if (dlg)
            whileShown(dlg);
    });
    showGuardReport();
    // When no report came up, this loop is also what runs the queued callback. It must happen
    // before returning, since the callback refers to local variables.
    wxtest::runLoop(50); // the dialog is destroyed when idle
    return came;
}

TEST(ProtocolGuardDlg, LayoutAsDesigned) {
    // The arguments all differ from the design on purpose: id 77, the title, the position, the
    // size and the resize border must have no effect on what is checked below.
    auto* dlg = new ProtocolGuardDlg(nullptr, 77, "the guard", wxPoint(5, 5), wxSize(10, 10),
                                     wxRESIZE_BORDER);
    EXPECT_EQ(dlg->GetId(), 1);
    EXPECT_EQ(dlg->GetName(), "dialog");
    EXPECT_EQ(dlg->GetTitle(), "Qyx protocol guard");
    EXPECT_EQ(dlg->GetSize(), wxSize(585, 325));
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_FALSE(dlg->HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(dlg->HasFlag(wxCLOSE_BOX));

    wxWindow* outer = dlg->GetChildren().GetFirst()->GetData();
    ASSERT_TRUE(dynamic_cast<wxPanel*>(outer));
    EXPECT_EQ(outer->GetName(), "panel");
    EXPECT_EQ(outer->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(outer->GetSize(), wxSize(585, 325));
    wxWindow* inner = outer->GetChildren().GetFirst()->GetData();
    ASSERT_TRUE(dynamic_cast<wxPanel*>(inner));
    EXPECT_EQ(inner->GetName(), "panel");
    EXPECT_EQ(inner->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(inner->GetSize(), wxSize(540, 280));
    EXPECT_EQ(inner->GetFont(), defaultFont());

    // wxDefaultSize marks a control whose size isn't compared.
    struct Row {
        const char* name;
        int id;
        wxPoint pos;
        wxSize size;
        const char* label;
        const wxFont& font;
    } rows[] = {
        {"err_action", 1002, {17, 12}, wxDefaultSize, nullptr, textFont()},
        {"err_log", 1001, {12, 81}, {525, 129}, "err_log", textFont()},
        {"OK", 1003, {221, 235}, {90, 25}, "OK", defaultFont()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        wxWindow* w = wxtest::findByName(dlg, r.name);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->GetParent(), inner);
        EXPECT_EQ(w->GetId(), r.id);
        EXPECT_EQ(w->GetPosition(), r.pos);
        if (r.size != wxDefaultSize) {
            EXPECT_EQ(w->GetSize(), r.size);
        }
        EXPECT_EQ(w->GetFont(), r.font);
    }
    auto* action = dynamic_cast<wxStaticText*>(wxtest::findByName(dlg, "err_action"));
    ASSERT_TRUE(action);
    // The placeholder is 10 + 91 = 101 characters long. The real message takes its place when a
    // report is shown.
    EXPECT_EQ(action->GetLabel(), "err_action" + wxString('-', 91));
    auto* log = dynamic_cast<wxTextCtrl*>(wxtest::findByName(dlg, "err_log"));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->GetValue(), "err_log");
    EXPECT_TRUE(log->IsMultiLine());
    EXPECT_FALSE(log->IsEditable());
    EXPECT_TRUE(dynamic_cast<wxButton*>(wxtest::findByName(dlg, "OK")));
    dlg->Destroy();
}

TEST(ProtocolGuardDlg, ShowsTheLogAndClosesByOk) {
    testenv::ScopedProcessState processState;
    initParameterTable();
    // This text ends up inside the message: "... invalid parameter values while loading from
    // file."
    resetGuardLog("loading from file");
    logMissingValue(2, 3, "Factory_settings");
    GuardLog += "    a line left from an earlier load\n"; // kept: the caller did not reset
    // The texts are copied out during the modal run, because the controls are gone by the time
    // runReport returns.
    wxString action, log;
    wxWeakRef<ProtocolGuardDlg> seen;
    ASSERT_TRUE(runReport(
        [&](ProtocolGuardDlg* dlg) {
            action = static_cast<wxStaticText*>(wxtest::findByName(dlg, "err_action"))->GetLabel();
            log = static_cast<wxTextCtrl*>(wxtest::findByName(dlg, "err_log"))->GetValue();
            // A click made by hand and sent through the button. As a command event it climbs to
            // the parent windows, so a handler in the dialog is reached as with a real click.
            wxCommandEvent click(wxEVT_BUTTON, ProtocolGuardDlg::ID_OK);
            wxWindow* ok = wxtest::findByName(dlg, "OK");
            click.SetEventObject(ok);
            ok->ProcessWindowEvent(click);
        },
        seen));
    EXPECT_EQ(
        action,
        "The protocol guard has detected invalid parameter values while loading from file.\n"
        "This may happen from a version update or a setting corruption.\n"
        "The invalid values have been exchanged, please check the listing below for details.");
    EXPECT_EQ(log, GuardLog);
    EXPECT_TRUE(log.Contains(
        "parameter: \"preset_name\" preset: #3 -missing- new value: \"Factory_settings\""));
    EXPECT_FALSE(seen) << "the dialog destroys itself";
    EXPECT_FALSE(GuardLog.empty()) << "showing leaves the log";
}

TEST(ProtocolGuardDlg, ClosesByTheCloseBox) {
    testenv::ScopedProcessState processState;
    initParameterTable();
    resetGuardLog("loading from device");
    logMissingValue(0, 1, "Station_ID");
    wxWeakRef<ProtocolGuardDlg> seen;
    // Closing by the window frame must end the modal run and destroy the dialog just as OK does.
    ASSERT_TRUE(runReport([](ProtocolGuardDlg* dlg) { dlg->Close(); }, seen));
    EXPECT_FALSE(seen);
}

TEST(ProtocolGuardDlg, EmptyLogShowsNothing) {
    testenv::ScopedProcessState processState;
    // A reset without a logged value leaves nothing to report. Should a dialog appear all the
    // same, the callback closes it, so the test fails instead of hanging.
    resetGuardLog("loading from device");
    ModalAnswers answers;
    wxWeakRef<ProtocolGuardDlg> seen;
    EXPECT_FALSE(runReport([](ProtocolGuardDlg* dlg) { dlg->Close(); }, seen));
    // runReport looks for the guard's own dialog only; this check also covers other dialogs.
    EXPECT_TRUE(answers.shown().empty());
}

TEST(CheckDefaultsDeathTest, BrokenDefaultEndsWithDesignError) {
    // In this style the child starts the test program afresh instead of going on from a fork,
    // which matters with the threads a GUI toolkit may have running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            initParameterTable();
            ParameterTable[parameterIndex("rec_mic_level")].maxValue =
                10; // default 25 no longer fits
            ModalAnswers answers;
            answers.onShow([](wxDialog* d) {
                // The cast tells a message box from other dialogs. Everything is printed to stderr
                // because EXPECT_EXIT matches its pattern against that stream of the child.
                auto* box = dynamic_cast<wxMessageDialog*>(d);
                std::fprintf(stderr, "[%s|%s|%s]", box ? "box" : "dialog",
                             d->GetTitle().utf8_str().data(),
                             box ? box->GetMessage().utf8_str().data() : "");
                // The icon is reported as 1 or 0 so that the pattern can demand a warning box.
                std::fprintf(stderr, "warning:%d\n",
                             box && (box->GetMessageDialogStyle() & wxICON_WARNING) ? 1 : 0);
            });
            checkDefaults();
            std::fprintf(stderr, "returned\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(255),
        "\\[box\\|DESIGN ERROR\\|Dear Developer,\nYour GUI doesn't match with your setting "
        "constraints !\n\n"
        "    parameter: \"rec_mic_level\" preset: #-1 invalid_value: \"25\" new value: "
        "\"0\"\n\n\\]warning:1");
}

} // namespace
