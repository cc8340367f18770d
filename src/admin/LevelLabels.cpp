/*
 * Turns raw device numbers into texts in physical units and writes them into text fields. Each
 * show function reads its slider or spin button through valueOf, passes the number to the matching
 * text function and sets the result in the field. The limiter's millisecond texts also depend on
 * the global SampleRate, read at each call, so texts already shown do not follow a later change of
 * rate.
 */
#include "admin/LevelLabels.h"

#include <cmath>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

int32_t SampleRate = 44100;

namespace {

// Locale-independent fixed-point text with a unit.
wxString fixed(double value, int decimals, const char* unit) {
    return wxString::FromCDouble(value, decimals) + unit;
}

// A control that is neither a slider nor a spin button, or a null pointer, fails both casts and
// counts as 0.
int valueOf(wxWindow* control) {
    if (auto* slider = dynamic_cast<wxSlider*>(control))
        return slider->GetValue();
    if (auto* spin = dynamic_cast<wxSpinButton*>(control))
        return spin->GetValue();
    return 0;
}

} // namespace

wxString halfDbText(int v) { return fixed(v * 0.5, 1, " dB"); }

wxString fiftyMsText(int v) { return wxString::Format("%d ms", v * 50); }

wxString levelDbText(int v, float reference) {
    // Zero has no logarithm, so it gets its own text. With reference 32768, v = 16384 gives "-6.0
    // dB".
    if (v == 0)
        return "-Inf dB";
    return fixed(20.0 * std::log10(v / static_cast<double>(reference)), 1, " dB");
}

wxString countText(int v) { return wxString::Format("%d", v); }

wxString timeConstantSecondsText(int v) {
    float seconds = 0.0f;
    // Solves (1 - 2^-v)^n = 0.11 for n and takes 0.05 s per step: v = 1 gives n = 3.18 and "0.16
    // s".
    if (v != 0)
        seconds =
            static_cast<float>(0.05 * (std::log(0.11) / std::log(1.0 - 1.0 / std::pow(2.0, v))));
    return fixed(seconds, 2, " s");
}

wxString timeConstantMsText(int v) {
    float ms = 0.0f;
    if (v != 0) {
        const double rate = static_cast<uint32_t>(SampleRate);
        // The same n as in timeConstantSecondsText, but with one step per sample: v = 10 gives n =
        // 2259, at 44100 Hz "51.2 ms".
        ms = static_cast<float>(std::log(0.11) /
                                (std::log(1.0 - 1.0 / std::pow(2.0, v)) * rate / 1000.0));
    }
    return fixed(ms, 1, " ms");
}

wxString samplesMsText(int v) {
    const double rate = static_cast<uint32_t>(SampleRate);
    // rate is a double, so the division keeps its fraction: 441 samples at 44100 Hz give "10.00
    // ms".
    return fixed(v / rate * 1000.0, 2, " ms");
}

void showHalfDb(wxWindow* c, wxTextCtrl* f) { f->SetValue(halfDbText(valueOf(c))); }
void showFiftyMs(wxWindow* c, wxTextCtrl* f) { f->SetValue(fiftyMsText(valueOf(c))); }
void showLevelDb(wxWindow* c, wxTextCtrl* f, float r) { f->SetValue(levelDbText(valueOf(c), r)); }
void showCount(wxWindow* c, wxTextCtrl* f) { f->SetValue(countText(valueOf(c))); }
void showTimeConstantSeconds(wxWindow* c, wxTextCtrl* f) {
    f->SetValue(timeConstantSecondsText(valueOf(c)));
}
void showTimeConstantMs(wxWindow* c, wxTextCtrl* f) { f->SetValue(timeConstantMsText(valueOf(c))); }
void showSamplesMs(wxWindow* c, wxTextCtrl* f) { f->SetValue(samplesMsText(valueOf(c))); }

void showLevelDbText(wxTextCtrl* field, wxSpinButton* spin) {
    field->SetValue(levelText(spin->GetValue(), spin->GetMin()));
}
