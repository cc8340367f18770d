/*
 * Pins the byte layout of a command frame: command at offset 0, filename at 4, payload kind at 260
 * and payload at 264, with the integers big-endian. Most tests build a frame with makeRequest,
 * turn it into bytes through wireOf and compare slices at those offsets; others decode bytes back
 * or check the struct directly. The last test sends a frame through a pseudo-terminal, using the
 * global SerialPortHandle that send_command writes to.
 */
#include "core/CommandFrame.h"
#include "core/SerialLink.h"
#include "platform/serial_port.h"
#include "support/PtyPair.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// The explicit length keeps the zero bytes, which would otherwise end the string at the first one.
std::string wireOf(const CommandFrame& frame) {
    unsigned char wire[kFrameSize];
    encodeFrame(frame, wire);
    return std::string(reinterpret_cast<char*>(wire), kFrameSize);
}

TEST(CommandFrame, RequestStartsZeroedWithTextPayload) {
    CommandFrame frame = makeRequest(CMD_READ_FILE, "/tmp/hw_type");
    std::string wire = wireOf(frame);
    EXPECT_EQ(wire.substr(0, 4), std::string("\0\0\0\1", 4));
    EXPECT_EQ(wire.substr(4, 13), std::string("/tmp/hw_type\0", 13));
    EXPECT_EQ(wire.substr(260, 4), std::string("\0\0\0\1", 4));
    // The name and its terminator take bytes 4 to 16, so the search starts at 17; the next nonzero
    // byte must be the low byte of the kind, 260 + 3 = 263.
    EXPECT_EQ(wire.find_first_not_of('\0', 17), 263u) << "only the fields set carry bytes";
}

TEST(CommandFrame, ByteOrderOnTheWire) {
    struct Case {
        int32_t kind;
        int32_t value;
        std::string payloadBytes; // first four payload bytes on the wire
    };
    // Only kind 0 has its value swapped to big-endian. Kinds 1 and 7 keep host memory order, so
    // 0x01020304 appears as 04 03 02 01, which assumes a little-endian host.
    const Case cases[] = {
        {0, 0x01020304, std::string("\x01\x02\x03\x04", 4)},
        {0, -2, std::string("\xFF\xFF\xFF\xFE", 4)},
        {1, 0x01020304, std::string("\x04\x03\x02\x01", 4)}, // text payloads travel as they are
        {7, 0x01020304, std::string("\x04\x03\x02\x01", 4)},
    };
    for (const Case& c : cases) {
        CommandFrame frame = makeRequest(0x11223344, "X");
        frame.payload_kind = c.kind;
        frame.payload_value = c.value;
        std::string wire = wireOf(frame);
        EXPECT_EQ(wire.substr(0, 4), std::string("\x11\x22\x33\x44", 4));
        EXPECT_EQ(wire.substr(264, 4), c.payloadBytes) << "kind " << c.kind;

        CommandFrame back;
        decodeFrame(reinterpret_cast<const unsigned char*>(wire.data()), back);
        EXPECT_EQ(back.command, 0x11223344);
        EXPECT_EQ(back.payload_kind, c.kind);
        EXPECT_EQ(back.payload_value, c.value) << "kind " << c.kind;
    }
}

TEST(CommandFrame, DecodeCutsTextsAtTheirFieldEnds) {
    // Filling with 'z' leaves both text fields without a terminator, so decodeFrame has to give up
    // each field's last byte for one.
    std::string wire(kFrameSize, 'z');
    wire.replace(0, 4, std::string("\0\0\0\2", 4));
    wire.replace(260, 4, std::string("\0\0\0\1", 4));
    CommandFrame frame;
    decodeFrame(reinterpret_cast<const unsigned char*>(wire.data()), frame);
    EXPECT_EQ(strnlen(frame.filename, kFilenameSize), kFilenameSize - 1);
    EXPECT_EQ(strnlen(frame.payload_text, kPayloadSize), kPayloadSize - 1);
}

TEST(CommandFrame, TextsLongerThanTheirFieldsAreCut) {
    std::string longName(300, 'n');
    std::string longText(200, 't');
    CommandFrame frame = makeRequest(CMD_WRITE_FILE, longName.c_str());
    setFrameText(frame, longText.c_str());
    // 255 and 179 are the field sizes less one byte for the terminator.
    EXPECT_EQ(std::string(frame.filename), longName.substr(0, 255));
    EXPECT_EQ(std::string(frame.payload_text), longText.substr(0, 179));
    EXPECT_EQ(frame.payload_kind, 1);
}

TEST(CommandFrame, OnlyPasswordFramesAreSecret) {
    // The path is the same in both loops, so the command code alone decides the result.
    for (int32_t code : {CMD_SET_USER_PASSWORD, CMD_CHECK_LOGIN})
        EXPECT_TRUE(frameCarriesSecret(makeRequest(code, "/velora/users/x")));
    for (int32_t code : {CMD_WRITE_FILE, CMD_READ_FILE, CMD_SET_USER_LEVEL, CMD_SYSTEM_CALL})
        EXPECT_FALSE(frameCarriesSecret(makeRequest(code, "/velora/users/x")));
}

// send_command on a bare line: the peer sees big-endian fields, the caller's
// frame stays in host order.
TEST(SendCommand, WritesTheWireFormAndLeavesTheFrame) {
    testenv::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialPortHandle = platform::serial_open(pty.slavePath());
    ASSERT_GE(SerialPortHandle, 0);

    CommandFrame frame = makeRequest(CMD_LOOPBACK, "LOOPBACKTEST");
    setFrameValue(frame, 0x00007FFF);
    // Encoding must not swap the caller's fields in place; this snapshot would reveal it.
    CommandFrame copy = frame;
    ASSERT_EQ(serial_link::protocol::send_command(frame), 1);
    EXPECT_EQ(std::memcmp(&frame, &copy, sizeof frame), 0);

    std::string wire = pty.read(kFrameSize);
    ASSERT_EQ(wire.size(), kFrameSize);
    EXPECT_EQ(wire.substr(0, 4), std::string("\0\0\0\4", 4));
    EXPECT_EQ(wire.substr(260, 8), std::string("\0\0\0\0\0\0\x7F\xFF", 8));
    // Closing also resets the shared handle to kNoPort, so no stale descriptor is left behind.
    close_port();
    EXPECT_EQ(SerialPortHandle, platform::kNoPort);
}

} // namespace
