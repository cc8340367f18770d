// The service dialogs' windows against their layout tables, transcribed here
// row by row in creation order (which is also the tab order).
#include "admin/CreateUserDlg.h"
#include "admin/DevInfoDialog.h"
#include "admin/SerialNoDlg.h"
#include "admin/ServiceNotesDlg.h"
#include "admin/TestresultsDlg.h"
#include "core/Fonts.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Builds each service dialog hidden under one frame, lists its windows depth first and compares
// the window at each position with the table row of the same index. A row gives class, id, name,
// parent, place, font and style, plus label, text limit or choices where the class has them. Since
// parents are given as row indexes, adding or moving a row means renumbering the parents that
// follow it. The order of the rows is itself part of the check, so a control created in another
// place fails even if it looks the same.
enum Font { DEFAULT, BOLD, MONO };
constexpr int ANY = -2; // any id
// A row with this width has its size left unchecked; its height is not looked at either.
constexpr int D = -1;   // the toolkit's default size

// The members from label on have defaults, so a row can stop after the last value it needs. The
// order of the members is the order of the values in the tables, so a new member belongs at the
// end.
struct Expected {
    const char* cls;
    int id;
    const char* name;
    // The parent must be an earlier row, which holds because a window is listed before its
    // children. In the user dialog, for instance, the three buttons name row 12, the panel just
    // above them.
    int parent; // index of the parent row; -1 the dialog
    int x, y, w, h;
    const char* label = "";
    Font font = DEFAULT;
    // Compared both ways: these bits must be set, and no other bit that decidedBits() covers for
    // the class may be.
    long style = 0;              // bits that must be set
    // 0 means the limit isn't tested.
    unsigned long maxLength = 0; // typed input is cut here
    std::vector<std::string> items = {};
    // Looked at only for choices, where -1 means that nothing is selected.
    int selection = -1;
};

struct DialogCase {
    const char* title;
    int w, h;
    // Creates the dialog when the test asks for it, as the parent frame doesn't exist yet when the
    // table is written.
    std::function<wxDialog*(wxWindow*)> make;
    std::vector<Expected> rows;
};

const wxFont& fontOf(Font f) {
    return f == BOLD ? defaultBoldFont() : f == MONO ? monospaceFont() : defaultFont();
}

// Adds each child before its own children, so a panel gets its index first and its contents follow
// directly. The table indexes rely on this order.
void preOrder(wxWindow* parent, std::vector<wxWindow*>& out) {
    for (wxWindow* child : parent->GetChildren()) {
        out.push_back(child);
        preOrder(child, out);
    }
}

// No border is asked for explicitly, and since decidedBits() covers all border bits of a panel,
// any other border style fails.
const long kPanelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

// The style bits the tables decide, by class: an extra one (a read-only or
// password field where none was asked for) is as wrong as a missing one.
long decidedBits(wxWindow* w) {
    // No row asks for wxTE_PROCESS_ENTER, so its place in this mask means that a text field which
    // sets it fails.
    if (dynamic_cast<wxTextCtrl*>(w))
        return wxTE_PASSWORD | wxTE_READONLY | wxTE_MULTILINE | wxTE_PROCESS_ENTER;
    if (dynamic_cast<wxListBox*>(w))
        return wxLB_SINGLE | wxLB_MULTIPLE | wxLB_EXTENDED | wxLB_SORT;
    if (dynamic_cast<wxPanel*>(w))
        return wxTAB_TRAVERSAL | wxBORDER_MASK;
    // Labels, buttons and choices have no style bits to decide. Their rows must leave style at 0,
    // or the exact comparison in the test would fail.
    return 0;
}

