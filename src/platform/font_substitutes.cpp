#include "platform/font_substitutes.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace platform {

namespace {
// Only a request that names Tahoma first is changed; the generic families keep
// their usual fonts.
const char* const kRules = R"XML(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test qual="first" name="family"><string>Tahoma</string></test>
    <edit name="family" mode="prepend" binding="same"><string>DejaVu Sans</string></edit>
    <edit name="width" mode="assign"><const>condensed</const></edit>
  </match>
</fontconfig>
)XML";
bool g_installed = false;
} // namespace

void install_font_substitutes() {
    if (g_installed)
        return;
    FcConfig* config = FcConfigGetCurrent();
    if (!config ||
        !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kRules), FcTrue))
        return;
    // A font map made before the rules were added keeps its old answers.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(map))
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
    g_installed = true;
}

} // namespace platform
