// Pictures of every service dialog filled from the simulated device, for a
// person to look at. Not a test of its own: tests/service/screenshots.sh runs it.
//   service_screenshots OUT_DIR
#include "ServiceFixture.h"
#include "admin/CreateUserDlg.h"
#include "admin/DevInfoDialog.h"
#include "admin/SerialNoDlg.h"
#include "admin/ServiceNotesDlg.h"
#include "admin/TestresultsDlg.h"

#include <cstdlib>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/utils.h>

struct DevInfoDialogTestAccess {
    static void tick(DevInfoDialog* dialog) {
        wxtest::timerTick(dialog, dialog->pollTimer_.GetId(), &dialog->pollTimer_);
    }
};

namespace {

class Screens : public ServiceFixture {
protected:
    // Shows the dialog, lets it draw, and captures its window.
    void capture(wxDialog* dialog, const char* file) {
        dialog->Show();
        wxtest::runLoop(400);
        GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(dialog->GetHandle()));
        ASSERT_NE(window, nullptr);
        // Without a window manager GTK draws the dialog as an unfocused window
        // (its labels dimmed); the layout and texts are what counts here.
        const unsigned long xid = gdk_x11_window_get_xid(window);
        const wxString out = wxFileName(outDir(), file).GetFullPath();
        const wxString command = wxString::Format("import -window 0x%lx %s", xid, out);
        EXPECT_EQ(wxExecute(command, wxEXEC_SYNC), 0) << command;
        EXPECT_TRUE(wxFileName::FileExists(out)) << out;
        printf("%s\n", out.utf8_str().data());
    }
    static wxString outDir() {
        const char* dir = std::getenv("QYX_SCREENSHOT_DIR");
        return dir ? wxString(dir) : wxString(".");
    }
};

TEST_F(Screens, EveryServiceDialog) {
    device().setUser("alice", 4, "pw");
    device().setUser("Jo_Doe_1", 3, "pw");

    auto* users = new CreateUserDlg(frame);
    users->Show();
    users->loadUserList();
    auto* list = wxtest::named<wxListBox>(users, "listBox");
    list->SetSelection(list->FindString("alice"));
    wxtest::named<wxTextCtrl>(users, "UserName")->SetValue("alice");
    wxtest::named<wxTextCtrl>(users, "Pwd")->SetValue("secret");
    wxtest::named<wxTextCtrl>(users, "RepeatPwd")->SetValue("secret");
    capture(users, "edit_users.png");
    users->Hide();

    auto* info = new DevInfoDialog(frame);
    info->Show();
    DevInfoDialogTestAccess::tick(info);
    capture(info, "device_information.png");
    info->Hide();

    auto* serial = new SerialNoDlg(frame);
    serial->loadSerialNumber();
    capture(serial, "serial_number.png");
    serial->Hide();

    auto* notes = new ServiceNotesDlg(frame);
    notes->Show();
    notes->loadNotes();
    wxtest::named<wxTextCtrl>(notes, "NewNote")->SetValue("Headphone socket replaced");
    capture(notes, "service_notes.png");
    notes->Hide();

    auto* results = new TestresultsDlg(frame);
    results->Show();
    results->loadResults();
    capture(results, "test_results.png");
    results->Hide();
}

} // namespace
