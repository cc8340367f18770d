/*
 * Polls the device one phase at a time and turns its replies into display texts. A phase number
 * selects a static table of requests, readPhase passes each one to a reader, and the reply's text
 * is parsed into a StatusRecord while change bits collect what is new. The reader is a parameter,
 * so the cycle itself does not touch the link; readFromDevice is the reader that does. The
 * formatting functions work on values already read and send nothing.
 */
#include "user/StatusCycle.h"

#include "core/CodePage.h"
#include "core/DevicePaths.h"
#include "core/IntegerText.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

// nextPhase advances before it returns, so its first result is 1, the keep-alive phase, and 0
// comes round after 7.
int32_t StatusPollPhase = 0;

// The entries must keep the order and length of MicTypeAlphabet: "l" is found at 11, and entry 11
// is 0. headDisplay treats categories 4 and 5 alike, as heads without a picture.
const int32_t MicHeadCategories[kMicAlphabetLength] = {
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, // a to j: other heads
    1, 0, 3,                      // k, l, m
    1, 1, 3, 0,                   // n, o, p, q
    4, 4,                         // r, s
    5,                            // u: the device's letter for an invalid head
    4,                            // x: the line input
};

// The text has to be a contiguous run of the alphabet: "kl" is found where "k" is, while "km"
// gives -1.
int32_t micTypeIndex(const char* text) {
    const char* found = std::strstr(MicTypeAlphabet, text);
    return found ? static_cast<int32_t>(found - MicTypeAlphabet) : -1;
}

