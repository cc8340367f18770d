// What the connected user window costs while it only watches the device, and
// what its connect road adds to the exchanges it makes:
//
// - idle: the processor time of the window's (the GUI) thread over 10 s of status
//   polling and level metering against the simulated device, beside a bare frame
//   with the same two timers (10 ms, 133 ms) doing nothing, in rounds of 2 s that
//   alternate between the two. The simulated device runs in this process on a
//   thread of its own, so the whole process's time would count its work too; only
//   the GUI thread's time (CLOCK_THREAD_CPUTIME_ID) is compared.
// - offline: the same window never connected (its level timer only, and an
//   empty 133 ms timer so that it has the bare frame's two), in the same rotation.
// - connect: the time from pressing Connect to the window being ready (860 values
//   of ten presets loaded and the status cycle started), beside 860 plain 444-byte
//   write/read round trips against an echo peer on a pseudo-terminal, alternated.
//
// BENCH_IDLE_PARTS=1 adds a breakdown: the bare frame again, and the bare frame
// making the window's exchanges.
//
// The toolkit's idle modes are the user program's own.
//
// Everything runs on one processor, so where the peer threads land cannot move
// the figures. Needs a display: run it under xvfb-run -a.
#include "BenchSupport.h"
#include "core/CommandFrame.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/font_substitutes.h"
#include "platform/gtk_style.h"
#include "user/VELORA_User_SWFrm.h"
#include "user/VELORA_User_SWFrmApp.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kComNumber = 13;       // inside a private configuration folder
constexpr int kRounds = 5;           // of each kind
constexpr int kMeasureMs = 2000;     // per round: 5 x 2 s = 10 s of each
constexpr int kSettleMs = 500;       // a new window draws, a new connection reads its first phases
constexpr int kConnectsPerRound = 4; // connect samples per round
constexpr int kRawExchanges = 860;   // as many values as the connect road loads

int savedOut = -1;

[[noreturn]] void fail(const char* what) {
    std::fflush(stdout);
    if (savedOut >= 0)
        dup2(savedOut, 1);
    std::fprintf(stderr, "bench_user_idle: %s\n", what);
    std::_Exit(1);
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double elapsedMs(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the toolkit's own event loop for `ms`, as the program does between
// events; returns the GUI thread's processor time spent in it.
double runLoop(int ms) {
    wxGUIEventLoop loop;
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    end.StartOnce(ms);
    const double before = threadCpuMs();
    loop.Run();
    return threadCpuMs() - before;
}

// Milliseconds for n raw round trips.
double rawExchanges(bench::RawSide& raw, int n) {
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i)
        raw.roundTrip();
    return elapsedMs(start);
}

// The comparison: a frame with the user window's two timers and nothing else.
// With `exchanges` (for the breakdown) its timers make the window's exchanges: a
// status read every 133 ms, the level every fifth tick of 10 ms.
class BareFrame : public wxFrame {
public:
    BareFrame(const wxSize& clientSize, bool exchanges) : wxFrame(nullptr, wxID_ANY, "bare") {
        SetClientSize(clientSize);
        level_.SetOwner(this, 1);
        status_.SetOwner(this, 2);
        if (exchanges) {
            Bind(
                wxEVT_TIMER, [](wxTimerEvent&) { read(device_path::kPowerAccu); }, 2);
            Bind(
                wxEVT_TIMER,
                [this](wxTimerEvent&) {
                    if (++tick_ % 5 == 1)
                        read(device_path::kDspLevel);
                },
                1);
        } else {
            Bind(wxEVT_TIMER, [](wxTimerEvent&) {});
        }
        level_.Start(10);
        status_.Start(133, wxTIMER_CONTINUOUS);
    }

private:
    static void read(const char* path) {
        LinkTryLock lock;
        CommandFrame answer;
        if (lock.held())
            device_request::exchange(makeRequest(CMD_READ_FILE, path), answer,
                                     device_request::Wait::ForName, 10);
    }
    wxTimer level_, status_;
    int tick_ = 0;
};

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void pressConnect(VELORA_User_SWFrm* frame, bool pressed) {
    auto* button =
        wxStaticCast(frame->FindWindow(VELORA_User_SWFrm::ID_CONNECTBUTTON), wxToggleButton);
    button->SetValue(pressed);
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(pressed);
    button->GetEventHandler()->ProcessEvent(event);
}

struct Requests {
    std::atomic<long> all{0};
    std::atomic<long> level{0};
};

} // namespace

