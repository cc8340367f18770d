// The BWF metadata record and the parameters of a preset.
#include "core/MetaDataStore.h"
#include "core/Parameters.h"
#include "support/DefaultStore.h"
#include "support/ScopedProcessState.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// A description of `length` characters that shows where each piece starts.
std::string text(std::size_t length) {
    std::string t;
    // The alphabet repeats every 26 characters, which does not divide 59, so pieces start with
    // different letters: offsets 59, 118, 177 and 236 give H, O, V and C. Swapped or shifted
    // pieces are noticed.
    for (std::size_t i = 0; i < length; ++i)
        t += static_cast<char>('A' + i % 26);
    return t;
}

class MetaDataStoreTest : public ::testing::Test {
protected:
    testenv::ScopedProcessState processState_; // first: outlives SetUp and TearDown
    // The parameter store is global, so each test starts from the defaults and not from what the
    // last one stored.
    void SetUp() override { testenv::resetStoreToDefaults(); }
    // Reads the parameter table directly, so the store tests do not depend on metaDataFromPreset
    // being right.
    static std::string stored(const char* name, int preset) {
        const int i = parameterIndex(name);
        EXPECT_GE(i, 0) << name;
        return ParameterValues[i][preset].text;
    }
    static void set(const char* name, int preset, const std::string& value) {
        storeValue(parameterIndex(name), preset, value.c_str());
    }
    // The description is spread over five parameters, rec_meta_description0 to
    // rec_meta_description4.
    static std::string piece(int i, int preset) {
        return stored(("rec_meta_description" + std::to_string(i)).c_str(), preset);
    }
};

