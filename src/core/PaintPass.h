#pragma once
// Labels a road sets just before it blocks on the device ("Waiting for
// device", "Fetching settings...", "Busy") are only seen if the toolkit paints
// them first: the road itself handles no events.
class wxWindow;
class wxString;

namespace paint_pass {

// The toolkit's window events while a loop runs (input stays queued until the
// road ends), until the window has been drawn: right after an earlier frame
// the toolkit holds its next paint back for a moment.
void run(wxWindow* window);

// Sets the control's label and paints it.
void showLabel(wxWindow* control, const wxString& label);

} // namespace paint_pass
