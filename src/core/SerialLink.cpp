/*
 * Sends and receives fixed-size command frames over one serial port, and builds the named waits,
 * the handshake and the line listing on them. A request is encoded and written; an answer is read,
 * decoded and matched by its filename. The port handle, the access level and the semaphore are
 * shared by the whole process. The frame functions take no lock themselves, so a caller that needs
 * one holds it around the whole exchange.
 */
#include "core/SerialLink.h"

#include "core/DevicePaths.h"

#include "platform/handshake_rand.h"
#include "platform/serial_port.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <wx/debug.h>

int SerialPortHandle = platform::kNoPort;
wxSemaphore LinkSemaphore(1, 1);
int32_t AccessLevel = LEVEL_NOT_CONNECTED;

namespace {
// The thread that holds LinkSemaphore through a LinkLock; none when free.
std::atomic<std::thread::id> g_linkOwner{};
} // namespace

// Only this thread can have stored its own id, so the test before the wait cannot race with other
// threads. On a second take held_ stays false, and the destructor then leaves the outer hold
// alone.
LinkLock::LinkLock() {
    if (g_linkOwner.load() == std::this_thread::get_id()) {
        wxFAIL_MSG("LinkSemaphore taken twice on one thread");
        return;
    }
    LinkSemaphore.Wait();
    g_linkOwner.store(std::this_thread::get_id());
    held_ = true;
}

LinkLock::~LinkLock() {
    if (!held_)
        return;
    // The owner is cleared before the unit is given back. The other way round, a thread taking the
    // unit in between would have its fresh id wiped.
    g_linkOwner.store(std::thread::id());
    LinkSemaphore.Post();
}

// Does not block in either case, so the caller has to ask held() before it starts an exchange.
LinkTryLock::LinkTryLock() {
    if (g_linkOwner.load() == std::this_thread::get_id() ||
        LinkSemaphore.TryWait() != wxSEMA_NO_ERROR)
        return;
    g_linkOwner.store(std::this_thread::get_id());
    held_ = true;
}

LinkTryLock::~LinkTryLock() {
    if (!held_)
        return;
    g_linkOwner.store(std::thread::id());
    LinkSemaphore.Post();
}

void close_port() {
    platform::serial_close(SerialPortHandle);
    // Descriptor numbers are reused by the system, so the old one must not stay here after the
    // close.
    SerialPortHandle = platform::kNoPort;
}

