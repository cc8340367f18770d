// The simulated device on a pseudo-terminal: the PC opens the slave side like a
// serial port; this side reads whole frames from the master and answers them.
#include "devsim/DeviceSim.h"
#include "platform/config_folder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace devsim {

namespace {
constexpr int kPollMs = 20;
constexpr auto kResyncAfter = std::chrono::milliseconds(500);
constexpr int kDrainWaitMs = 50; // how long a split answer watches the PC take its second half

void sleepMs(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
} // namespace

struct Server::State {
    explicit State(std::string root) : device(std::move(root)) {}

    Device device;
    // The line can close on the serving thread (unplug) while tests look on.
    std::atomic<int> master{-1};
    std::atomic<int> slave{-1};
    std::string slavePath;        // set before the thread starts
    mutable std::mutex pathMutex; // guards linkPath, lockPath, lockFd
    std::string linkPath;
    std::string lockPath; // beside the link; locked while we serve on it
    int lockFd = -1;
    std::string error;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<bool> unplugged{false};
    std::atomic<bool> busy{false}; // a frame is being read or answered
    bool running = false;

    mutable std::mutex faultMutex;
    FaultSwitches faults;
    int framesIn = 0;   // since the switches were set
    int answersOut = 0; // since the switches were set
    std::atomic<int> longestSplitGapMs{0};
    std::atomic<int> longestSplitAnswerMs{0};
    mutable std::mutex splitMutex;
    struct Split {
        int pause;   // the PC's pause between taking the halves
        int took;    // from the request (or the answer before) to the last byte
        int lineGap; // the gap between the halves on the line that this device made
    };
    std::vector<Split> splits;
    std::chrono::steady_clock::time_point answerFrom; // serving thread only
    // What the switches and the PC's pace account for in the request being
    // answered; the rest of its time is the device's own lateness.
    std::chrono::steady_clock::duration answerExcused{}; // serving thread only
    std::chrono::steady_clock::duration readLate{};      // serving thread only
    mutable std::mutex lateMutex;
    std::vector<int> lateness; // ms beyond the switches, one per answered request

    mutable std::mutex frameMutex;
    std::deque<RecordedFrame> frames;
    std::size_t frameLimit = 0; // 0 keeps every frame

    std::mutex writeMutex;
    std::mutex logMutex;
    std::function<void(const std::string&)> log;

