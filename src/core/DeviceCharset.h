#pragma once
// The 106 characters the device accepts, sent as Latin-1 bytes, and the
// conversions between the programs' strings and device bytes. The order is
// fixed: the first 69 (letters, ä ö ü Ä Ö Ü, digits, underscore) are the name set.
#include <cstddef>
#include <string>
#include <wx/string.h>

constexpr int kDeviceCharsetSize = 106;
constexpr int kDeviceNameCharCount = 69;

// The set as bytes and as wide characters of the same codes, in the same order.
extern const unsigned char DeviceCharset[kDeviceCharsetSize];
extern const wchar_t kDeviceCharsetWide[kDeviceCharsetSize];

// Whether a character code (Latin-1 byte or Unicode) is in the set, or in its name set.
bool isDeviceChar(unsigned code, bool nameCharsOnly = false);

// Device bytes of `text`, NUL-terminated, cut to fit `outSize` bytes. A character
// outside the set becomes "_" with replaceInvalid, else it is left out.
void toDeviceBytes(const wxString& text, char* out, std::size_t outSize, bool replaceInvalid);
std::string toDeviceBytes(const wxString& text, bool replaceInvalid = true);

// Replaces `text` by the device bytes read back; a byte outside the set becomes "_".
void fromDeviceBytes(const char* bytes, wxString& text);
wxString fromDeviceBytes(const char* bytes);

// Replaces, in place, every character outside the set (or its name set) by "_".
void sanitizeDeviceText(wxString& text, bool nameCharsOnly);
void sanitizeDeviceBytes(char* text, bool nameCharsOnly = false);
