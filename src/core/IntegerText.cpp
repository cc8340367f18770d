/*
 * Parses numbers strictly through readInteger64, which the 32-bit readers narrow, or leniently
 * through leadingInteger.
 */
#include "core/IntegerText.h"

#include <cerrno>
#include <cstdlib>
#include <string>

std::string_view trimTrailingSpace(std::string_view text) {
    const std::size_t last = text.find_last_not_of(" \t\r\n\v\f");
    // A text of nothing but blanks has no last character to keep and becomes empty.
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

bool readInteger64(std::string_view text, int64_t* value) {
    const std::string s(text); // strtoll wants the end marked
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // An unmoved end means no digits; an end short of the size means something follows them, as in
    // "12 ". ERANGE marks overflow, hence errno is cleared first.
    if (end == s.c_str() || end != s.c_str() + s.size() || errno == ERANGE)
        return false;
    *value = static_cast<int64_t>(v);
    return true;
}

bool readInteger(const char* text, int32_t* value) {
    int64_t v = 0;
    if (!readInteger64(text, &v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    *value = static_cast<int32_t>(v);
    return true;
}

bool readIntegerTrimmed(const char* text, int32_t* value) {
    return readInteger(std::string(trimTrailingSpace(text)).c_str(), value);
}

long leadingInteger(const char* text) { return std::strtol(text, nullptr, 10); }
