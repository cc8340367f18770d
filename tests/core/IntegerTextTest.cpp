// Stored texts read as numbers for the window's controls.
#include <gtest/gtest.h>

#include "core/IntegerText.h"

#include <climits>
#include <string>

namespace {

// Runs both 32-bit readers over the same texts. They differ only in trailing white space, which
// readInteger refuses and readIntegerTrimmed drops first; leading spaces, a sign and leading zeros
// are fine for both.
TEST(IntegerText, WholeTextsThatFit32Bits) {
    struct Case {
        const char* text;
        bool whole, trimmed; // readInteger, readIntegerTrimmed
        // Compared only when a reader succeeds. A text too large for 32 bits must fail and not
        // wrap: 4294967321 is 2^32 + 25, which cut to 32 bits would be 25.
        int32_t value;
    } cases[] = {
        {"0", true, true, 0},
        {"48000", true, true, 48000},
        {"-68", true, true, -68},
        {"+7", true, true, 7},
        {"  12", true, true, 12},
        {"007", true, true, 7},
        {"2147483647", true, true, 2147483647},
        {"-2147483648", true, true, INT32_MIN},
        {"12 ", false, true, 12},
        {"12\r\n", false, true, 12},
        {"12\t", false, true, 12},
        {"2147483648", false, false, 0},
        {"-2147483649", false, false, 0},
        {"4294967321", false, false, 0}, // once read as 25
        {"4294967321 ", false, false, 0},
        {"99999999999999999999", false, false, 0},
        {"", false, false, 0},
        {"   ", false, false, 0},
        {"-", false, false, 0},
        {"1a", false, false, 0},
        {"1 2", false, false, 0},
        {"0x10", false, false, 0},
        {"1.5", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // No row holds -12345, so finding it after a failed read proves the target was left alone.
        int32_t v = -12345;
        EXPECT_EQ(readInteger(c.text, &v), c.whole);
        EXPECT_EQ(v, c.whole ? c.value : -12345);
        // Set again because a successful first read has overwritten it.
        v = -12345;
        EXPECT_EQ(readIntegerTrimmed(c.text, &v), c.trimmed);
        EXPECT_EQ(v, c.trimmed ? c.value : -12345);
    }
}

// The 64-bit reader's edges, the atol-like leading reader and the trim the
// device-text readers share.
TEST(IntegerText, WideLeadingAndTrimmed) {
    struct Case {
        const char* text;
        bool whole; // readInteger64
        int64_t value;
        // The expected numbers need a 64-bit long. Reading stops at the first character that
        // doesn't belong to the number, gives 0 when there are no digits, and stops at LONG_MAX
        // for larger numbers.
        long leading; // leadingInteger
        const char* trimmed;
    } cases[] = {
        {"9223372036854775807", true, INT64_MAX, LONG_MAX, "9223372036854775807"},
        {"-9223372036854775808", true, INT64_MIN, LONG_MIN, "-9223372036854775808"},
        {"9223372036854775808", false, 0, LONG_MAX, "9223372036854775808"},
        {"4294967321", true, 4294967321LL, 4294967321L, "4294967321"},
        {" -3 \t\r\n\v\f", false, 0, -3, " -3"},
        {"12abc", false, 0, 12, "12abc"},
        {"abc", false, 0, 0, "abc"},
        {" \n", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        int64_t v = -12345;
        EXPECT_EQ(readInteger64(c.text, &v), c.whole);
        EXPECT_EQ(v, c.whole ? c.value : -12345);
        EXPECT_EQ(leadingInteger(c.text), c.leading);
        EXPECT_EQ(trimTrailingSpace(c.text), c.trimmed);
    }
    // The reader takes the text's length, not a terminator inside it.
    int64_t v = 0;
    // The view is three characters long, so the zero byte after "12" counts as a foreign character
    // and the read fails.
    EXPECT_FALSE(readInteger64(std::string_view("12\0", 3), &v));
}

} // namespace
