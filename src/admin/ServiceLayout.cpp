/*
 * Wraps the shared row makers so that a dialog's table can name a panel by key and give a field or
 * list its style in one call.
 */
#include "admin/ServiceLayout.h"

namespace service_layout {

using layout::Row;

Row panel(const char* key, int id, int x, int y, int w, int h) {
    return layout::panel(id, key, x, y, w, h);
}

Row field(int id, const char* name, int x, int y, int w, int h, long style) {
    return layout::field(id, name, "", x, y, w, h).withStyle(style);
}

Row listBox(int id, const char* name, int x, int y, int w, int h, long style) {
    return layout::listBox(id, name, x, y, w, h).withStyle(style);
}

} // namespace service_layout
