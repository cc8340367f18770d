/*
 * Combines three compiled-in XPM images into one bundle for windows to use.
 */
#include "admin/AdminIcon.h"

#include "core/Icons.h"

#include "resources/admin_16.xpm"
#include "resources/admin_32.xpm"
#include "resources/admin_48.xpm"

wxIconBundle adminIconBundle() { return iconBundle({admin_16_xpm, admin_32_xpm, admin_48_xpm}); }
