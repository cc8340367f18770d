#pragma once
// The right to use a service item: a device is linked and AccessLevel is
// within the threshold of the item's menu entry (the rights table of
// MenuRights, read by its menu id). Every service handler that sends to the
// device asks here first and sends nothing without it.
enum class ServiceItem {
    DeviceInformation, // Device > "Display device information"
    EditUsers,         // Administration > "Edit users"
    MicSettings,       // Service > "Microphone settings"
    SerialNumber,      // Service > "Read and write serial number"
    TestResults,       // Service > "Read production test results"
    ServiceNotes,      // Service > "Store and read service notes"
};

// The largest AccessLevel that may use the item.
int serviceThreshold(ServiceItem item);

bool serviceAllowed(ServiceItem item);
