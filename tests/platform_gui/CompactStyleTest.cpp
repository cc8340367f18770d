// The compact style's effect on controls at the windows' fixed sizes.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "core/Fonts.h"
#include "platform/gtk_style.h"
#include "support/WxTestUtil.h"
#include "user/LevelMeterPanel.h"

#include <algorithm>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {

GtkWidget* native(wxWindow* window) { return GTK_WIDGET(window->GetHandle()); }

// Input windows a widget keeps inside its parent's window, in its parent's coordinates.
std::vector<GdkRectangle> inputAreas(GtkWidget* widget) {
    std::vector<GdkRectangle> areas;
    // The list belongs to GDK and is not freed here.
    for (GList* l = gdk_window_peek_children(gtk_widget_get_window(widget)); l; l = l->next) {
        GdkWindow* child = GDK_WINDOW(l->data);
        gpointer owner = nullptr;
        gdk_window_get_user_data(child, &owner);
        // Widgets without a window of their own share the parent's, so neighbours' input windows
        // turn up in this list as well. The owner check sorts those out.
        if (owner != widget || !gdk_window_is_input_only(child) || !gdk_window_is_visible(child))
            continue;
        GdkRectangle r;
        gdk_window_get_position(child, &r.x, &r.y);
        r.width = gdk_window_get_width(child);
        r.height = gdk_window_get_height(child);
        areas.push_back(r);
    }
    return areas;
}

// A click at (x, y) of a widget, delivered as the X server would: to the
// topmost of the widget's input windows there (siblings are listed topmost
// first). Sent straight to the toolkit so other windows on the display
// cannot take it. False when no input window of the widget is there.
bool clickAt(GtkWidget* widget, int x, int y) {
    // The allocation is in the parent window's coordinates, as are the child positions. For a
    // control at (20, 20), a click at (7, 5) is looked for at (27, 25).
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    const int px = a.x + x, py = a.y + y;
    GdkWindow* target = nullptr;
    for (GList* l = gdk_window_peek_children(gtk_widget_get_window(widget)); l && !target;
         l = l->next) {
        GdkWindow* child = GDK_WINDOW(l->data);
        gpointer owner = nullptr;
        gdk_window_get_user_data(child, &owner);
        int cx, cy;
        gdk_window_get_position(child, &cx, &cy);
        if (owner == widget && gdk_window_is_visible(child) && px >= cx && py >= cy &&
            px < cx + gdk_window_get_width(child) && py < cy + gdk_window_get_height(child))
            target = child;
    }
    if (!target)
        return false;
    int cx, cy;
    gdk_window_get_position(target, &cx, &cy);
    GdkDevice* pointer =
        gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    // A click needs both events, and the loop runs after each one so that the press is dealt with
    // before the release arrives.
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        // The event owns a reference to its window, which gdk_event_free gives up; without the
        // extra one the target would lose a reference it still needs.
        event->button.window = GDK_WINDOW(g_object_ref(target));
        event->button.send_event = TRUE;
        event->button.time = GDK_CURRENT_TIME;
        // Event coordinates count from the target input window's corner, not from the widget's.
        event->button.x = px - cx;
        event->button.y = py - cy;
        event->button.button = 1;
        gdk_event_set_device(event, pointer);
        gtk_main_do_event(event);
        gdk_event_free(event);
        wxtest::runLoop(20);
    }
    return true;
}

// Both rectangles must be in the same coordinates. Touching edges count as inside.
bool inside(const GdkRectangle& r, const GtkAllocation& a) {
    return r.x >= a.x && r.y >= a.y && r.x + r.width <= a.x + a.width &&
           r.y + r.height <= a.y + a.height;
}

