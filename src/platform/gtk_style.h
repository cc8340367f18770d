#pragma once
// A compact GTK style sheet so that controls stay legible at the small fixed
// pixel sizes the windows use (GTK's default theme wants far larger minimums).

namespace platform {

// Installs the style sheet for the default screen; safe to call more than once.
void installCompactStyle();

// Stacks a spin button's arrows (up above down) so both show in a narrow
// control; takes the control's native widget (wxWindow::GetHandle()).
void makeSpinButtonVertical(void* widget);

} // namespace platform
