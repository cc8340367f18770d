#pragma once
// The simulated microphone: a device file tree in a folder, answering CommandFrames
// the way the real device does, served on a pseudo-terminal.
#include "core/CommandFrame.h"

#include <atomic>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace devsim {

// Switches that make the device misbehave on purpose; all off by default.
// Frame and answer counts start anew whenever the switches are set, and the
// counted switches (wrong echo, retry, garbage) are used up as they act.
struct FaultSwitches {
    int silentFromFrame = -1; // no answer to the N-th received frame (1-based) and all later ones
    std::string noAnswerPattern;   // no answer to requests whose filename matches this glob
    int wrongEchoCount = 0;        // answer the next K loopbacks with a wrong number
    int loopbackRetryCount = 0;    // answer the next K loopbacks with CMD_LOOPBACK_RETRY
    int splitGapMs = 0;            // write every answer in two pieces this far apart
    int lateAnswerMs = 0;          // send every answer this late
    bool unterminatedText = false; // fill filename and payload_text to their ends, no NUL
    bool unterminatedPayload =
        false;                   // fill only payload_text to its end, no NUL; the name stays whole
    int garbageBytes = 0;        // write this many garbage bytes before the next answer
    int unplugAfterFrames = -1;  // close the line after N received frames
    int silentAfterAnswers = -1; // stop answering after N answer frames were sent
    std::string
        ignoredCommandPattern; // acknowledge CMD_SYSTEM_CALL lines matching this glob, act on none
    std::string lateNamePattern; // answer requests whose filename matches this glob lateNameMs late
    int lateNameMs = 7000;       // past a whole wait of 10 unscaled receive windows
    std::string
        wrongCommandPattern; // answers to matching requests keep the name, carry a wrong command
    bool unendedListings = false; // CMD_READ_LINES: the lines, never the frame that ends them
};

struct RecordedFrame {
    enum Direction { FromPc, ToPc } direction;
    CommandFrame frame; // host order
};

// Factory accounts of the seeded tree: name, level, password.
struct DeviceUser {
    std::string name;
    int level;
    std::string password;
};
const std::vector<DeviceUser>& factoryUsers();

// The file a seed leaves in the root: only a tree that holds it is emptied again.
extern const char* const kSeedMarker;

// The device itself, without a line: requests in, answers out.
class Device {
public:
    // root: the folder that holds the device file tree; seeded when empty.
    explicit Device(std::string root);

    // Fills the tree with the factory state (defaults in presets 0 to 9, current/,
    // current_preset, users, hardware type, status files, serial number, notes,
    // test results, microphone-type settings). Overwrites what is there: the
    // tree is emptied first. Only an empty folder or a tree this device seeded
    // (it holds kSeedMarker) is seeded; any other folder is left untouched and
    // the result is false.
    bool seed();
    // True when the root holds the marker a seed leaves.
    bool seededByDevice() const;

    // Answers to one request, in order; empty when the device sends nothing.
    std::vector<CommandFrame> handle(const CommandFrame& request);

    // Maps a device path below the root; empty when it leaves the root ("..").
    std::string hostPath(const std::string& devicePath) const;

    // Device file helpers for tests and the program.
    bool readFile(const std::string& devicePath, std::string& content) const;
    void writeFile(const std::string& devicePath, const std::string& content);
    bool fileExists(const std::string& devicePath) const;
    void removeFile(const std::string& devicePath);

    // Accounts under /velora/users/: creates or replaces one; reads one back.
    void setUser(const std::string& name, int level, const std::string& password);
    void setUserPassword(const std::string& name, const std::string& password);
    bool userAccount(const std::string& name, int& level, std::string& password) const;

    // The device clock: host time plus an offset that "date -s" changes.
    std::time_t deviceTime() const;
    void setDeviceTime(std::time_t when);

    // When on, the polled status files (input level, charges, voltages) drift a
    // little on every read, so a window that shows them looks alive. Off by
    // default, so tests read exactly what they wrote.
    void setLiveStatus(bool on);

