// Level-management page: the value labels of its sliders and spin buttons,
// the order rules between the autoleveling thresholds, and the look-ahead
// limit that follows the sample rate.
#include "admin/AdminSWFrm.h"

#include "admin/LevelLabels.h"
#include "core/IntegerText.h"
#include "core/Parameters.h"

#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

// Limits the look-ahead to a hundredth of the sample rate, rounded down: 44100 gives 441, 48000
// gives 480. The stored value of the current preset is lowered with it; other presets are not
// touched here.
void AdminSWFrm::applyLookAheadMaximum() {
    const int maximum = static_cast<int>(static_cast<uint32_t>(SampleRate) / 100);
    liAdvSpin_->SetRange(liAdvSpin_->GetMin(), maximum);
    // The spin button clamps silently; the stored value must not stay above
    // what the control can show.
    const int p = param::li_adv;
    int32_t stored = 0;
    // Text that is not an integer is left as it is. With a maximum of 441, a stored 480 becomes
    // 441 in both the control and ParameterValues, while a stored 300 stays.
    if (readInteger(ParameterValues[p][currentPreset_].text, &stored) && stored > maximum) {
        liAdvSpin_->SetValue(maximum);
        storeValue(p, currentPreset_, wxString::Format("%d", maximum).utf8_str());
    }
}

// SampleRate must be assigned first, since applyLookAheadMaximum() reads it. The look-ahead label
// is refreshed after the limit, because the limit may have moved its spin button.
void AdminSWFrm::setSampleRate(int rate) {
    SampleRate = rate;
    applyLookAheadMaximum();
    showTimeConstantMs(liAttSpin_, control<wxTextCtrl>("li_att_label"));
    showTimeConstantMs(liRelSpin_, control<wxTextCtrl>("li_rel_label"));
    showSamplesMs(liAdvSpin_, control<wxTextCtrl>("li_adv_label"));
}

// Recomputes the labels from the positions of the controls, not from the stored values, so the
// controls must already show the wanted preset. Each label uses the same function, and for sliders
// the same scale number, as its event handler below; change both together, or a label would jump
// at the first move.
void AdminSWFrm::updateLevelManagementLabels() {
    auto field = [this](const char* key) { return control<wxTextCtrl>(key); };
    auto spin = [this](const char* key) { return control<wxSpinButton>(key); };
    showLevelDb(heThSlider_, field("he_th_label"), 2047.0f);
    showHalfDb(spin("he_pga_down_spinbutton"), field("he_pga_down_label"));
    showFiftyMs(spin("he_step_timeout_spinbutton"), field("he_step_timeout_label"));
    showCount(spin("he_max_overs_spinbutton"), field("he_max_overs_label"));
    showLevelDb(roiUpThSlider_, field("roi_up_th_label"), 32767.0f);
    showHalfDb(spin("roi_pga_down_spinbutton"), field("roi_pga_down_label"));
    showFiftyMs(spin("roi_pga_down_hold_spinbutton"), field("roi_pga_down_hold_label"));
    showTimeConstantSeconds(spin("roi_att_spinbutton"), field("roi_att_label"));
    showLevelDb(roiLowThSlider_, field("roi_low_th_label"), 32767.0f);
    showHalfDb(spin("roi_pga_up_spinbutton"), field("roi_pga_up_label"));
    showFiftyMs(spin("roi_pga_up_hold_spinbutton"), field("roi_pga_up_hold_label"));
    showTimeConstantSeconds(spin("roi_rel_spinbutton"), field("roi_rel_label"));
    showLevelDb(roiNoThSlider_, field("roi_no_th_label"), 32767.0f);
    // Has to run before the li_adv label is written, which would otherwise show a position the
    // limit is about to lower.
    applyLookAheadMaximum();
    showLevelDb(liThSlider_, field("li_th_label"), 32767.0f);
    showTimeConstantMs(liAttSpin_, field("li_att_label"));
    showTimeConstantMs(liRelSpin_, field("li_rel_label"));
    showSamplesMs(liAdvSpin_, field("li_adv_label"));
}

void AdminSWFrm::onHeThSlider(wxScrollEvent&) {
    showLevelDb(heThSlider_, control<wxTextCtrl>("he_th_label"), 2047.0f);
}

