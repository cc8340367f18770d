// Resident size of qyx-devsim under the user window's level-meter polling:
// starts the program on its own pseudo-terminal (private configuration folder,
// COM9, live status as people run it), reads "/proc/dsp_level" for a warm-up
// and then 20000 times more, and reports the resident size before and after.
// Exits 1 when it grew by more than 2 MiB.
//
//   bench_devsim_memory [path/to/qyx-devsim]   (default: beside this program)
#include "BenchSupport.h"
#include "core/SerialLink.h"
#include "platform/serial_port.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawn, so the simulated device inherits the XDG_CONFIG_HOME that main sets
// before starting it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace serial_link::protocol;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUp = 3000; // past the program's bounded record
constexpr int kReads = 20000;
// In the kB of VmRSS, the unit residentKb returns: 2 MiB is 2048.
constexpr long kAllowedKb = 2048;

// Needs an open port. Each request waits for its reply before the next goes out, and the first
// failed send, receive or reply other than CMD_REPLY ends the run.
bool readLevels(int n) {
    const CommandFrame request = makeRequest(CMD_READ_FILE, "/proc/dsp_level");
    for (int i = 0; i < n; ++i) {
        CommandFrame answer;
        if (send_command(request) != 1 || recv_command(answer) != 1 || answer.command != CMD_REPLY)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string program =
        argc > 1 ? argv[1]
                 : (fs::read_symlink("/proc/self/exe").parent_path() / "qyx-devsim").string();
    // mkdtemp replaces the XXXXXX in place, so the string must be writable and holds the real
    // folder name afterwards.
    std::string scratch = (fs::temp_directory_path() / "qyx-bench-devsim-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    // Has to come before both the spawn and open_port: the device and this process must resolve
    // COM9 through the same private folder.
    setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);

    // Named strings because posix_spawn takes non-const char pointers, which must stay valid
    // through the call.
    std::string root = scratch + "/device", com = "--com", number = "9", rootOption = "--root";
    char* args[] = {const_cast<char*>(program.c_str()),
                    com.data(),
                    number.data(),
                    rootOption.data(),
                    root.data(),
                    nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptor 1 only: the device's standard error still reaches the terminal.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, args, environ) != 0) {
        std::fprintf(stderr, "could not start %s\n", program.c_str());
        return 2;
    }
    posix_spawn_file_actions_destroy(&files);

    // Stays 2 unless both measured figures are compared, which sets 0 or 1.
    int result = 2;
    const fs::path link = fs::path(scratch) / "config/VanTrel/ports/COM9";
    // Waits at most 500 x 10 ms, about 5 s, for the device to publish its port. Running out is not
    // reported here; open_port then decides.
    for (int i = 0; i < 500 && !fs::is_symlink(fs::symlink_status(link)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Port numbers count from zero here, so 8 is COM9.
    if (serial_link::open_port(8) != 1) {
        std::fprintf(stderr, "could not open COM9 of the simulated device\n");
    } else if (!readLevels(kWarmUp)) {
        std::fprintf(stderr, "the warm-up reads failed\n");
    } else {
        const long warm = bench::residentKb(pid);
        const auto start = Clock::now();
        const bool ok = readLevels(kReads);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const long after = bench::residentKb(pid);
        if (!ok) {
            std::fprintf(stderr, "the reads failed\n");
        } else {
            std::printf(
                "qyx-devsim resident size: %ld KiB after %d warm-up reads, %ld KiB after %d more "
                "(%+ld KiB; allowed %ld) in %.1f s\n",
                warm, kWarmUp, after, kReads, after - warm, kAllowedKb, seconds);
            // Growth of exactly 2048 still passes, 2049 gives 1; a shrinking size passes too.
            result = after - warm <= kAllowedKb ? 0 : 1;
        }
    }
    close_port();
    kill(pid, SIGTERM);
    // Reaps the device, so it has ended before its folder is removed.
    waitpid(pid, nullptr, 0);
    // With an error code, a failed removal neither throws nor changes the result.
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return result;
}
