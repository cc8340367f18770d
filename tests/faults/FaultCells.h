#pragma once
// What every cell of the fault matrix shares: the fault switches in one list,
// the time bound from the scaled link time-outs, the end-state checks (link
// free, store, files on the PC) and the count of cells that passed.
#include "core/CommandFrame.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"
#include "support/ModalAnswers.h"
#include "support/SanitizerBuild.h"
#include "support/WindowOnDevice.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace faults {

constexpr double kTimeoutScale = 0.05;

constexpr double kSlowdown = wxtest::kSanitizerBuild ? 4.0 : 1.0; // several times slower there

// One receive window of a frame: 444 bytes at 1 ms each plus 200 ms, scaled.
inline double receiveWindowMs(double scale = kTimeoutScale) { return (kFrameSize + 200) * scale; }

// Where a road is cut: the frame the device stops at and a name it never answers.
struct CutPoints {
    int frame;              // 1-based, counted from the moment the switches are set
    const char* silentName; // glob of a request name on the road
};

// A switch either leaves a sound road working, or only breaks the handshake,
// or may break anything.
enum class Effect { Harmless, HandshakeOnly, Breaks };

struct Fault {
    const char* name;
    Effect effect;
    std::function<void(devsim::FaultSwitches&, const CutPoints&)> set;
    int delayPerAnswerMs;       // what the switch adds to every answer
    bool splitsAnswers = false; // harmless only while the halves come within the PC's byte gap
    // The link's time-outs in the cell: a split answer must not meet the end of a
    // window that a busy machine shortened, so its cells run with longer windows.
    double timeoutScale = kTimeoutScale;
};

// The longest quiet time the PC allows between two bytes of a frame.
constexpr int kByteGapMs = 10;

inline const std::vector<Fault>& faultList() {
    static const std::vector<Fault> list = {
        // clang-format off
        {"silence from frame N", Effect::Breaks, [](auto& f, const CutPoints& c) { f.silentFromFrame = c.frame; }, 0},
        {"no answer to a name", Effect::Breaks, [](auto& f, const CutPoints& c) { f.noAnswerPattern = c.silentName; }, 0},
        {"wrong echoes within the bound", Effect::Harmless, [](auto& f, const CutPoints&) { f.wrongEchoCount = 3; }, 0},
        {"wrong echoes beyond the bound", Effect::HandshakeOnly, [](auto& f, const CutPoints&) { f.wrongEchoCount = 11; }, 0},
        {"retries within the bound", Effect::Harmless, [](auto& f, const CutPoints&) { f.loopbackRetryCount = 3; }, 0},
        {"retries beyond the bound", Effect::HandshakeOnly, [](auto& f, const CutPoints&) { f.loopbackRetryCount = 11; }, 0},
        {"split answers", Effect::Harmless, [](auto& f, const CutPoints&) { f.splitGapMs = 2; }, 2, true, 0.2},
        {"split answers with a long gap", Effect::Breaks, [](auto& f, const CutPoints&) { f.splitGapMs = 25; }, 25},
        {"late answers", Effect::Harmless, [](auto& f, const CutPoints&) { f.lateAnswerMs = 12; }, 12},
        {"unterminated texts", Effect::Breaks, [](auto& f, const CutPoints&) { f.unterminatedText = true; }, 0},
        {"garbage bytes", Effect::Breaks, [](auto& f, const CutPoints&) { f.garbageBytes = 100; }, 0},
        {"unplug after N frames", Effect::Breaks, [](auto& f, const CutPoints& c) { f.unplugAfterFrames = c.frame; }, 0},
        {"silence after N answers", Effect::Breaks, [](auto& f, const CutPoints& c) { f.silentAfterAnswers = c.frame; }, 0},
        // clang-format on
        // Past a whole wait of ten receive windows, so it meets the next request.
        {"answers to a name past the wait", Effect::Breaks,
         [](auto& f, const CutPoints& c) {
             f.lateNamePattern = c.silentName;
             f.lateNameMs = int(11 * receiveWindowMs());
         },
         0},
        {"right name, wrong command", Effect::Breaks,
         [](auto& f, const CutPoints& c) { f.wrongCommandPattern = c.silentName; }, 0},
        {"unterminated payloads", Effect::Breaks,
         [](auto& f, const CutPoints&) { f.unterminatedPayload = true; }, 0},
        // A listing also ends with a wait that finds no frame of its file.
        {"listings without their end", Effect::Harmless,
         [](auto& f, const CutPoints&) { f.unendedListings = true; }, 0},
    };
    return list;
}

