#include "platform/gtk_style.h"

#include <algorithm>
#include <cstdio>
#include <gtk/gtk.h>
#include <string>
#include <vector>

namespace platform {

namespace {

// GTK draws a spin button's arrow as a 16 px icon whatever the style says.
constexpr int kIconSize = 16;

// Every rule gives room back to the fixed sizes the windows use; GTK's theme
// asks for far more. Sizes are in pixels of the 11 px fonts the windows set.
const char* const kCompactCss = R"CSS(
* { min-height: 0; min-width: 0; }
button, entry, spinbutton, combobox button { padding: 0 2px; margin: 0; }
entry { padding: 0 3px; }

/* The indicator alone fills a 16 px box; the gap belongs to a shown label. */
checkbutton, radiobutton { padding: 0; margin: 0; }
checkbutton > check, radiobutton > radio { margin: 0; min-width: 14px; min-height: 14px; }
checkbutton > label:dir(ltr), radiobutton > label:dir(ltr) { padding-left: 3px; }
checkbutton > label:dir(rtl), radiobutton > label:dir(rtl) { padding-right: 3px; }

/* A choice keeps its text; the arrow shrinks to what a 21 px line holds. */
combobox button.combo { padding: 0 1px 0 3px; }
combobox arrow { min-width: 10px; min-height: 10px; -gtk-icon-transform: scale(0.8); }

/* Sliders: the theme pads 12 px around the trough, more than 25 px allows. */
scale.horizontal { padding: 10px 8px; }
scale.vertical { padding: 8px 10px; }

/* Spin buttons with a text: narrow arrows beside the number. Their boxes
   overlap by the negative margins; without backgrounds nothing shows of it,
   and the arrows' input areas are cut back apart in code. */
spinbutton.horizontal { padding: 0; }
spinbutton.horizontal button {
  margin: 0 -3px; padding: 0; border: none; background: none; box-shadow: none;
  -gtk-icon-transform: scale(0.5);
}
spinbutton.horizontal > entry { padding: 0 0 0 2px; }

/* Spin buttons without a text, before their size is known (see below). */
spinbutton.vertical {
  padding: 0; border: 1px solid @borders; border-radius: 2px;
  background-color: @theme_bg_color; background-image: none;
}
spinbutton.vertical button {
  margin: -4px -3px; padding: 0; border: none; border-radius: 0;
  background: none; box-shadow: none; -gtk-icon-transform: scale(0.5);
}
spinbutton button { color: @theme_fg_color; }
spinbutton button:hover { color: @theme_selected_bg_color; }
spinbutton button:disabled { color: @insensitive_fg_color; }

/* Menus keep the theme's indicator sizes: at no size a check item's box
   shrinks to a dot, and a submenu's arrow and a long menu's scroll arrows
   vanish. Their own font (not the windows') leaves room for them. */
menu menuitem check, menu menuitem radio { min-width: 16px; min-height: 16px; }
menu menuitem arrow { min-width: 16px; min-height: 16px; }
menu > arrow { min-width: 16px; min-height: 16px; }

/* Pictures the layout disables keep their colours. */
image:disabled { -gtk-icon-effect: none; }

/* A button disabled just before a road that blocks on the device gets one
   frame painted: the theme's colour fade would leave it looking enabled. */
button { transition: none; }
)CSS";

// The value text of a vertical spin button is never read (the window shows
// it beside the control), so it shrinks to nothing; this must win over the
// font the toolkit sets on each control.
const char* const kSpinTextCss = R"CSS(
spinbutton.vertical { font-size: 1px; color: transparent; caret-color: transparent; }
spinbutton.vertical > entry {
  min-height: 0; padding: 0; margin: 0; border-width: 0; background: none; box-shadow: none;
}
)CSS";

bool g_installed = false;

GtkCssProvider* make_provider(const char* css) {
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    return provider;
}

void add_provider(GdkScreen* screen, const char* css, guint priority) {
    GtkCssProvider* provider = make_provider(css);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider), priority);
    g_object_unref(provider);
}

