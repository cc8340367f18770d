// The shared row engine: rows land on the parent their key names, and the
// checked lookup refuses what the layout does not hold.
#include "core/LayoutRows.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

using namespace layout;

// Owns the top-level window for one test or case. Destroying the frame also destroys the controls
// placed on it, so Controls must not be used after it is gone.
struct Frame {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "rows");
    ~Frame() { frame->Destroy(); }
};

// Two panels of one name told apart by key, a row keyed apart from its name.
const std::vector<Placed> kNested = {
    {nullptr, panel(wxID_ANY, "outer", 0, 0, 200, 100)},
    {"outer", panel(wxID_ANY, "inner", 5, 5, 150, 80)},
    {"inner", field(wxID_ANY, "name", "", 1, 2, 50, 20)},
    {"outer", button(wxID_ANY, "ok", "OK", 3, 4, 40, 20)},
    {"inner", button(wxID_ANY, "ok", "Again", 6, 7, 40, 20).keyed("again")},
};

// Parents are looked up by key, not by window name. Both panels are named "panel" and both buttons
// "ok", so only the keys "outer", "inner" and "again" tell them apart.
TEST(LayoutRows, EachRowLandsOnTheParentItsKeyNames) {
    Frame f;
    const Controls c = place(f.frame, kNested);
    struct Case {
        const char* key;
        const char* parent; // nullptr: the root
        const char* name;
        wxPoint pos;
    };
    const Case cases[] = {
        {"outer", nullptr, "panel", {0, 0}}, {"inner", "outer", "panel", {5, 5}},
        {"name", "inner", "name", {1, 2}},   {"ok", "outer", "ok", {3, 4}},
        {"again", "inner", "ok", {6, 7}},
    };
    for (const Case& k : cases) {
        wxWindow* w = c.at(k.key);
        EXPECT_EQ(w->GetParent(), k.parent ? c.at(k.parent) : f.frame) << k.key;
        EXPECT_EQ(w->GetName(), k.name) << k.key;
        // Positions count from the parent's corner: "again" is at (6, 7) inside "inner", wherever
        // that panel lies on the frame.
        EXPECT_EQ(w->GetPosition(), k.pos) << k.key;
    }
    EXPECT_EQ(c.get<wxButton>("again")->GetLabel(), "Again");
}

// A failed lookup does two things, and both are checked: EXPECT_THROW catches the logic_error, and
// EXPECT_NONFATAL_FAILURE requires exactly one gtest failure containing the message, which it then
// swallows so that this test still passes.
TEST(LayoutRows, TheLookupFailsWithTheKeyAndThrows) {
    struct Case {
        const char* what;
        std::vector<Placed> rows;
        const char* lookup; // nullptr: placing the rows must fail
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing", kNested, "nothing", "control \"nothing\" is not in the layout"},
        {"other type", kNested, "ok", "control \"ok\" is of another type"},
        {"key twice",
         {{nullptr, panel(wxID_ANY, "outer", 0, 0, 9, 9)},
          {nullptr, button(wxID_ANY, "outer", "", 0, 0, 9, 9)}},
         nullptr,
         "control \"outer\" is in the layout twice"},
        {"parent not yet placed",
         {{"later", button(wxID_ANY, "b", "", 0, 0, 9, 9)}},
         nullptr,
         "control \"later\" is not in the layout"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new frame per case, so rows placed before a throw disappear with it.
        Frame f;
        if (k.lookup) {
            const Controls c = place(f.frame, k.rows);
            // "ok" exists but is a button, so asking for a wxTextCtrl gives the type message;
            // "nothing" fails earlier, on the key itself.
            EXPECT_NONFATAL_FAILURE(EXPECT_THROW(c.get<wxTextCtrl>(k.lookup), std::logic_error),
                                    k.message);
        } else {
            // Rows are placed in order, so a parent must come before its children. A key may occur
            // once, even when the two controls are of different types.
            EXPECT_NONFATAL_FAILURE(EXPECT_THROW(place(f.frame, k.rows), std::logic_error),
                                    k.message);
        }
    }
}

} // namespace