// The pixel at (x, y) of a widget as the toolkit draws the whole window.
wxColour drawnPixel(wxWindow* window, int x, int y) {
    // The whole window is drawn, not just the control, so whatever shows through a transparent
    // part is included. The window must have been shown and laid out first, as its allocated size
    // sets the size of the picture.
    GtkWidget* toplevel = gtk_widget_get_toplevel(native(window));
    const int width = gtk_widget_get_allocated_width(toplevel);
    const int height = gtk_widget_get_allocated_height(toplevel);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(toplevel, cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    int tx = 0, ty = 0;
    // Turns the control's coordinates into those of the picture, which starts at the top-level
    // window's corner.
    gtk_widget_translate_coordinates(native(window), toplevel, x, y, &tx, &ty);
    // The stride counts bytes, so the row is found with a byte pointer and only then read as
    // 32-bit pixels.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + ty * cairo_image_surface_get_stride(surface);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[tx];
    cairo_surface_destroy(surface);
    // Each pixel holds red, green and blue from the higher to the lower bits: 0x3888F8 gives 0x38,
    // 0x88 and 0xF8.
    return wxColour((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
}

// As text, a failed comparison prints readable colours.
std::string html(const wxColour& c) { return c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString(); }

// GTK's warnings and criticals, counted (GTK logs them structured, past
// g_log_set_handler) and still written out.
int g_gtkMessages = 0;

GLogWriterOutput countingWriter(GLogLevelFlags level, const GLogField* fields, gsize count,
                                gpointer data) {
    // A negative length marks a zero-terminated field. It is checked before the value is read as
    // text, since other fields may hold raw bytes.
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL))
        for (gsize i = 0; i < count; ++i)
            if (std::string(fields[i].key) == "GLIB_DOMAIN" && fields[i].length < 0 &&
                std::string(static_cast<const char*>(fields[i].value)) == "Gtk")
                ++g_gtkMessages;
    return g_log_writer_default(level, fields, count, data);
}

class CompactStyleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // GLib lets the writer be set only once in a process, while this function runs again when
        // the tests are repeated. The static flag keeps it to one call.
        static bool installed = false;
        if (!installed)
            g_log_set_writer_func(countingWriter, nullptr, nullptr);
        installed = true;
    }
    void SetUp() override {
        // Starts at zero for each test, so a message is charged to the test that caused it.
        g_gtkMessages = 0;
        frame = new wxFrame(nullptr, wxID_ANY, "style", wxPoint(0, 0), wxSize(640, 480));
        panel = new wxPanel(frame, wxID_ANY, {0, 0}, {640, 480});
    }
    void TearDown() override {
        frame->Destroy();
        wxtest::runLoop(20);
    }
    // Call this after creating the controls: the font is given only to the panel's direct children
    // present at that moment. The loop then gives GTK time to lay out and draw, without which
    // allocations and input windows cannot be examined.
    void show() {
        for (wxWindow* child : panel->GetChildren())
            child->SetFont(defaultFont());
        frame->Show();
        wxtest::runLoop(200);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

TEST_F(CompactStyleTest, EveryControlFitsTheSizeTheWindowsGiveIt) {
    enum Kind {
        SpinArrows,
        SpinCtrl,
        Check,
        CheckText,
        Choice,
        HSlider,
        VSlider,
        Text,
        Button,
        Toggle
    };
    struct Case {
        Kind kind;
        int w, h;
    };
    // Several kinds appear at more than one size, because a minimum that fits the larger may still
    // exceed the smaller.
    const Case cases[] = {
        {SpinArrows, 15, 25}, {SpinArrows, 20, 21}, {SpinCtrl, 46, 22}, {SpinCtrl, 80, 22},
        {Check, 16, 17},      {Check, 17, 17},      {Check, 16, 18},    {Check, 17, 24},
        {CheckText, 97, 17},  {Choice, 80, 21},     {Choice, 145, 21},  {HSlider, 185, 25},
        {VSlider, 38, 296},   {Text, 132, 19},      {Text, 59, 20},     {Button, 99, 23},
        {Toggle, 58, 25},
    };
    std::vector<wxWindow*> windows;
    int y = 0;
    for (const Case& c : cases) {
        // The controls are stacked in a column with one pixel between them, so none covers
        // another. The tall slider stands to the right of the column and does not move it down.
        const wxPoint pos(c.kind == VSlider ? 400 : 5, y);
        const wxSize size(c.w, c.h);
        wxWindow* w = nullptr;
        switch (c.kind) {
            case SpinArrows:
                w = new wxSpinButton(panel, wxID_ANY, pos, size, wxSP_VERTICAL);
                // Works on the native widget, so it can only follow the creation.
                platform::make_spin_button_vertical(w->GetHandle());
                break;
            case SpinCtrl:
                w = new wxSpinCtrl(panel, wxID_ANY, "23", pos, size, wxSP_ARROW_KEYS, 0, 59, 23);
                break;
            case Check:
                w = new wxCheckBox(panel, wxID_ANY, "", pos, size);
                break;
            case CheckText:
                w = new wxCheckBox(panel, wxID_ANY, "Enable presets", pos, size);
                break;
            case Choice:
                w = new wxChoice(panel, wxID_ANY, pos, size, wxArrayString(1, "Headphone"));
                break;
            case HSlider:
                w = new wxSlider(panel, wxID_ANY, 0, 0, 10, pos, size, wxSL_HORIZONTAL);
                break;
            case VSlider:
                w = new wxSlider(panel, wxID_ANY, 0, 0, 10, pos, size, wxSL_VERTICAL);
                break;
            case Text:
                w = new wxTextCtrl(panel, wxID_ANY, "0dB", pos, size);
                break;
            case Button:
                w = new wxButton(panel, wxID_ANY, "Sync now", pos, size);
                break;
            case Toggle:
                w = new wxToggleButton(panel, wxID_ANY, "DEFAULT", pos, size);
                break;
        }
        windows.push_back(w);
        if (c.kind != VSlider)
            y += c.h + 1;
    }
    // Sizes are examined in a second loop because the allocations are settled only once the window
    // has been shown.
    show();
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << cases[i].w << "x" << cases[i].h);
        GtkRequisition minimum;
        // GTK does not willingly give a widget less than its minimum, so a minimum above the fixed
        // size would make the control outgrow its place. The allocation is then compared exactly,
        // which also catches a control that ended up smaller.
        gtk_widget_get_preferred_size(native(windows[i]), &minimum, nullptr);
        EXPECT_LE(minimum.width, cases[i].w);
        EXPECT_LE(minimum.height, cases[i].h);
        GtkAllocation a;
        gtk_widget_get_allocation(native(windows[i]), &a);
        EXPECT_EQ(a.width, cases[i].w);
        EXPECT_EQ(a.height, cases[i].h);
        // An area reaching outside the control would take clicks meant for its neighbours.
        for (const GdkRectangle& r : inputAreas(native(windows[i])))
            EXPECT_TRUE(inside(r, a)) << "input area " << r.x << "," << r.y << " " << r.width << "x"
                                      << r.height << " leaves the control";
    }
    EXPECT_EQ(g_gtkMessages, 0) << "GTK warned (see above)";
}

