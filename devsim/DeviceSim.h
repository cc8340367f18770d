#pragma once
// The simulated microphone: a device file tree in a folder, answering CommandFrames
// the way the real device does, served on a pseudo-terminal.
#include "core/CommandFrame.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devsim {

// Switches that make the device misbehave on purpose; all off by default.
struct FaultSwitches {
    int silentFromFrame = -1;        // no answer to the N-th received frame (1-based) and all later ones
    std::string noAnswerPattern;     // no answer to requests whose filename matches this glob
    int wrongEchoCount = 0;          // answer the next K loopbacks with a wrong number
    int loopbackRetryCount = 0;      // answer the next K loopbacks with CMD_LOOPBACK_RETRY
    int splitGapMs = 0;              // write every answer in two pieces this far apart
    int lateAnswerMs = 0;            // send every answer this late
    bool unterminatedText = false;   // fill filename and payload_text to their ends, no NUL
    int garbageBytes = 0;            // write this many garbage bytes before the next answer
    int unplugAfterFrames = -1;      // close the line after N received frames
    int silentAfterAnswers = -1;     // stop answering after N answer frames were sent
};

struct RecordedFrame {
    enum Direction { FromPc, ToPc } direction;
    CommandFrame frame; // host order
};

// The device itself, without a line: requests in, answers out.
class Device {
public:
    // root: the folder that holds the device file tree; seeded when empty.
    explicit Device(std::string root);

    // Fills the tree with the factory state (defaults in presets 0 to 9, current/,
    // current_preset, users, hardware type, status files, serial number, notes,
    // test results, microphone-type settings). Overwrites what is there.
    void seed();

    // Answers to one request, in order; empty when the device sends nothing.
    std::vector<CommandFrame> handle(const CommandFrame& request);

    // Maps a device path below the root; empty when it leaves the root ("..").
    std::string hostPath(const std::string& devicePath) const;

    // Device file helpers for tests and the program.
    bool readFile(const std::string& devicePath, std::string& content) const;
    void writeFile(const std::string& devicePath, const std::string& content);

    // Command lines the device acknowledged but did not act on.
    std::vector<std::string> unknownCommands() const;

    const std::string& root() const { return root_; }

private:
    std::string root_;
    mutable std::mutex mutex_;
    std::vector<std::string> unknown_;
    // implementation details are the simulator's own
};

// A Device served on a pseudo-terminal, on a thread of its own.
class Server {
public:
    explicit Server(std::string root);
    ~Server();

    // Creates the pseudo-terminal (slave raw, echo off) and, when comNumber > 0,
    // links it as ports/COM<comNumber> in the configuration folder.
    bool start(int comNumber);
    void stop();

    std::string slavePath() const;
    Device& device();

    void setFaults(const FaultSwitches& faults);
    std::vector<RecordedFrame> frames() const; // every frame, both directions, in order
    void clearFrames();

    // Writes raw bytes to the PC side (for split frames and stray bytes in tests).
    void sendRaw(const void* data, std::size_t n, int gapAfterMs = 0);
};

} // namespace devsim
