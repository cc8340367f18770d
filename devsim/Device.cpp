// The simulated device's file tree and its answers to requests.
//
// Requests served (PC -> device, and what comes back):
//
//   CMD_LOOPBACK       any name      -> CMD_LOOPBACK, same name, payload_kind 0, same number
//   CMD_MESSAGE        any name      -> CMD_REPLY, same name (the notice is recorded);
//                                       "LOOPBACK_FINISHED" and the permission-denied
//                                       notices of refused settings writes
//   CMD_READ_FILE      device path   -> CMD_REPLY, same name, the content cut to 179 bytes;
//                                       missing or unreadable: CMD_MESSAGE, same name
//   CMD_WRITE_FILE     device path   -> the text becomes the whole file; CMD_REPLY
//   CMD_APPEND_LINE    device path   -> the text is appended; CMD_REPLY
//                                       (every write, account frames included: a file
//                                       without write bits, a folder or a path outside
//                                       the tree is not written and gets CMD_MESSAGE)
//   CMD_READ_LINES     device path   -> one CMD_READ_LINES per line (the line with its
//                                       newline, longer lines in pieces of 179 bytes),
//                                       then CMD_REPLY with an empty text; missing file:
//                                       only the end frame, as CMD_MESSAGE
//   CMD_SET_USER_PASSWORD /velora/users/<name>, text  -> creates the account (level 4)
//                                       or replaces its password; CMD_REPLY
//   CMD_SET_USER_LEVEL /velora/users/<name>, value    -> CMD_REPLY; unknown account or
//                                       a name that is not a plain file name: CMD_MESSAGE
//   CMD_CHECK_LOGIN    /velora/users/<name>, password -> right: CMD_REPLY with payload_kind 0
//                                       and the level; wrong or unknown: no answer at all
//   CMD_SYSTEM_CALL    keyword, command line -> CMD_REPLY named after the keyword, except
//                                       for the installations (no answer). Lines acted on:
//       /velora/scripts/set_preset N             (0..9) settings/N/* -> current/*, current_preset
//       date -s YYYY.MM.DD-hh:mm:ss[; /velora/scripts/sync_with_rtc]   sets the clock
//       date +%Y/%m/%d-%H:%M:%S > /tmp/datestring  writes the clock, with a newline
//       ls -1 <folder>/ > /tmp/<file>            names in the folder, sorted, one a line
//       ls <path> > /tmp/<file>                  "<path>\n" when it is a file, else empty
//       rm /velora/users/<name>                  deletes the account
//       /velora/scripts/update_firmware, /velora/scripts/run_upgrade   no answer
//       /velora/scripts/buffer_on|buffer_off      /tmp/buffer_mode 1|0
//       /velora/scripts/monitoring_on|monitoring_off   /tmp/monitoring 1|0
//       /velora/scripts/set_mem_info             rewrites missing memory files
//       /velora/scripts/sync_with_rtc            (the clock is the system clock)
//       /velora/daemons/dsp_set <parameter>      settings/<active>/<p> -> current/<p>
//     Any other line is acknowledged, recorded in unknownCommands() and not run.
//     So is a line matching the pattern setIgnoredCommandLines() was given.
//   CMD_REPLY, CMD_LOOPBACK_RETRY, CMD_NONE from the PC: ignored. Other codes: CMD_MESSAGE.
//
// No line is ever given to a shell; the device acts on its own tree.
#include "devsim/DeviceSim.h"
#include "devsim/FactoryParameters.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace devsim {

