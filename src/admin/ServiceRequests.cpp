/*
 * Builds frames from paths and typed texts and turns the device's answers into text for the
 * dialogs. Each request holds a LinkLock for its whole exchange, and shown or typed text is
 * converted through the system code page. Notes and serial numbers are first made into finished
 * lines, then handed to the matching sender.
 */
#include "admin/ServiceRequests.h"

#include "core/CodePage.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/SerialLink.h"

#include <cstdio>

namespace service_request {

std::string devicePath(const char* format, const char* folder) {
    char path[kFilenameSize];
    std::snprintf(path, sizeof path, format, folder);
    return path;
}

bool readShownText(const char* path, wxString& text, bool* silent) {
    LinkLock lock;
    CommandFrame request = makeRequest(CMD_READ_FILE, path);
    CommandFrame answer;
    // A missing file is answered at once by another command: no need to wait on.
    const bool answered = device_request::exchange(request, answer, false);
    // Set before the checks below, so a caller can tell silence from a refusal; `text` is
    // unchanged in both cases.
    if (silent)
        *silent = !answered;
    if (!answered || answer.command != CMD_REPLY)
        return false;
    text = fromSystemCodePage(answer.payload_text);
    text.Trim(true);
    return true;
}

std::vector<wxString> readShownLines(const char* path) {
    std::vector<std::string> lines;
    {
        // The lock covers the transfer alone; the conversion below needs no link.
        LinkLock lock;
        lines = serial_link::protocol::read_lines(path);
    }
    std::vector<wxString> shown;
    shown.reserve(lines.size());
    for (const std::string& line : lines)
        shown.push_back(fromSystemCodePage(line));
    return shown;
}

wxString controlCharsToSpaces(wxString text) {
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        const unsigned code = c.GetValue();
        // Covers both control ranges and DEL: a tab (0x09) or 0x85 becomes a space, 0xA0 stays.
        if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F))
            *it = ' ';
    }
    return text;
}

std::string serviceNoteLine(const std::tm& when, const wxString& note) {
    std::string bytes = toSystemCodePage(controlCharsToSpaces(note));
    // The limit counts converted bytes, not characters.
    if (bytes.size() > kNoteMax)
        bytes.resize(kNoteMax);
    char prefix[64];
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024, 14:07 gives "2024/03/05-14:07|
    // ", 18 characters; with 160 note bytes and the newline the line has 179.
    std::snprintf(prefix, sizeof prefix, "%04d/%02d/%02d-%02d:%02d| ", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min);
    return prefix + bytes + "\n";
}

bool appendServiceNote(const std::string& line) {
    LinkLock lock;
    CommandFrame request = makeRequest(
        CMD_APPEND_LINE, devicePath(device_path::kServiceNotesFormat, device_path::kRoot).c_str());
    setFrameText(request, line.c_str());
    return device_request::acknowledged(request);
}

std::string serialNumberText(const wxString& number) {
    std::string bytes = toSystemCodePage(number);
    // Cut before the newline is added, so the line end survives.
    if (bytes.size() > kSerialNumberMax)
        bytes.resize(kSerialNumberMax);
    return bytes + "\n";
}

bool writeSerialNumber(const std::string& text) {
    LinkLock lock;
    CommandFrame request = makeRequest(
        CMD_WRITE_FILE, devicePath(device_path::kSerialNumberFormat, device_path::kRoot).c_str());
    setFrameText(request, text.c_str());
    return device_request::acknowledged(request);
}

} // namespace service_request