    void serve();
    void process(const unsigned char wire[kFrameSize]);
    // `waited`, when given, gains the time the PC left the line full.
    bool writeAll(const void* data, std::size_t n,
                  std::chrono::steady_clock::duration* waited = nullptr);
    void sendAnswer(CommandFrame frame, const FaultSwitches& faults);
    void sleepUnlessStopping(int ms) const;
    void noteLateness(std::chrono::steady_clock::duration late);
    // Whether the PC read all we wrote by `until`; `stalled` gains the time this
    // thread overslept its naps meanwhile (held off the processor).
    bool drained(std::chrono::steady_clock::time_point until,
                 std::chrono::steady_clock::duration& stalled) const;
    void unplug();
    void closeLine();
    void settle() const;
    bool claimNumber(int comNumber);
    void record(RecordedFrame::Direction d, const CommandFrame& f) {
        std::lock_guard<std::mutex> lock(frameMutex);
        frames.push_back({d, f});
        if (frameLimit > 0 && frames.size() > frameLimit)
            frames.pop_front();
    }
};

Server::Server(std::string root) : state_(std::make_unique<State>(std::move(root))) {}

Server::~Server() { stop(); }

bool Server::start(int comNumber) {
    State& s = *state_;
    if (s.running) {
        s.error = "the simulated device is already serving";
        return false;
    }
    s.error.clear();
    const std::string noLine = "could not create the pseudo-terminal";
    s.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (s.master < 0) {
        s.error = noLine;
        return false;
    }
    if (grantpt(s.master) != 0 || unlockpt(s.master) != 0) {
        s.error = noLine;
        s.closeLine();
        return false;
    }
    char name[128];
    if (ptsname_r(s.master, name, sizeof name) != 0) {
        s.error = noLine;
        s.closeLine();
        return false;
    }
    s.slavePath = name;
    // Held open for the server's whole life, so the line does not hang up
    // between one program closing the port and the next opening it.
    s.slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    termios tio{};
    if (s.slave < 0 || tcgetattr(s.slave, &tio) != 0) {
        s.error = noLine;
        s.closeLine();
        return false;
    }
    cfmakeraw(&tio);
    tio.c_lflag &= ~(ECHO | ECHONL);
    tcsetattr(s.slave, TCSANOW, &tio);

    if (comNumber > 0 && !s.claimNumber(comNumber)) {
        s.closeLine();
        return false;
    }
    s.stopping = false;
    s.unplugged = false;
    s.running = true;
    s.thread = std::thread([&s] { s.serve(); });
    return true;
}

void Server::stop() {
    State& s = *state_;
    if (!s.running)
        return;
    s.stopping = true;
    if (s.thread.joinable())
        s.thread.join();
    s.closeLine();
    s.running = false;
}

// Takes ports/COM<n> for this server: the lock file beside the link first, so
// a running server keeps its number, then the link itself.
bool Server::State::claimNumber(int comNumber) {
    const std::string com = "COM" + std::to_string(comNumber);
    const fs::path ports = fs::path(platform::config_folder()) / "ports";
    const fs::path link = ports / com;
    const fs::path lock = ports / ("." + com + ".lock");
    std::error_code ec;
    fs::create_directories(ports, ec);

    int fd = -1;
    for (int attempt = 0; attempt < 5 && fd < 0; ++attempt) {
        fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = "could not create the lock file " + lock.string() + ": " + std::strerror(errno);
            return false;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            std::string pid;
            std::getline(std::ifstream(lock), pid);
            ::close(fd);
            error = com + " is served by a running simulated device" +
                    (pid.empty() ? std::string() : " (process " + pid + ")") +
                    "; choose another number or end that one first";
            return false;
        }
        // Its last owner may have removed the file between our open and our lock.
        struct stat held {
        }, named{};
        if (fstat(fd, &held) != 0 || ::stat(lock.c_str(), &named) != 0 ||
            held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        error = "could not lock " + lock.string();
        return false;
    }

    // Nobody serves on the number: a link left behind is stale. Anything else
    // under the name (a file, a link to a real port) is the user's, not ours.
    const auto status = fs::symlink_status(link, ec);
    if (fs::exists(status)) {
        const fs::path target = fs::is_symlink(status) ? fs::read_symlink(link, ec) : fs::path();
        if (target.empty() || target.string().rfind("/dev/pts/", 0) != 0) {
            ::close(fd);
            error = link.string() + " was not made by the simulated device" +
                    (target.empty() ? std::string() : " (it leads to " + target.string() + ")") +
                    "; remove it or choose another number";
            return false;
        }
        fs::remove(link, ec);
    }
    fs::create_symlink(slavePath, link, ec);
    if (ec) {
        ::close(fd);
        error = "could not create the link " + link.string() + ": " + ec.message();
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 ||
        ::write(fd, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) {
        // The lock holds without the number; the number only makes the refusal clearer.
    }
    std::lock_guard<std::mutex> guard(pathMutex);
    linkPath = link.string();
    lockPath = lock.string();
    lockFd = fd;
    return true;
}

std::string Server::startError() const { return state_->error; }

std::string Server::slavePath() const { return state_->slavePath; }
std::string Server::linkPath() const {
    std::lock_guard<std::mutex> lock(state_->pathMutex);
    return state_->linkPath;
}
Device& Server::device() { return state_->device; }
bool Server::unplugged() const { return state_->unplugged; }

void Server::setFaults(const FaultSwitches& faults) {
    state_->device.setIgnoredCommandLines(faults.ignoredCommandPattern);
    std::lock_guard<std::mutex> lock(state_->faultMutex);
    state_->faults = faults;
    state_->framesIn = 0;
    state_->answersOut = 0;
    state_->longestSplitGapMs = 0;
    state_->longestSplitAnswerMs = 0;
    {
        std::lock_guard<std::mutex> splitLock(state_->splitMutex);
        state_->splits.clear();
    }
    std::lock_guard<std::mutex> lateLock(state_->lateMutex);
    state_->lateness.clear();
}

int Server::answersLateBy(int ms) const {
    state_->settle(); // the last answer's lateness is noted after its bytes went out
    std::lock_guard<std::mutex> lock(state_->lateMutex);
    return int(std::count_if(state_->lateness.begin(), state_->lateness.end(),
                             [ms](int late) { return late > ms; }));
}
int Server::longestLatenessMs() const {
    state_->settle();
    std::lock_guard<std::mutex> lock(state_->lateMutex);
    return state_->lateness.empty()
               ? 0
               : *std::max_element(state_->lateness.begin(), state_->lateness.end());
}

int Server::longestSplitGapMs() const { return state_->longestSplitGapMs; }
int Server::longestSplitAnswerMs() const { return state_->longestSplitAnswerMs; }
int Server::splitAnswersOver(int pauseMs, int tookMs) const {
    std::lock_guard<std::mutex> lock(state_->splitMutex);
    int n = 0;
    for (const auto& split : state_->splits)
        n += split.pause > pauseMs || split.took > tookMs || split.lineGap > pauseMs;
    return n;
}

// Waits (briefly) until every byte the PC has written is read and answered, so
// the record holds a frame the moment the PC's send returned.
void Server::State::settle() const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    int quietChecks = 0;
    while (quietChecks < 2 && std::chrono::steady_clock::now() < until) {
        int pending = 0;
        if (int fd = master.load(); fd >= 0)
            ioctl(fd, FIONREAD, &pending);
        quietChecks = (pending == 0 && !busy) ? quietChecks + 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<RecordedFrame> Server::frames() const {
    state_->settle();
    std::lock_guard<std::mutex> lock(state_->frameMutex);
    return {state_->frames.begin(), state_->frames.end()};
}

void Server::setRecordLimit(std::size_t frames) {
    {
        std::lock_guard<std::mutex> lock(state_->frameMutex);
        state_->frameLimit = frames;
        while (frames > 0 && state_->frames.size() > frames)
            state_->frames.pop_front();
    }
    state_->device.setRecordLimit(frames);
}

void Server::clearFrames() {
    std::lock_guard<std::mutex> lock(state_->frameMutex);
    state_->frames.clear();
}

void Server::sendRaw(const void* data, std::size_t n, int gapAfterMs) {
    {
        std::lock_guard<std::mutex> lock(state_->writeMutex);
        state_->writeAll(data, n);
    }
    sleepMs(gapAfterMs);
}

void Server::setRequestLog(std::function<void(const std::string&)> log) {
    std::lock_guard<std::mutex> lock(state_->logMutex);
    state_->log = std::move(log);
}

void Server::State::closeLine() {
    if (int fd = slave.exchange(-1); fd >= 0)
        ::close(fd);
    if (int fd = master.exchange(-1); fd >= 0)
        ::close(fd);
    std::lock_guard<std::mutex> lock(pathMutex);
    std::error_code ec;
    if (!linkPath.empty()) {
        // Only our own link: another server may have taken the name since.
        if (fs::read_symlink(linkPath, ec) == fs::path(slavePath))
            fs::remove(linkPath, ec);
        linkPath.clear();
    }
    if (lockFd >= 0) {
        // Removed while still held, so whoever opens the name next gets a new file.
        fs::remove(lockPath, ec);
        ::close(lockFd);
        lockFd = -1;
        lockPath.clear();
    }
}

void Server::State::unplug() {
    // Let the PC take the last answer first: a hang-up drops what it has not read.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    int pending = 1;
    while (!stopping && std::chrono::steady_clock::now() < until &&
           ioctl(slave, FIONREAD, &pending) == 0 && pending > 0)
        sleepMs(2);
    sleepMs(5);
    std::lock_guard<std::mutex> lock(writeMutex);
    closeLine();
    unplugged = true;
}

bool Server::State::writeAll(const void* data, std::size_t n,
                             std::chrono::steady_clock::duration* waited) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (n > 0) {
        if (master < 0 || stopping)
            return false;
        ssize_t w = ::write(master, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // The PC does not read: wait until it does, or until we are stopped.
        pollfd pf{master, POLLOUT, 0};
        const auto from = std::chrono::steady_clock::now();
        ::poll(&pf, 1, kPollMs);
        if (waited)
            *waited += std::chrono::steady_clock::now() - from;
    }
    return true;
}

void Server::State::serve() {
    unsigned char wire[kFrameSize];
    std::size_t have = 0;
    auto lastByte = std::chrono::steady_clock::now();
    auto frameLate = std::chrono::steady_clock::duration::zero();
    while (!stopping && master >= 0) {
        {
            std::unique_lock<std::mutex> lock(faultMutex);
            if (faults.unplugAfterFrames >= 0 && framesIn >= faults.unplugAfterFrames) {
                lock.unlock();
                unplug();
                return;
            }
        }
        pollfd pf{master, POLLIN, 0};
        const auto polled = std::chrono::steady_clock::now();
        int ready = ::poll(&pf, 1, kPollMs);
        if (ready <= 0) {
            // A program that set the line exclusive and ended without clearing it
            // would keep the next one out while we hold the slave; its flock still
            // guards an open port. Cleared while the line is quiet.
            (void)ioctl(slave, TIOCNXCL);
            // The rest of a frame that a closed program left behind never comes;
            // the next program's frames start afresh.
            if (have > 0 && std::chrono::steady_clock::now() - lastByte > kResyncAfter)
                have = 0;
            continue;
        }
        busy = true;
        ssize_t r = ::read(master, wire + have, kFrameSize - have);
        if (r <= 0) {
            busy = false;
            continue;
        }
        lastByte = std::chrono::steady_clock::now();
        // A ready line wakes the poll at once: a wake later than its time-out
        // means this thread was held off the processor while bytes waited.
        frameLate = std::max(frameLate, lastByte - polled - std::chrono::milliseconds(kPollMs));
        have += static_cast<std::size_t>(r);
        if (have == kFrameSize) {
            have = 0;
            readLate = frameLate;
            frameLate = std::chrono::steady_clock::duration::zero();
            process(wire);
        }
        busy = false;
    }
}

void Server::State::process(const unsigned char wire[kFrameSize]) {
    CommandFrame request;
    decodeFrame(wire, request);
    answerFrom = std::chrono::steady_clock::now();
    answerExcused = std::chrono::steady_clock::duration::zero();
    record(RecordedFrame::FromPc, request);

    FaultSwitches now;
    bool silent = false;
    bool retry = false, wrongEcho = false;
    {
        std::lock_guard<std::mutex> lock(faultMutex);
        ++framesIn;
        now = faults;
        silent = (faults.silentFromFrame > 0 && framesIn >= faults.silentFromFrame) ||
                 (!faults.noAnswerPattern.empty() &&
                  fnmatch(faults.noAnswerPattern.c_str(), request.filename, 0) == 0) ||
                 (faults.silentAfterAnswers >= 0 && answersOut >= faults.silentAfterAnswers);
        if (!silent && request.command == CMD_LOOPBACK) {
            if (faults.loopbackRetryCount > 0) {
                --faults.loopbackRetryCount;
                retry = true;
            } else if (faults.wrongEchoCount > 0) {
                --faults.wrongEchoCount;
                wrongEcho = true;
            }
        }
    }
    {
        std::lock_guard<std::mutex> lock(logMutex);
        if (log)
            log(describeRequest(request) + (silent ? "  [no answer]" : ""));
    }
    if (silent)
        return;

    std::vector<CommandFrame> answers;
    if (retry) {
        // Text, not a number, so the frame never reads as carrying the number.
        CommandFrame again = makeRequest(CMD_LOOPBACK_RETRY, request.filename);
        setFrameText(again, "retry");
        answers.push_back(again);
    } else if (wrongEcho) {
        CommandFrame echo = makeRequest(CMD_LOOPBACK, request.filename);
        setFrameValue(echo,
                      static_cast<int32_t>(static_cast<uint32_t>(request.payload_value) + 1u));
        answers.push_back(echo);
    } else {
        answers = device.handle(request);
    }
    if (now.unendedListings && request.command == CMD_READ_LINES && !answers.empty())
        answers.pop_back(); // the frame that ends the listing
    if (!now.wrongCommandPattern.empty() &&
        fnmatch(now.wrongCommandPattern.c_str(), request.filename, 0) == 0) {
        // The request's own command echoed back: never an answer's (CMD_NONE where it would be).
        for (CommandFrame& answer : answers)
            answer.command =
                answer.command == request.command ? int32_t(CMD_NONE) : request.command;
    }
    if (answers.empty())
        return;
    const auto requestFrom = answerFrom; // a split answer moves answerFrom on
    sleepMs(now.lateAnswerMs);
    answerExcused += std::chrono::milliseconds(now.lateAnswerMs);
    if (!now.lateNamePattern.empty() &&
        fnmatch(now.lateNamePattern.c_str(), request.filename, 0) == 0) {
        sleepUnlessStopping(now.lateNameMs);
        answerExcused += std::chrono::milliseconds(now.lateNameMs);
    }
    bool answered = false;
    for (const auto& answer : answers) {
        {
            std::lock_guard<std::mutex> lock(faultMutex);
            if (faults.silentAfterAnswers >= 0 && answersOut >= faults.silentAfterAnswers)
                break;
            ++answersOut;
            now.garbageBytes = faults.garbageBytes;
            faults.garbageBytes = 0;
        }
        sendAnswer(answer, now);
        answered = true;
    }
    if (answered)
        noteLateness(std::chrono::steady_clock::now() - requestFrom - answerExcused + readLate);
}

void Server::State::noteLateness(std::chrono::steady_clock::duration late) {
    const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(late).count());
    std::lock_guard<std::mutex> lock(lateMutex);
    if (lateness.size() < 100000)
        lateness.push_back(std::max(ms, 0));
}

bool Server::State::drained(std::chrono::steady_clock::time_point until,
                            std::chrono::steady_clock::duration& stalled) const {
    constexpr auto kNap = std::chrono::milliseconds(1);
    constexpr auto kSlack = std::chrono::milliseconds(1); // what a nap overruns on a quiet machine
    for (;;) {
        int pending = 0;
        if (slave < 0 || ioctl(slave, FIONREAD, &pending) != 0 || pending == 0)
            return true;
        if (stopping || std::chrono::steady_clock::now() >= until)
            return false;
        const auto from = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kNap);
        const auto overslept = std::chrono::steady_clock::now() - from - kNap;
        if (overslept > kSlack)
            stalled += overslept;
    }
}

void Server::State::sleepUnlessStopping(int ms) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stopping && std::chrono::steady_clock::now() < until)
        sleepMs(5);
}