namespace {

constexpr const char* kUsersFolder = "/velora/users/";
constexpr const char* kSettingsFolder = "/velora/settings/";
constexpr const char* kScriptsFolder = "/velora/scripts/";
constexpr std::size_t kTextMax = kPayloadSize - 1;

// Memory figures in KiB: 7500 MB, of which 5120 MB are free.
constexpr const char* kMemSizeKb = "7680000\n";
constexpr const char* kMemFreeKb = "5242880\n";

// Status files that drift when the device is live: path, start, low, high, step.
struct LiveFile {
    const char* path;
    int start, low, high, step;
    bool newline;
};
// The input level is read untrimmed, so it carries no newline.
const LiveFile kLiveFiles[] = {
    {"/proc/dsp_level", 8000, 300, 30000, 4000, false},
    {"/tmp/power_accu", 85, 5, 100, 1, true},
    {"/tmp/power_batt", 62, 5, 100, 1, true},
    {"/tmp/accu_voltage", 3132, 3050, 3210, 4, true},
    {"/tmp/batt_voltage", 2874, 2800, 2950, 4, true},
    {"/tmp/caps_voltage", 1650, 1600, 1700, 3, true},
};

const char* const kMicRows[] = {
    "mic_sensitivity",    "mic_filter1_freq", "mic_filter2_freq",   "mic_filter3_freq",
    "mic_filter1_gain",   "mic_filter2_gain", "mic_filter3_gain",   "mic_filter1_q",
    "mic_filter2_q",      "mic_filter3_q",    "mic_filter1_enable", "mic_filter2_enable",
    "mic_filter3_enable",
};

CommandFrame answerTo(const CommandFrame& request, int32_t command) {
    CommandFrame frame = makeRequest(command, "");
    std::size_t n = strnlen(request.filename, kFilenameSize);
    std::memcpy(frame.filename, request.filename, n);
    return frame;
}

CommandFrame textAnswer(const CommandFrame& request, int32_t command, const std::string& text) {
    CommandFrame frame = answerTo(request, command);
    std::memcpy(frame.payload_text, text.data(), std::min(text.size(), kTextMax));
    return frame;
}

std::string requestText(const CommandFrame& request) {
    if (request.payload_kind == 0)
        return std::to_string(request.payload_value);
    return std::string(request.payload_text, strnlen(request.payload_text, kPayloadSize));
}

// The account name of "/velora/users/<name>", or empty when the path names
// anything but a plain file directly in that folder.
std::string accountName(const std::string& path) {
    const std::string folder = kUsersFolder;
    if (path.compare(0, folder.size(), folder) != 0)
        return {};
    std::string name = path.substr(folder.size());
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return {};
    return name;
}

std::string accountFile(int level, const std::string& password) {
    return std::to_string(level) + "\n" + password;
}

// The rest of `line` after `prefix`, when it starts so and the rest is not empty.
bool afterPrefix(const std::string& line, const std::string& prefix, std::string& rest) {
    if (line.size() <= prefix.size() || line.compare(0, prefix.size(), prefix) != 0)
        return false;
    rest = line.substr(prefix.size());
    return true;
}

// '#' stands for a digit, every other character for itself.
bool fitsPattern(const std::string& text, const char* pattern) {
    if (text.size() != std::strlen(pattern))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == '#' ? !digit : text[i] != pattern[i])
            return false;
    }
    return true;
}

// "<path> > /tmp/<name>": one absolute path without blanks, output into a file
// directly in /tmp.
bool splitRedirect(const std::string& text, std::string& source, std::string& target) {
    const std::size_t at = text.find(" > ");
    if (at == std::string::npos)
        return false;
    source = text.substr(0, at);
    target = text.substr(at + 3);
    const std::string name = target.compare(0, 5, "/tmp/") == 0 ? target.substr(5) : std::string();
    return !source.empty() && source[0] == '/' && source.find(' ') == std::string::npos &&
           !name.empty() && name.find_first_of(" /") == std::string::npos && name != "." &&
           name != "..";
}

bool parseAccount(const std::string& content, int& level, std::string& password) {
    std::size_t nl = content.find('\n');
    if (nl == std::string::npos)
        return false;
    try {
        level = std::stoi(content.substr(0, nl));
    } catch (...) {
        return false;
    }
    password = content.substr(nl + 1);
    return true;
}

} // namespace

const std::vector<DeviceUser>& factoryUsers() {
    static const std::vector<DeviceUser> users = {
        {"superadmin", 3, "super"},
        {"admin", 4, "admin"},
        {"service", 1, "service"},
    };
    return users;
}

const char* const kSeedMarker = ".qyx-devsim-seeded";

Device::Device(std::string root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (fs::is_empty(root_, ec) && !ec)
        seed();
}

