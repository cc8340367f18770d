// The administration program with its menus enabled for an access level, as a
// login would leave them, so screenshots can show the menus that need one.
//   admin_at_level LEVEL   (1 to 6)
// Once shown it prints where each menu title sits in the window, one line each:
//   menu-title <x> <y> <title>
//   admin_at_level --menus
// prints the window's menu bar, one menu a line, and ends:
//   menu <title>|<item>|<item>...
#include "admin/AdminSWFrm.h"
#include "admin/AdminSWFrmApp.h"
#include "core/SerialLink.h"

#include <cstdio>
#include <cstdlib>
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/timer.h>

namespace {

void printMenuTitles(wxFrame* frame) {
    GtkWidget* bar = GTK_WIDGET(frame->GetMenuBar()->GetHandle());
    GtkWidget* top = gtk_widget_get_toplevel(bar);
    GList* items = gtk_container_get_children(GTK_CONTAINER(bar));
    for (GList* l = items; l; l = l->next) {
        GtkWidget* item = GTK_WIDGET(l->data);
        GtkAllocation a;
        gtk_widget_get_allocation(item, &a);
        int x = 0, y = 0;
        gtk_widget_translate_coordinates(item, top, a.width / 2, a.height / 2, &x, &y);
        std::printf("menu-title %d %d %s\n", x, y, gtk_menu_item_get_label(GTK_MENU_ITEM(item)));
    }
    g_list_free(items);
    std::fflush(stdout);
}

void printMenuTable(wxFrame* frame) {
    const wxMenuBar* bar = frame->GetMenuBar();
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        wxString line = bar->GetMenuLabelText(m);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        for (auto node = items.GetFirst(); node; node = node->GetNext())
            line += "|" + node->GetData()->GetItemLabelText();
        std::printf("menu %s\n", line.utf8_str().data());
    }
    std::fflush(stdout);
}

class AtLevelApp : public AdminSWFrmApp {
public:
    bool OnInit() override {
        if (argc > 1 && argv[1] == "--menus") {
            if (!AdminSWFrmApp::OnInit())
                return false;
            printMenuTable(static_cast<wxFrame*>(GetTopWindow()));
            GetTopWindow()->Destroy();
            return true;
        }
        const int level = argc > 1 ? std::atoi(argv[1].c_str()) : 0;
        if (level < 1 || level > 6) {
            std::fprintf(stderr, "usage: admin_at_level LEVEL (1 to 6)\n");
            return false;
        }
        if (!AdminSWFrmApp::OnInit())
            return false;
        AccessLevel = level;
        // The window's own road to re-enable its menus: the offline-mode item's event.
        wxCommandEvent refresh(wxEVT_MENU, AdminSWFrm::ID_MENU_OFFLINE);
        GetTopWindow()->GetEventHandler()->ProcessEvent(refresh);
        auto* frame = static_cast<wxFrame*>(GetTopWindow());
        // Sizes are final once the window has been drawn.
        timer_.Bind(wxEVT_TIMER, [frame](wxTimerEvent&) { printMenuTitles(frame); });
        timer_.StartOnce(500);
        return true;
    }

private:
    wxTimer timer_;
};

} // namespace

wxIMPLEMENT_APP(AtLevelApp);
