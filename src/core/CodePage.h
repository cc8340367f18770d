#pragma once
// Texts that are only shown (device information, device time, test results),
// the serial number, service notes and microphone-type settings travel in the
// Windows-1252 code page. Decoded and encoded byte for byte, never through the
// user's locale, so one byte is always one character.
#include <string>
#include <wx/string.h>

// A byte that has no character in the code page becomes "_".
wxString fromSystemCodePage(const char* bytes);
wxString fromSystemCodePage(const std::string& bytes);

// A character that has no byte in the code page becomes "_".
std::string toSystemCodePage(const wxString& text);
