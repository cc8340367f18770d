/*
 * Answers whether a service item may be used now by mapping it to its menu id and asking the
 * rights table. The link state and AccessLevel are read at each call, so an answer holds only for
 * that moment.
 */
#include "admin/ServiceAccess.h"

#include "admin/AdminIds.h"
#include "admin/MenuRights.h"
#include "core/SerialLink.h"

namespace {
int menuIdOf(ServiceItem item) {
    switch (item) {
        case ServiceItem::DeviceInformation:
            return AdminWindowIds::ID_MENU_DEVICE_INFO;
        case ServiceItem::EditUsers:
            return AdminWindowIds::ID_MENU_EDIT_USERS;
        case ServiceItem::MicSettings:
            return AdminWindowIds::ID_MENU_MIC_SETTINGS;
        case ServiceItem::SerialNumber:
            return AdminWindowIds::ID_MENU_SERIAL_NUMBER;
        case ServiceItem::TestResults:
            return AdminWindowIds::ID_MENU_TEST_RESULTS;
        case ServiceItem::ServiceNotes:
            return AdminWindowIds::ID_MENU_SERVICE_NOTES;
    }
    // A value outside the enumeration ends here; rightOf has no row for kWholeMenu, so it gets no
    // right.
    return menu_rights::kWholeMenu;
}
} // namespace

int serviceThreshold(ServiceItem item) {
    const menu_rights::MenuRight* right = menu_rights::rightOf(menuIdOf(item));
    // For SerialNumber this is 1, so level 2 is refused.
    return right ? right->maxLevel : -1;
}

bool serviceAllowed(ServiceItem item) {
    // Every road that ends the link closes the port and sets the level to 6.
    return menu_rights::hasRight(menuIdOf(item), AccessLevel, SerialPortHandle >= 0);
}