std::string Device::hostPath(const std::string& devicePath) const {
    if (devicePath.empty() || devicePath[0] != '/')
        return {};
    std::string out = root_;
    std::size_t at = 0;
    while (at <= devicePath.size()) {
        std::size_t end = devicePath.find('/', at);
        if (end == std::string::npos)
            end = devicePath.size();
        std::string part = devicePath.substr(at, end - at);
        if (part == "..")
            return {};
        if (!part.empty() && part != ".")
            out += "/" + part;
        at = end + 1;
    }
    return out;
}

namespace {
long long mtimeNsOf(const struct stat& st) {
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}
} // namespace

bool Device::readLocked(const std::string& devicePath, std::string& content) const {
    // Settings reads are the hot path of every exchange: one stat when cached.
    std::string path = hostPath(devicePath);
    if (path.empty())
        return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        cache_.erase(path);
        return false;
    }
    auto cached = cache_.find(path);
    if (cached != cache_.end() && cached->second.size == st.st_size &&
        cached->second.mtimeNs == mtimeNsOf(st)) {
        content = cached->second.content;
        return true;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    content.clear();
    char buffer[4096];
    for (;;) {
        ssize_t r = ::read(fd, buffer, sizeof buffer);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(r));
    }
    ::close(fd);
    if (static_cast<long long>(content.size()) == st.st_size)
        cache_[path] = CachedFile{content, mtimeNsOf(st), st.st_size};
    return true;
}

bool Device::writeLocked(const std::string& devicePath, const std::string& content, bool append) {
    std::string path = hostPath(devicePath);
    if (path.empty() || path == root_)
        return false;
    // A file system that keeps times in coarse steps can leave size and time
    // unchanged by this write: the cached copy must not outlive it.
    cache_.erase(path);
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (fs::is_directory(path, ec))
        return false;
    // A file without any write bit is read-only on the device, also when the
    // simulator runs as root (who could write it anyway).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(out);
}

bool Device::readFile(const std::string& devicePath, std::string& content) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return readLocked(devicePath, content);
}

void Device::writeFile(const std::string& devicePath, const std::string& content) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeLocked(devicePath, content);
}

bool Device::fileExists(const std::string& devicePath) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string path = hostPath(devicePath);
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

void Device::removeFile(const std::string& devicePath) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string path = hostPath(devicePath);
    std::error_code ec;
    if (!path.empty() && path != root_) {
        cache_.erase(path);
        fs::remove(path, ec);
    }
}

void Device::setUser(const std::string& name, int level, const std::string& password) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeLocked(kUsersFolder + name, accountFile(level, password));
}

void Device::setUserPassword(const std::string& name, const std::string& password) {
    std::lock_guard<std::mutex> lock(mutex_);
    int level = 4;
    std::string content, old;
    if (readLocked(kUsersFolder + name, content))
        parseAccount(content, level, old);
    writeLocked(kUsersFolder + name, accountFile(level, password));
}

bool Device::userAccount(const std::string& name, int& level, std::string& password) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string content;
    return !accountName(kUsersFolder + name).empty() && readLocked(kUsersFolder + name, content) &&
           parseAccount(content, level, password);
}

std::time_t Device::deviceTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::time(nullptr) + clockOffset_;
}

void Device::setDeviceTime(std::time_t when) {
    std::lock_guard<std::mutex> lock(mutex_);
    clockOffset_ = static_cast<long>(when - std::time(nullptr));
}

void Device::setLiveStatus(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    liveStatus_ = on;
}

void Device::setRecordLimit(std::size_t lines) {
    std::lock_guard<std::mutex> lock(mutex_);
    recordLimit_ = lines;
    for (auto* list : {&unknown_, &commandLines_, &messages_})
        while (recordLimit_ > 0 && list->size() > recordLimit_)
            list->pop_front();
}

void Device::setIgnoredCommandLines(const std::string& pattern) {
    std::lock_guard<std::mutex> lock(mutex_);
    ignoredLines_ = pattern;
}

void Device::keep(std::deque<std::string>& list, const std::string& line) {
    list.push_back(line);
    if (recordLimit_ > 0 && list.size() > recordLimit_)
        list.pop_front();
}

