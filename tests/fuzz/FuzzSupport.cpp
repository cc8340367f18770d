/*
 * Gives the fuzz targets their common ground: one-time process setup, failure reporting that ends
 * in an abort, and a snapshot that undoes changes to the global settings. initOnce must run before
 * the first snapshot, so that the saved state is the filled table and default presets. Each
 * snapshot then restores that state when its scope closes.
 */
#include "FuzzSupport.h"

#include "core/Parameters.h"
#include "core/ProtocolGuard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <wx/init.h>

namespace fuzz {

void fail(const char* file, int line, const char* condition, const std::string& what) {
    std::fprintf(stderr, "\nFUZZ PROPERTY FAILED %s:%d: %s\n%s\n", file, line, condition,
                 what.c_str());
    std::fflush(stderr);
    std::abort();
}

// The backslash is escaped as well, so output stays unambiguous: the bytes 41 5C 0A become
// A\x5C\x0A.
std::string printable(const void* bytes, std::size_t n) {
    std::string out;
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i) {
        if (b[i] >= 0x20 && b[i] < 0x7F && b[i] != '\\') {
            out += static_cast<char>(b[i]);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b[i]);
            out += hex;
        }
    }
    return out;
}

void initOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // Static, so wxWidgets stays initialised until the process exits rather than until this
    // function returns.
    static wxInitializer wx;
    // The link reports every short read on standard output; libFuzzer talks on
    // standard error, which stays.
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // If the open fails, standard output is simply left as it was.
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    initParameterTable();
    for (int p = 0; p < PresetCount; ++p)
        resetPresetToDefaults(p);
}

// The arrays must match the globals in type and size, because the copies take their length from
// the globals.
struct StateSnapshot::Saved {
    ParameterValue values[ParameterCount][PresetCount];
    SettingParameter table[ParameterCount];
    wxString guardContext;
    wxString guardLog;
};

StateSnapshot::StateSnapshot() : saved_(new Saved) {
    std::memcpy(saved_->values, ParameterValues, sizeof ParameterValues);
    std::memcpy(saved_->table, ParameterTable, sizeof ParameterTable);
    saved_->guardContext = GuardContext;
    saved_->guardLog = GuardLog;
}

StateSnapshot::~StateSnapshot() {
    std::memcpy(ParameterValues, saved_->values, sizeof ParameterValues);
    std::memcpy(ParameterTable, saved_->table, sizeof ParameterTable);
    GuardContext = saved_->guardContext;
    GuardLog = saved_->guardLog;
    delete saved_;
}

// Compares values only, not the table or guard texts. Bytes behind a terminator count too, so an
// equal text with different leftovers reads as changed.
bool StateSnapshot::storeUnchanged() const {
    return std::memcmp(saved_->values, ParameterValues, sizeof ParameterValues) == 0;
}

} // namespace fuzz
