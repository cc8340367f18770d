// A soak of both programs against the simulated device, driven as people run
// them: qyx-devsim on a pseudo-terminal, then Qyxuser connected for N minutes
// (status cycle and level meter), then Qyxadmin connected and logged in as the
// demo Superadministrator for N minutes (its watchdog), each under a private X
// server and clicked with xdotool. Samples the resident size (VmRSS) of each
// program after a warm-up and at the end, and of the simulated device after the
// first warm-up and at the very end. No exchange may be lost: the device log must
// keep growing, no program may print a link failure, and no "Communication
// error" box may appear.
//
//   bench_soak [--minutes N] [--warmup SECONDS] [--com N] [--bin DIR]
//
// Defaults: 10 minutes each, 30 s warm-up, COM47, the programs beside this one.
// Everything runs in a private HOME/XDG_CONFIG_HOME and everything started is
// ended at the end. The last line reads
//   soak rss growth <kB> admin, <kB> user, <kB> device
#include "BenchSupport.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Where the Connect buttons sit in the windows (their fixed layouts).
constexpr int kUserConnectX = 598, kUserConnectY = 66;
constexpr int kAdminConnectX = 598, kAdminConnectY = 120;
const char* const kUserTitle = "Qyx User Software";
const char* const kAdminTitle = "Qyx Administration Software";
// What the link layer prints when an exchange fails.
const char* const kLinkFailures[] = {"recv_command", "send_command", "Loopback test",
                                     "totally wrong"};

std::vector<pid_t> children;

void endChildren() {
    for (pid_t pid : children)
        kill(pid, SIGTERM);
    for (pid_t pid : children) {
        for (int i = 0; i < 40; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) != 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (i == 39) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    children.clear();
}

void onSignal(int) {
    for (pid_t pid : children)
        kill(pid, SIGKILL);
    std::_Exit(3);
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// Starts a program with its output in `log`; 0 when it could not start.
pid_t start(const std::vector<std::string>& args, const std::string& log) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&files);
    if (pid > 0)
        children.push_back(pid);
    return pid;
}

bool alive(pid_t pid) { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 60 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        sleepSeconds(0.05);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    for (auto it = children.begin(); it != children.end(); ++it)
        if (*it == pid) {
            children.erase(it);
            break;
        }
}

