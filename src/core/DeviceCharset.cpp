/*
 * Tests and converts text against a fixed table of accepted characters. The conversions and the
 * in-place cleaners all ask isDeviceChar, which searches the wide table. An accepted code is also
 * its device byte, so converting it is just a cast, and the functions differ mainly in whether a
 * rejected character is replaced or left out.
 */
#include "core/DeviceCharset.h"

// Position matters: an entry inserted among the first kDeviceNameCharCount would push another one
// out of the name set.
const unsigned char DeviceCharset[kDeviceCharsetSize] = {
    'a', 'b', 'c', 'd', 'e',  'f',  'g',  'h',  'i',  'j',  'k', 'l',  'm', 'n', 'o',  'p',
    'q', 'r', 's', 't', 'u',  'v',  'w',  'x',  'y',  'z',  'A', 'B',  'C', 'D', 'E',  'F',
    'G', 'H', 'I', 'J', 'K',  'L',  'M',  'N',  'O',  'P',  'Q', 'R',  'S', 'T', 'U',  'V',
    'W', 'X', 'Y', 'Z', 0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC, '0', '1',  '2', '3', '4',  '5',
    '6', '7', '8', '9', '_',  0xDF, 0xA7, 0xB0, 0xB4, ' ',  '/', '\\', '(', ')', '|',  '{',
    '}', '[', ']', '.', ',',  ':',  ';',  '#',  '!',  '?',  '%', '$',  '<', '>', '\'', '"',
    '*', '+', '`', '^', '-',  '&',  '@',  '~',  '=',  '\n',
};

// isDeviceChar searches this table, so a change made only in DeviceCharset has no effect on the
// checks. A missing entry would be filled with 0 and make NUL an accepted character.
const wchar_t kDeviceCharsetWide[kDeviceCharsetSize] = {
    L'a', L'b', L'c', L'd', L'e', L'f',  L'g', L'h',  L'i', L'j', L'k',  L'l', L'm', L'n',
    L'o', L'p', L'q', L'r', L's', L't',  L'u', L'v',  L'w', L'x', L'y',  L'z', L'A', L'B',
    L'C', L'D', L'E', L'F', L'G', L'H',  L'I', L'J',  L'K', L'L', L'M',  L'N', L'O', L'P',
    L'Q', L'R', L'S', L'T', L'U', L'V',  L'W', L'X',  L'Y', L'Z', 0xE4,  0xF6, 0xFC, 0xC4,
    0xD6, 0xDC, L'0', L'1', L'2', L'3',  L'4', L'5',  L'6', L'7', L'8',  L'9', L'_', 0xDF,
    0xA7, 0xB0, 0xB4, L' ', L'/', L'\\', L'(', L')',  L'|', L'{', L'}',  L'[', L']', L'.',
    L',', L':', L';', L'#', L'!', L'?',  L'%', L'$',  L'<', L'>', L'\'', L'"', L'*', L'+',
    L'`', L'^', L'-', L'&', L'@', L'~',  L'=', L'\n',
};

bool isDeviceChar(unsigned code, bool nameCharsOnly) {
    int count = nameCharsOnly ? kDeviceNameCharCount : kDeviceCharsetSize;
    for (int i = 0; i < count; ++i)
        if (static_cast<unsigned>(kDeviceCharsetWide[i]) == code)
            return true;
    return false;
}

void toDeviceBytes(const wxString& text, char* out, std::size_t outSize, bool replaceInvalid) {
    if (!out || outSize == 0)
        return;
    std::size_t n = 0;
    for (wxUniChar c : text) {
        // One byte is kept for the NUL, so an outSize of 4 takes at most 3 characters. The test
        // counts bytes written, so characters left out use up no room.
        if (n + 1 >= outSize)
            break;
        unsigned code = c.GetValue();
        if (isDeviceChar(code))
            out[n++] = static_cast<char>(code);
        else if (replaceInvalid)
            out[n++] = '_';
    }
    out[n] = '\0';
}

// Has no length limit, unlike the buffer form. NUL is not in the set, so one inside the text is
// replaced or dropped and the result never contains it.
std::string toDeviceBytes(const wxString& text, bool replaceInvalid) {
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        unsigned code = c.GetValue();
        if (isDeviceChar(code))
            out += static_cast<char>(code);
        else if (replaceInvalid)
            out += '_';
    }
    return out;
}

void fromDeviceBytes(const char* bytes, wxString& text) {
    // Cleared before the null test, so null bytes give an empty text. For the same reason bytes
    // must not point into text's own buffer.
    text.clear();
    if (!bytes)
        return;
    // Read as unsigned char, because 0xE4 in a signed char is negative and would widen to a code
    // that matches no entry.
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes); *b; ++b)
        text += isDeviceChar(*b) ? wxUniChar(static_cast<unsigned>(*b)) : wxUniChar('_');
}

wxString fromDeviceBytes(const char* bytes) {
    wxString text;
    fromDeviceBytes(bytes, text);
    return text;
}

// The length stays the same, and "_" belongs to both sets, so a second pass changes nothing.
void sanitizeDeviceText(wxString& text, bool nameCharsOnly) {
    for (auto it = text.begin(); it != text.end(); ++it)
        if (!isDeviceChar(static_cast<wxUniChar>(*it).GetValue(), nameCharsOnly))
            *it = '_';
}

void sanitizeDeviceBytes(char* text, bool nameCharsOnly) {
    if (!text)
        return;
    for (char* c = text; *c; ++c)
        if (!isDeviceChar(static_cast<unsigned char>(*c), nameCharsOnly))
            *c = '_';
}
