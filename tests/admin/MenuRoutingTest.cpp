// Menus, the accelerator and the window's static routing table.
#include "AdminWindowFixture.h"
#include "support/ControlEvents.h"

#include <map>
#include <utility>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {

// Checks the frame's menus against a table of expected items, then its static event table against
// a list of event kind and id pairs, and finally sends real scroll events to one slider. The menu
// and slider tests need the fixture's window; the routing test reads static data and needs none.
// An id changed in the frame has to be changed in both the menu rows and the routing list.
struct MenuRow {
    const char* menu;
    const char* label;
    int id;
    bool check;
};

// Rows of one menu must stand in display order, since position is counted per menu name; 1018
// before 1017 is therefore deliberate. Item 1030 only opens a submenu, so it has no entry in the
// routing list below.
const MenuRow kMenuRows[] = {
    {"File", "Offline mode", 1014, true},
    {"File", "Load settings from device", 1015, false},
    {"File", "Send settings to device", 1016, false},
    {"File", "Load settings from computer", 1018, false},
    {"File", "Save settings to computer", 1017, false},
    {"Preset", "Enable/disable presets", 1019, true},
    {"Preset", "Send single preset to device", 1020, false},
    {"Preset", "Read single preset from device", 1021, false},
    {"Device", "Display device information", 1025, false},
    {"Device", "Update firmware", 1026, false},
    {"Device", "Add Feature", 1443, false},
    {"Administration", "Edit users", 1027, false},
    {"Service", "Microphone settings", 1030, false},
    {"Service", "Read and write serial number", 1031, false},
    {"Service", "Read production test results", 1032, false},
    {"Service", "Store and read service notes", 1033, false},
    {"Help", "Qyx administration help", 1034, false},
    {"Help", "About", 1036, false},
};

TEST_F(AdminWindowTest, MenuBarTitlesItemsAndIds) {
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const char* titles[] = {"File", "Preset", "Device", "Administration", "Service", "Help"};
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    for (size_t m = 0; m < 6; ++m)
        EXPECT_EQ(bar->GetMenuLabelText(m), titles[m]);

    std::map<std::string, size_t> position; // next expected item index per menu
    for (const MenuRow& row : kMenuRows) {
        SCOPED_TRACE(row.label);
        wxMenu* menu = bar->GetMenu(static_cast<size_t>(bar->FindMenu(row.menu)));
        ASSERT_NE(menu, nullptr);
        // A menu name seen for the first time starts at 0, and the reference lets the increment
        // below carry over to that menu's next row.
        size_t& index = position[row.menu];
        ASSERT_LT(index, menu->GetMenuItemCount());
        wxMenuItem* item = menu->FindItemByPosition(index++);
        // GetItemLabel keeps mnemonic and shortcut characters, so an added "&" or tab fails here,
        // unlike the stripped titles above.
        EXPECT_EQ(item->GetItemLabel(), row.label);
        EXPECT_EQ(item->GetId(), row.id);
        EXPECT_EQ(item->IsCheckable(), row.check);
        if (row.check) {
            EXPECT_FALSE(item->IsChecked());
        }
        EXPECT_TRUE(item->GetHelp().empty());
        EXPECT_FALSE(item->IsSeparator());
    }
    // The rows alone would not notice extra items at the end of a menu. The final index equals the
    // number of rows, for example 5 for File.
    for (const auto& p : position) {
        wxMenu* menu = bar->GetMenu(static_cast<size_t>(bar->FindMenu(p.first)));
        EXPECT_EQ(menu->GetMenuItemCount(), p.second) << p.first;
    }
}

TEST_F(AdminWindowTest, MicrophoneSubmenuHoldsNineteenTypes) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(1030);
    ASSERT_NE(item, nullptr);
    wxMenu* sub = item->GetSubMenu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->GetMenuItemCount(), 19u);
    for (int t = 0; t < 19; ++t) {
        wxMenuItem* type = sub->FindItemByPosition(static_cast<size_t>(t));
        EXPECT_EQ(type->GetItemLabel(), wxString::Format("Type %c", 'A' + t));
        // The ids come in two blocks: A to L are 1037 to 1048, M to S are 1318 to 1324. At t = 12
        // the second block starts, because 1049 belongs to a toggle button.
        EXPECT_EQ(type->GetId(), t < 12 ? 1037 + t : 1318 + (t - 12)) << t;
        EXPECT_FALSE(type->IsCheckable());
    }
}

