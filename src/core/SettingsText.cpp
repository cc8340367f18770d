/*
 * Replaces a fixed set of bytes by "&" pairs and back, and splits a settings line into preset,
 * name and value. Both directions search the same table, so a new entry works for both. The parser
 * unescapes the whole line into a local buffer, trims it, and then cuts it at the first colon and
 * the first equals sign.
 */
#include "core/SettingsText.h"

#include <cstdlib>
#include <cstring>

namespace {

struct Escape {
    unsigned char byte;
    char code;
};

// Each byte and each code stands here once, so that the two searches undo each other. "&" needs
// its own entry, or a plain "&" would be read back as the start of a pair.
const Escape kEscapes[] = {
    {'&', '&'},  {0xA7, 's'}, {0xB0, 'd'}, {0xB4, 'c'}, {0xC4, 'A'}, {0xD6, 'O'},
    {0xDC, 'U'}, {0xDF, 'z'}, {0xE4, 'a'}, {0xF6, 'o'}, {0xFC, 'u'}, {'\n', 'n'},
};

const Escape* escapeOfByte(unsigned char byte) {
    for (const Escape& e : kEscapes)
        if (e.byte == byte)
            return &e;
    return nullptr;
}

const Escape* escapeOfCode(char code) {
    for (const Escape& e : kEscapes)
        if (e.code == code)
            return &e;
    return nullptr;
}

// The longest line that can pass has 2 + 1 + 60 + 1 + 60 = 124 characters, which leaves room for
// trailing white space.
constexpr std::size_t kLineBufferSize = 180;
constexpr std::size_t kMaxFieldLength = kSettingsFieldSize - 1;

bool isTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

std::string escapeSettingsText(const char* text) {
    std::string out;
    for (const char* c = text ? text : ""; *c; ++c) {
        if (const Escape* e = escapeOfByte(static_cast<unsigned char>(*c))) {
            out += '&';
            out += e->code;
        } else {
            out += *c;
        }
    }
    return out;
}

void unescapeSettingsText(const char* text, char* out, std::size_t outSize) {
    if (!out || outSize == 0)
        return;
    std::size_t n = 0;
    // One byte stays free for the terminator: "a&&b" with outSize 4 gives "a&b" and the zero.
    for (const char* c = text ? text : ""; *c && n + 1 < outSize; ++c) {
        if (*c != '&') {
            out[n++] = *c;
            continue;
        }
        if (c[1] == '\0') { // a final "&": its pair would start past the text
            out[n++] = '_';
            break;
        }
        ++c;
        const Escape* e = escapeOfCode(*c);
        out[n++] = e ? static_cast<char>(e->byte) : '_';
    }
    out[n] = '\0';
}

bool parseSettingsLine(const char* line, int* preset, char* name, char* value) {
    char work[kLineBufferSize];
    unescapeSettingsText(line, work, sizeof work);
    std::size_t length = std::strlen(work);
    while (length > 0 && isTrailingSpace(work[length - 1]))
        work[--length] = '\0';

    const char* rest = work;
    if (preset) {
        const char* colon = std::strchr(work, ':');
        if (!colon)
            return false;
        std::size_t prefixLength = static_cast<std::size_t>(colon - work);
        if (prefixLength < 1 || prefixLength > 2)
            return false;
        char prefix[3] = {};
        std::memcpy(prefix, work, prefixLength);
        // "7:" and "07:" both give 7, while "12:" fails the range.
        int number = std::atoi(prefix);
        if (number < 0 || number > 9)
            return false;
        *preset = number;
        rest = colon + 1;
    }

    // The first "=" separates, so "a=b=c" gives the name "a" and the value "b=c". *preset may
    // already be set when a check below fails, so the outputs count only after true.
    const char* equals = std::strchr(rest, '=');
    if (!equals)
        return false;
    std::size_t nameLength = static_cast<std::size_t>(equals - rest);
    if (nameLength < 1 || nameLength > kMaxFieldLength)
        return false;
    std::memcpy(name, rest, nameLength);
    name[nameLength] = '\0';

    const char* valueText = equals + 1;
    std::size_t valueLength = std::strlen(valueText);
    // Unlike the name, the value may be empty.
    if (valueLength > kMaxFieldLength)
        return false;
    std::memcpy(value, valueText, valueLength);
    value[valueLength] = '\0';
    return true;
}
