#pragma once
// The value rules of the microphone-type settings: what a typed filter value
// becomes and whether it may be sent. Numbers are read and written with a full
// stop whatever the user's locale.
#include <string>

enum class MicValueGroup { Frequency, Level, Q };

struct MicValueCheck {
    std::string shown; // the normalised text the field shows (and, with "\n", the device gets)
    bool acceptable;
};

// Reads a whole text as a plain decimal number: optional sign, digits with at
// most one full stop, optional exponent. Hexadecimal, "nan", "inf", blanks and
// anything after the number do not parse.
bool parseDecimal(const std::string& text, double& value);

// The first comma becomes a full stop, then the group's range and format apply.
MicValueCheck checkMicValue(MicValueGroup group, const std::string& typed);

// The group of a filter row (1 to 9).
MicValueGroup micValueGroup(int index);
