#pragma once
// Stored settings texts read as numbers, the way the window's controls take them.
#include <cstdint>

// The whole text as a base-10 number that fits 32 bits: leading white space
// and a sign are allowed, nothing may follow the digits. Anything else
// (trailing blanks, letters, no digits, a number out of range) gives false and
// leaves *value unchanged.
bool readInteger(const char* text, int32_t* value);

// As readInteger, after dropping trailing white space.
bool readIntegerTrimmed(const char* text, int32_t* value);
