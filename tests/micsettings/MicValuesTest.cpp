// What a typed microphone filter value becomes, in any numeric locale.
#include "admin/MicValues.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "support/TestEnv.h"

namespace {

// shown is the text put back into the field; acceptable is false when the typed value was out of
// range or not a number, even if shown looks the same as what was typed.
struct Case {
    MicValueGroup group;
    const char* typed;
    const char* shown;
    bool acceptable;
};

// Out-of-range numbers go to the nearest limit, as 9 becomes 6.0, but text that does not parse
// goes to the group's fallback. So "1e999", which overflows, gives 0.0 and not 6.0. Limits apply
// before rounding: -6.01 is refused though it would print as -6.0. A tie such as 0.25 prints as
// 0.2.
const Case kCases[] = {
    {MicValueGroup::Level, "1,5", "1.5", true},
    {MicValueGroup::Level, "1,5,0", "0.0", false},
    {MicValueGroup::Level, "1", "1.0", true},
    {MicValueGroup::Level, "-6", "-6.0", true},
    {MicValueGroup::Level, "-6.01", "-6.0", false},
    {MicValueGroup::Level, "9", "6.0", false},
    {MicValueGroup::Frequency, "20000", "16000", false},
    {MicValueGroup::Frequency, "19.9", "20", false},
    {MicValueGroup::Frequency, "abc", "20", false},
    {MicValueGroup::Frequency, "250.6", "251", true},
    {MicValueGroup::Frequency, "250.4", "250", true},
    {MicValueGroup::Frequency, "20", "20", true},
    {MicValueGroup::Frequency, "16000", "16000", true},
    {MicValueGroup::Frequency, "2e3", "2000", true},
    {MicValueGroup::Q, "0.15", "0.2", false},
    {MicValueGroup::Q, "0.2", "0.2", true},
    {MicValueGroup::Q, "0.25", "0.2", true},
    {MicValueGroup::Q, "0.19999", "0.2", false},
    {MicValueGroup::Q, "7", "3.0", false},
    {MicValueGroup::Q, "", "0.7", false},
    // Nothing but a plain decimal number parses.
    {MicValueGroup::Frequency, "nan", "20", false},
    {MicValueGroup::Frequency, "inf", "20", false},
    {MicValueGroup::Frequency, "0x10", "20", false},
    {MicValueGroup::Frequency, "300 ", "20", false},
    {MicValueGroup::Frequency, "300Hz", "20", false},
    {MicValueGroup::Level, ".", "0.0", false},
    {MicValueGroup::Level, "1e999", "0.0", false},
};

// Shared by both tests so that each locale is held to the same table.
void checkAll() {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        const MicValueCheck check = checkMicValue(c.group, c.typed);
        EXPECT_EQ(check.shown, c.shown);
        EXPECT_EQ(check.acceptable, c.acceptable);
    }
}

TEST(MicValues, TypedValuesAreClampedAndFormatted) { checkAll(); }

// Builds a German locale in a scratch folder so the test does not depend on
// which locales the machine has generated.
TEST(MicValues, SameResultsUnderACommaLocale) {
    const std::string dir = testenv::makeTempDir("locale");
    const std::string command =
        "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "localedef (package locales) is needed";
    // Must be set before setlocale, which looks in this folder for the locale's data.
    setenv("LOCPATH", dir.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // Proves the comma is in force; otherwise the second run would merely repeat the first.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    checkAll();
    // The locale belongs to the whole process, so it is put back before later tests run.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    testenv::removeTree(dir);
}

} // namespace
