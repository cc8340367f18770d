#pragma once
// The BWF metadata of a preset: the parameters rec_meta_description0 to
// rec_meta_ooo moved into a MetaData record for the dialog and back. Both
// programs use it; the device serial number only comes in from an answer.
#include "core/MetaData.h"

#include <array>
#include <cstddef>
#include <string>

constexpr int kDescriptionPieces = 5;
constexpr std::size_t kDescriptionLength = sizeof(MetaData::description) - 1; // 256

// The five description texts joined in order, cut to 256 characters.
std::string joinDescription(const std::array<std::string, kDescriptionPieces>& pieces);

// The reverse: pieces of at most 59 characters in order (what the store keeps);
// the fifth takes the rest, so 256 characters give 59/59/59/59/20.
std::array<std::string, kDescriptionPieces> splitDescription(const char* description);

// Fills description, originator, countryCode and organisationCode from the
// preset's parameters, each cut to its field; the other fields stay as they are.
void metaDataFromPreset(int preset, MetaData& record);

// Stores those four fields back into the preset; true when a stored text changed.
bool storeMetaData(int preset, const MetaData& record);

// Reads the device's serial number (one try, waiting for the reply) into the
// record's serial number field. Takes LinkSemaphore itself.
void readMetaSerialNumber(MetaData& record);

// The serial number field from the device's answer text (system code page,
// trailing white space removed, first 8 characters); null for no answer gives
// "noserial".
void setMetaSerialNumber(MetaData& record, const char* answerText);
