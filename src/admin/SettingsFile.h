#pragma once
// The settings file on the PC ("*.Qyx"): all ten presets of the 86 parameters as
// escaped "preset:name=value" lines below a checksum line. Nothing here shows a
// window: every operation returns a status, and the window shows its notice.
#include "core/Parameters.h"

#include <cstddef>
#include <string>
#include <wx/string.h>

constexpr int kSettingsFileLines = 1 + PresetCount * ParameterCount; // 861
constexpr std::size_t kSettingsBodyLimit = 154799; // characters after the first line
constexpr const char kSettingsFileExtension[] = ".Qyx";
constexpr const char kSecurityTokenName[] = "security_token";
constexpr const char kFileGuardContext[] = "loading from file";

// The keyless checksum of a body: over its printable bytes (space to tilde) in
// order, sum += b * (b ^ k) with k counting those bytes in 8 bits; the sum wraps
// at 32 bits and is written as lower-case hexadecimal. It notices many edits of
// a body, not every one.
std::string computeSecurityToken(const char* body);

// The file as it is written from ParameterValues: the checksum line, then one
// line per preset 0 to 9 and parameter in table order.
std::string settingsFileBody();
std::string settingsFileText();

enum class SettingsFileStatus {
    Ok,
    CannotSave,    // nothing replaced, no temporary file left
    CannotOpen,    // the file cannot be opened (or read) for loading
    InvalidFormat, // empty, bad first line, or a body too long
    Corrupted,     // the body's checksum differs
};

// The message box the window shows for a status; `message` is null for Ok.
struct SettingsFileNotice {
    const char* message;
    const char* caption;
    long icon; // wxICON_WARNING or wxICON_ERROR
};
SettingsFileNotice settingsFileNotice(SettingsFileStatus status);

// The chosen path with ".Qyx" appended when it does not end with it (case-sensitive).
wxString settingsFilePath(const wxString& chosen);

// True when ".Qyx" had to be appended and a file of that name exists: the save
// dialog asked about the chosen name only, so the window asks "Confirm action".
bool mustConfirmReplace(const wxString& chosen);

// Saves the store into `path` (used as given): a temporary file beside it, every
// write checked, flushed to disk, then renamed over it. On any error the
// temporary file is removed and an existing file stays as it was. An existing
// file the user may not write (or that has no write bit at all) is refused
// before anything is written. Ok or CannotSave.
SettingsFileStatus saveSettingsFile(const wxString& path);

// Values of a read file, not yet stored: [parameter][preset]. A cell the file
// did not fill still holds kUnsetCell and counts as missing.
constexpr const char kUnsetCell[] = "_INVALID_UNSET_";
struct SettingsStaging {
    char cells[ParameterCount][PresetCount][kParameterTextSize];
    void clear();
    bool missing(int parameter, int preset) const;
};

// Reads and checks a file into `staging`; the store and the guard log are not
// touched. The checks in order: open, first line, body length, checksum.
SettingsFileStatus readSettingsFile(const wxString& path, SettingsStaging& staging);

// Replaces all ten presets: defaults first, then the guard context "loading from
// file" with an empty log and every cell through validateAndStore in preset and
// table order; a missing cell is logged missing and gets its default.
void storeStagedSettings(const SettingsStaging& staging);

// readSettingsFile and, when it passes, storeStagedSettings. Memory changes only
// on Ok; the window then shows the guard report, refreshes the view and runs updateUi.
SettingsFileStatus loadSettingsFile(const wxString& path);
