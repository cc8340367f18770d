/*
 * Checks one incoming text at a time against its parameter's type and puts the result into the
 * shared value store. validateAndStore cleans the text in place, then hands it to the check for
 * its type, which stores either the text or a replacement through storeValue. Some checks also
 * read values already stored in the same preset, so the outcome depends on the order in which
 * parameters arrive. Replacements are collected as lines in GuardLog, which grows until
 * resetGuardLog or defaultsPassTheirRules empties it.
 */
#include "core/ProtocolGuard.h"

#include "core/DeviceCharset.h"
#include "core/IntegerText.h"
#include "core/Parameters.h"

#include <cstdlib>
#include <cstring>
#include <string>

wxString GuardContext;
wxString GuardLog;

namespace {

wxString latin1(const char* text) { return wxString(text ? text : "", wxConvISO8859_1); }

// Another parameter's stored text in the same preset; empty for a check without preset.
const char* storedText(int index, int preset) {
    // The cast turns -1 into a huge unsigned number, so one comparison refuses both negative
    // presets and those from 10 up.
    if (static_cast<unsigned>(preset) >= static_cast<unsigned>(PresetCount))
        return "";
    return ParameterValues[index][preset].text;
}

// Only space, tab, line feed and carriage return: a vertical tab or form feed
// at the end stays in the value and makes it fail its check.
void trimTrailing(char* value) {
    std::size_t n = std::strlen(value);
    while (n > 0 && (value[n - 1] == ' ' || value[n - 1] == '\t' || value[n - 1] == '\n' ||
                     value[n - 1] == '\r'))
        value[--n] = '\0';
}

void replaceWith(int index, int preset, const char* value, const char* replacement) {
    // Logging does not depend on the preset, so a check with preset -1 still leaves its line
    // although nothing is stored.
    logInvalidValue(index, preset, value, replacement);
    storeValue(index, preset, replacement);
}

void checkChoice(const SettingParameter& p, int preset, char* value, const char* fallback) {
    const int count = p.choiceCount;
    bool valid = false;
    for (int c = 0; c < count; ++c)
        if (std::strcmp(value, p.choices[c]) == 0)
            valid = true;

    // The bitrate must fit the file format, stored earlier (37 before 39). With MP2 the last
    // choice is refused and becomes the first; with another format only the last choice is kept.
    // This runs before the list result is used, so without MP2 even an unlisted text becomes the
    // last choice, not the default.
    if (p.index == param::rec_bitrate && count > 0) {
        bool mp2 = std::strcmp(storedText(param::rec_file_format, preset), "MP2") == 0;
        bool last = std::strcmp(value, p.choices[count - 1]) == 0;
        if (mp2 && last) {
            replaceWith(p.index, preset, value, p.choices[0]);
            return;
        }
        if (!mp2 && !last) {
            replaceWith(p.index, preset, value, p.choices[count - 1]);
            return;
        }
    }
    // With BWF, 32000 gives way to the second choice even if the list contains it; count > 1
    // ensures that choice exists.
    if (p.index == param::rec_sample_rate && count > 1 &&
        std::strcmp(storedText(param::rec_file_format, preset), "BWF") == 0 &&
        std::strcmp(value, "32000") == 0) {
        replaceWith(p.index, preset, value, p.choices[1]);
        return;
    }
    if (valid)
        storeValue(p.index, preset, value);
    else
        replaceWith(p.index, preset, value, fallback);
}

void checkRange(SettingParameter& p, int preset, char* value, const char* fallback) {
    int32_t rate;
    // The upper limit follows the preset's sample rate: 48000 gives 480. It is written into
    // ParameterTable and stays there after the call, until another li_adv check changes it.
    if (p.index == param::li_adv && readInteger(storedText(param::rec_sample_rate, preset), &rate))
        p.maxValue = static_cast<int32_t>(rate / 100);

    int32_t def;
    std::string replacement = fallback;
    // A default outside the current limits, which can happen once the li_adv maximum has moved, is
    // replaced by the minimum.
    if (!readInteger(fallback, &def) || def < p.minValue || def > p.maxValue)
        replacement = std::to_string(static_cast<long>(p.minValue));

    long n = leadingInteger(value);
    if (n >= p.minValue && n <= p.maxValue)
        storeValue(p.index, preset, value);
    else
        replaceWith(p.index, preset, value, replacement.c_str());
}

void checkBool(const SettingParameter& p, int preset, char* value, const char* fallback) {
    // Autostop cannot stay on while rec_var_active_after_boot is 0. This correction is stored
    // without a log line.
    if (p.index == param::rec_var_autostop_enabled &&
        std::strcmp(storedText(param::rec_var_active_after_boot, preset), "0") == 0 &&
        std::strcmp(value, "1") == 0) {
        storeValue(p.index, preset, "0");
        return;
    }
    // When the format may be set, bitrate and sample rate must be settable too, so a 0 is raised
    // to 1 and logged.
    if ((p.index == param::allow_set_bitrate || p.index == param::allow_set_sample_rate) &&
        std::strcmp(storedText(param::allow_set_format, preset), "1") == 0 &&
        std::strcmp(value, "0") == 0) {
        replaceWith(p.index, preset, value, "1");
        return;
    }
    long n = leadingInteger(value);
    if (n == 0 || n == 1)
        storeValue(p.index, preset, value);
    else
        replaceWith(p.index, preset, value, fallback);
}

void checkText(const SettingParameter& p, int preset, char* value) {
    // These two become parts of device file names: only the name set may pass.
    if (isNameParameter(p.index)) {
        // The filter edits in place, so a copy is needed to detect a change and log the original
        // text.
        std::string before = value;
        sanitizeDeviceBytes(value, true);
        if (before != value)
            logInvalidValue(p.index, preset, before.c_str(), value);
    }
    storeValue(p.index, preset, value);
}

} // namespace

void resetGuardLog(const char* context) {
    GuardContext = latin1(context);
    GuardLog.clear();
}

void logInvalidValue(int index, int preset, const char* rejected, const char* replacement) {
    GuardLog += wxString::Format(
        "    parameter: \"%s\" preset: #%d invalid_value: \"%s\" new value: \"%s\"\n",
        latin1(ParameterTable[index].name), preset, latin1(rejected), latin1(replacement));
}

void logMissingValue(int index, int preset, const char* replacement) {
    GuardLog += wxString::Format("    parameter: \"%s\" preset: #%d -missing- new value: \"%s\"\n",
                                 latin1(ParameterTable[index].name), preset, latin1(replacement));
}

void validateAndStore(int index, int preset, char* value) {
    if (index < 0 || index >= ParameterCount || !value)
        return;
    SettingParameter& p = ParameterTable[index];
    trimTrailing(value);
    sanitizeDeviceBytes(value);

    const char* fallback = ParameterDefaults[index];
    switch (p.type) {
        case PARAM_UNTYPED:
            storeValue(index, preset, value);
            break;
        case PARAM_CHOICE:
            checkChoice(p, preset, value, fallback);
            break;
        case PARAM_INT_RANGE:
            checkRange(p, preset, value, fallback);
            break;
        case PARAM_BOOL:
            checkBool(p, preset, value, fallback);
            break;
        default: // PARAM_TEXT and any other type number
            checkText(p, preset, value);
            break;
    }
}

bool defaultsPassTheirRules() {
    GuardLog.clear();
    for (int i = 0; i < ParameterCount; ++i) {
        char value[kParameterTextSize];
        // Validation edits its argument, so it works on a copy of the constant default.
        std::memcpy(value, ParameterDefaults[i], sizeof value);
        validateAndStore(i, -1, value);
    }
    return GuardLog.empty();
}