// The input windows a spin button keeps for its arrows (and its text) follow
// the arrows' boxes, which the negative margins above push past the control
// and over each other. Cut them back to the control and apart from each
// other, so a click lands on the arrow drawn there and never on a neighbour.
void fit_spin_input_areas(GtkWidget* widget) {
    if (!gtk_widget_get_realized(widget))
        return;
    GdkWindow* parent = gtk_widget_get_window(widget);
    GtkAllocation area;
    gtk_widget_get_allocation(widget, &area);
    const bool vertical =
        gtk_orientable_get_orientation(GTK_ORIENTABLE(widget)) == GTK_ORIENTATION_VERTICAL;

    struct Input {
        GdkWindow* window;
        GdkRectangle rect;
    };
    std::vector<Input> inputs;
    for (GList* l = gdk_window_peek_children(parent); l; l = l->next) {
        GdkWindow* child = GDK_WINDOW(l->data);
        gpointer owner = nullptr;
        gdk_window_get_user_data(child, &owner);
        if (owner != widget || !gdk_window_is_input_only(child))
            continue;
        Input input{child, {}};
        gdk_window_get_position(child, &input.rect.x, &input.rect.y);
        input.rect.width = gdk_window_get_width(child);
        input.rect.height = gdk_window_get_height(child);
        inputs.push_back(input);
    }
    const auto start = [vertical](const GdkRectangle& r) { return vertical ? r.y : r.x; };
    const auto length = [vertical](GdkRectangle& r) -> int& {
        return vertical ? r.height : r.width;
    };
    std::sort(inputs.begin(), inputs.end(), [&](const Input& a, const Input& b) {
        return start(a.rect) * 2 + (vertical ? a.rect.height : a.rect.width) <
               start(b.rect) * 2 + (vertical ? b.rect.height : b.rect.width);
    });
    // Neighbours that overlap meet in the middle of their overlap.
    for (size_t i = 1; i < inputs.size(); ++i) {
        GdkRectangle& a = inputs[i - 1].rect;
        GdkRectangle& b = inputs[i].rect;
        const int aEnd = start(a) + length(a);
        if (aEnd <= start(b))
            continue;
        const int meet = (std::max(start(a), start(b)) + std::min(aEnd, start(b) + length(b))) / 2;
        length(a) = std::max(0, meet - start(a));
        const int bEnd = start(b) + length(b);
        (vertical ? b.y : b.x) = meet;
        length(b) = std::max(0, bEnd - meet);
    }
    for (Input& input : inputs) {
        GdkRectangle cut;
        if (!gdk_rectangle_intersect(&input.rect, &area, &cut))
            cut = {area.x, area.y, 1, 1}; // nothing left: a pixel GTK never looks at
        gdk_window_move_resize(input.window, cut.x, cut.y, std::max(cut.width, 1),
                               std::max(cut.height, 1));
    }
}

// Margins that centre a 16 px arrow box on a slot of `slot` pixels.
void centred_margins(int slot, int* before, int* after) {
    const int excess = std::max(0, kIconSize - slot);
    *before = -(excess / 2);
    *after = -(excess - excess / 2);
}

// A vertical spin button splits its height between its two arrows: each
// arrow's box is pulled in by negative margins to half the height, and its
// icon scaled to fit.
std::string vertical_spin_css(int width, int height) {
    const int border = 1; // as the style sheet gives it
    const int text = 2;   // the hidden value text still keeps a line of a 1 px font
    const int innerWidth = std::max(1, width - 2 * border);
    const int slot = std::max(1, (height - 2 * border - text) / 2);
    int top, bottom, left, right;
    centred_margins(slot, &top, &bottom);
    centred_margins(innerWidth, &left, &right);
    const double scale = std::min(0.75, 0.85 * std::min(slot, innerWidth) / kIconSize);
    char css[512];
    std::snprintf(css, sizeof css,
                  "spinbutton.vertical button { margin: %dpx %dpx %dpx %dpx;"
                  " -gtk-icon-transform: scale(%.2f); }\n",
                  top, right, bottom, left, scale);
    return css;
}

constexpr const char* kProviderKey = "qyx-spin-provider";
constexpr const char* kTunedKey = "qyx-spin-tuned";

void tune_vertical_spin(GtkWidget* widget, const GtkAllocation& area) {
    auto* provider =
        static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(widget), kProviderKey));
    if (!provider)
        return;
    const gintptr size = (static_cast<gintptr>(area.width) << 16) | (area.height & 0xffff);
    if (reinterpret_cast<gintptr>(g_object_get_data(G_OBJECT(widget), kTunedKey)) == size)
        return;
    g_object_set_data(G_OBJECT(widget), kTunedKey, reinterpret_cast<gpointer>(size));
    const std::string css = vertical_spin_css(area.width, area.height);
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
}

void on_spin_allocated(GtkWidget* widget, GdkRectangle* area, gpointer) {
    if (area->width > 1 && area->height > 1)
        tune_vertical_spin(widget, *area);
    fit_spin_input_areas(widget);
}