namespace serial_link {

namespace {
// Passes of the handshake loop that may see "LOOPBACKTEST" frames without the
// number before it gives up, so a confused device cannot hold the window for ever.
constexpr int kMaxHandshakePasses = 10;
constexpr const char* kLoopbackName = device_path::kLoopbackName;
constexpr const char* kFinishedName = device_path::kLoopbackFinished;
} // namespace

// Index 0 opens COM1, and a negative index counts as a failed open. The handle is overwritten, so
// a port that is still open needs close_port first.
int open_port(int index) {
    if (index < 0) {
        SerialPortHandle = platform::kNoPort;
    } else {
        SerialPortHandle = platform::serial_open(platform::com_port_path(index + 1));
    }
    if (SerialPortHandle == platform::kNoPort) {
        std::printf("serial_link: could not open serial port: invalid handle\n");
        return -1;
    }
    return 1;
}

namespace protocol {

int send_command(const CommandFrame& frame) {
    unsigned char wire[kFrameSize];
    encodeFrame(frame, wire);
    long written = platform::serial_write(SerialPortHandle, wire, kFrameSize);
    // Wiped before the result is looked at, so that a short write clears the copy as well.
    if (frameCarriesSecret(frame))
        wipeSecret(wire, kFrameSize);
    if (written != static_cast<long>(kFrameSize)) {
        std::printf("serial_link::protocol::send_command %ld bytes expected, %d bytes written\n",
                    static_cast<long>(kFrameSize), static_cast<int>(written));
        return 0;
    }
    return 1;
}

int recv_command(CommandFrame& frame) {
    unsigned char wire[kFrameSize];
    long got = platform::serial_read(SerialPortHandle, wire, kFrameSize);
    // A short read drops its bytes and leaves `frame` as it was, so the caller must not take the
    // old content for an answer.
    if (got != static_cast<long>(kFrameSize)) {
        std::printf("serial_link::protocol::recv_command %ld bytes expected, %d bytes read\n",
                    static_cast<long>(kFrameSize), static_cast<int>(got));
        return 0;
    }
    decodeFrame(wire, frame);
    return 1;
}

// A failed read uses up a try just like a frame of another name, so `tries` bounds both silence
// and unwanted traffic. On false, `frame` holds the last complete frame, if one came.
bool wait_for_name(CommandFrame& frame, const char* name, int tries, bool& anyFrame) {
    anyFrame = false;
    for (int i = 0; i < tries; ++i) {
        if (!recv_command(frame))
            continue;
        anyFrame = true;
        if (std::strcmp(frame.filename, name) == 0)
            return true;
    }
    return false;
}

bool wait_for_reply(CommandFrame& frame, const char* name, int tries, bool& anyFrame) {
    anyFrame = false;
    for (int i = 0; i < tries; ++i) {
        // Clears the command of an earlier frame, so a wait whose last read fails leaves CMD_NONE
        // behind.
        frame.command = CMD_NONE;
        if (!recv_command(frame))
            continue;
        anyFrame = true;
        if (frame.command == CMD_REPLY && std::strcmp(frame.filename, name) == 0)
            return true;
    }
    return false;
}

bool wait_for_name(CommandFrame& frame, const char* name, int tries) {
    bool anyFrame = false;
    return wait_for_name(frame, name, tries, anyFrame);
}

bool wait_for_reply(CommandFrame& frame, const char* name, int tries) {
    bool anyFrame = false;
    return wait_for_reply(frame, name, tries, anyFrame);
}

int loopback_test() {
    const int number = platform::next_handshake_number();
    // The level is LEVEL_CONNECTED from here on, even when the handshake fails. A caller that
    // wants to keep another level has to set it again afterwards.
    AccessLevel = LEVEL_CONNECTED;

    CommandFrame request = makeRequest(CMD_LOOPBACK, kLoopbackName);
    setFrameValue(request, number);
    // The result is not needed: if the request is lost, the wait below runs out and returns 0.
    send_command(request);

    CommandFrame answer;
    int passes = 0;
    for (;;) {
        if (!wait_for_name(answer, kLoopbackName, 10))
            return 0;
        // Only answers with a wrong number count as passes. Nine wrong loopback or retry answers
        // bring nine resends, and the tenth ends in 0.
        const bool carriesNumber = answer.payload_value == number;
        if (answer.command == CMD_LOOPBACK && carriesNumber)
            break;
        // The pass that reaches the bound resends nothing: no wait would take its echo.
        const bool lastPass = !carriesNumber && ++passes >= kMaxHandshakePasses;
        if (answer.command == CMD_LOOPBACK) {
            std::printf("\nLoopback test: Got %d, expected %d\n", answer.payload_value, number);
            if (!lastPass)
                send_command(request);
        } else if (answer.command == CMD_LOOPBACK_RETRY) {
            if (!lastPass)
                send_command(request);
        } else {
            std::printf("something's totally wrong here!\n");
            std::printf("recieved command: %d\n", answer.command);
            std::printf("device filename: %s\n", answer.filename);
        }
        // The number decides: a frame that carries it under another command also ends the loop as
        // passed.
        if (carriesNumber)
            break;
        if (lastPass)
            return 0;
    }

    CommandFrame finished = makeRequest(CMD_MESSAGE, kFinishedName);
    setFrameText(finished, "Loopback test passed, master and slave synced. Link established.\n");
    send_command(finished);
    // Takes the device's frame of this name off the line before the next exchange. The result is
    // ignored, because the number has already proved the link.
    wait_for_name(answer, kFinishedName, 20);
    std::fflush(stdout);
    return 1;
}

std::vector<std::string> read_lines(const char* path) {
    std::vector<std::string> lines;
    CommandFrame request = makeRequest(CMD_READ_LINES, path);
    if (!send_command(request))
        return lines;
    CommandFrame answer;
    // The list ends at the first frame of this name with another command, or after ten tries
    // without the name.
    while (wait_for_name(answer, path, 10) && answer.command == CMD_READ_LINES)
        lines.emplace_back(answer.payload_text);
    return lines;
}

} // namespace protocol
} // namespace serial_link
