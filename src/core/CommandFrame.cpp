/*
 * Builds command frames in host order, converts them to and from the big-endian wire record, and
 * clears memory that held passwords. A request starts in makeRequest, gets its payload from
 * setFrameText or setFrameValue and becomes bytes in encodeFrame; decodeFrame goes the other way.
 * payload_kind says which union member is in use, so the payload is byte-swapped only when it is
 * 0.
 */
#include "core/CommandFrame.h"

#include <cstring>
#include <string.h> // explicit_bzero
#include <wx/string.h>

namespace {

void putBigEndian(unsigned char* out, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    out[0] = static_cast<unsigned char>(v >> 24);
    out[1] = static_cast<unsigned char>(v >> 16);
    out[2] = static_cast<unsigned char>(v >> 8);
    out[3] = static_cast<unsigned char>(v);
}

int32_t getBigEndian(const unsigned char* in) {
    uint32_t v = (uint32_t(in[0]) << 24) | (uint32_t(in[1]) << 16) | (uint32_t(in[2]) << 8) |
                 uint32_t(in[3]);
    return static_cast<int32_t>(v);
}

// size must be at least 1, because size - 1 would wrap around at 0. A null text leaves the field
// all zero. A 300-character name in the 256-byte filename field keeps its first 255 characters and
// a NUL.
void copyCut(char* field, std::size_t size, const char* text) {
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > size - 1)
        n = size - 1;
    // Clearing the whole field first leaves no tail of a longer earlier text in the frame. It also
    // means that text must not point into field.
    std::memset(field, 0, size);
    if (n)
        std::memcpy(field, text, n);
}

// The static inside the function is built on first use, so a wipe that runs during program start
// already finds a valid, empty observer.
std::function<void(const void*, std::size_t)>& wipeObserver() {
    static std::function<void(const void*, std::size_t)> observer;
    return observer;
}

constexpr std::size_t kCommandOffset = offsetof(CommandFrame, command);
constexpr std::size_t kKindOffset = offsetof(CommandFrame, payload_kind);
constexpr std::size_t kPayloadOffset = offsetof(CommandFrame, payload_value);

} // namespace

CommandFrame makeRequest(int32_t command, const char* filename) {
    CommandFrame frame;
    std::memset(&frame, 0, sizeof frame);
    frame.command = command;
    frame.payload_kind = 1;
    setFrameFilename(frame, filename);
    return frame;
}

void setFrameFilename(CommandFrame& frame, const char* filename) {
    copyCut(frame.filename, sizeof frame.filename, filename);
}

void setFrameText(CommandFrame& frame, const char* text) {
    frame.payload_kind = 1;
    copyCut(frame.payload_text, sizeof frame.payload_text, text);
}

void setFrameValue(CommandFrame& frame, int32_t value) {
    frame.payload_kind = 0;
    // The value covers just the first 4 of the 180 payload bytes, so old text is cleared first.
    // Doing this after the assignment would erase the value, as both share the union.
    std::memset(frame.payload_text, 0, sizeof frame.payload_text);
    frame.payload_value = value;
}

void encodeFrame(const CommandFrame& frame, unsigned char wire[kFrameSize]) {
    // The texts go out as they are; the integers copied here in host order are then overwritten in
    // wire order.
    std::memcpy(wire, &frame, kFrameSize);
    putBigEndian(wire + kCommandOffset, frame.command);
    putBigEndian(wire + kKindOffset, frame.payload_kind);
    if (frame.payload_kind == 0)
        putBigEndian(wire + kPayloadOffset, frame.payload_value);
}

void decodeFrame(const unsigned char wire[kFrameSize], CommandFrame& frame) {
    std::memcpy(&frame, wire, kFrameSize);
    frame.command = getBigEndian(wire + kCommandOffset);
    frame.payload_kind = getBigEndian(wire + kKindOffset);
    if (frame.payload_kind == 0)
        frame.payload_value = getBigEndian(wire + kPayloadOffset);
    frame.filename[kFilenameSize - 1] = '\0';
    // This byte lies past the 4 bytes of payload_value, so the cut cannot change a numeric
    // payload.
    frame.payload_text[kPayloadSize - 1] = '\0';
}

bool frameCarriesSecret(const CommandFrame& frame) {
    return frame.command == CMD_SET_USER_PASSWORD || frame.command == CMD_CHECK_LOGIN;
}

void wipeSecret(void* bytes, std::size_t n) {
    if (!bytes || n == 0)
        return;
    explicit_bzero(bytes, n);
    if (wipeObserver())
        wipeObserver()(bytes, n);
}

void wipeSecret(wxString& text) {
    // wx_str() is the string's own buffer, not a converted copy.
    if (!text.empty())
        wipeSecret(const_cast<wxStringCharType*>(text.wx_str()),
                   text.length() * sizeof(wxStringCharType));
    text.clear();
}

SecretFrame::SecretFrame() { std::memset(&frame, 0, sizeof frame); }

SecretFrame::~SecretFrame() { wipeSecret(&frame, sizeof frame); }

namespace test_hooks {
void setWipeObserver(std::function<void(const void*, std::size_t)> observer) {
    wipeObserver() = std::move(observer);
}
} // namespace test_hooks