// The three roi thresholds keep the order no <= low <= up. Here the upper one is stopped at the
// low one: with low at 1000, a drag to 900 is put back to 1000.
void AdminSWFrm::onRoiUpThSlider(wxScrollEvent&) {
    const int v = roiUpThSlider_->GetValue();
    if (v < roiLowThSlider_->GetValue()) {
        roiUpThSlider_->SetValue(roiLowThSlider_->GetValue());
        return;
    }
    showLevelDb(roiUpThSlider_, control<wxTextCtrl>("roi_up_th_label"), 32767.0f);
}

// The middle threshold is bounded on both sides. With up at 3000 and no at 500, a drag to 3200
// ends at 3000, one to 400 ends at 500, and 2000 is accepted.
void AdminSWFrm::onRoiLowThSlider(wxScrollEvent&) {
    const int v = roiLowThSlider_->GetValue();
    if (v > roiUpThSlider_->GetValue()) {
        roiLowThSlider_->SetValue(roiUpThSlider_->GetValue());
        return;
    }
    if (v < roiNoThSlider_->GetValue()) {
        roiLowThSlider_->SetValue(roiNoThSlider_->GetValue());
        return;
    }
    // An accepted move also makes the new value the top of the lowest slider's range, so that
    // range grows and shrinks with this slider. The check above ensures the lowest slider's value
    // still fits.
    roiNoThSlider_->SetRange(roiNoThSlider_->GetMin(), v);
    showLevelDb(roiLowThSlider_, control<wxTextCtrl>("roi_low_th_label"), 32767.0f);
}

// The range set by onRoiLowThSlider() dates from that slider's last accepted move, so the
// comparison here uses its present position instead.
void AdminSWFrm::onRoiNoThSlider(wxScrollEvent&) {
    const int v = roiNoThSlider_->GetValue();
    if (v > roiLowThSlider_->GetValue()) {
        roiNoThSlider_->SetValue(roiLowThSlider_->GetValue());
        return;
    }
    showLevelDb(roiNoThSlider_, control<wxTextCtrl>("roi_no_th_label"), 32767.0f);
}

void AdminSWFrm::onLiThSlider(wxScrollEvent&) {
    showLevelDb(liThSlider_, control<wxTextCtrl>("li_th_label"), 32767.0f);
}

// Generates handlers that ignore the event and rewrite one label from the spin button's current
// position; they store nothing. The keys are plain strings looked up when the handler runs, so a
// misspelt one compiles and fails only at the first click.
#define SPIN_LABEL_HANDLER(handler, spinKey, labelKey, labelFunction)                              \
    void AdminSWFrm::handler(wxSpinEvent&) {                                                       \
        labelFunction(control<wxSpinButton>(spinKey), control<wxTextCtrl>(labelKey));              \
    }
SPIN_LABEL_HANDLER(onHePgaDownSpin, "he_pga_down_spinbutton", "he_pga_down_label", showHalfDb)
SPIN_LABEL_HANDLER(onHeStepTimeoutSpin, "he_step_timeout_spinbutton", "he_step_timeout_label",
                   showFiftyMs)
SPIN_LABEL_HANDLER(onHeMaxOversSpin, "he_max_overs_spinbutton", "he_max_overs_label", showCount)
SPIN_LABEL_HANDLER(onRoiPgaDownSpin, "roi_pga_down_spinbutton", "roi_pga_down_label", showHalfDb)
SPIN_LABEL_HANDLER(onRoiPgaDownHoldSpin, "roi_pga_down_hold_spinbutton", "roi_pga_down_hold_label",
                   showFiftyMs)
SPIN_LABEL_HANDLER(onRoiAttSpin, "roi_att_spinbutton", "roi_att_label", showTimeConstantSeconds)
SPIN_LABEL_HANDLER(onRoiPgaUpSpin, "roi_pga_up_spinbutton", "roi_pga_up_label", showHalfDb)
SPIN_LABEL_HANDLER(onRoiPgaUpHoldSpin, "roi_pga_up_hold_spinbutton", "roi_pga_up_hold_label",
                   showFiftyMs)
SPIN_LABEL_HANDLER(onRoiRelSpin, "roi_rel_spinbutton", "roi_rel_label", showTimeConstantSeconds)
SPIN_LABEL_HANDLER(onLiAttSpin, "li_att_spinbutton", "li_att_label", showTimeConstantMs)
SPIN_LABEL_HANDLER(onLiRelSpin, "li_rel_spinbutton", "li_rel_label", showTimeConstantMs)
SPIN_LABEL_HANDLER(onLiAdvSpin, "li_adv_spinbutton", "li_adv_label", showSamplesMs)
#undef SPIN_LABEL_HANDLER
