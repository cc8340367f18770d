/*
 * Checks the numbers typed for the microphone filters and brings them into the form that is shown
 * and sent. checkMicValue picks the rule of the value's group, reads the text with parseDecimal,
 * replaces what is unreadable or out of range and formats the result. Reading and writing both use
 * the classic locale, so a formatted value can be parsed again.
 */
#include "admin/MicValues.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace {

// kRules is indexed by MicValueGroup, so its rows must keep the order of the enumerators. Too low
// a number becomes belowValue, an unreadable text badValue, and too high a number the bound
// itself.
struct GroupRule {
    double low, high;
    double belowValue, badValue;
    int decimals;
};

// The Q constants are single-precision numbers compared in double precision,
// so 0.19999 typed exactly is below the bound.
const GroupRule kRules[] = {
    {20.0, 16000.0, 20.0, 20.0, 0},
    {-6.0, 6.0, -6.0, 0.0, 1},
    {double(0.19999f), 3.0, double(0.20999f), double(0.7f), 1},
};

std::string format(double value, int decimals) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

} // namespace

bool parseDecimal(const std::string& text, double& value) {
    std::size_t at = 0;
    const std::size_t n = text.size();
    auto digits = [&] {
        const std::size_t from = at;
        while (at < n && std::isdigit(static_cast<unsigned char>(text[at])))
            ++at;
        return at - from;
    };
    if (at < n && (text[at] == '+' || text[at] == '-'))
        ++at;
    // Digits on both sides of the stop count together, so "5." and ".5" pass while "." alone does
    // not.
    std::size_t mantissa = digits();
    if (at < n && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (at < n && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < n && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (digits() == 0)
            return false;
    }
    if (at != n)
        return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> value;
    // Catches numbers that are well formed but too large for a double, such as "1e999".
    return !in.fail() && std::isfinite(value);
}

MicValueGroup micValueGroup(int index) {
    if (index <= 3)
        return MicValueGroup::Frequency;
    return index <= 6 ? MicValueGroup::Level : MicValueGroup::Q;
}

// For a level, "7" gives "6.0" and "abc" gives "0.0", both not acceptable. "1,5,2" becomes
// "1.5,2", which does not parse either.
MicValueCheck checkMicValue(MicValueGroup group, const std::string& typed) {
    const GroupRule& rule = kRules[static_cast<int>(group)];
    std::string text = typed;
    if (std::size_t comma = text.find(','); comma != std::string::npos)
        text[comma] = '.';
    double value = 0;
    bool acceptable = true;
    if (!parseDecimal(text, value)) {
        value = rule.badValue;
        acceptable = false;
    } else if (value < rule.low) {
        value = rule.belowValue;
        acceptable = false;
    } else if (value > rule.high) {
        value = rule.high;
        acceptable = false;
    }
    return {format(value, rule.decimals), acceptable};
}
