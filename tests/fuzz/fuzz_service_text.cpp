// Texts of the administration program's service dialogs: the device-information
// numbers and rows, and the user names of the device's listing that a delete
// turns into a command line. The first byte picks nothing; the rest is the text.
// A delete line is only ever "rm /velora/users/" and a name of the name set.
#include "FuzzSupport.h"

#include "admin/DeviceInfoText.h"
#include "admin/UserAccounts.h"
#include "core/CodePage.h"
#include "core/DeviceCharset.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const wxString text = fromSystemCodePage(bytes);

    uint32_t value = 0;
    if (device_info::readNumber(text, value)) {
        const wxString row = device_info::chargeRow(value % 1000, value, value ^ 0xffffffffu);
        FUZZ_CHECK(!row.empty(), "empty charge row");
        device_info::capsuleRow(text, value, value);
    }
    device_info::clipboardText({{text, text}, {wxString(), text}});

    std::string line;
    if (user_accounts::deleteCommandLine(bytes, line)) {
        const std::string prefix = "rm /velora/users/";
        FUZZ_CHECK(line.rfind(prefix, 0) == 0, "delete line has another shape: " + line);
        const std::string name = line.substr(prefix.size());
        FUZZ_CHECK(!name.empty() && name == bytes, "delete line names another account: " + line);
        for (unsigned char c : name)
            FUZZ_CHECK(isDeviceChar(c, true),
                       "delete line carries a byte outside the name set: " + line);
        FUZZ_CHECK(!user_accounts::isReserved(fromSystemCodePage(name)) &&
                       name != kProtectedUserName,
                   "a protected account would be deleted: " + line);
    }
    const wxString sanitized = user_accounts::sanitizeName(text);
    for (wxUniChar c : sanitized)
        FUZZ_CHECK(isDeviceChar(c.GetValue(), true),
                   "sanitised name keeps a character outside the name set");
    return 0;
}
