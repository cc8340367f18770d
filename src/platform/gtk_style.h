#pragma once
// A compact GTK style sheet so that controls stay legible at the small fixed
// pixel sizes the windows use (GTK's default theme wants far larger minimums).

namespace platform {

// Installs the style sheet for the default screen; safe to call more than once.
// It also fits the arrows' input areas of every spin button to the control
// and draws disabled pictures unchanged.
void install_compact_style();

// The colour the toolkit paints behind a native widget (wxWindow::GetHandle()):
// that of the nearest window, itself included, with a background of its own.
// wxWindow::GetBackgroundColour() gives a system colour that the theme need
// not draw. False when nothing up the tree paints one.
bool background_behind(void* widget, unsigned char rgb[3]);

// Stacks a spin button's arrows (up above down) so both show in a narrow
// control, each taking half its height once GTK gives it its size; the value
// text is hidden. Takes the control's native widget (wxWindow::GetHandle()).
void make_spin_button_vertical(void* widget);

} // namespace platform
