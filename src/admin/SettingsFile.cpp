/*
 * Saves the presets as a checksummed text file and loads them back. Saving builds the whole text
 * from ParameterValues, writes it to a temporary file and renames that over the target. Loading
 * has two stages: readSettingsFile parses into a staging table and checks the token, and
 * storeStagedSettings changes the stored presets only once that has passed. Both directions
 * compute the token over the escaped body as it stands in the file, without the first line.
 */
#include "admin/SettingsFile.h"

#include "core/ProtocolGuard.h"
#include "core/SettingsText.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/defs.h>
#include <wx/filename.h>

namespace {

// One read of a line: at most 179 characters, as the line buffers of the format.
constexpr int kLineReadSize = 180;

// An empty result means an empty path or one that could not be converted; the callers treat both
// as unusable.
std::string fileSystemPath(const wxString& path) {
    const wxCharBuffer bytes = path.fn_str();
    return bytes.data() ? std::string(bytes.data()) : std::string();
}

// "/a/b.Qyx" gives "/a", "/b.Qyx" gives "/" and "b.Qyx" gives ".".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take fewer bytes than offered, so the loop goes on from where it stopped. An
// interrupted call is repeated; a result of zero counts as failure, or the loop might never end.
bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new file beside `target` that nobody else holds; -1 when none can be made.
int createTemporary(const std::string& target, std::string& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        // O_EXCL makes open fail when the name is taken, and only then is the next counter value
        // tried; any other error is returned at once as -1.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // the rename is already done; this only makes it last
    ::close(fd);
}

// Whether the effective user may replace an existing file. A file without any
// write bit is read-only for everyone: root, whom the access check lets write
// anything, leaves it alone too.
bool mayReplace(const std::string& path, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

std::string computeSecurityToken(const char* body) {
    // For "AB" the sum is 65 * (65 ^ 0) + 66 * (66 ^ 1) = 4225 + 4422 = 8647, written "21c7".
    std::uint32_t sum = 0;
    std::uint8_t k = 0;
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(body ? body : ""); *b;
         ++b) {
        // A skipped byte does not advance k either, so "A\nB" gives the same token as "AB".
        // Reading the bytes as unsigned keeps those from 0x80 up out of the sum.
        if (*b < 0x20 || *b > 0x7E)
            continue;
        sum += static_cast<std::uint32_t>(*b) * static_cast<std::uint32_t>(*b ^ k);
        ++k;
    }
    // Eight hexadecimal digits and the terminator hold the largest 32-bit sum.
    char text[9];
    std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(sum));
    return text;
}

std::string settingsFileBody() {
    std::string body;
    // Only a reservation, at 48 characters a line (10 * 86 * 48 = 41280); a longer body still
    // grows.
    body.reserve(PresetCount * ParameterCount * 48);
    for (int n = 0; n < PresetCount; ++n) {
        for (int p = 0; p < ParameterCount; ++p) {
            const std::string line =
                std::to_string(n) + ":" + ParameterTable[p].name + "=" + ParameterValues[p][n].text;
            // The line end is added after escaping: a newline inside a value is "&n".
            body += escapeSettingsText(line.c_str());
            body += '\n';
        }
    }
    return body;
}

std::string settingsFileText() {
    const std::string body = settingsFileBody();
    const std::string first =
        std::string(kSecurityTokenName) + "=" + computeSecurityToken(body.c_str());
    return escapeSettingsText(first.c_str()) + "\n" + body;
}

SettingsFileNotice settingsFileNotice(SettingsFileStatus status) {
    switch (status) {
        case SettingsFileStatus::Ok:
            break;
        case SettingsFileStatus::CannotSave:
            return {"Could not save settings file", "File error", wxICON_WARNING};
        case SettingsFileStatus::CannotOpen:
            return {"Could not open settings file for reading.", "Qyx file guard", wxICON_WARNING};
        case SettingsFileStatus::InvalidFormat:
            return {"The settings file has an invalid format and cannot be read.", "Qyx file guard",
                    wxICON_ERROR};
        case SettingsFileStatus::Corrupted:
            return {"The settings file has been corrupted and cannot be read.", "Qyx file guard",
                    wxICON_WARNING};
    }
    return {nullptr, nullptr, 0};
}

wxString settingsFilePath(const wxString& chosen) {
    // The comparison respects case, so "a.qyx" becomes "a.qyx.Qyx".
    if (chosen.EndsWith(kSettingsFileExtension))
        return chosen;
    return chosen + kSettingsFileExtension;
}

