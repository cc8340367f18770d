// One line of a settings file and the text escapes. parseSettingsLine must stay
// inside its buffers whatever the line; the escapes must give back the text
// they were made from; a line written the way the file is written must parse
// back to its name and value.
#include "FuzzSupport.h"

#include "core/SettingsText.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

bool isLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void checkParse(const std::string& line) {
    // Exactly as long as the text, so a read past it is a sanitizer report.
    std::unique_ptr<char[]> text(new char[line.size() + 1]);
    std::memcpy(text.get(), line.c_str(), line.size() + 1);
    // The fields as the callers have them, no bigger.
    std::unique_ptr<char[]> name(new char[kSettingsFieldSize]);
    std::unique_ptr<char[]> value(new char[kSettingsFieldSize]);
    int preset = -7;
    if (parseSettingsLine(text.get(), &preset, name.get(), value.get())) {
        FUZZ_CHECK(preset >= 0 && preset <= 9, "preset " + std::to_string(preset));
        const std::size_t n = std::strlen(name.get());
        FUZZ_CHECK(n >= 1 && n < kSettingsFieldSize);
        FUZZ_CHECK(std::strchr(name.get(), '=') == nullptr, "name holds '='");
    }
    if (parseSettingsLine(text.get(), nullptr, name.get(), value.get())) {
        FUZZ_CHECK(std::strlen(name.get()) >= 1);
        FUZZ_CHECK(std::strlen(value.get()) < kSettingsFieldSize);
    }
}

void checkEscapes(const std::string& text) {
    const std::string escaped = escapeSettingsText(text.c_str());
    std::unique_ptr<char[]> back(new char[escaped.size() + 1]);
    unescapeSettingsText(escaped.c_str(), back.get(), escaped.size() + 1);
    FUZZ_CHECK(text == back.get(),
               "round trip of \"" + fuzz::printable(text.data(), text.size()) + "\"");
    FUZZ_CHECK(escaped.find('\n') == std::string::npos, "a newline left in an escaped text");

    // Unescaping into any smaller buffer stays inside it.
    for (std::size_t size : {std::size_t(1), std::size_t(3), text.size() / 2 + 1}) {
        std::unique_ptr<char[]> out(new char[size]);
        unescapeSettingsText(text.c_str(), out.get(), size);
        FUZZ_CHECK(strnlen(out.get(), size) < size);
    }
}

// "p:name=value" escaped whole, as the file writes it, parses back when it fits.
void checkWrittenLine(const std::string& text) {
    const std::size_t cut = text.find('=');
    if (cut == std::string::npos)
        return;
    const std::string name = text.substr(0, cut);
    const std::string value = text.substr(cut + 1);
    if (name.empty() || name.size() >= kSettingsFieldSize || value.size() >= kSettingsFieldSize)
        return;
    if (name.find(':') != std::string::npos || isLineSpace(name.back()) ||
        (!value.empty() && isLineSpace(value.back())))
        return;
    const std::string line = escapeSettingsText(("7:" + name + "=" + value).c_str());
    if (name.size() + value.size() + 3 >= 180) // the parser's line buffer
        return;
    char parsedName[kSettingsFieldSize];
    char parsedValue[kSettingsFieldSize];
    int preset = -1;
    const bool ok = parseSettingsLine(line.c_str(), &preset, parsedName, parsedValue);
    FUZZ_CHECK(ok, "written line does not parse: " + fuzz::printable(line.data(), line.size()));
    FUZZ_CHECK(preset == 7 && name == parsedName && value == parsedValue,
               "written line parses to other fields: " + fuzz::printable(line.data(), line.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A C text ends at its first NUL, as a line read from a file does.
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    checkParse(text);
    checkEscapes(text);
    checkWrittenLine(text);
    return 0;
}
