#pragma once
// Device and settings texts read as numbers: the one whole-number reader and
// the one trailing-blank trim the modules share.
#include <cstdint>
#include <string_view>

// The text without its trailing white space (space, tab, line feed, carriage
// return, vertical tab, form feed).
std::string_view trimTrailingSpace(std::string_view text);

// The whole text as a base-10 number that fits 64 bits: leading white space
// and a sign are allowed, nothing may follow the digits. Anything else
// (trailing blanks, letters, no digits, a number out of range) gives false and
// leaves *value unchanged.
bool readInteger64(std::string_view text, int64_t* value);

// As readInteger64, within 32 bits.
bool readInteger(const char* text, int32_t* value);

// As readInteger, after dropping trailing white space.
bool readIntegerTrimmed(const char* text, int32_t* value);

// The number at the start of the text the way atol reads it: leading white
// space and a sign allowed, reading stops at the first other character, no
// digits read as 0.
long leadingInteger(const char* text);
