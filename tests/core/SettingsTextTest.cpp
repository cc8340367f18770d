// Escapes of the settings file and the parser of one line.
#include "core/SettingsText.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks how settings text is escaped and unescaped, and how one settings line is split into
// preset, name and value. The escape tests go from plain bytes to "&" codes and back, then feed in
// broken codes and a short buffer. The line tests pass whole lines to parseSettingsLine, which
// unescapes the value, drops white space at its end and refuses a line whose fields do not fit.
// The special characters are single bytes such as \xF6, so the tests compare bytes and not UTF-8
// text.
TEST(SettingsEscapes, EveryEscapedByteRoundTrips) {
    struct Case {
        const char* plain;
        const char* escaped;
    } cases[] = {
        {"Gr\xF6\xDF"
         "e",
         "Gr&o&ze"},
        {"&", "&&"},
        {"\xA7", "&s"},
        {"\xB0", "&d"},
        {"\xB4", "&c"},
        {"\xC4", "&A"},
        {"\xD6", "&O"},
        {"\xDC", "&U"},
        {"\xDF", "&z"},
        {"\xE4", "&a"},
        {"\xF6", "&o"},
        {"\xFC", "&u"},
        {"a\nb", "a&nb"},
        {"x=y:z &&", "x=y:z &&&&"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(escapeSettingsText(c.plain), c.escaped);
        char out[64];
        unescapeSettingsText(c.escaped, out, sizeof out);
        EXPECT_STREQ(out, c.plain);
    }
    // Every other byte is copied unchanged, and each single byte comes back.
    for (int b = 1; b < 256; ++b) {
        char plain[2] = {static_cast<char>(b), 0};
        char back[4];
        unescapeSettingsText(escapeSettingsText(plain).c_str(), back, sizeof back);
        EXPECT_STREQ(back, plain) << b;
    }
}

TEST(SettingsEscapes, UnknownAndFinalAmpersandStayInsideTheText) {
    struct Case {
        const char* escaped;
        const char* plain;
    } cases[] = {
        {"a&", "a_"},                   // final "&"
        {"&", "_"},    {"a&xb", "a_b"}, // unknown pair: one character
        {"&&&", "&_"}, {"&\xE4z", "_z"},
    };
    for (const Case& c : cases) {
        // Bytes after the NUL must never be read: fill them with an escape code.
        char input[16];
        std::memset(input, 'a', sizeof input);
        // For "a&" the buffer holds a, &, NUL, a, a and so on. Code that skipped the NUL would
        // find "&a" and give \xE4 where "_" is due.
        std::strcpy(input, c.escaped);
        char out[16];
        unescapeSettingsText(input, out, sizeof out);
        EXPECT_STREQ(out, c.plain) << c.escaped;
    }
}

TEST(SettingsEscapes, BoundedUnescapeStaysInsideItsBuffer) {
    char out[4];
    // The size includes the terminator: of six characters, three fit into four bytes.
    unescapeSettingsText("abcdef", out, sizeof out);
    EXPECT_STREQ(out, "abc");
}

TEST(SettingsLine, WellFormedAndMalformedLines) {
    // 60 characters are the longest name or value accepted and 61 are refused, so both limits are
    // tried from either side.
    const std::string sixty(60, 'v'), sixtyOne(61, 'v');
    const std::string name60(60, 'n'), name61(61, 'n');
    struct Case {
        std::string line;
        bool withPreset;
        bool ok;
        int preset;
        const char* name;
        std::string value;
    } cases[] = {
        {"3:rec_mic_level=25\r\n", true, true, 3, "rec_mic_level", "25"},
        {"0:preset_name=a=b:c", true, true, 0, "preset_name", "a=b:c"},
        {"x:preset_name=v", true, true, 0, "preset_name", "v"}, // a letter reads as 0
        {" 7:li_adv=34", true, true, 7, "li_adv", "34"},
        {"9:mic_label=", true, true, 9, "mic_label", ""},
        {"1:mic_label=Gr&o&ze \t", true, true, 1, "mic_label",
         "Gr\xF6\xDF"
         "e"},
        {"2:n=" + sixty, true, true, 2, "n", sixty},
        {"2:n=" + sixtyOne, true, false, 0, nullptr, ""},
        {"2:" + name60 + "=v", true, true, 2, name60.c_str(), "v"},
        {"2:" + name61 + "=v", true, false, 0, nullptr, ""},
        {"2:=v", true, false, 0, nullptr, ""},
        {"12:n=v", true, false, 0, nullptr, ""},
        {"123:n=v", true, false, 0, nullptr, ""},
        {":n=v", true, false, 0, nullptr, ""},
        {"-1:n=v", true, false, 0, nullptr, ""},
        {"n=v", true, false, 0, nullptr, ""},  // no ":"
        {"3:nv", true, false, 0, nullptr, ""}, // no "="
        {"security_token=12:34", false, true, 0, "security_token", "12:34"},
        {"3:n=v", false, true, 0, "3:n", "v"}, // ":" means nothing
        {"token", false, false, 0, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // No valid preset has this value, so a successful parse that failed to set the preset
        // would be noticed.
        int preset = -99;
        char name[kSettingsFieldSize] = {}, value[kSettingsFieldSize] = {};
        // A null preset pointer selects lines without a preset prefix. "3:n=v" then has the name
        // "3:n", whereas with a pointer it is preset 3 and name "n".
        bool ok = parseSettingsLine(c.line.c_str(), c.withPreset ? &preset : nullptr, name, value);
        ASSERT_EQ(ok, c.ok);
        if (!ok)
            continue;
        if (c.withPreset) {
            EXPECT_EQ(preset, c.preset);
        }
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(std::string(value), c.value);
    }
}

TEST(SettingsLine, LongestLineStaysInItsBuffer) {
    // 179 characters, the most a line holds; the value is far too long.
    std::string line = "1:n=" + std::string(175, 'v');
    char name[kSettingsFieldSize], value[kSettingsFieldSize];
    int preset;
    EXPECT_FALSE(parseSettingsLine(line.c_str(), &preset, name, value));
    // 166 characters in all, and the value is far over the limit as written. It passes because
    // "&n" becomes a line break, which is trimmed together with the 100 spaces, and the remaining
    // 60 characters just fit.
    std::string escaped = "1:n=" + std::string(60, 'x') + std::string(100, ' ') + "&n";
    EXPECT_TRUE(parseSettingsLine(escaped.c_str(), &preset, name, value));
    EXPECT_EQ(std::string(value), std::string(60, 'x'));
}

} // namespace
