#include "admin/ServiceAccess.h"

#include "core/SerialLink.h"

int serviceThreshold(ServiceItem item) {
    switch (item) {
    case ServiceItem::DeviceInformation: return 4;
    case ServiceItem::EditUsers: return 3;
    case ServiceItem::SerialNumber:
    case ServiceItem::TestResults:
    case ServiceItem::ServiceNotes: return 1;
    }
    return -1;
}

bool serviceAllowed(ServiceItem item) {
    // Every road that ends the link closes the port and sets the level to 6.
    return SerialPortHandle >= 0 && AccessLevel < 6 && AccessLevel <= serviceThreshold(item);
}
