#pragma once
// The roads a received frame takes through the link, each run once over the
// port the caller set up. Shared by the fuzz target (bytes written in advance)
// and the seed maker (the simulated device answering live), so the seeds are
// the traffic of exactly these roads.
#include <cstdint>

namespace fuzz {

enum class Road : uint8_t {
    WaitForName,
    WaitForReply,
    ReadLines,
    Handshake,
    ReadFile,
    Login,
    CurrentPreset,
    HardwareType,
    StatusPhases,
    KeepAlive,
    PresetLoad,
    PresetSend,
    LiveWrite,
    DeviceClock,
    AutoSync,
    UserListing,
    ServiceTexts,
    PackageCheck,
    Count,
};

// The handshake number the roads expect; the generator is replaced by it.
constexpr int kHandshakeNumber = 4660;

// Runs the road and checks what the link gave back: every text cut inside its
// field, results within their ranges, the link's lock free afterwards. Roads
// that store values change the process-wide store; the caller puts it back.
void runRoad(Road road);

} // namespace fuzz