void on_spin_mapped(GtkWidget* widget, gpointer) { fit_spin_input_areas(widget); }

constexpr const char* kWatchedKey = "qyx-spin-watched";

void watch_spin_button(GtkWidget* widget) {
    if (g_object_get_data(G_OBJECT(widget), kWatchedKey))
        return;
    g_object_set_data(G_OBJECT(widget), kWatchedKey, GINT_TO_POINTER(1));
    g_signal_connect_after(widget, "size-allocate", G_CALLBACK(on_spin_allocated), nullptr);
    g_signal_connect_after(widget, "map", G_CALLBACK(on_spin_mapped), nullptr);
}

// A disabled picture is drawn as it is: the toolkit would draw a paled copy
// instead (its own, not the theme's), but the windows disable pictures only
// so that they take no clicks. Runs before the toolkit's own drawing.
gboolean on_image_draw(GtkWidget* widget, cairo_t* cr, gpointer) {
    if (gtk_widget_is_sensitive(widget) ||
        gtk_image_get_storage_type(GTK_IMAGE(widget)) != GTK_IMAGE_PIXBUF)
        return FALSE;
    GdkPixbuf* pixbuf = gtk_image_get_pixbuf(GTK_IMAGE(widget));
    if (!pixbuf)
        return FALSE;
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    gtk_render_background(gtk_widget_get_style_context(widget), cr, 0, 0, width, height);
    gdk_cairo_set_source_pixbuf(cr, pixbuf, (width - gdk_pixbuf_get_width(pixbuf)) / 2,
                                (height - gdk_pixbuf_get_height(pixbuf)) / 2);
    cairo_paint(cr);
    return TRUE;
}

constexpr const char* kImageKey = "qyx-image-watched";

// Every spin button and picture, whoever creates it, is looked after.
gboolean on_realize_hook(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count == 0)
        return TRUE;
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (object && GTK_IS_SPIN_BUTTON(object)) {
        watch_spin_button(GTK_WIDGET(object));
    } else if (object && GTK_IS_IMAGE(object) && !g_object_get_data(object, kImageKey)) {
        g_object_set_data(object, kImageKey, GINT_TO_POINTER(1));
        g_signal_connect(object, "draw", G_CALLBACK(on_image_draw), nullptr);
    }
    return TRUE; // stay installed
}

} // namespace

void install_compact_style() {
    if (g_installed)
        return;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    add_provider(screen, kCompactCss, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    add_provider(screen, kSpinTextCss, GTK_STYLE_PROVIDER_PRIORITY_USER);
    g_signal_add_emission_hook(g_signal_lookup("realize", GTK_TYPE_WIDGET), 0, on_realize_hook,
                               nullptr, nullptr);
    g_installed = true;
}

bool background_behind(void* widget, unsigned char rgb[3]) {
    for (GtkWidget* w = widget ? GTK_WIDGET(widget) : nullptr; w; w = gtk_widget_get_parent(w)) {
        GdkRGBA* colour = nullptr;
        GtkStyleContext* context = gtk_widget_get_style_context(w);
        gtk_style_context_get(context, gtk_style_context_get_state(context), "background-color",
                              &colour, nullptr);
        if (!colour)
            continue;
        const bool opaque = colour->alpha > 0.0;
        if (opaque) {
            rgb[0] = static_cast<unsigned char>(colour->red * 255.0 + 0.5);
            rgb[1] = static_cast<unsigned char>(colour->green * 255.0 + 0.5);
            rgb[2] = static_cast<unsigned char>(colour->blue * 255.0 + 0.5);
        }
        gdk_rgba_free(colour);
        if (opaque)
            return true;
    }
    return false;
}

void make_spin_button_vertical(void* widget) {
    if (!widget || !GTK_IS_SPIN_BUTTON(widget))
        return;
    GtkWidget* spin = GTK_WIDGET(widget);
    gtk_orientable_set_orientation(GTK_ORIENTABLE(spin), GTK_ORIENTATION_VERTICAL);
    if (!g_object_get_data(G_OBJECT(spin), kProviderKey)) {
        // Filled in with the control's own metrics once GTK gives it its size.
        GtkCssProvider* provider = make_provider("");
        gtk_style_context_add_provider(gtk_widget_get_style_context(spin),
                                       GTK_STYLE_PROVIDER(provider),
                                       GTK_STYLE_PROVIDER_PRIORITY_USER);
        g_object_set_data_full(G_OBJECT(spin), kProviderKey, provider, g_object_unref);
    }
    watch_spin_button(spin);
}

} // namespace platform
