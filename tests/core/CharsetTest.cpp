// The device character set and the code-page texts.
#include "core/CodePage.h"
#include "core/DeviceCharset.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Checks how text passes between wide strings, device bytes and system code-page bytes, against
// tables written out by hand. The device conversions take a flag: with true a character outside
// the set becomes '_', with false it is dropped. The sanitizers replace in place, and their flag
// narrows the set to the characters allowed in names. That narrower set is the front part of the
// same table, so the order of the members matters as much as membership. The code-page tests map
// one byte to one character and back. No state is shared between the tests.
TEST(DeviceCharset, MembersInTheirOrder) {
    // Rebuilt from the set's description, not from the table in the code.
    std::string expected;
    for (char c = 'a'; c <= 'z'; ++c)
        expected += c;
    for (char c = 'A'; c <= 'Z'; ++c)
        expected += c;
    expected += "\xE4\xF6\xFC\xC4\xD6\xDC";
    for (char c = '0'; c <= '9'; ++c)
        expected += c;
    // The leading '_' is entry 69, after 26 + 26 + 6 + 10 letters and digits, so it closes the
    // name set. Any member moved across this point changes which names are allowed.
    expected += "_\xDF\xA7\xB0\xB4 /\\()|{}[].,:;#!?%$<>'\"*+`^-&@~=\n";
    ASSERT_EQ(expected.size(), 106u);
    for (int i = 0; i < kDeviceCharsetSize; ++i) {
        // Where plain char is signed, \xE4 would read as -28 and never equal 228.
        EXPECT_EQ(DeviceCharset[i], static_cast<unsigned char>(expected[i])) << i;
        EXPECT_EQ(static_cast<unsigned>(kDeviceCharsetWide[i]), DeviceCharset[i]) << i;
    }
    // All printable ASCII, the ten Latin-1 letters and signs, and newline; nothing else.
    std::set<unsigned> members;
    for (unsigned code = 0; code < 0x10000; ++code)
        if (isDeviceChar(code))
            members.insert(code);
    // 95 printable ASCII + 10 Latin-1 + newline = 106.
    EXPECT_EQ(members.size(), 106u);
    for (unsigned code = 0x20; code < 0x7F; ++code)
        EXPECT_TRUE(members.count(code)) << code;
    // The name set is the first 69 only.
    for (int i = 0; i < kDeviceCharsetSize; ++i)
        EXPECT_EQ(isDeviceChar(kDeviceCharsetWide[i], true), i < kDeviceNameCharCount) << i;
}

TEST(DeviceCharset, ConversionsOfCharactersOutsideTheSet) {
    // The split literals below end the hex escape: without the gap, the 'e' after \xDF would be
    // taken as one more hex digit.
    struct Case {
        const wchar_t* text;
        const char* replaced;
        const char* dropped;
    } cases[] = {
        // clang-format off
        {L"5\u20AC", "5_", "5"},                    // euro sign
        {L"a\nb", "a\nb", "a\nb"},                   // newline is a member
        {L"a\tb", "a_b", "ab"},                      // tab is not
        {L"Gr\u00F6\u00DFe \u00B0\u00A7\u00B4", "Gr\xF6\xDF" "e \xB0\xA7\xB4", "Gr\xF6\xDF" "e \xB0\xA7\xB4"},
        {L"\u00E9t\u00E9", "_t_", "t"},             // é is Latin-1 but not a member
        {L"", "", ""},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.text).utf8_string());
        EXPECT_EQ(toDeviceBytes(c.text, true), c.replaced);
        EXPECT_EQ(toDeviceBytes(c.text, false), c.dropped);
        char buffer[32];
        toDeviceBytes(c.text, buffer, sizeof buffer, true);
        EXPECT_STREQ(buffer, c.replaced);
        toDeviceBytes(c.text, buffer, sizeof buffer, false);
        EXPECT_STREQ(buffer, c.dropped);
    }
    // The size counts the terminating zero, so four bytes hold "abc" and the rest is cut.
    char small[4];
    toDeviceBytes(L"abcdef", small, sizeof small, true);
    EXPECT_STREQ(small, "abc");
}

TEST(DeviceCharset, FromDeviceBytes) {
    struct Case {
        const char* bytes;
        const wchar_t* text;
    } cases[] = {
        {"\xE9", L"_"},
        {"\xDF\xB4", L"\u00DF\u00B4"},
        {"ok\n\t\x80\xFF", L"ok\n___"},
        {"", L""},
    };
    for (const Case& c : cases) {
        // The old content must be replaced, not added to; the empty row shows this best.
        wxString text = "stale";
        fromDeviceBytes(c.bytes, text);
        EXPECT_EQ(text, wxString(c.text)) << c.bytes;
    }
}

TEST(DeviceCharset, SanitizeInPlace) {
    struct Case {
        const wchar_t* text;
        const wchar_t* full;
        const wchar_t* names;
    } cases[] = {
        {L"a-b c\u00DF", L"a-b c\u00DF", L"a_b_c_"},
        {L"\u00E409_Z", L"\u00E409_Z", L"\u00E409_Z"},
        {L"x\u20AC\n", L"x_\n", L"x__"},
    };
    for (const Case& c : cases) {
        wxString full = c.text, names = c.text;
        sanitizeDeviceText(full, false);
        sanitizeDeviceText(names, true);
        EXPECT_EQ(full, wxString(c.full));
        EXPECT_EQ(names, wxString(c.names));
        std::string bytes = toDeviceBytes(c.text, false) + "\x80\t";
        std::string nameBytes = bytes;
        // No length is passed, so the end is found by the zero that std::string keeps after its
        // data.
        sanitizeDeviceBytes(bytes.data());
        sanitizeDeviceBytes(nameBytes.data(), true);
        EXPECT_EQ(bytes, toDeviceBytes(c.text, false) + "__");
        EXPECT_EQ(nameBytes.size(), bytes.size());
        for (char b : nameBytes)
            EXPECT_TRUE(isDeviceChar(static_cast<unsigned char>(b), true));
    }
}

TEST(CodePage, ByteForByteWindows1252) {
    struct Case {
        const char* bytes;
        const wchar_t* text;
        // An undefined byte turns into '_', which goes back as 0x5F, so such a row can't return to
        // its bytes.
        bool roundTrips;
    } cases[] = {
        {"abc", L"abc", true},
        {"\x80\x9F\x8A", L"\u20AC\u0178\u0160", true},
        {"\x81\x8D\x8F\x90\x9D", L"_____", false}, // undefined bytes
        {"\xE9\xFF\xA0", L"\u00E9\u00FF\u00A0", true},
        {"\x01\t\n", L"\x01\t\n", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fromSystemCodePage(c.bytes), wxString(c.text)) << c.bytes;
        EXPECT_EQ(fromSystemCodePage(std::string(c.bytes)), wxString(c.text));
        if (c.roundTrips) {
            EXPECT_EQ(toSystemCodePage(c.text), c.bytes);
        }
    }
    EXPECT_EQ(toSystemCodePage(L"\u4E00\u20AC\u0100"), "_\x80_");
    // Every defined byte comes back as itself: one byte is one character.
    for (int b = 1; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        wxString text = fromSystemCodePage(one);
        ASSERT_EQ(text.length(), 1u) << b;
        // Skips the undefined bytes, and with them 0x5F, whose text is '_' as well.
        if (text != "_") {
            EXPECT_EQ(toSystemCodePage(text), one) << b;
        }
    }
}

} // namespace