TEST_F(CompactStyleTest, NarrowSpinButtonsShowAndObeyBothArrows) {
    const wxSize sizes[] = {{15, 25}, {20, 21}};
    std::vector<wxSpinButton*> spins;
    int x = 20;
    for (const wxSize& size : sizes) {
        auto* spin = new wxSpinButton(panel, wxID_ANY, {x, 20}, size, wxSP_VERTICAL);
        spin->SetRange(0, 10);
        // The middle of the range leaves room to step both ways.
        spin->SetValue(5);
        platform::make_spin_button_vertical(spin->GetHandle());
        spins.push_back(spin);
        x += 60;
    }
    show();
    for (wxSpinButton* spin : spins) {
        const wxSize size = spin->GetSize();
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        GtkAllocation a;
        gtk_widget_get_allocation(native(spin), &a);
        // Two arrows of at least a third of the height each, apart, inside the control.
        std::vector<GdkRectangle> arrows;
        for (const GdkRectangle& r : inputAreas(native(spin))) {
            EXPECT_TRUE(inside(r, a));
            // At height 25 an area needs at least 9 pixels to count, at height 21 at least 7.
            // Lower strips are not taken for arrows.
            if (r.height * 3 >= size.y)
                arrows.push_back(r);
        }
        ASSERT_EQ(arrows.size(), 2u);
        // GDK lists the windows by stacking, not by place, so they are sorted to have the upper
        // arrow first.
        std::sort(arrows.begin(), arrows.end(),
                  [](const GdkRectangle& p, const GdkRectangle& q) { return p.y < q.y; });
        EXPECT_LE(arrows[0].y + arrows[0].height, arrows[1].y);
        EXPECT_GE(arrows[0].width, size.x - 2); // inside the frame

        // value is what the control must show after the click, and each click builds on the one
        // before, so the order matters.
        struct Click {
            int y;
            int value;
        };
        // At height 25 these are rows 5, 19, 23 and 1, and the value goes from 5 to 6, 5, 4 and 5.
        // The last two rows lie close to the edges, to show that the arrows reach almost to the
        // border.
        const Click clicks[] = {
            {size.y / 5, 6}, {size.y - 1 - size.y / 5, 5}, {size.y - 2, 4}, {1, 5}};
        for (const Click& click : clicks) {
            ASSERT_TRUE(clickAt(native(spin), size.x / 2, click.y)) << "row " << click.y;
            EXPECT_EQ(spin->GetValue(), click.value) << "after a click at row " << click.y;
        }
    }
    EXPECT_EQ(g_gtkMessages, 0) << "GTK warned (see above)";
}

