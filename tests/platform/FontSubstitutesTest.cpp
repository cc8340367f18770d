/*
 * Installs the font substitutes and asks fontconfig which file it now picks, for a face that is
 * replaced and for faces that must be left alone.
 */
#include "platform/font_substitutes.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <string>

namespace {

// The font file fontconfig picks for a face name.
std::string fileFor(const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    // Both substitution steps must come before the match. The null configuration means the current
    // one, where the substitutes have to take effect.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    // The path belongs to the match, so it was copied before this.
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // With no slash, npos + 1 is 0 and the whole text is returned.
    return file.substr(file.find_last_of('/') + 1);
}

TEST(FontSubstitutes, NamedFacesGetFontsOfTheirWidth) {
    platform::install_font_substitutes();
    platform::install_font_substitutes(); // a second call changes nothing
    EXPECT_EQ(fileFor("Tahoma"), "DejaVuSansCondensed.ttf");
    EXPECT_EQ(fileFor("Tahoma:bold"), "DejaVuSansCondensed-Bold.ttf");
    // Other faces keep their usual choice.
    EXPECT_EQ(fileFor("Bitstream Vera Sans:bold"), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(fileFor("sans-serif"), "DejaVuSans.ttf");
}

} // namespace
