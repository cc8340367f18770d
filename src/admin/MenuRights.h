#pragma once
// Who may use which menu item of the administration window: one table that
// both the enabling of the menus and the handlers' own checks read, so the two
// cannot drift apart.
#include <vector>

namespace menu_rights {

// The id of a row that stands for a whole menu of the bar.
constexpr int kWholeMenu = 0;

struct MenuRight {
    const char* menu; // title of the bar menu it sits in; nullptr: a button of the window
    int id;           // menu item or button id; kWholeMenu: the menu itself
    int maxLevel;     // highest AccessLevel that may use it
    bool needsLink;   // it exchanges frames with the device
    // The level enables it directly: enabled from maxLevel down, disabled
    // only above LEVEL_ADMINISTRATOR (a threshold only enables). Otherwise the
    // level reaches it through its menu, or the link enables it.
    bool byLevel;
};

// Every row, in the order the window applies them.
const std::vector<MenuRight>& menuRights();

// The row of a menu item or button id (not of a whole menu), or nullptr.
const MenuRight* rightOf(int id);

// Whether a user at `level`, with the device linked or not, may use the item:
// the level is at most the row's maxLevel and the link is there when the row
// needs it. An id without a row has no right.
bool hasRight(int id, int level, bool connected);

} // namespace menu_rights
