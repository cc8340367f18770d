/*
 * Formats levels as text; the minimum is tested before the balanced offset, so it stays "-Inf
 * dBu".
 */
#include "core/LevelTexts.h"

wxString levelText(int value, int minimum) {
    return value == minimum ? wxString("-Inf dB") : wxString::Format("%ddB", value);
}

wxString lineoutLevelText(int value, int minimum, bool balanced) {
    if (value == minimum)
        return "-Inf dBu";
    return wxString::Format("%ddBu", balanced ? value + 6 : value);
}
