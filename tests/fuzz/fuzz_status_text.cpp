// The user program's readers of device status texts: every StatusField parser,
// the level reading, the number reader, the record-time estimate and the head
// display.
// The first byte picks the field, the rest is the text (a string view of its
// exact length, so a read past it is a sanitizer report).
#include "FuzzSupport.h"

#include "core/MicTypes.h"
#include "core/Parameters.h"
#include "user/InputLevel.h"
#include "user/StatusCycle.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

using namespace status_cycle;

namespace {

constexpr StatusField kFields[] = {
    StatusField::None,        StatusField::DeviceClock, StatusField::MemorySize,
    StatusField::MemoryFree,  StatusField::AccuCharge,  StatusField::BatteryCharge,
    StatusField::InputSource, StatusField::MicHead,
};

bool sameRecord(const StatusRecord& a, const StatusRecord& b) {
    return a.dateText == b.dateText && a.timeText == b.timeText &&
           a.memorySizeMb == b.memorySizeMb && a.memoryFreeMb == b.memoryFreeMb &&
           a.accuPercent == b.accuPercent && a.batteryPercent == b.batteryPercent &&
           a.inputSource == b.inputSource && a.headIndex == b.headIndex;
}

// Splits the rest of the input at NUL bytes into up to four texts.
std::string_view piece(std::string_view& rest) {
    const std::size_t cut = rest.find('\0');
    std::string_view text = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    return text;
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The same reading by the C library, for comparison.
std::optional<int64_t> libcNumber(std::string_view text) {
    std::string s(text);
    if (s.find('\0') != std::string::npos)
        return std::nullopt;
    while (!s.empty() && isSpace(s.back()))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && isSpace(s[i]))
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (i == s.size() || s.find_first_not_of("0123456789", i) != std::string::npos)
        return std::nullopt;
    errno = 0;
    const long long n = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return std::nullopt;
    return static_cast<int64_t>(n);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const StatusField field = kFields[data[0] % (sizeof kFields / sizeof kFields[0])];
    std::unique_ptr<char[]> copy(new char[size - 1]);
    std::memcpy(copy.get(), data + 1, size - 1);
    const std::string_view text(copy.get(), size - 1);

    StatusRecord record;
    record.memorySizeMb = 1000;
    record.memoryFreeMb = 500;
    const StatusRecord was = record;
    if (parseStatusText(field, text, record)) {
        FUZZ_CHECK(record.inputSource >= -1 && record.inputSource <= 1);
        FUZZ_CHECK(record.headIndex >= -1 && record.headIndex <= kMicAlphabetLength);
        FUZZ_CHECK(record.memorySizeMb >= -1 && record.memoryFreeMb >= -1,
                   "negative memory figure");
    } else {
        FUZZ_CHECK(sameRecord(record, was), "a text that gives no figure changed the record");
    }
    memoryFreeText(record);
    memoryPercentText(record);
    chargeText(record.accuPercent);
    inputSourceLabel(record.inputSource);

    const std::optional<int64_t> number = parseDeviceNumber(text);
    const std::optional<int64_t> expected = libcNumber(text);
    FUZZ_CHECK(number == expected, "number of \"" + fuzz::printable(text.data(), text.size()) +
                                       "\": " + (number ? std::to_string(*number) : "none") +
                                       " instead of " +
                                       (expected ? std::to_string(*expected) : "none"));

    // The level reading, a C text as it came.
    const std::string reading(text.data(), strnlen(text.data(), text.size()));
    if (const std::optional<float> db = readingToDb(reading.c_str())) {
        FUZZ_CHECK(std::isfinite(*db), "level " + std::to_string(*db) + " dB from " + reading);
        FUZZ_CHECK(*db < 20.0f * 15.0f, "level above any 64-bit reading");
    }

    // The record-time estimate from texts of the store and a free-byte figure.
    std::string_view rest = text;
    RecordSettings settings;
    settings.sampleRate = piece(rest);
    settings.fileStereo = piece(rest);
    settings.bitrate = piece(rest);
    settings.format = data[0] & 0x80 ? std::string_view("MP2") : piece(rest);
    uint64_t freeBytes = 0;
    for (std::size_t i = 0; i < 8 && i + 1 < size; ++i)
        freeBytes = (freeBytes << 8) | data[size - 1 - i];
    int32_t sampleRate = -12345;
    if (const auto left = recordTimeLeft(freeBytes, settings, sampleRate))
        FUZZ_CHECK(left->size() >= 6 && left->find('h') != std::string::npos, "estimate " + *left);

    // Every head index, also outside the alphabet, on both device models.
    const int32_t head = static_cast<int32_t>(static_cast<int8_t>(data[0]));
    for (int32_t hardware : {HW_BASE, HW_TAVELIN}) {
        const HeadDisplay shown = headDisplay(head, hardware);
        FUZZ_CHECK(shown.typeLabel != nullptr);
        FUZZ_CHECK(shown.picture == -1 || shown.headValid);
        FUZZ_CHECK(shown.typeLabel[0] != '\0', "empty head label");
    }
    return 0;
}
