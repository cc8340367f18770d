#pragma once
// Device requests of the service dialogs whose texts are only shown or travel
// in the system code page (device information, serial number, service notes,
// test results). No window; each request takes LinkSemaphore itself.
#include <ctime>
#include <string>
#include <vector>
#include <wx/string.h>

namespace service_request {

// A device path from one of device_path's formats and the folder it names.
std::string devicePath(const char* format, const char* folder);

// Longest serial number and note that fit a frame with their newline (and prefix).
constexpr std::size_t kSerialNumberMax = 178;
constexpr std::size_t kNoteMax = 160;

// CMD_READ_FILE answered by a CMD_REPLY; its text with the end white space
// removed. `silent`, when given, tells whether no frame of the file came at all.
bool readShownText(const char* path, wxString& text, bool* silent = nullptr);

// The lines of a device text file, each as it came (its newline included).
std::vector<wxString> readShownLines(const char* path);

// Control characters become spaces, so a typed text is one line on the device.
wxString controlCharsToSpaces(wxString text);

// "%04d/%02d/%02d-%02d:%02d| %s\n" of the local time and the note, whose bytes
// are cut to kNoteMax.
std::string serviceNoteLine(const std::tm& when, const wxString& note);
// Appends one line to the device's service notes; true when a CMD_REPLY acknowledged it.
bool appendServiceNote(const std::string& line);

// "%s\n" of the number's bytes cut to kSerialNumberMax.
std::string serialNumberText(const wxString& number);
// Replaces the device's serial number file; true when a CMD_REPLY acknowledged it.
bool writeSerialNumber(const std::string& text);

} // namespace service_request
