#pragma once
// Small helpers for window tests.
#include <chrono>
#include <string>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/window.h>

namespace wxtest {

// Runs pending events (and timers) for about `ms` milliseconds.
inline void runLoop(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    } while (std::chrono::steady_clock::now() < end);
}

// First descendant of `parent` (depth first) with this window name, or nullptr.
inline wxWindow* findByName(wxWindow* parent, const wxString& name) {
    if (!parent)
        return nullptr;
    for (wxWindow* child : parent->GetChildren()) {
        if (child->GetName() == name)
            return child;
        if (wxWindow* found = findByName(child, name))
            return found;
    }
    return nullptr;
}

} // namespace wxtest
