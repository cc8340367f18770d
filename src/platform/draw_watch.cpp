/*
 * Listens to the widget's draw signal and latches a flag when it fires.
 */
#include "platform/draw_watch.h"

#include <gtk/gtk.h>

namespace platform {

namespace {
gboolean on_draw(GtkWidget*, cairo_t*, gpointer drawn) {
    *static_cast<bool*>(drawn) = true;
    // FALSE lets the emission continue, so the widget still paints itself.
    return FALSE;
}
} // namespace

DrawWatch::DrawWatch(void* widget) : widget_(widget) {
    if (widget_)
        handler_ = g_signal_connect(widget_, "draw", G_CALLBACK(on_draw), &drawn_);
}

DrawWatch::~DrawWatch() {
    if (handler_)
        g_signal_handler_disconnect(widget_, handler_);
}

} // namespace platform
