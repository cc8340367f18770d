/*
 * Holds the microphone-head tables and the selected type.
 */
#include "core/MicTypes.h"

const char* const MicTypeLetters[kMicTypeCount] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                                   "k", "l", "m", "n", "o", "p", "q", "r", "s"};

// Pairs with MicTypeNames by position, so both must keep one order: "u" at 19 is "INVALID", "x" at
// 20 is "Line in".
const char MicTypeAlphabet[kMicAlphabetLength + 1] = "abcdefghijklmnopqrsux";

const char* const MicTypeNames[kMicAlphabetLength] = {
    "Type A",  "Type B",  "Type C",  "Type D", "Type E", "Type F",  "Type G",
    "Type H",  "Type I",  "Type J",  "KESTO",  "KESTO",  "KESTO",   "TOLMIRA",
    "TOLMIRA", "TOLMIRA", "TOLMIRA", "Type R", "Type S", "INVALID", "Line in"};

int SelectedMicType = 0;