std::vector<std::string> Device::unknownCommands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {unknown_.begin(), unknown_.end()};
}

std::vector<std::string> Device::commandLines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {commandLines_.begin(), commandLines_.end()};
}

std::vector<std::string> Device::messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {messages_.begin(), messages_.end()};
}

bool Device::seed() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!maySeedLocked())
        return false;
    seedLocked();
    return true;
}

bool Device::seededByDevice() const {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(fs::path(root_) / kSeedMarker, ec));
}

bool Device::maySeedLocked() const {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(fs::absolute(root_, ec), ec);
    if (ec || real.empty() || real == real.root_path() || !fs::is_directory(real, ec))
        return false; // never a whole file system, never what is not a folder
    return fs::is_empty(real, ec) ? !ec : seededByDevice();
}

void Device::seedLocked() {
    // The marker goes first and stays, so a seed cut short can be done again.
    std::error_code ec;
    const fs::path marker = fs::path(root_) / kSeedMarker;
    for (const auto& entry : fs::directory_iterator(root_, ec))
        if (entry.path().filename() != kSeedMarker)
            fs::remove_all(entry.path(), ec);
    cache_.clear();
    std::ofstream(marker, std::ios::binary | std::ios::trunc)
        << "This folder is the file tree of a simulated device; qyx-devsim --reseed may empty "
           "it.\n";
    unknown_.clear();
    commandLines_.clear();
    messages_.clear();
    clockOffset_ = 0;

    const auto& parameters = factoryParameters();
    for (int preset = 0; preset < presetCount(); ++preset)
        for (const auto& p : parameters)
            writeLocked(kSettingsFolder + std::to_string(preset) + "/" + p.name, p.defaultValue);
    for (const auto& p : parameters)
        writeLocked(std::string(kSettingsFolder) + "current/" + p.name, p.defaultValue);
    writeLocked(std::string(kSettingsFolder) + "current_preset", "1\n");

    for (const auto& u : factoryUsers())
        writeLocked(kUsersFolder + u.name, accountFile(u.level, u.password));

    writeLocked("/tmp/hw_type", "0\n");
    for (const auto& live : kLiveFiles)
        writeLocked(live.path, std::to_string(live.start) + (live.newline ? "\n" : ""));
    writeLocked("/proc/dsp_source", "0\n");
    writeLocked("/tmp/accu_cal", "256\n");
    writeLocked("/tmp/batt_cal", "248\n");
    writeLocked("/tmp/caps_cal", "512\n");
    writeLocked("/tmp/mem_info_size", kMemSizeKb);
    writeLocked("/tmp/mem_info_free", kMemFreeKb);
    writeLocked("/tmp/buffer_mode", "0\n");
    writeLocked("/tmp/monitoring", "0\n");

    writeLocked("/velora/serialnumber", "QX240117\n");
    writeLocked("/velora/hw_version", "3.1\n");
    writeLocked("/velora/fw_version", "1.0\n");
    writeLocked("/velora/firmware_version", "2.2\n");
    writeLocked("/velora/service_notes",
                "2024/01/17-10:12| Assembled, capsule and preamplifier calibrated\n"
                "2024/02/02-14:40| Firmware 2.2 installed, settings reset to factory\n");
    writeLocked("/velora/test_results", "Production test QX240117, 2024/01/17 09:58\n"
                                        "Supply current idle: 118 mA .......... PASS\n"
                                        "Preamplifier noise: -127.5 dBu ....... PASS\n"
                                        "Frequency response 20 Hz - 20 kHz .... PASS\n"
                                        "Line input level: 0.02 dB ............ PASS\n"
                                        "Headphone output: 0.01 dB ............ PASS\n"
                                        "Real-time clock drift: 0.4 s/day ..... PASS\n"
                                        "Result: PASS\n");

    writeLocked("/velora/mics/current_mic", "k\n");
    for (char letter = 'a'; letter <= 's'; ++letter) {
        const std::string folder = std::string("/velora/mics/") + letter + "/";
        const int sensitivity = -2 * ((letter - 'a') % 7);
        const char* values[] = {"",      "250\n", "1000\n", "6000\n", "0.0\n", "0.0\n", "0.0\n",
                                "0.7\n", "0.7\n", "0.7\n",  "0\n",    "0\n",   "0\n"};
        for (std::size_t row = 0; row < std::size(kMicRows); ++row) {
            std::string value = row == 0 ? std::to_string(sensitivity) + "\n" : values[row];
            writeLocked(folder + kMicRows[row], value);
        }
    }
    fs::create_directories(hostPath("/mnt/qyx"), ec);
    fs::create_directories(hostPath(kScriptsFolder), ec);
    fs::create_directories(hostPath("/velora/daemons"), ec);
}