// Output of an xdotool command (its arguments are numbers and fixed texts only).
std::string xdotool(const std::string& args) {
    std::string out;
    if (FILE* p = popen(("xdotool " + args + " 2>/dev/null").c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    return out;
}

// The first visible window of `pid` whose name starts with `title`, or empty.
std::string findWindow(pid_t pid, const std::string& title, double waitSeconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(waitSeconds);
    do {
        std::string out = xdotool("search --all --onlyvisible --pid " + std::to_string(pid) +
                                  " --name '^" + title + "'");
        if (!out.empty())
            return out.substr(0, out.find('\n'));
        sleepSeconds(0.2);
    } while (Clock::now() < end);
    return {};
}

bool errorBoxShown(pid_t pid) {
    return !xdotool("search --all --onlyvisible --pid " + std::to_string(pid) +
                    " --name '^Communication error'")
                .empty();
}

void click(const std::string& window, int x, int y) {
    xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
            " click 1");
    sleepSeconds(0.2);
    xdotool("mousemove 1279 1023"); // out of the way: no hover effects
}

// The device's request log: one line per request served, after its banner.
struct DeviceLog {
    long requests = 0;
    long unanswered = 0;
    long logins = 0;
};

DeviceLog readDeviceLog(const std::string& path) {
    DeviceLog log;
    std::ifstream in(path);
    std::string line;
    bool served = false;
    while (std::getline(in, line)) {
        if (!served) {
            served = line.find("Ctrl+C ends.") != std::string::npos;
            continue;
        }
        if (line.rfind("  ", 0) != 0)
            continue;
        ++log.requests;
        if (line.find("[no answer]") != std::string::npos)
            ++log.unanswered;
        if (line.find("CHECK_LOGIN") != std::string::npos)
            ++log.logins;
    }
    return log;
}

// Lines of a program's output that report a failed exchange.
std::vector<std::string> linkFailures(const std::string& path) {
    std::vector<std::string> found;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        for (const char* marker : kLinkFailures)
            if (line.find(marker) != std::string::npos) {
                found.push_back(line);
                break;
            }
    return found;
}

struct Options {
    double minutes = 10;
    double warmup = 30;
    int com = 47;
    std::string bin;
};

struct Phase {
    const char* name;
    long rssWarm = -1, rssEnd = -1;
    long requests = 0;
    double seconds = 0;
    std::vector<std::string> problems;
};

// Watches a connected program for the soak's length: alive, no error box, the
// device still serving.
void soak(Phase& phase, pid_t program, pid_t device, const Options& o, const std::string& deviceLog,
          const std::string& programLog) {
    phase.rssWarm = bench::residentKb(program);
    const long before = readDeviceLog(deviceLog).requests;
    const auto startTime = Clock::now();
    const auto end = startTime + std::chrono::duration<double>(o.minutes * 60.0);
    long last = before;
    auto lastGrowth = Clock::now();
    while (Clock::now() < end) {
        sleepSeconds(2);
        if (!alive(program)) {
            phase.problems.push_back("the program ended");
            break;
        }
        if (!alive(device)) {
            phase.problems.push_back("the simulated device ended");
            break;
        }
        if (errorBoxShown(program)) {
            phase.problems.push_back("\"Communication error\" shown (Connection to device lost)");
            break;
        }
        const long now = readDeviceLog(deviceLog).requests;
        if (now > last) {
            last = now;
            lastGrowth = Clock::now();
        } else if (Clock::now() - lastGrowth > std::chrono::seconds(5)) {
            phase.problems.push_back("the device served nothing for 5 s");
            break;
        }
    }
    phase.rssEnd = bench::residentKb(program);
    phase.seconds = std::chrono::duration<double>(Clock::now() - startTime).count();
    phase.requests = readDeviceLog(deviceLog).requests - before;
    for (const std::string& line : linkFailures(programLog))
        phase.problems.push_back("link failure: " + line);
}

int usage() {
    std::fprintf(stderr,
                 "usage: bench_soak [--minutes N] [--warmup SECONDS] [--com N] [--bin DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    o.bin = fs::read_symlink("/proc/self/exe").parent_path().string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            return usage();
        const char* v = argv[++i];
        char* end = nullptr;
        if (a == "--minutes")
            o.minutes = std::strtod(v, &end);
        else if (a == "--warmup")
            o.warmup = std::strtod(v, &end);
        else if (a == "--com")
            o.com = static_cast<int>(std::strtol(v, &end, 10));
        else if (a == "--bin")
            o.bin = v, end = const_cast<char*>(v) + std::strlen(v);
        else
            return usage();
        if (!end || *end != '\0' || o.minutes <= 0 || o.warmup < 0 || o.com < 1 || o.com > 99)
            return usage();
    }

    // Always a private X server: the clicks must never land on someone's desktop.
    if (!std::getenv("QYX_SOAK_INSIDE")) {
        setenv("QYX_SOAK_INSIDE", "1", 1);
        std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                   const_cast<char*>("-s"),
                                   const_cast<char*>("-screen 0 1280x1024x24 -nolisten tcp")};
        std::string self = fs::read_symlink("/proc/self/exe").string();
        args.push_back(self.data());
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        std::perror("bench_soak: xvfb-run");
        return 2;
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);
    std::string scratch = (fs::temp_directory_path() / "qyx-soak-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::perror("bench_soak: mkdtemp");
        return 2;
    }
    const std::string home = scratch + "/home", config = home + "/.config";
    fs::create_directories(config + "/VanTrel");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    // Both programs open the port they used last.
    std::ofstream(config + "/VanTrel/Qyx.cfg") << "[Global]\nLastCOMPort=" << o.com - 1 << "\n";

    const std::string deviceLog = scratch + "/devsim.log", userLog = scratch + "/user.log",
                      adminLog = scratch + "/admin.log";
    int result = 0;
    Phase user{"user", -1, -1, 0, 0, {}}, admin{"admin", -1, -1, 0, 0, {}};
    long deviceWarm = -1, deviceEnd = -1;
    const auto cleanUp = [&] {
        endChildren();
        if (result == 0) {
            std::error_code ec;
            fs::remove_all(scratch, ec);
        } else {
            std::printf("logs kept in %s\n", scratch.c_str());
        }
    };
    const auto giveUp = [&](const std::string& why) {
        std::printf("bench_soak: %s\n", why.c_str());
        result = 2;
        cleanUp();
        return 2;
    };

    const pid_t device = start(
        {o.bin + "/qyx-devsim", "--com", std::to_string(o.com), "--root", scratch + "/device"},
        deviceLog);
    const fs::path link = config + "/VanTrel/ports/COM" + std::to_string(o.com);
    for (int i = 0; i < 100 && !fs::is_symlink(fs::symlink_status(link)); ++i)
        sleepSeconds(0.05);
    if (!device || !fs::is_symlink(fs::symlink_status(link)))
        return giveUp("the simulated device did not start");
    std::printf("soak: %.1f min each after %.0f s warm-up, COM%d\n", o.minutes, o.warmup, o.com);
    std::fflush(stdout);

    // The user program: Connect, then the status cycle and the meter run by themselves.
    {
        const pid_t program = start({o.bin + "/Qyxuser"}, userLog);
        const std::string window = program ? findWindow(program, kUserTitle, 20) : "";
        if (window.empty())
            return giveUp("no window of Qyxuser appeared");
        sleepSeconds(1);
        const long served = readDeviceLog(deviceLog).requests;
        click(window, kUserConnectX, kUserConnectY);
        // Connected once the load is through and the cycle polls.
        bool connected = false;
        for (int i = 0; i < 100 && !connected; ++i) {
            sleepSeconds(0.2);
            connected = readDeviceLog(deviceLog).requests - served > 900;
        }
        if (!connected)
            return giveUp("Qyxuser did not connect");
        sleepSeconds(o.warmup);
        deviceWarm = bench::residentKb(device);
        soak(user, program, device, o, deviceLog, userLog);
        stop(program);
    }
    // The administration program: Connect, log in, then its watchdog runs.
    if (user.problems.empty()) {
        const pid_t program = start({o.bin + "/Qyxadmin"}, adminLog);
        const std::string window = program ? findWindow(program, kAdminTitle, 20) : "";
        if (window.empty())
            return giveUp("no window of Qyxadmin appeared");
        sleepSeconds(1);
        click(window, kAdminConnectX, kAdminConnectY);
        const std::string login = findWindow(program, "User Authentication", 10);
        if (login.empty())
            return giveUp("Qyxadmin did not connect (no \"User Authentication\" window)");
        sleepSeconds(0.5);
        xdotool("windowfocus --sync " + login);
        xdotool("mousemove --window " + login + " 140 10");
        // The user name field has the focus, its text selected.
        xdotool("type --delay 30 superadmin");
        xdotool("key Tab");
        xdotool("type --delay 30 super");
        xdotool("key Return");
        bool loggedIn = false;
        for (int i = 0; i < 50 && !loggedIn; ++i) {
            sleepSeconds(0.2);
            loggedIn = readDeviceLog(deviceLog).logins > 0 &&
                       findWindow(program, "User Authentication", 0).empty();
        }
        if (!loggedIn || !findWindow(program, "Authentication error", 0).empty())
            return giveUp("the login as superadmin did not go through");
        sleepSeconds(o.warmup);
        soak(admin, program, device, o, deviceLog, adminLog);
        stop(program);
    }
    deviceEnd = bench::residentKb(device);
    const DeviceLog served = readDeviceLog(deviceLog);

    for (const Phase* p : {&user, &admin}) {
        if (p->rssWarm < 0) {
            std::printf("%-6s not run\n", p->name);
            continue;
        }
        std::printf("%-6s %ld requests in %.0f s (%.1f/s), resident %ld -> %ld kB\n", p->name,
                    p->requests, p->seconds, p->seconds > 0 ? p->requests / p->seconds : 0.0,
                    p->rssWarm, p->rssEnd);
        for (const std::string& problem : p->problems)
            std::printf("  %s\n", problem.c_str());
    }
    std::printf("device %ld requests served, %ld unanswered, resident %ld -> %ld kB\n",
                served.requests, served.unanswered, deviceWarm, deviceEnd);
    const bool lost = !user.problems.empty() || !admin.problems.empty() || served.unanswered > 0;
    std::printf("exchanges lost: %s\n", lost ? "yes" : "none");
    if (lost)
        result = 1;
    const auto growth = [](long a, long b) { return a < 0 || b < 0 ? 0L : b - a; };
    cleanUp();
    std::printf("soak rss growth %ld admin, %ld user, %ld device\n",
                growth(admin.rssWarm, admin.rssEnd), growth(user.rssWarm, user.rssEnd),
                growth(deviceWarm, deviceEnd));
    return result;
}
