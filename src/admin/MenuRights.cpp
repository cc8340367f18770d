#include "admin/MenuRights.h"

#include "admin/AdminIds.h"
#include "core/SerialLink.h"

namespace menu_rights {

namespace {
using W = AdminWindowIds;

// The service levels below the Superadministrator have no names of their own.
constexpr int kServiceLevel = 2;
constexpr int kProductionLevel = 1;

const std::vector<MenuRight> kRights = {
    {"Device", kWholeMenu, LEVEL_ADMINISTRATOR, false, true},
    {"File", W::ID_MENU_LOAD_FROM_DEVICE, LEVEL_ADMINISTRATOR, true, true},
    {"File", W::ID_MENU_SEND_TO_DEVICE, LEVEL_ADMINISTRATOR, true, true},
    {"Preset", W::ID_MENU_READ_SINGLE_PRESET, LEVEL_ADMINISTRATOR, true, true},
    {"Preset", W::ID_MENU_SEND_SINGLE_PRESET, LEVEL_ADMINISTRATOR, true, true},
    // Needs a BWF format and no offline mode as well; the window adds that.
    {nullptr, W::ID_META_DATA_BTN, LEVEL_ADMINISTRATOR, true, true},
    {"Administration", kWholeMenu, LEVEL_SUPERADMINISTRATOR, false, true},
    {"Device", W::ID_MENU_UPDATE_FIRMWARE, LEVEL_SUPERADMINISTRATOR, true, true},
    {"Device", W::ID_MENU_ADD_FEATURE, LEVEL_SUPERADMINISTRATOR, true, true},
    {"Service", kWholeMenu, kServiceLevel, false, true},
    {"Service", W::ID_MENU_MIC_SETTINGS, kServiceLevel, true, true},
    {"Service", W::ID_MENU_SERIAL_NUMBER, kProductionLevel, true, true},
    {"Service", W::ID_MENU_TEST_RESULTS, kProductionLevel, true, true},
    {"Service", W::ID_MENU_SERVICE_NOTES, kProductionLevel, true, true},
    // Enabled while linked; its menu's level decides who reaches it.
    {"Device", W::ID_MENU_DEVICE_INFO, LEVEL_ADMINISTRATOR, true, false},
    // Reached through their menus, whose levels they share.
    {"Administration", W::ID_MENU_EDIT_USERS, LEVEL_SUPERADMINISTRATOR, true, false},
};

bool isMicType(int id) {
    return (id >= W::ID_MENU_MIC_TYPE_A && id <= W::ID_MENU_MIC_TYPE_L) ||
           (id >= W::ID_MENU_MIC_TYPE_M && id <= W::ID_MENU_MIC_TYPE_S);
}
} // namespace

const std::vector<MenuRight>& menuRights() { return kRights; }

const MenuRight* rightOf(int id) {
    if (id == kWholeMenu)
        return nullptr;
    if (isMicType(id)) // the types of the submenu share its right
        id = W::ID_MENU_MIC_SETTINGS;
    for (const MenuRight& r : kRights)
        if (r.id == id)
            return &r;
    return nullptr;
}

bool hasRight(int id, int level, bool connected) {
    const MenuRight* r = rightOf(id);
    return r && level <= r->maxLevel && (connected || !r->needsLink);
}

} // namespace menu_rights