void Device::driftStatusLocked(const std::string& devicePath) {
    for (const auto& live : kLiveFiles) {
        if (devicePath != live.path)
            continue;
        std::string content;
        int value = live.start;
        if (readLocked(devicePath, content)) {
            try {
                value = std::stoi(content);
            } catch (...) {
            }
        }
        drift_ = drift_ * 1103515245u + 12345u;
        const unsigned roll = drift_ >> 8;
        if (live.step == 1) {
            // Charges fall slowly and come back full, as if recharged.
            if (roll % 100 == 0)
                value = value <= live.low ? live.high : value - 1;
        } else {
            value += static_cast<int>(roll % static_cast<unsigned>(2 * live.step + 1)) - live.step;
        }
        value = std::clamp(value, live.low, live.high);
        writeLocked(devicePath, std::to_string(value) + (live.newline ? "\n" : ""));
    }
}

std::string Device::dateStringLocked() const {
    std::time_t now = std::time(nullptr) + clockOffset_;
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y/%m/%d-%H:%M:%S\n", &local);
    return text;
}

bool Device::activatePreset(int preset) {
    if (preset < 0 || preset >= presetCount())
        return false;
    std::error_code ec;
    const std::string from = hostPath(kSettingsFolder + std::to_string(preset));
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        std::string content;
        const std::string name = entry.path().filename().string();
        if (readLocked(kSettingsFolder + std::to_string(preset) + "/" + name, content))
            writeLocked(std::string(kSettingsFolder) + "current/" + name, content);
    }
    return writeLocked(std::string(kSettingsFolder) + "current_preset",
                       std::to_string(preset) + "\n");
}