bool mustConfirmReplace(const wxString& chosen) {
    if (chosen.EndsWith(kSettingsFileExtension))
        return false;
    const std::string path = fileSystemPath(settingsFilePath(chosen));
    struct stat st;
    // lstat does not follow links, so a link counts as an existing name even when its target is
    // gone.
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

SettingsFileStatus saveSettingsFile(const wxString& path) {
    std::string target = fileSystemPath(path);
    if (target.empty())
        return SettingsFileStatus::CannotSave;

    // Replace the file a link points to, not the link.
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        // Fails for a link whose target does not exist. Otherwise the temporary file is made
        // beside the real file, which keeps the later rename within one folder.
        if (!::realpath(target.c_str(), real))
            return SettingsFileStatus::CannotSave;
        target = real;
    }
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode))
        return SettingsFileStatus::CannotSave; // never rename over a folder or a device
    // rename needs write permission on the folder, not on the file, so without this check a
    // read-only file would be replaced.
    if (existed && !mayReplace(target, st))
        return SettingsFileStatus::CannotSave; // refused before anything is written

    std::string temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return SettingsFileStatus::CannotSave;

    bool ok = true;
    // The new file takes over the old one's permission bits; a first save keeps 0666 less the
    // umask.
    if (existed)
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, settingsFileText());
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even after an
    // earlier step failed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return SettingsFileStatus::CannotSave;
    }
    syncFolder(folderOf(target));
    return SettingsFileStatus::Ok;
}

// Must run before a file is parsed into the table: missing() recognises an unfilled cell by this
// text alone.
void SettingsStaging::clear() {
    for (auto& parameter : cells)
        for (auto& cell : parameter)
            std::snprintf(cell, sizeof cell, "%s", kUnsetCell);
}

bool SettingsStaging::missing(int parameter, int preset) const {
    return std::strcmp(cells[parameter][preset], kUnsetCell) == 0;
}

SettingsFileStatus readSettingsFile(const wxString& path, SettingsStaging& staging) {
    const std::string name = fileSystemPath(path);
    struct stat st;
    // Only a regular file: a folder reads nothing and a device may never end.
    if (name.empty() || ::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return SettingsFileStatus::CannotOpen;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "r"));
    if (!file)
        return SettingsFileStatus::CannotOpen;

    char line[kLineReadSize];
    char fieldName[kSettingsFieldSize];
    char fieldValue[kSettingsFieldSize];
    if (!std::fgets(line, sizeof line, file.get())) {
        // No first line means either a read error or an empty file, and the two get different
        // statuses.
        return std::ferror(file.get()) ? SettingsFileStatus::CannotOpen
                                       : SettingsFileStatus::InvalidFormat;
    }
    if (!parseSettingsLine(line, nullptr, fieldName, fieldValue) ||
        std::strcmp(fieldName, kSecurityTokenName) != 0)
        return SettingsFileStatus::InvalidFormat;
    // Copied because the body lines below reuse fieldValue.
    const std::string expected = fieldValue;

    staging.clear();
    std::string body;
    body.reserve(kSettingsBodyLimit + 1);
    // A line longer than one read arrives in pieces; each piece is a line of its own.
    while (std::fgets(line, sizeof line, file.get())) {
        const std::size_t length = std::strlen(line);
        // Checked before appending, so the body never grows past the limit.
        if (body.size() + length > kSettingsBodyLimit)
            return SettingsFileStatus::InvalidFormat;
        // Added before parsing, so lines that are skipped below, malformed or with an unknown
        // name, still count in the checksum.
        body.append(line, length);
        int preset = -1;
        if (!parseSettingsLine(line, &preset, fieldName, fieldValue))
            continue;
        const int parameter = parameterIndex(fieldName);
        if (parameter < 0)
            continue;
        // A repeated preset and name overwrites the earlier cell: the last line wins.
        std::snprintf(staging.cells[parameter][preset], kParameterTextSize, "%s", fieldValue);
    }
    // fgets ends the loop on an error as well as at the end of the file; tested here, a broken
    // read is not reported as a corrupted file.
    if (std::ferror(file.get()))
        return SettingsFileStatus::CannotOpen;
    file.reset();

    // On a mismatch the staging table is already filled, so a caller may use it only after Ok.
    if (computeSecurityToken(body.c_str()) != expected)
        return SettingsFileStatus::Corrupted;
    return SettingsFileStatus::Ok;
}

void storeStagedSettings(const SettingsStaging& staging) {
    for (int n = 0; n < PresetCount; ++n)
        resetPresetToDefaults(n);
    resetGuardLog(kFileGuardContext);
    for (int n = 0; n < PresetCount; ++n) {
        for (int p = 0; p < ParameterCount; ++p) {
            const bool missing = staging.missing(p, n);
            if (missing)
                logMissingValue(p, n, ParameterDefaults[p]);
            char value[kParameterTextSize];
            // Copies kParameterTextSize bytes whatever the text's length, so each default must
            // have that many readable bytes.
            std::memcpy(value, missing ? ParameterDefaults[p] : staging.cells[p][n], sizeof value);
            value[sizeof value - 1] = '\0';
            validateAndStore(p, n, value);
        }
    }
}

SettingsFileStatus loadSettingsFile(const wxString& path) {
    // On the heap because the table holds 860 cells of kParameterTextSize bytes each.
    auto staging = std::make_unique<SettingsStaging>();
    const SettingsFileStatus status = readSettingsFile(path, *staging);
    if (status == SettingsFileStatus::Ok)
        storeStagedSettings(*staging);
    return status;
}