TEST(Description, SplitIntoPiecesOf59AndJoinedBack) {
    struct Case {
        std::size_t length;
        // Expected lengths, which add up to the whole: 256 is 4 x 59 + 20, and 60 spills a single
        // character into the second piece.
        std::size_t pieces[5];
    } cases[] = {
        {256, {59, 59, 59, 59, 20}}, {59, {59, 0, 0, 0, 0}},     {60, {59, 1, 0, 0, 0}},
        {236, {59, 59, 59, 59, 0}},  {237, {59, 59, 59, 59, 1}}, {1, {1, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string description = text(c.length);
        const auto pieces = splitDescription(description.c_str());
        std::size_t at = 0;
        for (int i = 0; i < 5; ++i) {
            // When the text is used up, at equals its length; substr accepts that and gives an
            // empty string, which is what the remaining pieces must be.
            EXPECT_EQ(pieces[i], description.substr(at, c.pieces[i])) << i;
            at += c.pieces[i];
        }
        EXPECT_EQ(joinDescription(pieces), description);
    }
}

TEST(Description, JoinCutsTo256Characters) {
    const std::string full(59, 'x');
    // Five full pieces hold 295 characters, so the last 39 are dropped.
    EXPECT_EQ(joinDescription({full, full, full, full, full}), std::string(256, 'x'));
    // Pieces are joined without a separator, and an empty one in the middle does not end the text.
    EXPECT_EQ(joinDescription({"ab", "", "cd", "", "e"}), "abcde");
}

TEST_F(MetaDataStoreTest, RecordFromThePresetIsCutToItsFields) {
    for (int i = 0; i < 5; ++i)
        set(("rec_meta_description" + std::to_string(i)).c_str(), 3,
            std::string(59, char('a' + i)));
    set("rec_meta_originator", 3, std::string(40, 'o'));
    set("rec_meta_cc", 3, "DEU");
    set("rec_meta_ooo", 3, "ABCD");
    MetaData record{};
    // The serial number does not come from the preset, so loading one must leave it as it was.
    std::strcpy(record.serialNumber, "keep");
    metaDataFromPreset(3, record);
    const std::string description = record.description;
    EXPECT_EQ(description.size(), 256u);
    EXPECT_EQ(description.substr(0, 59), std::string(59, 'a'));
    // The first four pieces fill 236 characters, which leaves room for 20 of the fifth piece's 59.
    EXPECT_EQ(description.substr(236), std::string(20, 'e'));
    // 40 characters are cut to 32. The codes are cut the same way, "DEU" to two characters and
    // "ABCD" to three.
    EXPECT_STREQ(record.originator, std::string(32, 'o').c_str());
    EXPECT_STREQ(record.countryCode, "DE");
    EXPECT_STREQ(record.organisationCode, "ABC");
    EXPECT_STREQ(record.serialNumber, "keep");
    EXPECT_EQ(record.editable, 0);
}

TEST_F(MetaDataStoreTest, RecordStoredBackIntoItsPresetOnly) {
    // Zero-filled so that the bytes behind each text are defined; the memcmp further down compares
    // them too.
    MetaData record{};
    const std::string description = text(256);
    std::strcpy(record.description, description.c_str());
    std::strcpy(record.originator, "Radio \xC4lpler");
    std::strcpy(record.countryCode, "AT");
    std::strcpy(record.organisationCode, "ORF");
    EXPECT_TRUE(storeMetaData(6, record));
    EXPECT_EQ(piece(0, 6), description.substr(0, 59));
    EXPECT_EQ(piece(1, 6), description.substr(59, 59));
    EXPECT_EQ(piece(2, 6), description.substr(118, 59));
    EXPECT_EQ(piece(3, 6), description.substr(177, 59));
    EXPECT_EQ(piece(4, 6), description.substr(236));
    EXPECT_EQ(stored("rec_meta_originator", 6), "Radio \xC4lpler");
    EXPECT_EQ(stored("rec_meta_cc", 6), "AT");
    EXPECT_EQ(stored("rec_meta_ooo", 6), "ORF");
    // Checks the presets on both sides of 6 and the first one, where a wrong index would most
    // likely write.
    for (int n : {0, 5, 7})
        EXPECT_EQ(piece(0, n), "Qyx default recording description") << n;

    MetaData again{};
    metaDataFromPreset(6, again);
    // Loading must reproduce the stored record byte for byte, including the unused rest of each
    // field.
    EXPECT_EQ(std::memcmp(&again, &record, sizeof record), 0);
    EXPECT_FALSE(storeMetaData(6, again)); // nothing changed
}

TEST_F(MetaDataStoreTest, AShortDescriptionEmptiesTheLaterPieces) {
    for (int i = 1; i < 5; ++i)
        set(("rec_meta_description" + std::to_string(i)).c_str(), 2, "old");
    MetaData record{};
    // Loading the record first keeps its other fields equal to the preset, so only the description
    // differs when it is stored.
    metaDataFromPreset(2, record);
    // The whole field is cleared before 59 characters are written; otherwise the rest of the old
    // description would follow them.
    std::memset(record.description, 0, sizeof record.description);
    std::memset(record.description, 'd', 59);
    EXPECT_TRUE(storeMetaData(2, record));
    EXPECT_EQ(piece(0, 2), std::string(59, 'd'));
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(piece(i, 2), "") << i;
}

TEST_F(MetaDataStoreTest, PresetsOutsideTheStoreAreLeftAlone) {
    MetaData record{};
    std::strcpy(record.description, "x");
    // Both -1 and 10 are refused with false, the same result as a store that changes nothing.
    EXPECT_FALSE(storeMetaData(10, record));
    EXPECT_FALSE(storeMetaData(-1, record));
    // Loading returns no result here, so the untouched description is the sign that the call did
    // nothing.
    metaDataFromPreset(-1, record);
    EXPECT_STREQ(record.description, "x");
}

TEST(MetaSerialNumber, FirstEightCharactersOfTheAnswerOrNoserial) {
    struct Case {
        const char* answer;
        // At most eight characters are kept, so "QX1234567890" becomes "QX123456". Blanks and line
        // ends are cut at the end only; leading blanks stay. The literal with \x80 is split
        // because the 1 would otherwise be read as part of the hex escape.
        const char* serial;
    } cases[] = {
        {nullptr, "noserial"},
        {"QX1234567890\n", "QX123456"},
        {"AB12 \r\n", "AB12"},
        {"  ab", "  ab"},
        {"\x80"
         "1\n",
         "\x80"
         "1"},         // Windows-1252 byte for byte
        {"\x81", "_"}, // a byte the code page leaves undefined
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        MetaData record{};
        setMetaSerialNumber(record, c.answer);
        EXPECT_STREQ(record.serialNumber, c.serial);
    }
}

} // namespace