// Acts on one recognised command line; false when the line is not one the
// device knows. `answer` is cleared for lines the PC waits no answer for.
bool Device::runCommandLine(const std::string& line, bool& answer) {
    std::string rest;
    if (afterPrefix(line, "/velora/scripts/set_preset ", rest)) {
        const std::string digits = rest[0] == '-' ? rest.substr(1) : rest;
        if (digits.empty() || digits.size() > 9 ||
            !fitsPattern(digits, std::string(digits.size(), '#').c_str()))
            return false;
        return activatePreset(std::stoi(rest));
    }

    if (afterPrefix(line, "date -s ", rest)) {
        const std::string stamp = rest.substr(0, 19);
        const std::string tail = rest.substr(stamp.size());
        if (!fitsPattern(stamp, "####.##.##-##:##:##") ||
            (!tail.empty() && tail != std::string("; ") + kScriptsFolder + "sync_with_rtc"))
            return false;
        std::tm when{};
        when.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
        when.tm_mon = std::stoi(stamp.substr(5, 2)) - 1;
        when.tm_mday = std::stoi(stamp.substr(8, 2));
        when.tm_hour = std::stoi(stamp.substr(11, 2));
        when.tm_min = std::stoi(stamp.substr(14, 2));
        when.tm_sec = std::stoi(stamp.substr(17, 2));
        when.tm_isdst = -1;
        std::tm check = when;
        std::time_t t = std::mktime(&check);
        // mktime folds 30 February into March; the device's date refuses it.
        if (t == static_cast<std::time_t>(-1) || check.tm_mday != when.tm_mday ||
            check.tm_mon != when.tm_mon || when.tm_hour > 23 || when.tm_min > 59 ||
            when.tm_sec > 59)
            return false;
        clockOffset_ = static_cast<long>(t - std::time(nullptr));
        return true;
    }

    if (line == "date +%Y/%m/%d-%H:%M:%S > /tmp/datestring")
        return writeLocked("/tmp/datestring", dateStringLocked());

    std::string source, target;
    if (afterPrefix(line, "ls -1 ", rest) && splitRedirect(rest, source, target)) {
        const std::string folder = hostPath(source);
        if (source.back() != '/' || folder.empty())
            return false;
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string listing;
        for (const auto& n : names)
            listing += n + "\n";
        return writeLocked(target, listing);
    }

    if (afterPrefix(line, "ls ", rest) && splitRedirect(rest, source, target)) {
        const std::string path = hostPath(source);
        if (path.empty())
            return false;
        std::error_code ec;
        return writeLocked(target, fs::is_regular_file(path, ec) ? source + "\n" : std::string());
    }

    if (afterPrefix(line, "rm ", rest)) {
        const std::string name = accountName(rest);
        const std::string path = hostPath(rest);
        if (name.empty() || name.find(' ') != std::string::npos || path.empty())
            return false;
        std::error_code ec;
        cache_.erase(path);
        fs::remove(path, ec);
        return true;
    }

    if (afterPrefix(line, kScriptsFolder, rest)) {
        if (rest == "update_firmware" || rest == "run_upgrade") {
            answer = false; // the device installs and shuts down; the PC has already gone
            return true;
        }
        if (rest == "buffer_on" || rest == "buffer_off")
            return writeLocked("/tmp/buffer_mode", rest == "buffer_on" ? "1\n" : "0\n");
        if (rest == "monitoring_on" || rest == "monitoring_off")
            return writeLocked("/tmp/monitoring", rest == "monitoring_on" ? "1\n" : "0\n");
        if (rest == "set_mem_info") {
            // Nothing records on the simulated device, so the figures stand;
            // only files that went missing are written anew.
            std::string content;
            if (!readLocked("/tmp/mem_info_size", content))
                writeLocked("/tmp/mem_info_size", kMemSizeKb);
            if (!readLocked("/tmp/mem_info_free", content))
                writeLocked("/tmp/mem_info_free", kMemFreeKb);
            return true;
        }
        return rest == "sync_with_rtc"; // the simulated clock is its own real-time clock
    }

    if (afterPrefix(line, "/velora/daemons/dsp_set ", rest)) {
        if (!isParameterName(rest))
            return false;
        std::string active, value;
        int preset = 1;
        if (readLocked(std::string(kSettingsFolder) + "current_preset", active)) {
            try {
                preset = std::stoi(active);
            } catch (...) {
            }
        }
        if (readLocked(kSettingsFolder + std::to_string(preset) + "/" + rest, value))
            writeLocked(std::string(kSettingsFolder) + "current/" + rest, value);
        return true;
    }
    return false;
}

