#pragma once
// The device-information dialog's texts: numbers read from device texts, the
// power rows and the clipboard text. No window, no device.
#include <cstdint>
#include <utility>
#include <vector>
#include <wx/string.h>

namespace device_info {

// An unsigned 32-bit decimal number: leading blanks skipped, the digits up to
// the first other character taken. False, and `value` unchanged, when the
// text starts with no number or the number does not fit into 32 bits.
bool readNumber(const wxString& text, uint32_t& value);

// "%3u%% :: 0x%.4x :: 0x%.4x": 85, 3132, 256 give " 85% :: 0x0c3c :: 0x0100".
wxString chargeRow(uint32_t charge, uint32_t voltage, uint32_t calibration);
// "%3s  :: 0x%.4x :: 0x%.4x" with the type in upper case.
wxString capsuleRow(const wxString& type, uint32_t voltage, uint32_t calibration);

// "<caption> \t<value>" per row, rows joined by newlines, none after the last.
wxString clipboardText(const std::vector<std::pair<wxString, wxString>>& rows);

} // namespace device_info
