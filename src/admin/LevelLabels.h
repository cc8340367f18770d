#pragma once
// Value texts of the level-management page and the level fields: a raw device
// number shown in physical units.
#include "core/LevelTexts.h"

#include <cstdint>
#include <wx/string.h>

class wxWindow;
class wxTextCtrl;
class wxSpinButton;

// Recording sample rate (Hz) the limiter's millisecond texts use.
extern int32_t SampleRate;

// The texts, for a raw value v.
wxString halfDbText(int v);                   // "%.1f dB" of v x 0.5
wxString fiftyMsText(int v);                  // "%d ms" of v x 50
wxString levelDbText(int v, float reference); // dB against the reference; "-Inf dB" at 0
wxString countText(int v);                    // "%d"
wxString timeConstantSecondsText(int v);      // "%.2f s"
wxString timeConstantMsText(int v);           // "%.1f ms" at SampleRate
wxString samplesMsText(int v);                // "%.2f ms" of v samples at SampleRate

// Write the text of the control's current value (a slider or spin button) into the field.
void showHalfDb(wxWindow* control, wxTextCtrl* field);
void showFiftyMs(wxWindow* control, wxTextCtrl* field);
void showLevelDb(wxWindow* control, wxTextCtrl* field, float reference);
void showCount(wxWindow* control, wxTextCtrl* field);
void showTimeConstantSeconds(wxWindow* control, wxTextCtrl* field);
void showTimeConstantMs(wxWindow* control, wxTextCtrl* field);
void showSamplesMs(wxWindow* control, wxTextCtrl* field);

void showLevelDbText(wxTextCtrl* field, wxSpinButton* spin);
