#pragma once
// The one record of the device protocol: 444 bytes in both directions.
#include <cstddef>
#include <cstdint>
#include <functional>

class wxString;

enum CommandCode : int32_t {
    CMD_WRITE_FILE = 0,
    CMD_READ_FILE = 1,
    CMD_REPLY = 2,
    CMD_LOOPBACK = 4,
    CMD_LOOPBACK_RETRY = 5,
    CMD_MESSAGE = 6,
    CMD_SET_USER_PASSWORD = 11,
    CMD_CHECK_LOGIN = 12,
    CMD_SET_USER_LEVEL = 15,
    CMD_SYSTEM_CALL = 17,
    CMD_NONE = 18,
    CMD_READ_LINES = 19,
    CMD_APPEND_LINE = 20,
};

constexpr std::size_t kFrameSize = 444;
constexpr std::size_t kFilenameSize = 256;
constexpr std::size_t kPayloadSize = 180;

// Held in host order; only the wire form is big-endian.
struct CommandFrame {
    int32_t command;
    char filename[kFilenameSize];
    int32_t payload_kind; // 0: payload_value, otherwise payload_text
    union {
        int32_t payload_value;
        char payload_text[kPayloadSize];
    };
};

static_assert(sizeof(CommandFrame) == kFrameSize, "CommandFrame must be 444 bytes");
static_assert(offsetof(CommandFrame, filename) == 4, "filename at offset 4");
static_assert(offsetof(CommandFrame, payload_kind) == 260, "payload_kind at offset 260");
static_assert(offsetof(CommandFrame, payload_value) == 264, "payload at offset 264");

// A request: all bytes zero, the command and file name set, payload_kind 1 (text).
CommandFrame makeRequest(int32_t command, const char* filename);

// Copies a text into the frame's fields, cut to fit with its NUL.
void setFrameFilename(CommandFrame& frame, const char* filename);
void setFrameText(CommandFrame& frame, const char* text);
void setFrameValue(CommandFrame& frame, int32_t value); // payload_kind 0

// Host order <-> wire order. decodeFrame also cuts both texts at their field ends,
// so nothing reads past a frame whatever the sender put there.
void encodeFrame(const CommandFrame& frame, unsigned char wire[kFrameSize]);
void decodeFrame(const unsigned char wire[kFrameSize], CommandFrame& frame);

// Command frames that carry a password; they are never printed.
bool frameCarriesSecret(const CommandFrame& frame);

// Overwrites bytes that held a password with zeros, in a way the compiler
// cannot drop as a dead store.
void wipeSecret(void* bytes, std::size_t n);

// The same for a copy of a password field's text: its characters are
// overwritten in place, then it is emptied.
void wipeSecret(wxString& text);

// A frame that will hold a password: zeroed when built and wiped when it goes,
// on every way out of the scope.
class SecretFrame {
public:
    SecretFrame();
    ~SecretFrame();
    SecretFrame(const SecretFrame&) = delete;
    SecretFrame& operator=(const SecretFrame&) = delete;
    CommandFrame frame;
};

namespace test_hooks {
// Called after every wipe with the bytes just cleared, so tests can see that
// each buffer that held a password was cleared. Empty: no observer.
void setWipeObserver(std::function<void(const void* bytes, std::size_t n)> observer);
} // namespace test_hooks