// Positions are relative to the parent window: "CreateButton" at 226, 0 sits at the top of a panel
// that is itself at 0, 133. Each dialog is given id 7 and title "x" on purpose different from what
// is expected, so the test shows that the dialogs set their own id and title.
std::vector<DialogCase> dialogs() {
    return {
        {"Edit users",
         388,
         225,
         [](wxWindow* p) { return new CreateUserDlg(p, 7, "x"); },
         {
             {"wxPanel", 1004, "panel", -1, 0, 0, 388, 225, "", DEFAULT, kPanelStyle},
             {"wxPanel", ANY, "panel", 0, 10, 10, 360, 190, "", DEFAULT, kPanelStyle},
             {"wxListBox", 1006, "listBox", 1, 7, 22, 121, 96, "", DEFAULT, wxLB_SINGLE},
             {"wxStaticText", 1007, "WxStaticText1", 1, 8, 3, D, D, "Existing users:"},
             {"wxTextCtrl", 1008, "UserName", 1, 225, 20, 121, 19, "", DEFAULT, 0, 20},
             {"wxTextCtrl", 1009, "Pwd", 1, 225, 72, 121, 19, "", DEFAULT, wxTE_PASSWORD, 20},
             {"wxTextCtrl", 1010, "RepeatPwd", 1, 225, 98, 121, 19, "", DEFAULT, wxTE_PASSWORD, 20},
             {"wxChoice",
              1012,
              "UserLevel",
              1,
              225,
              45,
              121,
              21,
              "",
              DEFAULT,
              0,
              0,
              {"Administrator", "Superadministrator"},
              0},
             {"wxStaticText", 1013, "WxStaticText2", 1, 169, 23, D, D, "Username:"},
             {"wxStaticText", 1014, "WxStaticText3", 1, 170, 48, D, D, "User level:"},
             {"wxStaticText", 1015, "WxStaticText4", 1, 171, 74, D, D, "Password:"},
             {"wxStaticText", 1016, "WxStaticText5", 1, 133, 100, D, D, "Repeat password:"},
             {"wxPanel", ANY, "panel", 1, 0, 133, 360, 35, "", DEFAULT, kPanelStyle},
             {"wxButton", 1011, "CreateButton", 12, 226, 0, 121, 27, "Create / change"},
             {"wxButton", 1005, "CloseButton", 12, 133, 0, 89, 27, "Close"},
             {"wxButton", 1017, "DeleteButton", 12, 7, 0, 121, 27, "Delete"},
         }},
        {"Device information",
         380,
         315,
         [](wxWindow* p) { return new DevInfoDialog(p, 7, "x"); },
         {
             {"wxPanel", ANY, "panel", -1, 0, 0, 380, 315, "", DEFAULT, kPanelStyle},
             {"wxPanel", ANY, "panel", 0, 10, 10, 340, 295, "", DEFAULT, kPanelStyle},
             {"wxStaticText", 1003, "devDlgSWVer", 1, 139, 17, D, D, "..."},
             {"wxStaticText", 1004, "devDlgHWVer", 1, 139, 42, D, D, "..."},
             {"wxStaticText", 1008, "devDlgSerNum", 1, 139, 67, D, D, "..."},
             {"wxStaticText", 1010, "devDlgTypeVer", 1, 139, 92, D, D, "..."},
             {"wxStaticText", 1013, "devDlgADataValue", 1, 139, 117, D, D, "...", MONO},
             {"wxStaticText", 1015, "devDlgBDataValue", 1, 139, 142, D, D, "...", MONO},
             {"wxStaticText", 1017, "devDlgCDataValue", 1, 139, 167, D, D, "...", MONO},
             {"wxStaticText", 1001, "devDlgSW", 1, 17, 17, D, D, "Firmware version:", BOLD},
             {"wxStaticText", 1002, "devDlgHW", 1, 17, 42, D, D, "Hardware revision:", BOLD},
             {"wxStaticText", 1007, "devDlgBW", 1, 17, 67, D, D, "Serial number:", BOLD},
             {"wxStaticText", 1009, "devDlgType", 1, 17, 92, D, D, "Hardware type:", BOLD},
             {"wxStaticText", 1012, "devDlgAData", 1, 17, 117, D, D, "Internal:", BOLD},
             {"wxStaticText", 1014, "devDlgBData", 1, 17, 142, D, D, "Battery:", BOLD},
             {"wxStaticText", 1016, "devDlgCData", 1, 17, 167, D, D, "Capsule:", BOLD},
             {"wxButton", 1005, "devDlgClipboardBt", 1, 17, 225, 116, 21, "Copy To Clipboard"},
             {"wxButton", 1006, "devDlgOkayBt", 1, 264, 225, 66, 21, "OK"},
         }},
        {"Device serial number",
         250,
         165,
         [](wxWindow* p) { return new SerialNoDlg(p, 7, "x"); },
         {
             {"wxPanel", 1001, "panel", -1, 0, 0, 250, 165, "", DEFAULT, kPanelStyle},
             {"wxPanel", ANY, "panel", 0, 10, 10, 210, 120, "", DEFAULT, kPanelStyle},
             {"wxTextCtrl", 1002, "DeviceSerialNumber", 1, 79, 8, 121, 19, "", DEFAULT,
              wxTE_READONLY},
             {"wxTextCtrl", 1003, "NewSerialNumber", 1, 79, 34, 121, 19, "", DEFAULT, 0, 178},
             {"wxStaticText", 1006, "WxStaticText1", 1, 10, 11, D, D, "SN in device:"},
             {"wxStaticText", 1007, "WxStaticText2", 1, 10, 36, D, D, "New SN:"},
             {"wxPanel", ANY, "panel", 1, 0, 75, 210, 35, "", DEFAULT, kPanelStyle},
             {"wxButton", 1004, "Write_SN", 6, 20, 0, 75, 25, "Write SN"},
             {"wxButton", 1005, "WxButton2", 6, 120, 0, 75, 25, "Close"},
         }},
        {"Service notes",
         560,
         325,
         [](wxWindow* p) { return new ServiceNotesDlg(p, 7, "x"); },
         {
             {"wxPanel", ANY, "panel", -1, 0, 0, 560, 325, "", DEFAULT, kPanelStyle},
             {"wxPanel", ANY, "panel", 0, 15, 15, 515, 285, "", DEFAULT, kPanelStyle},
             {"wxTextCtrl", 1002, "NewNote", 1, 5, 181, 500, 19, "", DEFAULT, 0, 160},
             {"wxTextCtrl", 1001, "NotesWindow", 1, 5, 3, 500, 170, "", DEFAULT,
              wxTE_MULTILINE | wxTE_READONLY},
             {"wxPanel", ANY, "panel", 1, 0, 225, 515, 35, "", DEFAULT, kPanelStyle},
             {"wxButton", 1004, "AddNoteButton", 4, 144, 0, 105, 25, "Add service note"},
             {"wxButton", 1003, "CloseButton", 4, 273, 0, 75, 25, "Close"},
         }},
        {"Production test results",
         515,
         330,
         [](wxWindow* p) { return new TestresultsDlg(p, 7, "x"); },
         {
             {"wxPanel", ANY, "panel", -1, 0, 0, 515, 330, "", DEFAULT, kPanelStyle},
             {"wxPanel", ANY, "panel", 0, 15, 15, 470, 270, "", DEFAULT, kPanelStyle},
             {"wxTextCtrl", 1001, "ResultWindow", 1, 5, 4, 457, 210, "", DEFAULT,
              wxTE_MULTILINE | wxTE_READONLY},
             {"wxButton", 1002, "CloseButton", 1, 198, 230, 75, 25, "Close"},
         }},
    };
}