int main(int argc, char** argv) {
    alarm(600); // a modal box nobody answers must not hold the bench for ever
    const int cpu = bench::pinToOneProcessor();
    std::string scratch = (fs::temp_directory_path() / "qyx-bench-idle-XXXXXX").string();
    if (!mkdtemp(scratch.data()))
        fail("no scratch folder");
    fs::create_directories(scratch + "/home/.config");
    setenv("HOME", (scratch + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch + "/home/.config").c_str(), 1);

    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv))
        fail("could not start the toolkit (is DISPLAY set? run it under xvfb-run -a)");
    wxTheApp->CallOnInit();
    processIdleOnlyWhereMarked();
    platform::install_font_substitutes();
    platform::install_compact_style();

    // The link layer prints its diagnostics on standard output; keep the report clean.
    std::fflush(stdout);
    savedOut = dup(1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);

    Requests requests;
    std::vector<double> windowCpu, bareCpu, offlineCpu, windowWall, bareWall, offlineWall,
        connectMs, rawMs;
    long measuredRequests = 0, measuredLevel = 0, connectRequests = 0;
    std::vector<double> parts[2];
    {
        devsim::Server server(scratch + "/device");
        server.device().setLiveStatus(true); // a moving level, as people see it
        server.setRecordLimit(1000);
        server.setRequestLog([&requests](const std::string& line) {
            ++requests.all;
            if (line.find(device_path::kDspLevel) != std::string::npos)
                ++requests.level;
        });
        if (!server.start(kComNumber))
            fail("could not start the simulated device");
        bench::RawSide raw(fail);
        wxSize clientSize;

        for (int round = 0; round < kRounds; ++round) {
            const auto windowRound = [&] {
                auto* frame = new VELORA_User_SWFrm("VELORA User Settings");
                wxStaticCast(frame->FindWindow(VELORA_User_SWFrm::ID_PORTCHOICE), wxChoice)
                    ->SetSelection(kComNumber - 1);
                frame->Show();
                clientSize = frame->GetClientSize();
                runLoop(kSettleMs);
                for (int i = 0; i < kConnectsPerRound; ++i) {
                    if (i > 0) {
                        pressConnect(frame, false);
                        runLoop(50);
                    }
                    // The two kinds alternate, so a change of load hits both alike.
                    rawMs.push_back(rawExchanges(raw, kRawExchanges));
                    const long before = requests.all;
                    const auto start = Clock::now();
                    pressConnect(frame, true);
                    connectMs.push_back(elapsedMs(start));
                    connectRequests = requests.all - before;
                    if (!frame->connected())
                        fail("the window did not connect");
                }
                runLoop(kSettleMs);
                const long all0 = requests.all, level0 = requests.level;
                const auto start = Clock::now();
                windowCpu.push_back(runLoop(kMeasureMs));
                windowWall.push_back(elapsedMs(start));
                measuredRequests += requests.all - all0;
                measuredLevel += requests.level - level0;
                if (!frame->connected())
                    fail("the window lost its connection");
                pressConnect(frame, false);
                frame->Destroy();
                runLoop(100);
            };
            const auto bareRound = [&] {
                auto* frame = new BareFrame(clientSize, false);
                frame->Show();
                runLoop(kSettleMs);
                const auto start = Clock::now();
                bareCpu.push_back(runLoop(kMeasureMs));
                bareWall.push_back(elapsedMs(start));
                frame->Destroy();
                runLoop(100);
            };
            const auto offlineRound = [&] {
                wxTimer status; // the offline window runs only its level timer
                status.Bind(wxEVT_TIMER, [](wxTimerEvent&) {});
                status.Start(133, wxTIMER_CONTINUOUS);
                auto* frame = new VELORA_User_SWFrm("VELORA User Settings");
                frame->Show();
                runLoop(kSettleMs);
                const auto start = Clock::now();
                offlineCpu.push_back(runLoop(kMeasureMs));
                offlineWall.push_back(elapsedMs(start));
                frame->Destroy();
                runLoop(100);
            };
            // The three kinds take turns at going first, so a change of load hits
            // each alike; the window first in the first round: the others take its size.
            const std::function<void()> kinds[] = {windowRound, bareRound, offlineRound};
            for (int k = 0; k < 3; ++k)
                kinds[(round + k) % 3]();
        }

        // Where the window's time goes: the bare frame again, and the bare frame
        // making the window's exchanges.
        if (std::getenv("BENCH_IDLE_PARTS")) {
            const auto measure = [&](std::vector<double>& into,
                                     const std::function<wxWindow*()>& make) {
                wxWindow* frame = make();
                runLoop(kSettleMs);
                const auto start = Clock::now();
                const double ms = runLoop(kMeasureMs);
                into.push_back(ms * 1e3 / elapsedMs(start)); // ms per second
                frame->Destroy();
                runLoop(100);
            };
            for (int round = 0; round < kRounds; ++round) {
                measure(parts[0], [&] {
                    auto* f = new BareFrame(clientSize, false);
                    f->Show();
                    return f;
                });
                if (serial_link::open_port(kComNumber - 1) != 1)
                    fail("could not open the simulated device's port");
                measure(parts[1], [&] {
                    auto* f = new BareFrame(clientSize, true);
                    f->Show();
                    return f;
                });
                close_port();
            }
        }
        close_port();
        server.stop();
    }
    std::fflush(stdout);
    dup2(savedOut, 1);
    close(devNull);

    const auto sum = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v)
            s += x;
        return s;
    };
    const double windowMs = sum(windowCpu), bareMs = sum(bareCpu), offlineMs = sum(offlineCpu);
    const double windowSeconds = sum(windowWall) / 1e3, bareSeconds = sum(bareWall) / 1e3,
                 offlineSeconds = sum(offlineWall) / 1e3;
    const double connect = bench::median(connectMs), rawBatch = bench::median(rawMs);
    std::printf("%d rounds of %d ms each%s; GUI thread processor time only\n", kRounds, kMeasureMs,
                cpu >= 0 ? ", on one processor" : "");
    std::printf("window: %.1f ms over %.2f s (%.2f%% of a processor), %.1f requests/s, %.1f level "
                "reads/s\n",
                windowMs, windowSeconds, windowMs / (windowSeconds * 10.0),
                measuredRequests / windowSeconds, measuredLevel / windowSeconds);
    std::printf("bare:   %.1f ms over %.2f s (%.2f%% of a processor)\n", bareMs, bareSeconds,
                bareMs / (bareSeconds * 10.0));
    std::printf("offline: %.1f ms over %.2f s (%.2f%% of a processor)\n", offlineMs, offlineSeconds,
                offlineMs / (offlineSeconds * 10.0));
    std::printf("connect median %.1f ms (%zu connects, %ld requests each), %d raw exchanges median "
                "%.1f ms\n",
                connect, connectMs.size(), connectRequests, kRawExchanges, rawBatch);
    if (!parts[0].empty()) {
        const double bare = sum(parts[0]) / parts[0].size();
        const char* const names[] = {"bare again", "bare frame making the window's exchanges"};
        for (int i = 0; i < 2; ++i)
            std::printf("part: %-42s %.2f ms/s (%.2f x bare)\n", names[i],
                        sum(parts[i]) / parts[i].size(), sum(parts[i]) / parts[i].size() / bare);
    }
    std::printf("idle_ratio %.3f\n", (windowMs / windowSeconds) / (bareMs / bareSeconds));
    std::printf("offline_ratio %.3f\n", (offlineMs / offlineSeconds) / (bareMs / bareSeconds));
    std::printf("connect_ratio %.3f\n", connect / rawBatch);
    std::fflush(stdout);

    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return 0;
}
