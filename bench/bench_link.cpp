// Measures what the link layer adds to a raw round trip on a pseudo-terminal:
// 2000 settings reads through serial_link against the simulated device, and
// 2000 plain 444-byte write/read round trips against a minimal echo peer.
#include "BenchSupport.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kExchanges = 2000;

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
double rawExchange(bench::RawSide& raw) {
    auto start = Clock::now();
    raw.roundTrip();
    return elapsedUs(start);
}

} // namespace

int main() {
    namespace fs = std::filesystem;
    // Both sides share one processor: which cores the peer threads land on
    // otherwise moves the medians by more than the link costs.
    const int cpu = bench::pinToOneProcessor();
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
        bench::RawSide rawSide(fail);
        LinkSide linkSide((scratch / "device").string());
        constexpr int kBlock = 1;
        for (int done = 0; done < kExchanges; done += kBlock) {
            for (int i = 0; i < kBlock; ++i)
                raw.push_back(rawExchange(rawSide));
            for (int i = 0; i < kBlock; ++i)
                link.push_back(linkSide.exchange());
        }
    }
    std::fflush(stdout);
    dup2(savedOut, 1);
    close(devNull);
    close(savedOut);
    fs::remove_all(scratch);

    double rawMedian = bench::median(raw);
    double linkMedian = bench::median(link);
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
