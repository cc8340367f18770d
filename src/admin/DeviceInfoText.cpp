/*
 * Converts device texts to numbers and formats the rows and clipboard text of the device
 * information dialog, using nothing but its arguments.
 */
#include "admin/DeviceInfoText.h"

static_assert(sizeof(unsigned) == 4, "the row formats print 32-bit numbers");

namespace device_info {

// Its own reader, not the shared whole-number one: these texts are read up to
// their first non-digit (wcstoul-like), unsigned, keeping the old value on failure.
bool readNumber(const wxString& text, uint32_t& value) {
    auto it = text.begin();
    while (it != text.end() &&
           (*it == ' ' || *it == '\t' || *it == '\n' || *it == '\r' || *it == '\v' || *it == '\f'))
        ++it;
    if (it != text.end() && *it == '+')
        ++it;
    // 64 bits keep the sum from wrapping: number is at most 4294967295 before each step, so times
    // ten plus nine still fits. "4294967296" is refused at its last digit.
    uint64_t number = 0;
    bool any = false;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it) {
        number = number * 10 + static_cast<unsigned>((*it).GetValue() - '0');
        if (number > UINT32_MAX)
            return false;
        any = true;
    }
    // Reached without a digit for "", "+", "-5" or "abc"; "12 mV" has passed with 12.
    if (!any)
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

// The precision .4 pads to four hex digits but does not cut: 0x12345 keeps all five.
wxString chargeRow(uint32_t charge, uint32_t voltage, uint32_t calibration) {
    return wxString::Format("%3u%% :: 0x%.4x :: 0x%.4x", static_cast<unsigned>(charge),
                            static_cast<unsigned>(voltage), static_cast<unsigned>(calibration));
}

wxString capsuleRow(const wxString& type, uint32_t voltage, uint32_t calibration) {
    return wxString::Format("%3s  :: 0x%.4x :: 0x%.4x", type.Upper(),
                            static_cast<unsigned>(voltage), static_cast<unsigned>(calibration));
}

wxString clipboardText(const std::vector<std::pair<wxString, wxString>>& rows) {
    wxString text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i)
            text += "\n";
        text += rows[i].first + " \t" + rows[i].second;
    }
    return text;
}

} // namespace device_info