TEST(ServiceDialogLayout, WindowsAsDesigned) {
    // Created with new because wxWidgets windows are removed through Destroy(). The dialogs are
    // its children and go with it at the end.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    for (const DialogCase& d : dialogs()) {
        SCOPED_TRACE(d.title);
        wxDialog* dialog = d.make(frame);
        // The id passed in was 7; the dialog uses 1 whatever the caller gives.
        EXPECT_EQ(dialog->GetId(), 1);
        EXPECT_EQ(dialog->GetName(), "dialog");
        EXPECT_EQ(dialog->GetTitle(), d.title);
        EXPECT_EQ(dialog->GetSize(), wxSize(d.w, d.h));
        EXPECT_EQ(dialog->GetParent(), frame);
        EXPECT_FALSE(dialog->IsShown());
        const long style = dialog->GetWindowStyleFlag();
        // The mask keeps just these three bits, so the comparison demands all of them and ignores
        // the rest.
        EXPECT_EQ(style & (wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT),
                  wxCAPTION | wxSTAY_ON_TOP | wxDIALOG_NO_PARENT);
        // None of these four may be set: the window has no close box or system menu and can't be
        // resized or maximized.
        EXPECT_EQ(style & (wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMAXIMIZE_BOX), 0);

        std::vector<wxWindow*> windows;
        preOrder(dialog, windows);
        // Must stop the test on a mismatch, since the loop below indexes windows by row and would
        // run past the end if there were too few.
        ASSERT_EQ(windows.size(), d.rows.size());
        for (std::size_t i = 0; i < d.rows.size(); ++i) {
            const Expected& e = d.rows[i];
            wxWindow* w = windows[i];
            // The index goes into the trace because names repeat: several rows are simply called
            // "panel".
            SCOPED_TRACE(std::to_string(i) + " " + e.name);
            EXPECT_EQ(wxString(w->GetClassInfo()->GetClassName()), e.cls);
            if (e.id != ANY) {
                EXPECT_EQ(w->GetId(), e.id);
            }
            EXPECT_EQ(w->GetName(), e.name);
            // The index -1 stands for the dialog itself, which preOrder() doesn't put in the list.
            EXPECT_EQ(w->GetParent(), e.parent < 0 ? dialog : windows[e.parent]);
            EXPECT_EQ(w->GetPosition(), wxPoint(e.x, e.y));
            if (e.w != D) {
                EXPECT_EQ(w->GetSize(), wxSize(e.w, e.h));
            }
            // Compares the native descriptions of the fonts, so two separate font objects with the
            // same face, size and weight count as equal.
            EXPECT_EQ(w->GetFont().GetNativeFontInfoDesc(), fontOf(e.font).GetNativeFontInfoDesc());
            EXPECT_EQ(w->GetWindowStyleFlag() & e.style, e.style);
            // Stricter than the line before. For "Pwd" the covered bits must be exactly
            // wxTE_PASSWORD, so a password field that was also read-only would pass above and fail
            // here.
            EXPECT_EQ(w->GetWindowStyleFlag() & decidedBits(w), e.style);
            // Tells whether the control itself is hidden, not whether it is on screen, so it holds
            // although the dialog is not shown.
            EXPECT_TRUE(w->IsShown());
            EXPECT_TRUE(w->IsEnabled());
            if (auto* label = dynamic_cast<wxStaticText*>(w)) {
                EXPECT_EQ(label->GetLabel(), e.label);
            }
            if (auto* button = dynamic_cast<wxButton*>(w)) {
                EXPECT_EQ(button->GetLabel(), e.label);
            }
            if (auto* field = dynamic_cast<wxTextCtrl*>(w)) {
                // Must come before the limit test, which writes into the field.
                EXPECT_TRUE(field->GetValue().empty());
                if (e.maxLength) {
                    // Typing stops at the limit.
                    field->WriteText(wxString(e.maxLength, 'a'));
                    // With a limit of 20, twenty letters "a" fill the field and this "b" must be
                    // dropped. Writing the full length first also shows that the limit isn't
                    // smaller than the table says.
                    field->WriteText("b");
                    EXPECT_EQ(field->GetValue(), wxString(e.maxLength, 'a'));
                    field->Clear();
                }
            }
            if (auto* choice = dynamic_cast<wxChoice*>(w)) {
                std::vector<std::string> items;
                for (const wxString& item : choice->GetStrings())
                    items.push_back(item.ToStdString());
                // Order counts as well as content, because the selection is an index: 0 means that
                // "Administrator" is preselected.
                EXPECT_EQ(items, e.items);
                EXPECT_EQ(choice->GetSelection(), e.selection);
            }
            if (auto* list = dynamic_cast<wxListBox*>(w)) {
                // The list of users is still empty after construction alone.
                EXPECT_EQ(list->GetCount(), 0u);
            }
        }
    }
    frame->Destroy();
}

} // namespace
