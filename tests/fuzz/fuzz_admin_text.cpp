// Texts the administration program reads as numbers: the microphone-type filter
// values (typed, or loaded from the device) and the device clock answers. The
// first byte picks the group; the rest is the text. What a filter check shows is
// itself a value the check accepts and shows the same way.
#include "FuzzSupport.h"

#include "admin/MicValues.h"
#include "core/DeviceClock.h"
#include "user/StatusCycle.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const MicValueGroup group = static_cast<MicValueGroup>(data[0] % 3);

    double value = 0;
    if (parseDecimal(text, value))
        FUZZ_CHECK(value == value, "a parsed number is not a number");
    const MicValueCheck check = checkMicValue(group, text);
    const MicValueCheck again = checkMicValue(group, check.shown);
    FUZZ_CHECK(again.acceptable, "shown \"" + check.shown + "\" is not acceptable itself");
    FUZZ_CHECK(again.shown == check.shown,
               "shown \"" + check.shown + "\" shows as \"" + again.shown + "\"");

    // The clock answers arrive as C texts of at most 179 bytes.
    const std::string clock =
        text.substr(0, std::min<std::size_t>(strnlen(text.c_str(), text.size()), 179));
    status_cycle::StatusRecord record;
    status_cycle::parseDeviceClock(clock, record);
    FUZZ_CHECK(record.dateText.length() <= 10 && record.timeText.length() <= 8,
               "clock parts too long");
    const wxString label = device_clock::deviceTimeLabel(clock.c_str());
    FUZZ_CHECK(label.length() == std::strlen("Device time: ") + clock.size(),
               "label not byte for byte");
    device_clock::autoSyncValue(clock.c_str());
    return 0;
}