TEST_F(AdminWindowTest, AcceleratorTableIsSet) {
    ASSERT_NE(frame->GetAcceleratorTable(), nullptr);
    EXPECT_TRUE(frame->GetAcceleratorTable()->IsOk());
}

// Reaches the protected static table of the frame class.
struct RoutingTable : AdminSWFrm {
    // The table is protected, so only a derived class can name it. This struct declares no event
    // table of its own, which makes the name resolve to the frame's.
    static const wxEventTable& table() { return sm_eventTable; }
};

TEST(AdminRouting, OneEntryPerEventKindAndId) {
    std::vector<std::pair<wxEventType, int>> expected;
    expected.emplace_back(wxEVT_CLOSE_WINDOW, wxID_ANY);
    for (int id : {1014, 1015, 1016, 1018, 1017, 1019, 1020, 1021, 1025, 1026, 1443, 1027, 1031,
                   1032, 1033, 1034, 1036})
        expected.emplace_back(wxEVT_MENU, id);
    for (int id = 1037; id <= 1048; ++id)
        expected.emplace_back(wxEVT_MENU, id);
    for (int id = 1318; id <= 1324; ++id)
        expected.emplace_back(wxEVT_MENU, id);
    expected.emplace_back(wxEVT_TIMER, 1005);
    expected.emplace_back(wxEVT_TIMER, 1252);
    for (int id : {1263, 1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057, 1004})
        expected.emplace_back(wxEVT_TOGGLEBUTTON, id);
    // One EVT_COMMAND_SCROLL entry in the frame's table expands to these nine kinds, so five
    // sliders give 45 pairs.
    const wxEventType scrollKinds[] = {
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    for (int id : {1325, 1341, 1354, 1366, 1371})
        for (wxEventType kind : scrollKinds)
            expected.emplace_back(kind, id);
    for (int id : {1328, 1331, 1334, 1344, 1348, 1351, 1357, 1360, 1363, 1374, 1377, 1380, 1387,
                   1388, 1395, 1451})
        expected.emplace_back(wxEVT_SPIN, id);
    for (int id : {1109, 1342, 1370})
        expected.emplace_back(wxEVT_CHECKBOX, id);
    for (int id : {1237, 1446})
        expected.emplace_back(wxEVT_BUTTON, id);
    // Guards the list itself: 1 close, 36 menu, 2 timer, 11 toggle, 45 scroll, 16 spin, 3 checkbox
    // and 2 button entries.
    ASSERT_EQ(expected.size(), 116u);

    std::map<std::pair<wxEventType, int>, int> seen;
    size_t count = 0;
    // The table ends with an entry whose function is null. Entries of the base class sit in a
    // separate table and are not counted.
    for (const wxEventTableEntry* e = RoutingTable::table().entries; e->m_fn; ++e, ++count) {
        // wxID_ANY as last id marks an entry for a single id. A range would cover ids that the key
        // below does not show.
        EXPECT_EQ(e->m_lastId, wxID_ANY) << "an id range at entry " << count;
        ++seen[{e->m_eventType, e->m_id}];
    }
    // With the total equal and each expected pair seen exactly once, no unexpected entry can
    // remain. A missing pair reads as 0 from the map and fails.
    EXPECT_EQ(count, 116u);
    for (const auto& key : expected)
        EXPECT_EQ(seen[key], 1) << "event " << key.first << " id " << key.second;
}

TEST_F(AdminWindowTest, EveryScrollKindReachesTheSliderLabel) {
    auto* slider = dynamic_cast<wxSlider*>(wxtest::findByName(frame, "li_th_slider"));
    auto* label = dynamic_cast<wxTextCtrl*>(wxtest::findByName(frame, "li_th_label"));
    // The cast also gives null when the name belongs to another kind of control.
    ASSERT_TRUE(slider && label);
    const wxEventType kinds[] = {
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    for (wxEventType kind : kinds) {
        // Emptied on each pass, or the text from the first kind would let the remaining eight pass
        // without being handled.
        label->ChangeValue("");
        // The one event of this kind alone, as the toolkit's scroll event.
        slider->SetValue(16384);
        wxScrollEvent event(kind, slider->GetId(), 16384);
        wxtest::send(slider, event);
        // 16384 / 32767 is about one half, hence -6.0 dB.
        EXPECT_EQ(label->GetValue(), "-6.0 dB") << kind;
    }
}

} // namespace
