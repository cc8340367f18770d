#include "core/PaintPass.h"

#include <wx/evtloop.h>
#include <wx/window.h>

namespace paint_pass {

void run() {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

void showLabel(wxWindow* control, const wxString& label) {
    control->SetLabel(label);
    run();
}

} // namespace paint_pass
