/*
 * Converts text one byte to one character and back, so both directions keep the length. Both
 * decoders go through decodeByte and the encoder through encodeChar, which share one table for the
 * range where the code page and Unicode differ.
 */
#include "core/CodePage.h"

namespace {

// Unicode of the bytes 0x80 to 0x9F; 0 where the code page leaves a byte undefined.
const unsigned kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

unsigned decodeByte(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F)
        return kHighControls[b - 0x80] ? kHighControls[b - 0x80] : '_';
    return b;
}

char encodeChar(unsigned code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    // The 0 entries of undefined bytes cannot match, because code 0 has already returned above.
    // The euro sign, 0x20AC, matches at i = 0 and gives byte 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == code)
            return static_cast<char>(0x80 + i);
    return '_';
}

} // namespace

wxString fromSystemCodePage(const char* bytes) {
    wxString text;
    if (!bytes)
        return text;
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes); *b; ++b)
        text += wxUniChar(decodeByte(*b));
    return text;
}

// Runs over the string's full size, so a NUL inside it becomes a character instead of ending the
// text as in the pointer form.
wxString fromSystemCodePage(const std::string& bytes) {
    wxString text;
    for (char b : bytes)
        text += wxUniChar(decodeByte(static_cast<unsigned char>(b)));
    return text;
}

std::string toSystemCodePage(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out += encodeChar(c.GetValue());
    return out;
}
