#pragma once
// The user window's status cycle without the window: its eight phases, the
// requests each phase sends, the parsers of the device's status texts into one
// status record, and the texts and choices the window shows from that record.
#include "core/CommandFrame.h"
#include "core/DeviceRequests.h"
#include "core/MicTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <wx/string.h>

// The phase 0 to 7 of the status timer. Not reset at connect, so the first tick
// after a connect may fall in any phase.
extern int32_t StatusPollPhase;

// Head category by position in MicTypeAlphabet: 0, 1 and 3 have a picture.
extern const int32_t MicHeadCategories[kMicAlphabetLength];

// Position of the whole text in MicTypeAlphabet, or -1.
int32_t micTypeIndex(const char* text);

namespace status_cycle {

constexpr int32_t kPhaseCount = 8;
constexpr int32_t kKeepAlivePhase = 1; // handshake, then the device clock
constexpr int32_t kMemoryPhase = 2;    // only until the figures were read once
constexpr int32_t kPowerPhase = 4;
constexpr int32_t kInputSourcePhase = 6;
constexpr int32_t kMicHeadPhase = 7; // phases 0, 3 and 5 send nothing

// Texts the window shows as they are.
constexpr const char* kMemoryResetText = "0% of 0% MB free"; // not a format
constexpr const char* kMemoryResetPercent = "0%";
constexpr const char* kMicInputLabel = "  Mic\nLevel";
constexpr const char* kLineInputLabel = "Line\nLevel";
constexpr const char* kNoHeadLabel = "none";
constexpr const char* kInvalidHeadLabel = "INVALID";
constexpr const char* kNoMicHeadText = "No Mic Head";

// Advances StatusPollPhase to the next of the eight phases and returns it.
int32_t nextPhase();

// The keep-alive handshake of kKeepAlivePhase. It keeps AccessLevel as it was.
// Skipped: the link is held further up this thread (a modal loop inside a
// road), so the tick does nothing.
enum class KeepAlive { Alive, Lost, Skipped };
KeepAlive keepAlive();

// The figure an answer feeds.
enum class StatusField {
    None, // the answer is not used (the clock command)
    DeviceClock,
    MemorySize,
    MemoryFree,
    AccuCharge,
    BatteryCharge,
    InputSource,
    MicHead,
};

struct StatusRequest {
    int32_t command;         // CMD_READ_FILE or CMD_SYSTEM_CALL
    const char* filename;    // the device file, or the command's keyword
    const char* payloadText; // the command line, or null
    device_request::Wait wait;
    StatusField field;
    bool needed; // the phase's later reads are made only after this one
};

struct StatusRequests {
    const StatusRequest* first = nullptr;
    std::size_t count = 0;
    const StatusRequest* begin() const { return first; }
    const StatusRequest* end() const { return first + count; }
    std::size_t size() const { return count; }
};

// The requests a phase sends after its keep-alive handshake, in order, with the
// device's paths and command lines of core/DevicePaths.h; none for the memory
// phase once the figures were shown.
StatusRequests requestFor(int32_t phase, bool memoryShown);

// The frame of a request: all zero, payload_kind 1, its command, name and text.
CommandFrame requestFrame(const StatusRequest& request);

// Everything the cycle read. A figure keeps its last value until a read of it
// succeeds.
struct StatusRecord {
    wxString dateText;         // DateText
    wxString timeText;         // TimeText
    int64_t memorySizeMb = -1; // both -1 until read in the same memory phase
    int64_t memoryFreeMb = -1;
    int32_t accuPercent = 0; // as read, not clamped
    int32_t batteryPercent = 0;
    int32_t inputSource = -1; // 0 microphone, 1 line input
    int32_t headIndex = -1;   // position of the head's letter in MicTypeAlphabet
};

// A decimal number of a device text: trailing white space trimmed, leading
// white space and a sign allowed, the whole rest digits. None when it does not
// fit 64 bits.
std::optional<int64_t> parseDeviceNumber(std::string_view text);

// The answer's text, never past the field's end.
std::string_view frameText(const CommandFrame& frame);

// Parsers of one answer's text into the record; false when the text gives no
// figure, and then the record is unchanged.
bool parseDeviceClock(std::string_view text, StatusRecord& record);
bool parseMemorySize(std::string_view text, StatusRecord& record);
bool parseMemoryFree(std::string_view text, StatusRecord& record);
bool parseAccuCharge(std::string_view text, StatusRecord& record);
bool parseBatteryCharge(std::string_view text, StatusRecord& record);
bool parseInputSource(std::string_view text, StatusRecord& record);
bool parseMicHead(std::string_view text, StatusRecord& record);
bool parseStatusText(StatusField field, std::string_view text, StatusRecord& record);

// What a phase changed in the record, as bits.
enum StatusChange : unsigned {
    kClockChanged = 1u << 0,
    kMemoryChanged = 1u << 1, // both figures read
    kAccuChanged = 1u << 2,
    kBatteryChanged = 1u << 3,
    kInputSourceChanged = 1u << 4,
    kHeadChanged = 1u << 5,
};

// One read: true with the answer's text when a CMD_REPLY came.
using StatusReader = std::function<bool(const StatusRequest&, std::string& text)>;

// Sends the phase's requests through `read` and parses their answers into the
// record; a request marked `needed` that gives nothing ends the phase. Returns
// the StatusChange bits. The keep-alive handshake before the clock is the
// window's, and so is hiding the head pictures before a head read.
unsigned readPhase(int32_t phase, bool memoryShown, const StatusReader& read, StatusRecord& record);

// The reader over the link: LinkSemaphore held for the one exchange; when the
// link is already held (a road further up this thread) it reads nothing.
bool readFromDevice(const StatusRequest& request, std::string& text);

// MemoryFreeText and MemoryMeterLabel of read figures.
std::string memoryFreeText(const StatusRecord& record);
std::string memoryPercentText(const StatusRecord& record);
// freeMemoryBytes of read figures.
uint64_t freeMemoryBytes(const StatusRecord& record);

// The current preset's stored recording values and the format chooser's text.
struct RecordSettings {
    std::string_view sampleRate; // rec_sample_rate
    std::string_view fileStereo; // rec_file_stereo
    std::string_view bitrate;    // rec_bitrate
    std::string_view format;     // the text of rec_format_chooser
};

// RecordTimeLeft, or none when it stays as it is. A sample rate that parses
// becomes `recordSampleRate` even when the text stays.
std::optional<std::string> recordTimeLeft(uint64_t freeBytes, const RecordSettings& settings,
                                          int32_t& recordSampleRate);

// AccuPowerLabel and BatteryPowerLabel.
std::string chargeText(int32_t percent);

// MicLineLabel of an input source 0 or 1.
const char* inputSourceLabel(int32_t inputSource);
// levelMeterEnabled after the input source was read.
bool levelMeterEnabledFor(int32_t inputSource, bool micHeadValid);

// The head display of a head that was read (the pictures are hidden first).
struct HeadDisplay {
    int32_t picture;       // the headBitmaps entry shown (its category), or -1
    bool invalidPicture;   // invalidHeadBitmap shown
    const char* typeLabel; // MicTypeLabel
    bool noMicTextShown;   // NoMicText shown, reading kNoMicHeadText
    bool headValid;        // micHeadValid
};
HeadDisplay headDisplay(int32_t headIndex, int32_t hardwareType);

} // namespace status_cycle
