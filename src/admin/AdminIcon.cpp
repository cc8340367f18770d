#include "admin/AdminIcon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

#include "resources/admin_16.xpm"
#include "resources/admin_32.xpm"
#include "resources/admin_48.xpm"

wxIconBundle adminIconBundle() {
    wxIconBundle bundle;
    bundle.AddIcon(wxIcon(admin_16_xpm));
    bundle.AddIcon(wxIcon(admin_32_xpm));
    bundle.AddIcon(wxIcon(admin_48_xpm));
    return bundle;
}
