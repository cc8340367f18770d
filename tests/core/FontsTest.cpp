// The shared fonts.
#include "core/Fonts.h"

#include <gtest/gtest.h>
#include <wx/font.h>

namespace {

// Calls each font getter through a table of function pointers and checks that it gives one lasting
// object with the expected face, size, weight and style.
TEST(Fonts, SameObjectEveryCallWithTheirMetrics) {
    struct Case {
        const wxFont& (*get)();
        const char* face;
        int pixels;
        wxFontFamily family;
        wxFontWeight weight;
    } cases[] = {
        {defaultFont, "Tahoma", 11, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
        {monospaceFont, "Courier", 11, wxFONTFAMILY_TELETYPE, wxFONTWEIGHT_NORMAL},
        {defaultBoldFont, "Tahoma", 11, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD},
        {textFont, "Tahoma", 12, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
        {headingFont, "Bitstream Vera Sans", 16, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD},
        {titleFont, "Bitstream Vera Sans", 18, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const wxFont& font = c.get();
        // Compares addresses, not fonts: two equal copies would fail, since callers share one
        // object.
        EXPECT_EQ(&font, &c.get());
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(font.GetFaceName(), c.face);
        // GTK picks the largest point size whose character height fits the pixels.
        int height = font.GetPixelSize().GetHeight();
        // The height may fall short by up to two pixels but never exceed the request, because
        // point sizes rarely hit a pixel height exactly. For 11, heights of 9, 10 and 11 pass.
        EXPECT_LE(height, c.pixels);
        EXPECT_GE(height, c.pixels - 2);
        EXPECT_EQ(font.GetWeight(), c.weight);
        EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
        EXPECT_FALSE(font.GetUnderlined());
    }
}

} // namespace
