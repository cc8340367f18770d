// Waits for a top-level window with exactly this title to be shown, then asks it
// to close the way a window manager does (WM_DELETE_WINDOW).
//   close_window <title> [timeout-ms]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Gives the raw bytes of the window's name property, with no conversion of their encoding. A
// window without a name gives an empty string. Xlib allocates the value, so it is freed here once
// copied.
std::string titleOf(Display* display, Window window) {
    XTextProperty property;
    std::string title;
    if (XGetWMName(display, window, &property) && property.value) {
        title.assign(reinterpret_cast<char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return title;
}

// Searches depth first and returns the first match, or 0. It goes below the root's direct children
// because a window manager may put an application's window inside a frame of its own. IsViewable
// also requires the ancestors to be mapped, so a titled window inside a hidden parent does not
// match.
Window findShown(Display* display, Window parent, const std::string& wanted) {
    Window root, ignored, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (titleOf(display, children[i]) == wanted &&
            XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
        else
            found = findShown(display, children[i], wanted);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

// Exit status 0 means the request was sent, not that the window has closed; 1 means no such window
// was shown in time, 2 a missing argument or no display.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: close_window <title> [timeout-ms]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    const int timeoutMs = argc > 2 ? std::atoi(argv[2]) : 20000;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "close_window: no display\n");
        return 2;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    Window window = 0;
    // Searches about every 100 ms, so the default of 20000 ms allows at most some 200 searches. A
    // time-out of 0 ends the loop before the first one.
    while (!window && std::chrono::steady_clock::now() < end) {
        window = findShown(display, DefaultRootWindow(display), wanted);
        if (!window)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!window) {
        std::fprintf(stderr, "close_window: no window \"%s\" was shown\n", wanted.c_str());
        XCloseDisplay(display);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // let it settle and draw

    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    std::printf("asked \"%s\" to close\n", wanted.c_str());
    return 0;
}
