// Measures what the administration window's transfer roads cost beside raw
// round trips: a full send and a full load of the 860 settings values through
// the window's own handlers against the simulated device, and 860 plain
// 444-byte write/read round trips against an echo peer on a pseudo-terminal,
// in alternating rounds of one run on one processor. Needs a display (Xvfb).
#include "admin/AdminSWFrm.h"
#include "core/Parameters.h"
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
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/tglbtn.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kValues = ParameterCount * PresetCount; // 860
constexpr int kRounds = 9;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double elapsedMs(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_transfer: %s\n", what);
    std::exit(1);
}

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

// 444 bytes each way with plain writes and reads, against an echo peer on a
// pseudo-terminal opened the way the programs open their port.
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
        // The window's rounds leave the line quiet for seconds: the peer waits
        // until it is stopped.
        echo_ = std::thread([this] {
            unsigned char frame[kFrameSize];
            std::size_t got = 0;
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                if (poll(&p, 1, 100) <= 0)
                    continue;
                const ssize_t r = read(master_, frame + got, kFrameSize - got);
                if (r <= 0)
                    break;
                got += static_cast<std::size_t>(r);
                if (got == kFrameSize) {
                    if (!writeAll(master_, frame, kFrameSize))
                        break;
                    got = 0;
                }
            }
        });
    }
    ~RawSide() {
        stop_ = true;
        echo_.join();
        platform::serial_close(fd_);
        close(held_);
        close(master_);
    }
    double exchanges(int n) {
        auto start = Clock::now();
        for (int i = 0; i < n; ++i)
            if (!writeAll(fd_, out_, kFrameSize) || !readAll(fd_, in_, kFrameSize))
                fail("a raw exchange failed");
        return elapsedMs(start);
    }

private:
    int master_ = -1, held_ = -1, fd_ = -1;
    std::thread echo_;
    std::atomic<bool> stop_{false};
    unsigned char out_[kFrameSize] = {};
    unsigned char in_[kFrameSize] = {};
};

// The simulated device's own share: the same 860 writes and reads handed to a
// device of its own, without a line or a window.
class DeviceSide {
public:
    explicit DeviceSide(const std::string& root) : device_(root) {
        for (int n = 0; n < PresetCount; ++n) {
            for (int p = 0; p < ParameterCount; ++p) {
                const std::string path = "/velora/settings/" + std::to_string(n) + "/" + ParameterTable[p].name;
                CommandFrame write = makeRequest(CMD_WRITE_FILE, path.c_str());
                setFrameText(write, ParameterDefaults[p]);
                writes_.push_back(write);
                reads_.push_back(makeRequest(CMD_READ_FILE, path.c_str()));
            }
        }
    }
    double writes() { return run(writes_); }
    double reads() { return run(reads_); }

private:
    double run(const std::vector<CommandFrame>& requests) {
        auto start = Clock::now();
        for (const CommandFrame& request : requests)
            if (device_.handle(request).empty())
                fail("the device did not answer");
        return elapsedMs(start);
    }
    devsim::Device device_;
    std::vector<CommandFrame> writes_, reads_;
};

// Answers every question of the window with Yes, as the user who starts a transfer.
class AnswerYes : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override { return wxID_YES; }
    void Exit(wxDialog*) override {}
};

class BenchApp : public wxApp {
public:
    bool OnInit() override;
    int OnRun() override { return result_; }

private:
    int result_ = 1;
};

bool BenchApp::OnInit() {
    namespace fs = std::filesystem;
    delete wxLog::SetActiveTarget(new wxLogStderr); // no message boxes for log lines
    int cpu = sched_getcpu();
    if (cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            cpu = -1;
    }
    // The simulated device keeps its tree in files; in memory, so that the disk's
    // own delays (a discard on every truncation) are not measured as the window's.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path scratch = base / ("qyx-bench-transfer-" + std::to_string(getpid()));
    fs::create_directories(scratch / "config");
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("HOME", scratch.c_str(), 1);

    // The link layer prints its diagnostics on standard output; keep the report clean.
    std::fflush(stdout);
    const int savedOut = dup(1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);

    std::vector<double> raw, send, load, deviceWrites, deviceReads;
    {
        devsim::Server server((scratch / "device").string());
        if (!server.start(1))
            fail("could not start the simulated device");
        RawSide rawSide;
        DeviceSide deviceSide((scratch / "device-alone").string());
        AnswerYes yes;
        yes.Register();
        auto* frame = new AdminSWFrm(nullptr, 1, "QyX Administration Software");
        frame->control<wxChoice>("PortChoice")->SetSelection(0);
        auto* button = frame->control<wxToggleButton>("ConnectButton");
        button->SetValue(true);
        wxCommandEvent press(wxEVT_TOGGLEBUTTON, button->GetId());
        press.SetEventObject(button);
        press.SetInt(1);
        button->GetEventHandler()->ProcessEvent(press);
        if (!frame->connected())
            fail("the window did not connect");
        AccessLevel = 2; // every file a write, none a refusal notice
        frame->updateUi();

        wxCommandEvent sendAll(wxEVT_MENU, AdminSWFrm::ID_MENU_SEND_TO_DEVICE);
        wxCommandEvent loadAll(wxEVT_MENU, AdminSWFrm::ID_MENU_LOAD_FROM_DEVICE);
        auto timed = [frame](wxCommandEvent& event) {
            auto start = Clock::now();
            frame->GetEventHandler()->ProcessEvent(event);
            return elapsedMs(start);
        };
        // Alternate the kinds round by round and the order within a round, so
        // a change of machine load or processor state hits all alike.
        for (int round = 0; round < kRounds; ++round) {
            if (round % 2) {
                send.push_back(timed(sendAll));
                raw.push_back(rawSide.exchanges(kValues));
                load.push_back(timed(loadAll));
            } else {
                raw.push_back(rawSide.exchanges(kValues));
                load.push_back(timed(loadAll));
                send.push_back(timed(sendAll));
            }
            deviceWrites.push_back(deviceSide.writes());
            deviceReads.push_back(deviceSide.reads());
            if (!frame->lastLoadComplete())
                fail("a load was not complete");
        }
        frame->disconnect();
        delete frame; // now, while its configuration folder is still there
        yes.Unregister();
        server.stop();
    }
    std::fflush(stdout);
    dup2(savedOut, 1);
    close(devNull);
    close(savedOut);
    fs::remove_all(scratch);

    const double rawMedian = median(raw), sendMedian = median(send), loadMedian = median(load);
    std::printf("values %d per transfer, %d rounds%s\n", kValues, kRounds, cpu >= 0 ? " on one processor" : "");
    std::printf("raw  median %.1f ms for %d exchanges\n", rawMedian, kValues);
    std::printf("send median %.1f ms (ratio %.3f)\n", sendMedian, sendMedian / rawMedian);
    std::printf("load median %.1f ms (ratio %.3f)\n", loadMedian, loadMedian / rawMedian);
    std::printf("of which the simulated device alone: writes %.1f ms, reads %.1f ms\n", median(deviceWrites),
                median(deviceReads));
    std::printf("ratio %.3f\n", std::max(sendMedian, loadMedian) / rawMedian);
    std::fflush(stdout);
    result_ = 0;
    return true;
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
