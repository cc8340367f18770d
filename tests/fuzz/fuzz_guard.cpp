// validateAndStore with any parameter index (also outside the table), any
// preset (also outside 0 to 9) and any text. The text sits in a buffer of its
// own length, so the guard's in-place work may not step past it. A stored value
// is a fixed point: checked again it stays and logs nothing.
#include "FuzzSupport.h"

#include "core/DeviceCharset.h"
#include "core/Parameters.h"
#include "core/ProtocolGuard.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kMicLabel = 0;
constexpr int kFilenamePrefix = 41;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int index = static_cast<int>(data[0] % (ParameterCount + 4)) - 2;
    const int preset = static_cast<int>(data[1] % (PresetCount + 3)) - 1;
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const std::string text(bytes, strnlen(bytes, size - 2));

    fuzz::StateSnapshot restore;
    std::unique_ptr<char[]> value(new char[text.size() + 1]);
    std::memcpy(value.get(), text.c_str(), text.size() + 1);
    resetGuardLog();
    validateAndStore(index, preset, value.get());

    const bool stores = index >= 0 && index < ParameterCount && preset >= 0 && preset < PresetCount;
    if (!stores) {
        FUZZ_CHECK(restore.storeUnchanged(),
                   "a check without a preset or parameter stored something");
        return 0;
    }
    const char* stored = ParameterValues[index][preset].text;
    FUZZ_CHECK(strnlen(stored, kParameterTextSize) < static_cast<std::size_t>(kParameterTextSize));
    for (const char* c = stored; *c; ++c)
        FUZZ_CHECK(isDeviceChar(static_cast<unsigned char>(*c),
                                index == kMicLabel || index == kFilenamePrefix),
                   "stored a byte outside the device set: " +
                       fuzz::printable(stored, std::strlen(stored)));

    // Values a load hands over fit the store; longer ones are cut when stored.
    if (text.size() < static_cast<std::size_t>(kParameterTextSize)) {
        char again[kParameterTextSize];
        std::memcpy(again, stored, sizeof again);
        const std::string first(stored);
        resetGuardLog();
        validateAndStore(index, preset, again);
        FUZZ_CHECK(first == ParameterValues[index][preset].text,
                   "a stored value changed when checked again: \"" +
                       fuzz::printable(first.data(), first.size()) + "\" became \"" +
                       std::string(ParameterValues[index][preset].text) + "\"");
        FUZZ_CHECK(GuardLog.empty(),
                   "a stored value was logged when checked again: " + GuardLog.ToStdString());
    }
    return 0;
}
