// Texts that come from the device or the PC's files and are read as values,
// without the link. The first byte picks the reader, the rest is the text:
//   0-2  a microphone-type filter value of group 0-2 (frequency, level, Q)
//   3    a stored settings text read as an integer, as the controls take it
//   4    the metadata serial number from a device answer
//   5    a service note and a serial number the PC sends back
//   6    the configuration file that holds LastCOMPort
#include "FuzzSupport.h"

#include "admin/MicValues.h"
#include "admin/ServiceRequests.h"
#include "core/CodePage.h"
#include "core/Config.h"
#include "core/IntegerText.h"
#include "core/MetaDataStore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace {

bool lineSafe(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return !text.empty() && text.back() == '\n';
}

void micValue(int group, const std::string& text) {
    const MicValueCheck first = checkMicValue(static_cast<MicValueGroup>(group), text);
    FUZZ_CHECK(!first.shown.empty(), "an empty value shown");
    FUZZ_CHECK(first.shown.find('\0') == std::string::npos);
    double number = 0;
    FUZZ_CHECK(parseDecimal(first.shown, number),
               "the shown value does not read back: " + first.shown);
    // What is shown is final: checking it again changes nothing.
    const MicValueCheck again = checkMicValue(static_cast<MicValueGroup>(group), first.shown);
    FUZZ_CHECK(again.shown == first.shown && again.acceptable,
               "shown value not stable: " + first.shown);
}

void storedInteger(const std::string& text) {
    const std::string cut = text.substr(0, text.find('\0'));
    int32_t value = 0x5A5A5A5A;
    if (readInteger(cut.c_str(), &value)) {
        char again[16];
        std::snprintf(again, sizeof again, "%d", value);
        int32_t back = 0;
        FUZZ_CHECK(readInteger(again, &back) && back == value, "a read integer does not read back");
    } else {
        FUZZ_CHECK(value == 0x5A5A5A5A, "a refused text changed the value");
    }
    std::string trimmed = cut;
    while (!trimmed.empty() && std::strchr(" \t\n\r\v\f", trimmed.back()))
        trimmed.pop_back();
    int32_t a = 0, b = 0;
    FUZZ_CHECK(readIntegerTrimmed(cut.c_str(), &a) == readInteger(trimmed.c_str(), &b) && a == b,
               "trimmed read differs from the read of the trimmed text");
}

void metaSerial(const std::string& text) {
    MetaData record;
    std::memset(&record, 0x55, sizeof record);
    const std::string cut = text.substr(0, text.find('\0'));
    setMetaSerialNumber(record, cut.c_str());
    FUZZ_CHECK(std::memchr(record.serialNumber, 0, sizeof record.serialNumber) != nullptr,
               "serial not cut");
    FUZZ_CHECK(std::strlen(record.serialNumber) > 0 || cut.empty() ||
                   std::strchr(" \t\n\r\v\f", cut[0]),
               "serial number lost");
}

void sentTexts(const std::string& text) {
    const wxString typed = service_request::controlCharsToSpaces(fromSystemCodePage(text));
    std::tm when{};
    when.tm_year = 126;
    when.tm_mday = 1;
    const std::string note = service_request::serviceNoteLine(when, typed);
    FUZZ_CHECK(lineSafe(note) && note.size() <= 179, // what a frame carries
               "note line of another shape: " + fuzz::printable(note.data(), note.size()));
    const std::string serial = service_request::serialNumberText(typed);
    FUZZ_CHECK(lineSafe(serial) && serial.size() <= service_request::kSerialNumberMax + 1,
               "serial number text of another shape");
}

void lastComPortFile(const std::string& text) {
    static const std::string path = [] {
        char name[] = "/tmp/qyx-fuzz-cfg-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0)
            ::close(fd);
        return std::string(name);
    }();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    auto* config = new wxFileConfig(wxEmptyString, wxEmptyString, path, wxEmptyString,
                                    wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH);
    delete wxConfigBase::Set(config);
    long stored = -7;
    const bool read = readLastComPort(&stored);
    const long index = lastComPort();
    FUZZ_CHECK(read ? index == stored : index == 0, "LastCOMPort read two ways differently");
    config->DeleteAll(); // nothing written back to the file at the end
    delete wxConfigBase::Set(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 7) {
        case 0:
        case 1:
        case 2:
            micValue(data[0] % 7, text);
            break;
        case 3:
            storedInteger(text);
            break;
        case 4:
            metaSerial(text);
            break;
        case 5:
            sentTexts(text);
            break;
        case 6:
            lastComPortFile(text);
            break;
    }
    return 0;
}
