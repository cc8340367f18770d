/*
 * Creates each shared font on first request and returns a reference to that same object from then
 * on. The accessors differ only in what they pass to makeFont.
 */
#include "core/Fonts.h"

#include <wx/font.h>

namespace {
// Never destroyed: the fonts live to process end, past the toolkit's own cleanup.
wxFont* makeFont(int pixelHeight, wxFontFamily family, wxFontWeight weight, const char* face) {
    // A width of 0 lets the toolkit derive the character width from the pixel height.
    return new wxFont(wxSize(0, pixelHeight), family, wxFONTSTYLE_NORMAL, weight, false, face,
                      wxFONTENCODING_DEFAULT);
}
} // namespace

const wxFont& defaultFont() {
    // A function-local static delays creation to the first call, because fonts need an initialized
    // toolkit and cannot be made during static initialization.
    static wxFont* font = makeFont(11, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL, "Tahoma");
    return *font;
}

const wxFont& monospaceFont() {
    static wxFont* font = makeFont(11, wxFONTFAMILY_TELETYPE, wxFONTWEIGHT_NORMAL, "Courier");
    return *font;
}

const wxFont& defaultBoldFont() {
    static wxFont* font = makeFont(11, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD, "Tahoma");
    return *font;
}

const wxFont& textFont() {
    static wxFont* font = makeFont(12, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL, "Tahoma");
    return *font;
}

const wxFont& headingFont() {
    static wxFont* font =
        makeFont(16, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD, "Bitstream Vera Sans");
    return *font;
}

const wxFont& titleFont() {
    static wxFont* font =
        makeFont(18, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD, "Bitstream Vera Sans");
    return *font;
}
