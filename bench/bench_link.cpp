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

std::vector<double> linkRun(const std::string& root) {
    std::vector<double> times;
    devsim::Server server(root);
    if (!server.start(1) || serial_link::open_port(0) != 1) {
        std::fprintf(stderr, "bench_link: could not start the simulated device\n");
        std::exit(1);
    }
    const char* path = "/velora/settings/1/rec_sample_rate";
    CommandFrame request = makeRequest(CMD_READ_FILE, path);
    CommandFrame answer;
    for (int i = 0; i < kExchanges; ++i) {
        auto start = Clock::now();
        bool ok;
        {
            LinkLock lock;
            ok = serial_link::protocol::send_command(request) &&
                 serial_link::protocol::wait_for_reply(answer, path, 10);
        }
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!ok) {
            std::fprintf(stderr, "bench_link: exchange %d failed\n", i);
            std::exit(1);
        }
    }
    close_port();
    server.stop();
    return times;
}

std::vector<double> rawRun() {
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::fprintf(stderr, "bench_link: no pseudo-terminal\n");
        std::exit(1);
    }
    std::string slavePath = ptsname(master);
    int held = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    tcgetattr(held, &tio);
    cfmakeraw(&tio);
    tcsetattr(held, TCSANOW, &tio);
    int fd = platform::serial_open(slavePath);
    if (fd < 0) {
        std::fprintf(stderr, "bench_link: could not open the pseudo-terminal\n");
        std::exit(1);
    }

    std::thread echo([master] {
        unsigned char frame[kFrameSize];
        for (int i = 0; i < kExchanges; ++i) {
            if (!readAll(master, frame, kFrameSize) || !writeAll(master, frame, kFrameSize))
                return;
        }
    });

    std::vector<double> times;
    unsigned char out[kFrameSize] = {};
    unsigned char in[kFrameSize];
    for (int i = 0; i < kExchanges; ++i) {
        auto start = Clock::now();
        bool ok = writeAll(fd, out, kFrameSize) && readAll(fd, in, kFrameSize);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!ok) {
            std::fprintf(stderr, "bench_link: raw exchange %d failed\n", i);
            std::exit(1);
        }
    }
    echo.join();
    platform::serial_close(fd);
    close(held);
    close(master);
    return times;
}

} // namespace

int main() {
    namespace fs = std::filesystem;
    fs::path scratch = fs::temp_directory_path() / ("qyx-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch / "config");
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);

    // The link layer prints its diagnostics on standard output; keep the report clean.
    std::fflush(stdout);
    int savedOut = dup(1);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    auto raw = rawRun();
    auto link = linkRun((scratch / "device").string());
    std::fflush(stdout);
    dup2(savedOut, 1);
    close(devNull);
    close(savedOut);
    fs::remove_all(scratch);

    double rawMedian = median(raw);
    double linkMedian = median(link);
    std::printf("exchanges %d\n", kExchanges);
    std::printf("raw  median %.1f us per exchange\n", rawMedian);
    std::printf("link median %.1f us per exchange\n", linkMedian);
    std::printf("ratio %.3f\n", linkMedian / rawMedian);
    return 0;
}