    // Keeps only the last `lines` entries of each record below; 0 keeps all
    // (the default, for tests).
    void setRecordLimit(std::size_t lines);

    // CMD_SYSTEM_CALL lines matching this glob are acknowledged and recorded
    // as not acted on, even lines the device knows; empty: none.
    void setIgnoredCommandLines(const std::string& pattern);

    // Command lines the device acknowledged but did not act on.
    std::vector<std::string> unknownCommands() const;
    // Every command line of CMD_SYSTEM_CALL, acted on or not, in order.
    std::vector<std::string> commandLines() const;
    // Texts of CMD_MESSAGE requests (notices), as "<filename>: <text>".
    std::vector<std::string> messages() const;

    const std::string& root() const { return root_; }

private:
    bool readLocked(const std::string& devicePath, std::string& content) const;
    bool writeLocked(const std::string& devicePath, const std::string& content,
                     bool append = false);
    bool maySeedLocked() const;
    void seedLocked();
    void driftStatusLocked(const std::string& devicePath);
    bool runCommandLine(const std::string& line, bool& answer);
    bool activatePreset(int preset);
    std::string dateStringLocked() const;

    std::string root_;
    mutable std::mutex mutex_;
    void keep(std::deque<std::string>& list, const std::string& line);

    std::deque<std::string> unknown_;
    std::deque<std::string> commandLines_;
    std::deque<std::string> messages_;
    std::size_t recordLimit_ = 0;
    std::string ignoredLines_;
    long clockOffset_ = 0; // seconds ahead of the host
    bool liveStatus_ = false;
    unsigned drift_ = 1; // state of the drift generator

    // Contents of files read or written, valid while the file's size and
    // modification time are unchanged (so hand edits of the tree still show).
    struct CachedFile {
        std::string content;
        long long mtimeNs = 0;
        long long size = -1;
    };
    mutable std::unordered_map<std::string, CachedFile> cache_;
};

// A Device served on a pseudo-terminal, on a thread of its own.
class Server {
public:
    explicit Server(std::string root);
    ~Server();

    // Creates the pseudo-terminal (slave raw, echo off) and, when comNumber > 0,
    // links it as ports/COM<comNumber> in the configuration folder. Refuses a
    // number another running server holds (a lock file beside the link) and a
    // name that is not a link this device made; startError() then says why.
    bool start(int comNumber);
    std::string startError() const;
    void stop();

    std::string slavePath() const;
    std::string linkPath() const; // empty when not linked
    Device& device();

    void setFaults(const FaultSwitches& faults);
    std::vector<RecordedFrame> frames() const; // every frame, both directions, in order
    void clearFrames();
    // Keeps only the last `frames` frames (and as many lines in the device's
    // records); 0 keeps everything, the default, for tests.
    void setRecordLimit(std::size_t frames);

    // Writes raw bytes to the PC side (for split frames and stray bytes in tests).
    void sendRaw(const void* data, std::size_t n, int gapAfterMs = 0);

    // Called on the serving thread with one short line per request served;
    // frames that carry a password are described without their content.
    void setRequestLog(std::function<void(const std::string&)> log);

    // True once the line was closed by the unplug switch.
    bool unplugged() const;
    // The longest pause the PC made between taking the two pieces of a split
    // answer off the line, since the switches were set (a busy machine stretches it).
    int longestSplitGapMs() const;
    // The longest time a split answer took from its request (or the answer
    // before it) to its last byte, since the switches were set.
    int longestSplitAnswerMs() const;
    // How many split answers since the switches were set had a pause longer than
    // `pauseMs` or took longer than `tookMs`.
    int splitAnswersOver(int pauseMs, int tookMs) const;
    // The device's own lateness, since the switches were set: how many requests
    // had their answers out more than `ms` later than the switches asked for (a
    // serving thread held off the processor on a busy machine), and the longest.
    int answersLateBy(int ms) const;
    int longestLatenessMs() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// One line about a request, for logs; never shows a password.
std::string describeRequest(const CommandFrame& request);

} // namespace devsim
