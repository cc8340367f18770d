#pragma once
// What the fuzz targets share: a failed property aborts with its message (so
// libFuzzer keeps the input), the process-wide settings state is put back after
// every input, and the link's chatter on standard output is silenced.
#include <cstddef>
#include <cstdint>
#include <string>

#define FUZZ_CHECK(cond, ...)                                                                      \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::fuzz::fail(__FILE__, __LINE__, #cond, ::fuzz::describe(__VA_ARGS__));                \
    } while (0)

namespace fuzz {

[[noreturn]] void fail(const char* file, int line, const char* condition, const std::string& what);
inline std::string describe() { return std::string(); }
inline std::string describe(const std::string& what) { return what; }

// The bytes as text for a failure message, non-printable ones as \xNN.
std::string printable(const void* bytes, std::size_t n);

// Once per process: wxWidgets' base set up, standard output to /dev/null, the
// parameter table filled.
void initOnce();

// The settings store, the parameter table (the guard changes a range in it) and
// the guard log as they were when made; put back when it goes.
class StateSnapshot {
public:
    StateSnapshot();
    ~StateSnapshot();
    StateSnapshot(const StateSnapshot&) = delete;
    StateSnapshot& operator=(const StateSnapshot&) = delete;

    // True while the store holds the same bytes as when the snapshot was made.
    bool storeUnchanged() const;

private:
    struct Saved;
    Saved* saved_;
};

} // namespace fuzz