void Server::State::sendAnswer(CommandFrame frame, const FaultSwitches& f) {
    if (f.unterminatedPayload && !f.unterminatedText) {
        std::size_t from =
            frame.payload_kind == 0 ? sizeof(int32_t) : strnlen(frame.payload_text, kPayloadSize);
        for (std::size_t i = from; i < kPayloadSize; ++i)
            frame.payload_text[i] = '#';
    }
    if (f.unterminatedText) {
        // Every byte after the texts is filled, so no NUL ends them in the frame.
        for (std::size_t i = strnlen(frame.filename, kFilenameSize); i < kFilenameSize; ++i)
            frame.filename[i] = '#';
        std::size_t from =
            frame.payload_kind == 0 ? sizeof(int32_t) : strnlen(frame.payload_text, kPayloadSize);
        for (std::size_t i = from; i < kPayloadSize; ++i)
            frame.payload_text[i] = '#';
    }
    unsigned char wire[kFrameSize];
    encodeFrame(frame, wire);

    std::lock_guard<std::mutex> lock(writeMutex);
    if (f.garbageBytes > 0) {
        std::vector<unsigned char> junk(static_cast<std::size_t>(f.garbageBytes));
        for (std::size_t i = 0; i < junk.size(); ++i)
            junk[i] = static_cast<unsigned char>(0xA5 ^ (i * 7));
        writeAll(junk.data(), junk.size(), &answerExcused);
    }
    if (f.splitGapMs > 0) {
        using Clock = std::chrono::steady_clock;
        const auto ms = [](Clock::duration d) {
            return int(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
        };
        const std::size_t half = kFrameSize / 2;
        writeAll(wire, half, &answerExcused);
        const auto first = Clock::now();
        // Watch the PC take each half off the line: its pause between them is what
        // decides whether it sees one frame.
        Clock::duration stalled{};
        const bool firstTaken = drained(first + std::chrono::milliseconds(f.splitGapMs), stalled);
        const auto firstRead = Clock::now();
        sleepMs(f.splitGapMs - ms(firstRead - first));
        // The wait is the switch's and the PC's pace, but not what this thread overslept.
        answerExcused +=
            std::max<Clock::duration>(firstRead - first, std::chrono::milliseconds(f.splitGapMs)) -
            stalled;
        writeAll(wire + half, kFrameSize - half, &answerExcused);
        const auto last = Clock::now();
        const int lineGap = ms(last - firstRead + stalled); // from the PC taking the first half
        Clock::duration stalledAfter{};
        const bool secondTaken =
            drained(last + std::chrono::milliseconds(kDrainWaitMs), stalledAfter);
        answerExcused += Clock::now() - last - stalledAfter; // the PC's pace, not ours
        const int pause =
            !firstTaken ? 0 : ms(Clock::now() - firstRead) + (secondTaken ? 0 : kDrainWaitMs);
        const int took = ms(last - answerFrom);
        answerFrom = Clock::now(); // the next answer's time starts once the PC has this one
        if (took > longestSplitAnswerMs)
            longestSplitAnswerMs = took;
        if (pause > longestSplitGapMs)
            longestSplitGapMs = pause;
        std::lock_guard<std::mutex> lock(splitMutex);
        if (splits.size() < 100000)
            splits.push_back({pause, took, lineGap});
    } else {
        writeAll(wire, kFrameSize, &answerExcused);
    }
    record(RecordedFrame::ToPc, frame);
}

} // namespace devsim
