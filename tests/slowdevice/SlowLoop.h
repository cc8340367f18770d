#pragma once
// The toolkit's own main loop for slow-device tests: input, painting and idle
// processing (where posted calls run) come in their real order, unlike a loop
// that processes pending events itself.
#include "support/SanitizerBuild.h"
#include <algorithm>
#include <chrono>
#include <functional>
#include <gtk/gtk.h>
#include <vector>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

namespace slowloop {

using Clock = std::chrono::steady_clock;

constexpr double kSlowdown = wxtest::kSanitizerBuild ? 3.0 : 1.0; // several times slower there

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the main loop until `done` holds or `ms` have passed; true when done.
// The check itself is a plain timer, as cheap as a timer gets.
inline bool runUntil(double ms, const std::function<bool()>& done) {
    wxGUIEventLoop loop;
    const Clock::time_point start = Clock::now();
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done() || msSince(start) >= ms)
            loop.Exit();
    });
    check.Start(10);
    loop.Run();
    check.Stop();
    return done();
}

// Milliseconds until a call posted now runs, or a negative value when it did
// not run within `ms`.
inline double postedCallDelay(wxEvtHandler* handler, double ms) {
    const Clock::time_point posted = Clock::now();
    double delay = -1;
    handler->CallAfter([&] { delay = msSince(posted); });
    runUntil(ms, [&] { return delay >= 0; });
    return delay;
}

// A real click (through the X server) in the middle of a window. The
// simulator spins the loop until it is idle: only use it on a loop that gets
// there (check a posted call first, fatally).
inline void click(wxWindow* window) {
    wxUIActionSimulator input;
    input.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    input.MouseClick();
}

// The labels a window had whenever the toolkit drew it.
struct DrawRecord {
    explicit DrawRecord(wxWindow* shown) : window(shown), widget(GTK_WIDGET(shown->GetHandle())) {
        id = g_signal_connect(widget, "draw",
                              G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer data) -> gboolean {
                                  auto* self = static_cast<DrawRecord*>(data);
                                  self->labels.push_back(self->window->GetLabel());
                                  return FALSE;
                              }),
                              this);
    }
    ~DrawRecord() { g_signal_handler_disconnect(widget, id); }
    DrawRecord(const DrawRecord&) = delete;
    DrawRecord& operator=(const DrawRecord&) = delete;
    bool drew(const wxString& label) const {
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }
    wxWindow* window;
    GtkWidget* widget;
    gulong id = 0;
    std::vector<wxString> labels;
};

} // namespace slowloop
