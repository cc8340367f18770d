// A whole settings file from bytes, read through the module's loader from an
// in-memory file. The first input byte is a switch: odd means the fuzzer's body
// gets a correct checksum line in front, so the loader's later stages (staging,
// the guard on every cell) see arbitrary bodies too. Properties: a load that
// does not pass leaves the store as it was; what a passing load stored is saved
// and read back the same.
#include "FuzzSupport.h"

#include "admin/SettingsFile.h"
#include "core/Parameters.h"

#include <cstring>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

int g_file = -1;
wxString g_path;

bool putFile(const std::string& text) {
    if (::ftruncate(g_file, 0) != 0 || ::lseek(g_file, 0, SEEK_SET) != 0)
        return false;
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(g_file, data, left);
        if (n <= 0)
            return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initOnce();
    g_file = ::memfd_create("fuzz_settings_file", MFD_CLOEXEC);
    if (g_file < 0)
        std::abort();
    g_path = wxString::Format("/proc/self/fd/%d", g_file);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        // The checksum covers the bytes after the first line up to a NUL, as read.
        const std::string body(text.c_str());
        text = std::string(kSecurityTokenName) + "=" + computeSecurityToken(body.c_str()) + "\n" +
               text;
    }
    if (!putFile(text))
        return 0;

    fuzz::StateSnapshot before;
    const SettingsFileStatus status = loadSettingsFile(g_path);
    if (status != SettingsFileStatus::Ok) {
        FUZZ_CHECK(before.storeUnchanged(), "a load that did not pass changed the store");
        return 0;
    }

    // What was stored is a fixed point: saving and loading it changes nothing.
    fuzz::StateSnapshot loaded;
    if (!putFile(settingsFileText()))
        return 0;
    const SettingsFileStatus again = loadSettingsFile(g_path);
    FUZZ_CHECK(again == SettingsFileStatus::Ok, "a saved store does not read back");
    FUZZ_CHECK(loaded.storeUnchanged(), "a saved store reads back different");
    return 0;
}
