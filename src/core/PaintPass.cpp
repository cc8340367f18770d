#include "core/PaintPass.h"

#include "platform/draw_watch.h"

#include <chrono>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace paint_pass {

namespace {
// A few of the toolkit's frame intervals: it holds a paint back for at most
// one after an earlier frame.
constexpr std::chrono::milliseconds kFrameWait{50};
} // namespace

void run(wxWindow* window) {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop || !window->IsShownOnScreen())
        return;
    platform::DrawWatch watch(window->GetHandle());
    const auto end = std::chrono::steady_clock::now() + kFrameWait;
    for (;;) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        if (watch.drawn() || std::chrono::steady_clock::now() >= end)
            break;
        wxMilliSleep(1);
    }
}

void showLabel(wxWindow* control, const wxString& label) {
    control->SetLabel(label);
    run(control);
}

} // namespace paint_pass
