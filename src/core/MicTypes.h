#pragma once
// Microphone-head types: the 19 types A to S, and the letters and names the
// device may report for the attached head.

constexpr int kMicTypeCount = 19;
constexpr int kMicAlphabetLength = 21;

// "a" to "s"; the device folder of a type is "/velora/mics/" and its letter.
extern const char* const MicTypeLetters[kMicTypeCount];
// The 19 type letters, "u" for an invalid head, "x" for the line input.
extern const char MicTypeAlphabet[kMicAlphabetLength + 1];
// Display names by position in MicTypeAlphabet.
extern const char* const MicTypeNames[kMicAlphabetLength];

// The type (0 to 18) chosen in the administration program's microphone menu.
extern int SelectedMicType;
