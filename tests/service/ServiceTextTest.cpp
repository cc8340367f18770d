// The plain rules of the service dialogs: numbers, row formats, note and
// serial-number lines, user names and the delete line.
#include "admin/DeviceInfoText.h"
#include "admin/ServiceRequests.h"
#include "admin/UserAccounts.h"

#include <gtest/gtest.h>

namespace {

// Checks the text rules behind the service dialogs as plain functions, without a window or a
// device. Most tests run a table of inputs against exact results, because the strings end up in
// device files, in command lines or in front of the user. Functions that report failure get an
// output variable with a known old value, which must survive a refusal. The length limits tested
// here are the ones the dialog tests meet again in the frames they send.
TEST(DeviceInfoNumbers, ReadAsUnsigned32BitDecimals) {
    // Leading blanks and a plus sign are accepted, and reading stops at the first character that
    // is no digit, so "0x10" gives 0. At least one digit is needed. 4294967295 is the largest
    // value; one more is refused and not wrapped, as is 2 to the power of 64, which would overflow
    // a 64-bit reading too.
    struct Case {
        const char* text;
        bool read;
        uint32_t value; // when read; otherwise the old value 77 stays
    } cases[] = {
        {"85", true, 85},
        {"85\n", true, 85},
        {"  \t 12ab", true, 12},
        {"+9", true, 9},
        {"0", true, 0},
        {"007", true, 7},
        {"4294967295", true, 4294967295u},
        {"4294967296", false, 0},
        {"18446744073709551616", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"-5", false, 0},
        {"0x10", true, 0},
        {" ", false, 0},
        {"+", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t value = 77;
        EXPECT_EQ(device_info::readNumber(c.text, value), c.read);
        EXPECT_EQ(value, c.read ? c.value : 77u);
    }
}

TEST(DeviceInfoRows, FormatsOfThePowerRows) {
    // The percentage is padded to three places and the hex values to four digits, 3132 being
    // 0x0c3c. These are least widths: larger values make the row longer and are not cut.
    EXPECT_EQ(device_info::chargeRow(85, 3132, 256), " 85% :: 0x0c3c :: 0x0100");
    EXPECT_EQ(device_info::chargeRow(100, 0, 0), "100% :: 0x0000 :: 0x0000");
    EXPECT_EQ(device_info::chargeRow(1234, 65535, 65536), "1234% :: 0xffff :: 0x10000");
    EXPECT_EQ(device_info::chargeRow(4294967295u, 4294967295u, 1),
              "4294967295% :: 0xffffffff :: 0x0001");
    // The capsule letter is put in upper case and right-aligned in three places; a longer text is
    // kept whole.
    EXPECT_EQ(device_info::capsuleRow("k", 0, 0), "  K  :: 0x0000 :: 0x0000");
    EXPECT_EQ(device_info::capsuleRow("?", 1650, 512), "  ?  :: 0x0672 :: 0x0200");
    EXPECT_EQ(device_info::capsuleRow("abcd", 1, 2), "ABCD  :: 0x0001 :: 0x0002");
}

TEST(DeviceInfoRows, ClipboardTextHasNoBreakAfterTheLastRow) {
    // A tab separates label and value, and it stays even when the value is empty.
    EXPECT_EQ(device_info::clipboardText({{"A:", "1"}, {"B:", ""}}), "A: \t1\nB: \t");
    EXPECT_EQ(device_info::clipboardText({}), "");
}

TEST(ServiceNotes, LineHasTheDatedPrefix) {
    std::tm when{};
    when.tm_year = 2020 - 1900;
    // tm_mon counts from 0, so 2 is March and gives "03" in the line.
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_hour = 9;
    when.tm_min = 7;
    when.tm_sec = 59;
    EXPECT_EQ(service_request::serviceNoteLine(when, "Checked"), "2020/03/05-09:07| Checked\n");
    EXPECT_EQ(service_request::serviceNoteLine(when, " "), "2020/03/05-09:07|  \n");
    // The note is cut from 161 to 160 characters; with 18 for the prefix and 1 for the newline the
    // line has 179.
    const std::string longest = service_request::serviceNoteLine(when, wxString(161, 'x'));
    EXPECT_EQ(longest, "2020/03/05-09:07| " + std::string(160, 'x') + "\n");
    EXPECT_EQ(longest.size(), 179u);
    // A line break inside the note would make two lines of it in the device file.
    EXPECT_EQ(service_request::serviceNoteLine(when, "a\nb\rc\td"), "2020/03/05-09:07| a b c d\n");
}

TEST(SerialNumber, TextIsCutTo178BytesBeforeItsNewline) {
    EXPECT_EQ(service_request::serialNumberText("QX1"), "QX1\n");
    EXPECT_EQ(service_request::serialNumberText(""), "\n");
    // The cut leaves room for the newline: 178 and 1 make 179 bytes.
    EXPECT_EQ(service_request::serialNumberText(wxString(179, '9')), std::string(178, '9') + "\n");
}

TEST(ControlCharacters, BecomeSpaces) {
    // The length of 5 covers a, three control characters and b; each control character gives its
    // own blank.
    EXPECT_EQ(service_request::controlCharsToSpaces(wxString("a\x01\x1F\x7F"
                                                             "b",
                                                             5)),
              "a   b");
    // U+0085 is a control character above the ASCII range and is replaced too, while ä stays.
    EXPECT_EQ(service_request::controlCharsToSpaces(wxString::FromUTF8("\xC2\x85\xC3\xA4")),
              wxString::FromUTF8(" \xC3\xA4"));
    // The length is passed because the zero byte would otherwise end the text after x.
    EXPECT_EQ(service_request::controlCharsToSpaces(wxString("x\0y", 3)), "x y");
}

TEST(UserNames, SanitisedAndReserved) {
    // Blanks at the end are cut first, then each character that is not allowed becomes an
    // underscore. Leading blanks therefore survive as underscores, and a name of blanks alone ends
    // up empty. The umlaut is allowed, ß is not.
    struct Case {
        const char* typed;
        const char* name;
    } cases[] = {
        {"Jo Doe-1", "Jo_Doe_1"}, {"  ab", "__ab"},   {"ab  \t", "ab"}, {"a;b/c d", "a_b_c_d"},
        {"../x", "___x"},         {"Grüße", "Grü_e"}, {"", ""},         {"   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(user_accounts::sanitizeName(wxString::FromUTF8(c.typed)),
                  wxString::FromUTF8(c.name))
            << c.typed;
    EXPECT_TRUE(user_accounts::isReserved("service"));
    EXPECT_TRUE(user_accounts::isReserved("distributor"));
    EXPECT_TRUE(user_accounts::isReserved("controller"));
    EXPECT_FALSE(user_accounts::isReserved("Service"));
    EXPECT_FALSE(user_accounts::isReserved("superadmin"));
    // The name superadmin gets level 3 even without the flag; for other names the flag chooses
    // between 3 and 4. Upper and lower case count.
    EXPECT_EQ(user_accounts::levelFor("superadmin", false), 3);
    EXPECT_EQ(user_accounts::levelFor("bob", true), 3);
    EXPECT_EQ(user_accounts::levelFor("bob", false), 4);
    EXPECT_EQ(user_accounts::levelFor("Superadmin", false), 4);
}

TEST(UserNames, DeleteLineOnlyForSafeNames) {
    // Bad names are refused here and not sanitised, since a changed name could be that of another
    // account. "rm /velora/users/" has 17 characters, so 162 more fill the 179 of a line and 163
    // are too many. The six umlaut bytes are allowed; E9 and DF are not.
    struct Case {
        std::string bytes;
        bool allowed;
    } cases[] = {
        {"alice", true},
        {"Al_1", true},
        {"\xE4\xF6\xFC\xC4\xD6\xDC", true},
        {std::string(162, 'n'), true},
        {std::string(163, 'n'), false},
        {"", false},
        {"superadmin", false},
        {"service", false},
        {"distributor", false},
        {"controller", false},
        {"a b", false},
        {"a;b", false},
        {"a/b", false},
        {"..", false},
        {"a*", false},
        {"$(x)", false},
        {"a\nb", false},
        {"al\xE9"
         "ce",
         false},
        {"\xDF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string line = "untouched";
        EXPECT_EQ(user_accounts::deleteCommandLine(c.bytes, line), c.allowed);
        EXPECT_EQ(line, c.allowed ? "rm /velora/users/" + c.bytes : "untouched");
    }
}

} // namespace
