// Wire bytes into the link: the first byte picks a road, the rest is what the
// device sends onto a socket the link reads as its port. With the first byte's
// top bit set, the next byte paces the delivery: pieces of 1 to 497 bytes with
// gaps of up to 350 us between them, longer than the scaled pause allowed
// between two bytes, so frames also arrive split and cut short. Otherwise
// everything is written in advance.
// Every whole frame also goes through decodeFrame on its own: both texts cut at
// their field ends, and encoding gives the same bytes back but those two.
#include "FrameRoads.h"
#include "FuzzSupport.h"

#include "core/CommandFrame.h"
#include "core/SerialLink.h"
#include "platform/handshake_rand.h"
#include "platform/serial_port.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kFilenameEnd = offsetof(CommandFrame, filename) + kFilenameSize - 1;
constexpr std::size_t kPayloadEnd = offsetof(CommandFrame, payload_text) + kPayloadSize - 1;

void checkDecode(const unsigned char* wire) {
    CommandFrame frame;
    decodeFrame(wire, frame);
    FUZZ_CHECK(frame.filename[kFilenameSize - 1] == '\0');
    FUZZ_CHECK(frame.payload_text[kPayloadSize - 1] == '\0');
    unsigned char again[kFrameSize];
    encodeFrame(frame, again);
    for (std::size_t i = 0; i < kFrameSize; ++i) {
        const unsigned char expected = i == kFilenameEnd || i == kPayloadEnd ? 0 : wire[i];
        FUZZ_CHECK(again[i] == expected,
                   "byte " + std::to_string(i) + " changed by decode and encode");
    }
}

bool writeAll(int fd, const uint8_t* data, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w <= 0)
            return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initOnce();
    platform::replace_handshake_numbers([] { return fuzz::kHandshakeNumber; });
    // The bytes are all there before the road starts; a wait only meets the end.
    platform::set_timeout_scale(0.01);
    return 0;
}

// Pieces of `chunk` bytes with `gap` between them, then the half closed; stops
// early when the road has ended.
static void deliver(int fd, const uint8_t* wire, std::size_t n, std::size_t chunk,
                    std::chrono::microseconds gap, const std::atomic<bool>& stop) {
    for (std::size_t at = 0; at < n && !stop; at += chunk) {
        if (at > 0)
            std::this_thread::sleep_for(gap);
        // Sent, not written: once the road is over the link's end is shut, and
        // a send blocked on a full socket returns instead of raising SIGPIPE.
        const std::size_t piece = std::min(chunk, n - at);
        if (::send(fd, wire + at, piece, MSG_NOSIGNAL) != static_cast<ssize_t>(piece))
            break;
    }
    ::shutdown(fd, SHUT_WR);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const auto road =
        static_cast<fuzz::Road>((data[0] & 0x7F) % static_cast<uint8_t>(fuzz::Road::Count));
    const bool paced = (data[0] & 0x80) != 0 && size >= 2;
    const std::size_t chunk = paced ? 1 + (data[1] & 0x1F) * 16u : 0;
    const std::chrono::microseconds gap(paced ? (data[1] >> 5) * 50 : 0);
    const uint8_t* wire = data + (paced ? 2 : 1);
    // Within what the socket holds unread, so writing it never blocks.
    const std::size_t wireSize = std::min<std::size_t>(size - (paced ? 2 : 1), 64 * 1024);
    for (std::size_t at = 0; at + kFrameSize <= wireSize; at += kFrameSize)
        checkDecode(wire + at);

    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return 0;
    // The device's side: everything it will say, then its half closed, so the
    // link reads the end of the line instead of waiting out time-outs.
    // What the link sends stays unread in the socket.
    std::atomic<bool> stop{false};
    std::thread device;
    bool ready = true;
    if (paced)
        device = std::thread(deliver, fds[1], wire, wireSize, chunk, gap, std::cref(stop));
    else
        ready = writeAll(fds[1], wire, wireSize) && ::shutdown(fds[1], SHUT_WR) == 0;
    if (ready) {
        SerialPortHandle = fds[0];
        fuzz::StateSnapshot restore;
        const int32_t level = AccessLevel;
        AccessLevel = LEVEL_ADMINISTRATOR; // some values are refused, some sent
        fuzz::runRoad(road);
        AccessLevel = level;
        SerialPortHandle = platform::kNoPort;
    }
    stop = true;
    ::shutdown(fds[0], SHUT_RDWR);
    if (device.joinable())
        device.join();
    ::close(fds[0]);
    ::close(fds[1]);
    return 0;
}
