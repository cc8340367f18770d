/*
 * Wraps each XPM picture in an icon and collects them in one bundle.
 */
#include "core/Icons.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

wxIconBundle iconBundle(std::initializer_list<const char* const*> pictures) {
    wxIconBundle bundle;
    for (const char* const* picture : pictures)
        bundle.AddIcon(wxIcon(picture));
    return bundle;
}
