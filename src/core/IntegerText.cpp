#include "core/IntegerText.h"

#include <cerrno>
#include <cstdlib>
#include <string>

bool readInteger(const char* text, int32_t* value) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    *value = static_cast<int32_t>(v);
    return true;
}

bool readIntegerTrimmed(const char* text, int32_t* value) {
    std::string s(text);
    const size_t last = s.find_last_not_of(" \t\r\n\v\f");
    s.erase(last == std::string::npos ? 0 : last + 1);
    return readInteger(s.c_str(), value);
}