namespace status_cycle {

namespace {

using device_request::Wait;
namespace path = device_path;

std::string headPath() {
    char text[64];
    std::snprintf(text, sizeof text, path::kCurrentMicFormat, path::kRoot);
    return text;
}
// The head request keeps a pointer into this string, so it must live as long as the table and
// never be modified.
const std::string kMicHeadPath = headPath();

// The command goes out before the read. It is not marked needed and feeds no field, so the read
// follows even when the command fails.
const StatusRequest kClockRequests[] = {
    {CMD_SYSTEM_CALL, path::kTimeToTemp, path::kDateToFileLine, Wait::ForName, StatusField::None,
     false},
    {CMD_READ_FILE, path::kDateString, nullptr, Wait::ForName, StatusField::DeviceClock, true},
};
// The size comes first and is needed: without it the free figure is not requested, so a memory
// change is never reported with the size missing.
const StatusRequest kMemoryRequests[] = {
    {CMD_READ_FILE, path::kMemInfoSize, nullptr, Wait::ForName, StatusField::MemorySize, true},
    {CMD_READ_FILE, path::kMemInfoFree, nullptr, Wait::ForName, StatusField::MemoryFree, true},
};
// Neither read is needed, so a missing accumulator figure does not hold back the battery's.
const StatusRequest kPowerRequests[] = {
    {CMD_READ_FILE, path::kPowerAccu, nullptr, Wait::ForName, StatusField::AccuCharge, false},
    {CMD_READ_FILE, path::kPowerBatt, nullptr, Wait::ForName, StatusField::BatteryCharge, false},
};
const StatusRequest kInputSourceRequests[] = {
    {CMD_READ_FILE, path::kDspSource, nullptr, Wait::ForName, StatusField::InputSource, true},
};
// Defined after kMicHeadPath, so its name is built when the table is.
const StatusRequest kMicHeadRequests[] = {
    {CMD_READ_FILE, kMicHeadPath.c_str(), nullptr, Wait::ForReply, StatusField::MicHead, true},
};

// The count is deduced from the array, so adding a row to a table needs no other edit. The result
// points into the static table and copies nothing.
template <std::size_t N> StatusRequests all(const StatusRequest (&requests)[N]) {
    return StatusRequests{requests, N};
}

std::optional<int32_t> parseInt32(std::string_view text) {
    const std::optional<int64_t> n = parseDeviceNumber(text);
    // The range is tested before the cast: "3000000000" fits 64 bits but yields none here instead
    // of a changed number.
    if (!n || *n < INT32_MIN || *n > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(*n);
}

// A memory file's figure in MB; none for no number or a negative one.
std::optional<int64_t> parseMegabytes(std::string_view text) {
    const std::optional<int64_t> n = parseDeviceNumber(text);
    // Refusing negatives keeps -1 free to mean "not read". The division truncates: "2097152" gives
    // 2048 and "2047" gives 1.
    if (!n || *n < 0)
        return std::nullopt;
    return *n / 1024;
}

unsigned changeOf(StatusField field) {
    switch (field) {
        case StatusField::DeviceClock:
            return kClockChanged;
        case StatusField::MemoryFree:
            return kMemoryChanged; // the size alone shows nothing
        case StatusField::AccuCharge:
            return kAccuChanged;
        case StatusField::BatteryCharge:
            return kBatteryChanged;
        case StatusField::InputSource:
            return kInputSourceChanged;
        case StatusField::MicHead:
            return kHeadChanged;
        default:
            return 0;
    }
}

} // namespace

int32_t nextPhase() {
    // The mask wraps only because kPhaseCount is a power of two: 7 + 1 = 8, and 8 & 7 = 0.
    StatusPollPhase = (StatusPollPhase + 1) & (kPhaseCount - 1);
    return StatusPollPhase;
}

KeepAlive keepAlive() {
    LinkTryLock lock;
    if (!lock.held())
        return KeepAlive::Skipped;
    // The level is saved and put back while the lock is held, whether the handshake succeeds or
    // fails. Any result other than 1 counts as a lost link.
    const int32_t level = AccessLevel; // the handshake sets 5
    const int result = serial_link::protocol::loopback_test();
    AccessLevel = level;
    return result == 1 ? KeepAlive::Alive : KeepAlive::Lost;
}

StatusRequests requestFor(int32_t phase, bool memoryShown) {
    switch (phase) {
        case kKeepAlivePhase:
            return all(kClockRequests);
        case kMemoryPhase:
            // The empty list makes readPhase return before it resets the memory figures, so the
            // ones on show survive later rounds.
            return memoryShown ? StatusRequests{} : all(kMemoryRequests);
        case kPowerPhase:
            return all(kPowerRequests);
        case kInputSourcePhase:
            return all(kInputSourceRequests);
        case kMicHeadPhase:
            return all(kMicHeadRequests);
        default:
            return StatusRequests{};
    }
}

CommandFrame requestFrame(const StatusRequest& request) {
    CommandFrame frame = makeRequest(request.command, request.filename);
    if (request.payloadText)
        setFrameText(frame, request.payloadText);
    return frame;
}

std::optional<int64_t> parseDeviceNumber(std::string_view text) {
    int64_t value = 0;
    if (!readInteger64(trimTrailingSpace(text), &value))
        return std::nullopt;
    return value;
}

// The view points into the frame, so the frame must outlive it.
std::string_view frameText(const CommandFrame& frame) {
    return std::string_view(frame.payload_text, strnlen(frame.payload_text, kPayloadSize));
}

// Characters 0 to 9 are the date, 10 the hyphen and 11 to 18 the time. Any text is accepted:
// "2026/12/20" gives that date and an empty time, and an empty text clears both. The size test
// matters because substr throws when its start lies past the end.
bool parseDeviceClock(std::string_view text, StatusRecord& record) {
    text = trimTrailingSpace(text);
    // "2026/12/20-00:38:23": the date, a hyphen, the time of day.
    const std::string bytes(text);
    record.dateText = fromSystemCodePage(bytes.substr(0, 10));
    record.timeText = fromSystemCodePage(bytes.size() > 11 ? bytes.substr(11, 8) : std::string());
    return true;
}

bool parseMemorySize(std::string_view text, StatusRecord& record) {
    const std::optional<int64_t> mb = parseMegabytes(text);
    if (!mb)
        return false;
    record.memorySizeMb = *mb;
    return true;
}

bool parseMemoryFree(std::string_view text, StatusRecord& record) {
    const std::optional<int64_t> mb = parseMegabytes(text);
    if (!mb)
        return false;
    record.memoryFreeMb = *mb;
    return true;
}

bool parseAccuCharge(std::string_view text, StatusRecord& record) {
    const std::optional<int32_t> v = parseInt32(text);
    if (!v)
        return false;
    record.accuPercent = *v;
    return true;
}

bool parseBatteryCharge(std::string_view text, StatusRecord& record) {
    const std::optional<int32_t> v = parseInt32(text);
    if (!v)
        return false;
    record.batteryPercent = *v;
    return true;
}

bool parseInputSource(std::string_view text, StatusRecord& record) {
    const std::optional<int32_t> v = parseInt32(text);
    // Another number, such as 2, is refused and the last known source stays.
    if (!v || (*v != 0 && *v != 1))
        return false;
    record.inputSource = *v;
    return true;
}

bool parseMicHead(std::string_view text, StatusRecord& record) {
    // The whole text as a run of the alphabet: "" is found at 0, "kl" at 10.
    const int32_t found = micTypeIndex(std::string(trimTrailingSpace(text)).c_str());
    // An empty reply is accepted as index 0. Its category is 4, so headDisplay shows no head
    // picture for it.
    if (found < 0)
        return false;
    record.headIndex = found;
    return true;
}

bool parseStatusText(StatusField field, std::string_view text, StatusRecord& record) {
    switch (field) {
        case StatusField::DeviceClock:
            return parseDeviceClock(text, record);
        case StatusField::MemorySize:
            return parseMemorySize(text, record);
        case StatusField::MemoryFree:
            return parseMemoryFree(text, record);
        case StatusField::AccuCharge:
            return parseAccuCharge(text, record);
        case StatusField::BatteryCharge:
            return parseBatteryCharge(text, record);
        case StatusField::InputSource:
            return parseInputSource(text, record);
        case StatusField::MicHead:
            return parseMicHead(text, record);
        default:
            return false;
    }
}

unsigned readPhase(int32_t phase, bool memoryShown, const StatusReader& read,
                   StatusRecord& record) {
    const StatusRequests requests = requestFor(phase, memoryShown);
    if (requests.size() == 0)
        return 0;
    // Both memory figures come from one phase; a size from an earlier try is not used.
    if (phase == kMemoryPhase) {
        // When the size arrives but the free figure does not, the record holds the new size with
        // free at -1. No change bit is set, and freeMemoryBytes counts such a record as 0 bytes.
        record.memorySizeMb = -1;
        record.memoryFreeMb = -1;
    }
    unsigned changes = 0;
    std::string text;
    for (const StatusRequest& request : requests) {
        text.clear();
        const bool answered = read(request, text);
        if (request.field == StatusField::None)
            continue; // only its arrival matters, and not even that
        // Bits already collected survive a later failure. If the accumulator's text is no number
        // but the battery's is, the result is kBatteryChanged alone.
        if (answered && parseStatusText(request.field, text, record))
            changes |= changeOf(request.field);
        else if (request.needed)
            break;
    }
    return changes;
}

bool readFromDevice(const StatusRequest& request, std::string& text) {
    const CommandFrame frame = requestFrame(request);
    CommandFrame answer;
    // A tick inside a modal loop of a road that holds the link skips the read
    // (the figure keeps its value) instead of waiting for its own thread.
    LinkTryLock lock;
    if (!lock.held())
        return false;
    // An exchange can be answered by a frame other than CMD_REPLY, whose text is not a file's
    // content, so both conditions are checked.
    if (device_request::exchange(frame, answer, request.wait) !=
            device_request::Outcome::Answered ||
        answer.command != CMD_REPLY)
        return false;
    // The text is copied because the answer frame ends with this function.
    text.assign(frameText(answer));
    return true;
}

std::string memoryFreeText(const StatusRecord& record) {
    // Two 64-bit figures of at most 20 characters each and 12 fixed characters fit with room to
    // spare.
    char text[64];
    std::snprintf(text, sizeof text, "%lld of %lld MB free",
                  static_cast<long long>(record.memoryFreeMb),
                  static_cast<long long>(record.memorySizeMb));
    return text;
}

std::string memoryPercentText(const StatusRecord& record) {
    int percent = 0;
    // A size of 0 shows 0% instead of dividing by zero. Otherwise the percentage is cut, not
    // rounded: 1500 of 4000 is 37.5 and shows 37%.
    if (record.memorySizeMb != 0) {
        const float ratio =
            static_cast<float>(record.memoryFreeMb) / static_cast<float>(record.memorySizeMb);
        const double value = std::trunc(static_cast<double>(ratio) * 100.0);
        // A free figure far above the size must not overflow the conversion.
        percent = value >= INT_MAX ? INT_MAX : value <= INT_MIN ? INT_MIN : static_cast<int>(value);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    return text;
}

uint64_t freeMemoryBytes(const StatusRecord& record) {
    if (record.memoryFreeMb <= 0)
        return 0;
    const uint64_t mb = static_cast<uint64_t>(record.memoryFreeMb);
    constexpr uint64_t kMb = 1048576;
    // The limit is tested by division, since the product itself could wrap. 2048 MB gives
    // 2147483648 bytes.
    return mb > UINT64_MAX / kMb ? UINT64_MAX : mb * kMb;
}

std::optional<std::string> recordTimeLeft(uint64_t freeBytes, const RecordSettings& settings,
                                          int32_t& recordSampleRate) {
    const std::optional<int32_t> sampleRate = parseInt32(settings.sampleRate);
    if (!sampleRate)
        return std::nullopt;
    // Stored before the other settings are checked, so the caller has the new rate even when no
    // estimate follows.
    recordSampleRate = *sampleRate;
    const std::optional<int32_t> stereo = parseInt32(settings.fileStereo);
    if (!stereo)
        return std::nullopt;
    // The setting counts from 0, so "0" is one channel and "1" is two. Widening comes before the
    // addition, so the largest 32-bit value does not overflow.
    const int64_t channels = static_cast<int64_t>(*stereo) + 1;
    int64_t byteRate;
    if (settings.format == "MP2") {
        const std::optional<int32_t> bitrate = parseInt32(settings.bitrate); // "---" is none
        if (!bitrate)
            return std::nullopt;
        // Texts of any size reach here: a rate past 64 bits saturates instead of wrapping.
        const int64_t perChannel = static_cast<int64_t>(*bitrate) * 1024 / 8;
        // Equal signs mean the true product is positive, so it saturates upward; a negative result
        // is turned away by the test for a positive rate.
        if (__builtin_mul_overflow(perChannel, channels, &byteRate))
            byteRate = (perChannel < 0) == (channels < 0) ? INT64_MAX : INT64_MIN;
    } else {
        // Two bytes per sample and channel: 48000 with two channels is 192000 bytes a second. Even
        // the extreme 32-bit inputs keep this product within 64 bits, so it needs no overflow
        // check.
        byteRate = static_cast<int64_t>(recordSampleRate) * channels * 2;
    }
    // No rate, no estimate: the text stays rather than dividing by zero.
    if (byteRate <= 0)
        return std::nullopt;
    // For 2147483648 free bytes at 192000 a second this is 11184 seconds, shown as "03h06m". MP2
    // at 192 with two channels uses 49152 a second, which gives 43690 seconds or "12h08m".
    const uint64_t quotient = freeBytes / static_cast<uint64_t>(byteRate);
    const int32_t seconds = quotient > INT32_MAX ? INT32_MAX : static_cast<int32_t>(quotient);
    char text[32];
    // Leftover seconds are dropped. Two digits are a minimum, so 100 hours or more simply widen
    // the text.
    std::snprintf(text, sizeof text, "%02dh%02dm", seconds / 3600, (seconds / 60) % 60);
    return std::string(text);
}

std::string chargeText(int32_t percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    return text;
}

// Everything but 1, including the unread -1, gets the microphone label.
const char* inputSourceLabel(int32_t inputSource) {
    return inputSource == 1 ? kLineInputLabel : kMicInputLabel;
}

// Line input needs no head; a microphone input needs one that headDisplay reported as valid.
bool levelMeterEnabledFor(int32_t inputSource, bool micHeadValid) {
    return inputSource == 1 || micHeadValid;
}

HeadDisplay headDisplay(int32_t headIndex, int32_t hardwareType) {
    // An index outside the alphabet becomes category -1, which matches no picture and keeps the
    // table from being read out of bounds.
    const int32_t category =
        headIndex >= 0 && headIndex < kMicAlphabetLength ? MicHeadCategories[headIndex] : -1;
    // Passing this test also proves headIndex is in range for MicTypeNames. Index 10, "k", has
    // category 1 and so shows picture 1.
    if (category == 0 || category == 1 || category == 3)
        return HeadDisplay{category, false, MicTypeNames[headIndex], false, true};
    // For every remaining head the hardware type alone picks between the invalid picture and the
    // "none" label with the no-head text.
    if (hardwareType == HW_TAVELIN)
        return HeadDisplay{-1, true, kInvalidHeadLabel, false, false};
    return HeadDisplay{-1, false, kNoHeadLabel, true, false};
}

} // namespace status_cycle
