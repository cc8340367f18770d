#pragma once
// A compact GTK style sheet so that controls stay legible at the small fixed
// pixel sizes the windows use (GTK's default theme wants far larger minimums).

namespace platform {

// Installs the style sheet for the default screen; safe to call more than once.
void installCompactStyle();

} // namespace platform
