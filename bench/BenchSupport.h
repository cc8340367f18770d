#pragma once
// What the benchmarks share: exact reads and writes on a descriptor, the raw
// round trip they compare the link against, pinning to one processor and a
// process's resident size. Header only: each benchmark is one program.
#include "core/CommandFrame.h"
#include "platform/serial_port.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/types.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Reads exactly n bytes or gives up after a second of quiet.
inline bool readAll(int fd, unsigned char* buf, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0)
            return false;
        ssize_t r = read(fd, buf + got, n - got);
        if (r <= 0)
            return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

inline bool writeAll(int fd, const unsigned char* buf, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t w = write(fd, buf + done, n - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
        } else {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, 1000) <= 0)
                return false;
        }
    }
    return true;
}

// Moves the process onto the processor it runs on, so where the peer threads
// land cannot move the figures. The processor's number, or -1 when it stays free.
inline int pinToOneProcessor() {
    int cpu = sched_getcpu();
    if (cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            cpu = -1;
    }
    return cpu;
}

// VmRSS of a process in kB, -1 when it cannot be read.
inline long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// 444 bytes each way with plain writes and reads against an echo peer, on a
// pseudo-terminal opened the way the programs open their port. `fail` is
// called (and must not return) when the terminal cannot be set up or a round
// trip fails.
class RawSide {
public:
    explicit RawSide(void (*fail)(const char*)) : fail_(fail) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            fail_("no pseudo-terminal");
        std::string slavePath = ptsname(master_);
        held_ = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        tcgetattr(held_, &tio);
        cfmakeraw(&tio);
        tcsetattr(held_, TCSANOW, &tio);
        fd_ = platform::serial_open(slavePath);
        if (fd_ < 0)
            fail_("could not open the pseudo-terminal");
        // Round trips may lie seconds apart: the peer waits for the next one until stopped.
        echo_ = std::thread([this] {
            unsigned char frame[kFrameSize];
            while (!stop_) {
                if (readAll(master_, frame, kFrameSize))
                    writeAll(master_, frame, kFrameSize);
            }
        });
    }
    ~RawSide() {
        stop_ = true;
        platform::serial_close(fd_);
        close(held_);
        echo_.join(); // its read gives up once the line is quiet
        close(master_);
    }
    RawSide(const RawSide&) = delete;
    RawSide& operator=(const RawSide&) = delete;

    void roundTrip() {
        if (!writeAll(fd_, out_, kFrameSize) || !readAll(fd_, in_, kFrameSize))
            fail_("a raw exchange failed");
    }

private:
    void (*fail_)(const char*);
    int master_ = -1, held_ = -1, fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread echo_;
    unsigned char out_[kFrameSize] = {};
    unsigned char in_[kFrameSize] = {};
};

} // namespace bench
