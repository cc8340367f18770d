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
combobox button { padding: 0 2px; }
)CSS";
bool g_installed = false;
} // namespace

void installCompactStyle() {
    if (g_installed)
        return;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kCompactCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    g_installed = true;
}

} // namespace platform