// Whether a road must come through this switch as if nothing happened.
inline bool mustSucceed(const Fault& fault, bool roadHandshakes) {
    return fault.effect == Effect::Harmless ||
           (fault.effect == Effect::HandshakeOnly && !roadHandshakes);
}

// What one exchange costs the PC and the device in work: about 0.5 ms on a quiet
// machine, up to 2.5 ms with every core busy.
constexpr double kWorkPerAnswerMs = 3.0;

// The windows' own work on a road: a second, twice that with every core busy.
constexpr double kWindowWorkMs = 2000.0;

// The time a road may take under a fault: its worst case of receive windows and
// answers with their work, and the windows' own work; longer under the sanitizer.
inline long boundMs(int receives, int answers, const Fault& fault) {
    const double ms = receives * receiveWindowMs(fault.timeoutScale) +
                      answers * (fault.delayPerAnswerMs + kWorkPerAnswerMs) + kWindowWorkMs;
    return long(ms * kSlowdown);
}

// The message boxes shown, as "caption|message"; dialogs of other kinds as their class.
inline std::vector<std::string> told(const ModalAnswers& answers) {
    std::vector<std::string> out;
    for (const auto& shown : answers.shown())
        out.push_back(shown.message.empty() ? shown.className
                                            : shown.caption + "|" + shown.message);
    return out;
}

inline int countOf(const std::vector<std::string>& all, const std::string& one) {
    int n = 0;
    for (const auto& s : all)
        n += s == one;
    return n;
}

using testenv::snapshotStore;
using testenv::Store;

// Every file below a folder with its bytes (links as their target).
using Files = std::map<std::string, std::string>;
inline Files snapshotFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    Files files;
    std::error_code ec;
    if (folder.empty() || !fs::exists(folder, ec))
        return files;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const fs::path& p = it->path();
        if (fs::is_symlink(it->symlink_status(ec))) {
            files[p.string()] = "-> " + fs::read_symlink(p, ec).string();
        } else if (it->is_regular_file(ec)) {
            std::ifstream in(p, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[p.string()] = bytes.str();
        }
    }
    return files;
}

inline bool linkIsFree() {
    if (LinkSemaphore.TryWait() != wxSEMA_NO_ERROR)
        return false;
    LinkSemaphore.Post();
    return true;
}

// Counts the cells of one road that passed, and leaves the count beside the
// test binary for scripts/test to add up (only a run in which every cell of
// the road passed leaves it).
class CellCount {
public:
    explicit CellCount(std::string road) : road_(std::move(road)) {
        std::error_code ec;
        std::filesystem::remove(file(".cells"), ec); // counts only from this run
        std::filesystem::remove(file(".late"), ec);
    }
    // True when the cell added no failure since `failuresBefore`.
    void cellDone(int failuresBefore) {
        ++ran_;
        if (failures() == failuresBefore)
            ++passed_;
    }
    static int failures() {
        return ::testing::UnitTest::GetInstance()
            ->current_test_info()
            ->result()
            ->total_part_count();
    }
    // A cell that had to succeed, judged as one that met a broken line because
    // the simulated device itself answered late (a busy machine held it).
    void excusedByALateDevice() { ++late_; }
    int passed() const { return passed_; }
    ~CellCount() {
        std::printf("faults: %s: %d of %d cells passed, %d of them judged with a late device\n",
                    road_.c_str(), passed_, ran_, late_);
        if (ran_ == 0 || passed_ != ran_)
            return;
        std::error_code ec;
        std::filesystem::create_directories(file(".cells").parent_path(), ec);
        std::ofstream(file(".cells")) << passed_ << "\n";
        std::ofstream(file(".late")) << late_ << "\n";
    }

private:
    std::filesystem::path file(const char* ending) const {
        return std::filesystem::path(QYX_COUNT_DIR) / (road_ + ending);
    }
    std::string road_;
    int ran_ = 0, passed_ = 0, late_ = 0;
};

// Runs pending events for a while and tells whether an event posted now is
// handled in that time: the window answers again.
bool answersEvents(int withinMs);

} // namespace faults
