#pragma once
// The windows name the Windows face "Tahoma" and are laid out for its widths.
// Without it fontconfig falls back to the default sans-serif, which is wider and
// clips text at the fixed control sizes; this prefers a condensed sans-serif of
// about Tahoma's width instead.

namespace platform {

// Adds the substitution rules to fontconfig; call once at start-up, before the
// first window is created. Safe to call more than once.
void install_font_substitutes();

} // namespace platform
