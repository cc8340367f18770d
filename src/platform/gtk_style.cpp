#include "platform/gtk_style.h"

#include <gtk/gtk.h>

namespace platform {

namespace {
const char* const kCompactCss = R"CSS(
* { min-height: 0; min-width: 0; }
button, entry, spinbutton, combobox button, checkbutton, radiobutton {
  padding: 0 2px; margin: 0;
}
entry { padding: 0 3px; }
spinbutton button { padding: 0; min-width: 12px; }
spinbutton.horizontal button { min-width: 11px; border-radius: 0; -gtk-icon-transform: scale(0.6); }
spinbutton.vertical, spinbutton.vertical button, spinbutton.vertical entry {
  min-height: 0; min-width: 0; padding: 0; margin: 0;
}
spinbutton.vertical button { border-radius: 0; -gtk-icon-transform: scale(0.55); }
combobox button { padding: 0 2px; }
)CSS";
// The value text of a vertical spin button is never read (the window shows it
// beside the control), so it shrinks to nothing; this must win over the font
// the toolkit sets on each control.
const char* const kSpinTextCss = R"CSS(
spinbutton.vertical entry { font-size: 1px; min-height: 0; border-width: 0; color: transparent; }
)CSS";
bool g_installed = false;

void addProvider(GdkScreen* screen, const char* css, guint priority) {
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider), priority);
    g_object_unref(provider);
}
} // namespace

void installCompactStyle() {
    if (g_installed)
        return;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    addProvider(screen, kCompactCss, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    addProvider(screen, kSpinTextCss, GTK_STYLE_PROVIDER_PRIORITY_USER);
    g_installed = true;
}

void makeSpinButtonVertical(void* widget) {
    if (!widget || !GTK_IS_SPIN_BUTTON(widget))
        return;
    gtk_orientable_set_orientation(GTK_ORIENTABLE(widget), GTK_ORIENTATION_VERTICAL);
    // The value text is shown beside the control; here it only takes room.
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, "* { font-size: 1px; } entry { color: transparent; }", -1,
                                    nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(widget)),
                                   GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_USER);
    g_object_unref(provider);
}

} // namespace platform
