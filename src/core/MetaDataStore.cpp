/*
 * Moves the metadata of one preset between the parameter store and a MetaData record, and fills in
 * the device's serial number. A description can be longer than one parameter text, so it is joined
 * from five consecutive parameters and split again on the way back. Texts go back through
 * storeValue, and the slots are compared around each call to tell whether anything changed.
 */
#include "core/MetaDataStore.h"

#include "core/CodePage.h"
#include "core/DevicePaths.h"
#include "core/DeviceRequests.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"

#include <cstdio>
#include <cstring>

namespace {

const int kDescription0 = param::rec_meta_description0; // 1 to 4 follow in table order
const int kOriginator = param::rec_meta_originator;
const int kCountryCode = param::rec_meta_cc;
const int kOrganisationCode = param::rec_meta_ooo;
constexpr std::size_t kPieceLength = kParameterTextSize - 1;

// N comes from the array itself, so the text is cut to N - 1 characters and terminated. text must
// be terminated and not null.
template <std::size_t N> void copyField(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

// storeValue that tells whether the stored text changed.
bool storeChanged(int index, int preset, const char* text) {
    char before[kParameterTextSize];
    // Index and preset must already be in range, as the slot is read before storeValue checks
    // them. Comparing whole slots works because storeValue zero-fills behind the text.
    std::memcpy(before, ParameterValues[index][preset].text, sizeof before);
    storeValue(index, preset, text);
    return std::memcmp(before, ParameterValues[index][preset].text, sizeof before) != 0;
}

} // namespace

std::string joinDescription(const std::array<std::string, kDescriptionPieces>& pieces) {
    std::string joined;
    for (const std::string& piece : pieces)
        joined += piece;
    // Five full pieces make 295 characters, more than the record's field holds.
    return joined.substr(0, kDescriptionLength);
}

std::array<std::string, kDescriptionPieces> splitDescription(const char* description) {
    const std::string text = description ? description : "";
    std::array<std::string, kDescriptionPieces> pieces;
    std::size_t position = 0;
    for (std::string& piece : pieces) {
        // The pieces left over stay empty; storing them clears what a longer description left
        // behind.
        if (position >= text.size())
            break;
        piece = text.substr(position, kPieceLength);
        position += piece.size();
    }
    return pieces;
}

void metaDataFromPreset(int preset, MetaData& record) {
    // The cast turns a negative preset into a large number, so one comparison covers both ends.
    if (static_cast<unsigned>(preset) >= static_cast<unsigned>(PresetCount))
        return;
    std::array<std::string, kDescriptionPieces> pieces;
    for (int i = 0; i < kDescriptionPieces; ++i)
        pieces[i] = ParameterValues[kDescription0 + i][preset].text;
    copyField(record.description, joinDescription(pieces).c_str());
    copyField(record.originator, ParameterValues[kOriginator][preset].text);
    copyField(record.countryCode, ParameterValues[kCountryCode][preset].text);
    copyField(record.organisationCode, ParameterValues[kOrganisationCode][preset].text);
}

bool storeMetaData(int preset, const MetaData& record) {
    if (static_cast<unsigned>(preset) >= static_cast<unsigned>(PresetCount))
        return false;
    char description[sizeof record.description];
    copyField(description, record.description); // the record may come back unterminated
    const auto pieces = splitDescription(description);
    bool changed = false;
    // The |= runs every store; a short-circuiting || would skip the rest after the first change.
    for (int i = 0; i < kDescriptionPieces; ++i)
        changed |= storeChanged(kDescription0 + i, preset, pieces[i].c_str());
    char originator[sizeof record.originator];
    char countryCode[sizeof record.countryCode];
    char organisationCode[sizeof record.organisationCode];
    copyField(originator, record.originator);
    copyField(countryCode, record.countryCode);
    copyField(organisationCode, record.organisationCode);
    changed |= storeChanged(kOriginator, preset, originator);
    changed |= storeChanged(kCountryCode, preset, countryCode);
    changed |= storeChanged(kOrganisationCode, preset, organisationCode);
    return changed;
}

void readMetaSerialNumber(MetaData& record) {
    char path[kFilenameSize];
    std::snprintf(path, sizeof path, device_path::kSerialNumberFormat, device_path::kRoot);
    std::string serial;
    // Held until return, across the request and the wait for its reply.
    LinkLock lock;
    const bool answered = device_request::readFile(path, serial, device_request::Wait::ForReply,
                                                   1) == device_request::Outcome::Answered;
    setMetaSerialNumber(record, answered ? serial.c_str() : nullptr);
}

void setMetaSerialNumber(MetaData& record, const char* answerText) {
    if (!answerText) {
        // Eight characters, exactly what the field holds beside its NUL.
        copyField(record.serialNumber, "noserial");
        return;
    }
    wxString serial = fromSystemCodePage(answerText);
    // Trimmed before the cut, so "1234567" and a line end give seven characters, not eight.
    serial.Trim(true);
    copyField(record.serialNumber,
              toSystemCodePage(serial.Left(sizeof record.serialNumber - 1)).c_str());
}
