// Measures what the administration window's transfer roads cost beside raw
// round trips: a full send and a full load of the 860 settings values through
// the window's own handlers against the simulated device, and 860 plain
// 444-byte write/read round trips against an echo peer on a pseudo-terminal,
// in alternating rounds of one run on one processor. Needs a display (Xvfb).
#include "BenchSupport.h"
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

double elapsedMs(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_transfer: %s\n", what);
    std::exit(1);
}

// 860 plain round trips against the echo peer, in ms.
double rawExchanges(bench::RawSide& raw, int n) {
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i)
        raw.roundTrip();
    return elapsedMs(start);
}

// The simulated device's own share: the same 860 writes and reads handed to a
// device of its own, without a line or a window.
class DeviceSide {
public:
    explicit DeviceSide(const std::string& root) : device_(root) {
        for (int n = 0; n < PresetCount; ++n) {
            for (int p = 0; p < ParameterCount; ++p) {
                const std::string path =
                    "/velora/settings/" + std::to_string(n) + "/" + ParameterTable[p].name;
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
    const int cpu = bench::pinToOneProcessor();
    // The simulated device keeps its tree in files; in memory, so that the disk's
    // own delays (a discard on every truncation) are not measured as the window's.
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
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
        bench::RawSide rawSide(fail);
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
                raw.push_back(rawExchanges(rawSide, kValues));
                load.push_back(timed(loadAll));
            } else {
                raw.push_back(rawExchanges(rawSide, kValues));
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

    const double rawMedian = bench::median(raw), sendMedian = bench::median(send),
                 loadMedian = bench::median(load);
    std::printf("values %d per transfer, %d rounds%s\n", kValues, kRounds,
                cpu >= 0 ? " on one processor" : "");
    std::printf("raw  median %.1f ms for %d exchanges\n", rawMedian, kValues);
    std::printf("send median %.1f ms (ratio %.3f)\n", sendMedian, sendMedian / rawMedian);
    std::printf("load median %.1f ms (ratio %.3f)\n", loadMedian, loadMedian / rawMedian);
    std::printf("of which the simulated device alone: writes %.1f ms, reads %.1f ms\n",
                bench::median(deviceWrites), bench::median(deviceReads));
    std::printf("ratio %.3f\n", std::max(sendMedian, loadMedian) / rawMedian);
    std::fflush(stdout);
    result_ = 0;
    return true;
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