std::vector<CommandFrame> Device::handle(const CommandFrame& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string name(request.filename, strnlen(request.filename, kFilenameSize));
    std::vector<CommandFrame> out;

    switch (request.command) {
        case CMD_LOOPBACK: {
            CommandFrame echo = answerTo(request, CMD_LOOPBACK);
            setFrameValue(echo, request.payload_value);
            out.push_back(echo);
            break;
        }
        case CMD_MESSAGE:
            keep(messages_, name + ": " + requestText(request));
            out.push_back(answerTo(request, CMD_REPLY));
            break;
        case CMD_READ_FILE: {
            std::string content;
            if (liveStatus_)
                driftStatusLocked(name);
            if (readLocked(name, content))
                out.push_back(textAnswer(request, CMD_REPLY, content));
            else
                out.push_back(textAnswer(request, CMD_MESSAGE, "cannot read file"));
            break;
        }
        case CMD_WRITE_FILE:
        case CMD_APPEND_LINE:
            if (writeLocked(name, requestText(request), request.command == CMD_APPEND_LINE))
                out.push_back(answerTo(request, CMD_REPLY));
            else
                out.push_back(textAnswer(request, CMD_MESSAGE, "cannot write file"));
            break;
        case CMD_READ_LINES: {
            std::string content;
            if (!readLocked(name, content)) {
                out.push_back(textAnswer(request, CMD_MESSAGE, "cannot read file"));
                break;
            }
            std::size_t at = 0;
            while (at < content.size()) {
                std::size_t end = content.find('\n', at);
                end = end == std::string::npos ? content.size() : end + 1;
                std::size_t len = std::min(end - at, kTextMax);
                out.push_back(textAnswer(request, CMD_READ_LINES, content.substr(at, len)));
                at += len;
            }
            out.push_back(answerTo(request, CMD_REPLY));
            break;
        }
        case CMD_SET_USER_PASSWORD: {
            const std::string user = accountName(name);
            if (user.empty()) {
                out.push_back(textAnswer(request, CMD_MESSAGE, "no such account"));
                break;
            }
            int level = 4;
            std::string content, old;
            if (readLocked(name, content))
                parseAccount(content, level, old);
            if (writeLocked(name, accountFile(level, requestText(request))))
                out.push_back(answerTo(request, CMD_REPLY));
            else
                out.push_back(textAnswer(request, CMD_MESSAGE, "cannot write file"));
            break;
        }
        case CMD_SET_USER_LEVEL: {
            int level = 0;
            std::string content, password;
            if (accountName(name).empty() || request.payload_kind != 0 ||
                !readLocked(name, content) || !parseAccount(content, level, password)) {
                out.push_back(textAnswer(request, CMD_MESSAGE, "no such account"));
                break;
            }
            if (writeLocked(name, accountFile(request.payload_value, password)))
                out.push_back(answerTo(request, CMD_REPLY));
            else
                out.push_back(textAnswer(request, CMD_MESSAGE, "cannot write file"));
            break;
        }
        case CMD_CHECK_LOGIN: {
            int level = 0;
            std::string content, password;
            if (!accountName(name).empty() && readLocked(name, content) &&
                parseAccount(content, level, password) && password == requestText(request)) {
                CommandFrame reply = answerTo(request, CMD_REPLY);
                setFrameValue(reply, level);
                out.push_back(reply);
            }
            break;
        }
        case CMD_SYSTEM_CALL: {
            const std::string line = requestText(request);
            keep(commandLines_, line);
            bool answer = true;
            // A line that a test set aside is acknowledged and not acted on, so the
            // test can lay down the file the line would have written.
            const bool setAside =
                !ignoredLines_.empty() && fnmatch(ignoredLines_.c_str(), line.c_str(), 0) == 0;
            if (setAside || !runCommandLine(line, answer)) {
                keep(unknown_, line);
                answer = true;
            }
            if (answer)
                out.push_back(answerTo(request, CMD_REPLY));
            break;
        }
        case CMD_REPLY:
        case CMD_LOOPBACK_RETRY:
        case CMD_NONE:
            break;
        default:
            out.push_back(textAnswer(request, CMD_MESSAGE, "unknown command"));
            break;
    }
    return out;
}

std::string describeRequest(const CommandFrame& request) {
    static const char* const names[] = {"WRITE_FILE",  "READ_FILE",
                                        "REPLY",       "3",
                                        "LOOPBACK",    "LOOPBACK_RETRY",
                                        "MESSAGE",     "7",
                                        "8",           "9",
                                        "10",          "SET_USER_PASSWORD",
                                        "CHECK_LOGIN", "13",
                                        "14",          "SET_USER_LEVEL",
                                        "16",          "SYSTEM_CALL",
                                        "NONE",        "READ_LINES",
                                        "APPEND_LINE"};
    std::string command = request.command >= 0 && request.command <= CMD_APPEND_LINE
                              ? names[request.command]
                              : std::to_string(request.command);
    if (frameCarriesSecret(request))
        return command + " (carries a password, not shown)";
    std::string text =
        command + " " + std::string(request.filename, strnlen(request.filename, kFilenameSize));
    switch (request.command) {
        case CMD_LOOPBACK:
        case CMD_SET_USER_LEVEL:
            text += " " + std::to_string(request.payload_value);
            break;
        case CMD_SYSTEM_CALL:
        case CMD_MESSAGE:
        case CMD_APPEND_LINE:
            text += ": " + requestText(request);
            break;
        case CMD_WRITE_FILE:
            text += " = " + requestText(request);
            break;
        default:
            break;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    // One line per request, whatever the texts hold.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return text;
}

} // namespace devsim
