#pragma once
// The windows name Windows font faces ("Tahoma", "Bitstream Vera Sans") and are
// laid out for their widths. Without those faces fontconfig falls back to the
// default sans-serif, which is wider than Tahoma and clips text at the fixed
// control sizes; this prefers fonts of about the same width instead.

namespace platform {

// Adds the substitution rules to fontconfig; call once at start-up, before the
// first window is created. Safe to call more than once.
void installFontSubstitutes();

} // namespace platform
