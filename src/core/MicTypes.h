#pragma once
// Microphone-head types: the 19 types A to S, and the letters and names the
// device may report for the attached head.

constexpr int MicTypeCount = 19;
constexpr int MicAlphabetLength = 21;

// "a" to "s"; the device folder of a type is "/velora/mics/" and its letter.
extern const char* const MicTypeLetters[MicTypeCount];
// The 19 type letters, "u" for an invalid head, "x" for the line input.
extern const char MicTypeAlphabet[MicAlphabetLength + 1];
// Display names by position in MicTypeAlphabet.
extern const char* const MicTypeNames[MicAlphabetLength];

// The type (0 to 18) chosen in the administration program's microphone menu.
extern int SelectedMicType;
