#pragma once
// The playback level texts both windows show beside their spin buttons.
#include <wx/string.h>

// Headphone and messaging levels: "-Inf dB" at the spin button's minimum, else "%ddB".
wxString levelText(int value, int minimum);

// The line-out level: "-Inf dBu" at the minimum, else "%ddBu", 6 dB higher
// when the output is balanced.
wxString lineoutLevelText(int value, int minimum, bool balanced);
