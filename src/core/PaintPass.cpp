#include "core/PaintPass.h"

#include <wx/evtloop.h>
#include <wx/window.h>

namespace paint_pass {

void run(wxWindow* window) {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
    window->Update();
}

void showLabel(wxWindow* control, const wxString& label) {
    control->SetLabel(label);
    run(control);
}

} // namespace paint_pass
