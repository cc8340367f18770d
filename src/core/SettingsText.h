#pragma once
// Text helpers of the settings file on the PC: escapes that keep the file ASCII
// (umlauts, ß, §, °, ´, "&" and newline as "&" pairs) and the parser of one line.
#include <cstddef>
#include <string>

constexpr std::size_t kSettingsFieldSize = 61; // name and value buffers of parseSettingsLine

// The escaped text: at most twice the input length.
std::string escapeSettingsText(const char* text);

// The reverse. An "&" with an unknown character, or standing last, gives one "_";
// nothing is read past the text.
void unescapeSettingsText(const char* text, char* out, std::size_t outSize);

// Parses "[preset:]name=value" (escaped, trailing white space ignored). With a
// preset pointer the line must start with a one- or two-character preset 0 to 9.
// `name` and `value` hold kSettingsFieldSize bytes. True when the line is well formed.
bool parseSettingsLine(const char* line, int* preset, char* name, char* value);
