// Measures what the link layer adds to a raw round trip on a pseudo-terminal:
// 2000 settings reads through serial_link against the simulated device, and
// 2000 plain 444-byte write/read round trips against a minimal echo peer.
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sched.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kExchanges = 2000;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Reads exactly n bytes or gives up after a second of quiet.
bool readAll(int fd, unsigned char* buf, std::size_t n) {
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

bool writeAll(int fd, const unsigned char* buf, std::size_t n) {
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

double elapsedUs(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_link: %s\n", what);
    std::exit(1);
}

// One settings read and its reply through serial_link, against the simulated device.
class LinkSide {
public:
    explicit LinkSide(const std::string& root) : server_(root) {
        if (!server_.start(1) || serial_link::open_port(0) != 1)
            fail("could not start the simulated device");
    }
    ~LinkSide() {
        close_port();
        server_.stop();
    }
    double exchange() {
        auto start = Clock::now();
        LinkLock lock;
        bool ok = serial_link::protocol::send_command(request_) &&
                  serial_link::protocol::wait_for_reply(answer_, kPath, 10);
        if (!ok)
            fail("a link exchange failed");
        return elapsedUs(start);
    }

private:
    static constexpr const char* kPath = "/velora/settings/1/rec_sample_rate";
    devsim::Server server_;
    CommandFrame request_ = makeRequest(CMD_READ_FILE, kPath);
    CommandFrame answer_{};
};

// The same 444 bytes each way with plain writes and reads, against an echo peer
// on a pseudo-terminal set up the same way.
class RawSide {
public:
    RawSide() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            fail("no pseudo-terminal");
        std::string slavePath = ptsname(master_);
        held_ = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        tcgetattr(held_, &tio);
        cfmakeraw(&tio);
        tcsetattr(held_, TCSANOW, &tio);
        fd_ = platform::serial_open(slavePath);
        if (fd_ < 0)
            fail("could not open the pseudo-terminal");
        echo_ = std::thread([this] {
            unsigned char frame[kFrameSize];
            while (readAll(master_, frame, kFrameSize) && writeAll(master_, frame, kFrameSize)) {
            }
        });
    }
    ~RawSide() {
        platform::serial_close(fd_);
        close(held_);
        echo_.join(); // its read gives up once the line is quiet
        close(master_);
    }
    double exchange() {
        auto start = Clock::now();
        if (!writeAll(fd_, out_, kFrameSize) || !readAll(fd_, in_, kFrameSize))
            fail("a raw exchange failed");
        return elapsedUs(start);
    }

private:
    int master_ = -1, held_ = -1, fd_ = -1;
    std::thread echo_;
    unsigned char out_[kFrameSize] = {};
    unsigned char in_[kFrameSize] = {};
};

} // namespace

int main() {
    namespace fs = std::filesystem;
    // Both sides share one processor: which cores the peer threads land on
    // otherwise moves the medians by more than the link costs.
    int cpu = sched_getcpu();
    if (cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            cpu = -1;
    }
    fs::path scratch = fs::temp_directory_path() / ("qyx-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch / "config");
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);

    // The link layer prints its diagnostics on standard output; keep the report clean.
    std::fflush(stdout);
    int savedOut = dup(1);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    // Alternate the two kinds exchange by exchange, so a change of machine load
    // or of processor state hits both alike.
    std::vector<double> raw, link;
    {
        RawSide rawSide;
        LinkSide linkSide((scratch / "device").string());
        constexpr int kBlock = 1;
        for (int done = 0; done < kExchanges; done += kBlock) {
            for (int i = 0; i < kBlock; ++i)
                raw.push_back(rawSide.exchange());
            for (int i = 0; i < kBlock; ++i)
                link.push_back(linkSide.exchange());
        }
    }
    std::fflush(stdout);
    dup2(savedOut, 1);
    close(devNull);
    close(savedOut);
    fs::remove_all(scratch);

    double rawMedian = median(raw);
    double linkMedian = median(link);
    std::printf("exchanges %d%s\n", kExchanges, cpu >= 0 ? " on one processor" : "");
    if (std::getenv("BENCH_LINK_SPREAD")) {
        for (auto* v : {&raw, &link}) {
            std::sort(v->begin(), v->end());
            std::printf("p10 %.1f p50 %.1f p90 %.1f\n", (*v)[v->size() / 10], (*v)[v->size() / 2],
                        (*v)[v->size() * 9 / 10]);
        }
    }
    std::printf("raw  median %.1f us per exchange\n", rawMedian);
    std::printf("link median %.1f us per exchange\n", linkMedian);
    std::printf("ratio %.3f\n", linkMedian / rawMedian);
    return 0;
}
