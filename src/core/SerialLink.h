#pragma once
// The device link: port handling (serial_link) and its frame layer
// (serial_link::protocol). Results: 1 success, 0 failure, -1 a failed open.
#include "core/CommandFrame.h"

#include <cstdint>
#include <string>
#include <vector>
#include <wx/thread.h>

// Descriptor of the open port; -1 (no port) at start and after every close.
extern int SerialPortHandle;

// Serialises device exchanges: one unit, taken before the first frame of an
// exchange and given back after its last. Not re-entrant.
extern wxSemaphore LinkSemaphore;

// Current access level; smaller means more rights. 6 = no device linked.
extern int32_t AccessLevel;
constexpr int32_t LEVEL_SUPERADMINISTRATOR = 3;
constexpr int32_t LEVEL_ADMINISTRATOR = 4;
constexpr int32_t LEVEL_CONNECTED = 5;
constexpr int32_t LEVEL_NOT_CONNECTED = 6;

// Closes the port (if any) and marks it as gone.
void close_port();

// Holds LinkSemaphore for one exchange. A second take on the thread that already
// holds it would wait for ever: it fails a toolkit assertion at once instead
// and goes on without the lock (the outer holder still owns it).
class LinkLock {
public:
    LinkLock();
    ~LinkLock();
    LinkLock(const LinkLock&) = delete;
    LinkLock& operator=(const LinkLock&) = delete;
    bool held() const { return held_; }

private:
    bool held_ = false;
};

// Takes LinkSemaphore only when it is free, for timer ticks that must never
// wait for an exchange (their own thread's, inside a modal loop, included).
class LinkTryLock {
public:
    LinkTryLock();
    ~LinkTryLock();
    LinkTryLock(const LinkTryLock&) = delete;
    LinkTryLock& operator=(const LinkTryLock&) = delete;
    bool held() const { return held_; }

private:
    bool held_ = false;
};

namespace serial_link {

// Opens "COM<index+1>"; 1 when open, -1 when it could not be opened.
int open_port(int index);

namespace protocol {

// Sends the frame (host order; it stays unchanged). The wire copy of a frame
// that carries a password is wiped after the write.
int send_command(const CommandFrame& frame);
int recv_command(CommandFrame& frame);

// Receives up to `tries` frames; true at the first whose filename equals `name`.
bool wait_for_name(CommandFrame& frame, const char* name, int tries);
// As wait_for_name, but only a CMD_REPLY counts.
bool wait_for_reply(CommandFrame& frame, const char* name, int tries);

// The same waits, also telling whether any complete frame at all arrived, so a
// loader can tell a quiet line from answers it does not want.
bool wait_for_name(CommandFrame& frame, const char* name, int tries, bool& anyFrame);
bool wait_for_reply(CommandFrame& frame, const char* name, int tries, bool& anyFrame);

// The handshake that starts every connection and keeps it alive. Does not take
// LinkSemaphore: the keep-alives hold it around the call, the connect does not.
int loopback_test();

// Lists a device text file line by line with CMD_READ_LINES. The lines that
// arrived are kept when the device goes quiet. Does not take LinkSemaphore.
std::vector<std::string> read_lines(const char* path);

} // namespace protocol
} // namespace serial_link