TEST_F(CompactStyleTest, ClockSpinControlShowsTwoDigits) {
    auto* spin =
        new wxSpinCtrl(panel, wxID_ANY, "59", {20, 20}, {46, 22}, wxSP_ARROW_KEYS, 0, 59, 59);
    show();
    GtkWidget* widget = native(spin);
    // Measured with the control's own font, so the required width follows the font and is not a
    // fixed number.
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, "59");
    int textWidth = 0;
    pango_layout_get_pixel_size(layout, &textWidth, nullptr);
    g_object_unref(layout);
    // The text area is the input area left of the arrows.
    std::vector<GdkRectangle> areas = inputAreas(widget);
    // The text and two arrows. The count is asserted because all three are indexed below.
    ASSERT_EQ(areas.size(), 3u);
    // Here the arrows stand beside each other to the right of the text, so sorting by x puts the
    // text area first.
    std::sort(areas.begin(), areas.end(),
              [](const GdkRectangle& p, const GdkRectangle& q) { return p.x < q.x; });
    EXPECT_GE(areas[0].width, textWidth + 4); // and a little room about it
    EXPECT_GE(areas[1].width, 8);
    EXPECT_GE(areas[2].width, 8);
}

TEST_F(CompactStyleTest, DisabledPictureKeepsItsColours) {
    wxImage image(20, 20);
    // An even colour, so that any greying of the disabled picture shows at its centre as something
    // other than #3888F8.
    image.SetRGB(wxRect(0, 0, 20, 20), 0x38, 0x88, 0xF8);
    auto* picture = new wxStaticBitmap(panel, wxID_ANY, wxBitmap(image), {30, 30}, {20, 20});
    picture->Disable();
    show();
    EXPECT_EQ(html(drawnPixel(picture, 10, 10)), "#3888F8");
}

TEST_F(CompactStyleTest, LevelMeterUnlitRowsShowTheBackgroundAroundThem) {
    // The meter is built from a hidden placeholder and not from a position and size of its own.
    auto* placeholder = new wxPanel(panel, wxID_ANY, {45, 47}, {28, 337});
    placeholder->Hide();
    auto* meter = new LevelMeterPanel(placeholder);
    show();
    // Left of the placeholder's x of 45, so this is bare panel and serves as the reference colour.
    const wxColour around = drawnPixel(panel, 30, 200);
    EXPECT_EQ(html(drawnPixel(meter, 10, 100)), html(around));
    // Sanity: the lit rows are drawn by the meter, not the background.
    meter->setLevel(0.0f);
    wxtest::runLoop(50);
    EXPECT_NE(html(drawnPixel(meter, 10, 100)), html(around));
}

} // namespace

namespace {

// Menus keep their indicators at the theme's size: a check item's box (a dot
// at no size) and a submenu's arrow take room beside the label.
TEST_F(CompactStyleTest, MenuTickBoxesAndSubmenuArrowsKeepTheirSize) {
    GtkWidget* menu = gtk_menu_new();
    // A new menu's reference is floating. Taking it over makes the test the owner, which the final
    // unref relies on.
    g_object_ref_sink(menu);
    GtkWidget* check = gtk_check_menu_item_new_with_label("Offline mode");
    GtkWidget* plain = gtk_menu_item_new_with_label("Microphone settings");
    // Has the same label as the plain item, so the difference in width comes from the submenu
    // alone.
    GtkWidget* parent = gtk_menu_item_new_with_label("Microphone settings");
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(parent), gtk_menu_new());
    for (GtkWidget* item : {check, plain, parent})
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    gtk_widget_show_all(menu);

    gint toggle = 0;
    // Asks the check item how much room its indicator takes, apart from the label.
    gtk_menu_item_toggle_size_request(GTK_MENU_ITEM(check), &toggle);
    EXPECT_GE(toggle, 16);
    gint plainWidth = 0, parentWidth = 0;
    // The null argument skips the minimum; the natural widths are compared.
    gtk_widget_get_preferred_width(plain, nullptr, &plainWidth);
    gtk_widget_get_preferred_width(parent, nullptr, &parentWidth);
    EXPECT_GE(parentWidth - plainWidth, 16) << "no room for the submenu's arrow";
    // Destroying takes the menu and its items apart; the unref then gives up the reference taken
    // at the start.
    gtk_widget_destroy(menu);
    g_object_unref(menu);
}

} // namespace
