// Who may use which menu item: the levels and the link each item needs.
#include <gtest/gtest.h>

#include "admin/MenuRights.h"
#include "admin/ServiceAccess.h"
#include "core/SerialLink.h"
#include "support/ScopedProcessState.h"

namespace {

TEST(MenuRights, LevelAndLinkPerItem) {
    struct Case {
        int id;
        int level;
        bool connected;
        bool allowed;
    } cases[] = {
        // clang-format off
        {1015, 4, true, true},   {1015, 5, true, false},  {1015, 4, false, false}, // load all
        {1016, 4, true, true},   {1016, 6, false, false},                           // send all
        {1020, 4, true, true},   {1021, 4, true, true},   {1021, 5, true, false},   // single preset
        {1446, 4, true, true},   {1446, 5, true, false},                            // metadata
        {1025, 4, true, true},   {1025, 5, true, false},  {1025, 4, false, false}, // device info
        {1026, 3, true, true},   {1026, 4, true, false},                            // firmware
        {1443, 3, true, true},   {1443, 4, true, false},                            // add feature
        {1027, 3, true, true},   {1027, 4, true, false},                            // edit users
        {1030, 2, true, true},   {1030, 3, true, false},                            // mic settings
        {1037, 2, true, true},   {1048, 2, true, true},   {1318, 2, true, true},   // type A, L, M
        {1324, 2, true, true},   {1324, 3, true, false},  {1324, 2, false, false}, // type S
        {1031, 1, true, true},   {1031, 2, true, false},                            // serial number
        {1032, 1, true, true},   {1033, 1, true, true},   {1033, 2, true, false},  // results, notes
        {1033, 0, true, true},   {1033, -7, true, true},                            // any level the device grants
        {1015, 7, true, false},
        {1034, 1, true, false},  {1036, 1, true, false}, {0, 1, true, false},      // no rights of their own
        {1049, 1, true, false},  {1325, 1, true, false},
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu_rights::hasRight(c.id, c.level, c.connected), c.allowed)
            << "id " << c.id << " level " << c.level << (c.connected ? " linked" : " unlinked");
}

// Every item that exchanges frames with the device names a level no higher
// than that of an administrator.
TEST(MenuRights, EveryRowNeedsALogin) {
    for (const menu_rights::MenuRight& r : menu_rights::menuRights())
        EXPECT_LE(r.maxLevel, 4) << r.id;
}

// Each service dialog's gate at the levels around the threshold of its menu
// item, as the enabling table of the window names them; unlinked, none opens.
TEST(ServiceAccess, EachDialogAtTheLevelsAroundItsMenuThreshold) {
    testenv::ScopedProcessState state;
    const int savedPort = SerialPortHandle;
    struct Case {
        ServiceItem item;
        int threshold;
    } cases[] = {
        {ServiceItem::DeviceInformation, 4}, // the Device menu
        {ServiceItem::EditUsers, 3},         // the Administration menu
        {ServiceItem::MicSettings, 2},       // the Service menu
        {ServiceItem::SerialNumber, 1},      {ServiceItem::TestResults, 1},
        {ServiceItem::ServiceNotes, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item));
        EXPECT_EQ(serviceThreshold(c.item), c.threshold);
        SerialPortHandle = 99; // only compared, never used
        for (int level : {c.threshold - 1, c.threshold, c.threshold + 1}) {
            AccessLevel = level;
            EXPECT_EQ(serviceAllowed(c.item), level <= c.threshold) << "level " << level;
        }
        AccessLevel = LEVEL_NOT_CONNECTED;
        EXPECT_FALSE(serviceAllowed(c.item));
        AccessLevel = c.threshold;
        SerialPortHandle = -1;
        EXPECT_FALSE(serviceAllowed(c.item));
    }
    SerialPortHandle = savedPort;
}

} // namespace
