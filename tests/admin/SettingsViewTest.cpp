// Values in the controls, what a change stores, the rules between parameters
// and the texts that follow their spin buttons.
#include "SettingsViewFixture.h"

#include <cstdlib>

#include "admin/LevelLabels.h"
#include "core/DeviceCharset.h"

namespace {

// Joins the entries with "|" in front of each but the first, so one comparison covers their
// number, order and text. Three entries give "128|160|192", an empty list gives an empty string.
wxString itemsOf(wxChoice* c) {
    wxString items;
    for (unsigned i = 0; i < c->GetCount(); ++i)
        items += (i ? "|" : "") + c->GetString(i);
    return items;
}

// Choosing a format selects the first entry of each rebuilt list: BWF has no 32000, so it lands on
// 44100. The rows run on one window, and MP2 comes again after WAV to show that the lists grow
// back from the single "---".
TEST_F(SettingsViewTest, FormatRebuildsBitrateAndSampleRateChoices) {
    struct Case {
        const char* format;
        const char* bitrates;
        const char* bitrate; // selected and stored
        const char* rates;
        const char* rate; // selected and stored
        bool metadata;
    } cases[] = {
        {"MP2", "128|160|192", "128", "32000|44100|48000", "32000", false},
        {"BWF", "---", "---", "44100|48000", "44100", true},
        {"WAV", "---", "---", "32000|44100|48000", "32000", false},
        {"MP2", "128|160|192", "128", "32000|44100|48000", "32000", false},
    };
    setState(4, true);
    auto* bitrate = get<wxChoice>("rec_compr_rate");
    auto* rate = get<wxChoice>("rec_sample_rate");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The last entry is 48000 in each list met here, and no row expects 48000 afterwards. The
        // rate seen below must therefore come from the format change and not from an earlier
        // selection.
        choose("rec_sample_rate", rate->GetString(rate->GetCount() - 1)); // start elsewhere
        choose("rec_format", c.format);
        // Preset 1 is the one the window opens on, so changes made through the controls are stored
        // there.
        EXPECT_STREQ(stored("rec_file_format", 1), c.format);
        EXPECT_EQ(itemsOf(bitrate), c.bitrates);
        EXPECT_EQ(bitrate->GetStringSelection(), c.bitrate);
        EXPECT_STREQ(stored("rec_bitrate", 1), c.bitrate);
        EXPECT_EQ(itemsOf(rate), c.rates);
        EXPECT_EQ(rate->GetStringSelection(), c.rate);
        EXPECT_STREQ(stored("rec_sample_rate", 1), c.rate);
        EXPECT_EQ(get("MetaDataBtn")->IsEnabled(), c.metadata);
        // The look-ahead limit moves with the rate the format selected: 44100 / 100 gives 441,
        // 32000 / 100 gives 320.
        EXPECT_EQ(get<wxSpinButton>("li_adv_spinbutton")->GetMax(), atoi(c.rate) / 100);
    }
}

// Unlike a format chosen by the user, a format that is merely shown must not reset the other two
// values. MP2 is stored with 160 and 44100, neither of which is the first entry of its list, so a
// reset to the first entry would be noticed.
TEST_F(SettingsViewTest, ShowingAFormatShowsItsStoredBitrateAndSampleRate) {
    enablePresets();
    struct Case {
        const char* format;
        const char* bitrate;
        const char* rate;
        const char* bitrates;
        const char* rates;
    } cases[] = {
        {"MP2", "160", "44100", "128|160|192", "32000|44100|48000"},
        {"BWF", "---", "48000", "---", "44100|48000"},
        {"WAV", "---", "32000", "---", "32000|44100|48000"},
    };
    // Presets 2 to 4 are all filled before the first is shown. Neighbours differ in format and
    // rate, so values carried over from one preset to the next would fail the comparison.
    for (int i = 0; i < 3; ++i) {
        storeValue(index("rec_file_format"), 2 + i, cases[i].format);
        storeValue(index("rec_bitrate"), 2 + i, cases[i].bitrate);
        storeValue(index("rec_sample_rate"), 2 + i, cases[i].rate);
    }
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.format);
        showPreset(2 + i);
        EXPECT_EQ(itemsOf(get<wxChoice>("rec_compr_rate")), c.bitrates);
        EXPECT_EQ(get<wxChoice>("rec_compr_rate")->GetStringSelection(), c.bitrate);
        EXPECT_EQ(itemsOf(get<wxChoice>("rec_sample_rate")), c.rates);
        EXPECT_EQ(get<wxChoice>("rec_sample_rate")->GetStringSelection(), c.rate);
        // Rebuilding the list while showing must not write a different bitrate back to the preset.
        EXPECT_STREQ(stored("rec_bitrate", 2 + i), c.bitrate);
        // The global rate follows the preset on show, not just the selection in the control.
        EXPECT_EQ(SampleRate, atoi(c.rate));
    }
}

// The format permission may be on only while both others are. Each step starts from the result of
// the one before: bitrate off takes the format with it, format on brings the bitrate back, sample
// rate off takes the format again. Bitrate on then changes nothing else, and format off leaves the
// other two as they are.
TEST_F(SettingsViewTest, FormatPermissionCouplesBitrateAndSampleRatePermissions) {
    enablePresets();
    showPreset(3);
    setState(4, true);
    struct Step {
        const char* box;
        bool on;
        const char *format, *bitrate, *rate; // stored in preset 3 afterwards
    } steps[] = {
        {"allow_set_bitrate", false, "0", "0", "1"},     {"allow_set_format", true, "1", "1", "1"},
        {"allow_set_sample_rate", false, "0", "1", "0"}, {"allow_set_bitrate", true, "0", "1", "0"},
        {"allow_set_format", false, "0", "1", "0"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.box) + (s.on ? " on" : " off"));
        tick(s.box, s.on);
        const char* names[] = {"allow_set_format", "allow_set_bitrate", "allow_set_sample_rate"};
        const char* values[] = {s.format, s.bitrate, s.rate};
        for (int i = 0; i < 3; ++i) {
            // Store and check box are compared with the same expected value, since the rule has to
            // move boxes the user did not touch.
            EXPECT_STREQ(stored(names[i], 3), values[i]) << names[i];
            EXPECT_EQ(get<wxCheckBox>(names[i])->GetValue(), values[i][0] == '1') << names[i];
            EXPECT_STREQ(stored(names[i], 4), "1") << names[i]; // other presets untouched
        }
    }
    // A preset that is not shown changes in the store only.
    storeValue(index("allow_set_bitrate"), 5, "0");
    storeValue(index("allow_set_format"), 5, "1");
    // No control shows preset 5, so the rule is run by hand for it. The format's "1" lifts the
    // bitrate from "0" to "1", while the box keeps showing preset 3, where the last step left the
    // format off.
    admin().onParameterChanged(index("allow_set_format"), 5, false);
    EXPECT_STREQ(stored("allow_set_bitrate", 5), "1");
    EXPECT_FALSE(get<wxCheckBox>("allow_set_format")->GetValue());
}

// Automatic stop depends on voice activation: switching activation off stores "0" for the stop,
// unticks its box and disables it.
TEST_F(SettingsViewTest, VoiceActivationOffForcesAutostopOff) {
    setState(4, true);
    // Activation comes first because it is what enables the automatic stop's box.
    tick("var_on_after_boot", true);
    EXPECT_TRUE(get("var_auto_stop")->IsEnabled());
    tick("var_auto_stop", true);
    EXPECT_STREQ(stored("rec_var_autostop_enabled", 1), "1");
    tick("var_on_after_boot", false);
    EXPECT_STREQ(stored("rec_var_autostop_enabled", 1), "0");
    EXPECT_FALSE(get<wxCheckBox>("var_auto_stop")->GetValue());
    EXPECT_FALSE(get("var_auto_stop")->IsEnabled());

    // Stored off in a preset that is not shown: forced there, the view untouched.
    enablePresets();
    // Both boxes are ticked again in the shown preset, so a rule that reached the view by mistake
    // would visibly untick or disable the second one.
    tick("var_on_after_boot", true);
    tick("var_auto_stop", true);
    storeValue(index("rec_var_autostop_enabled"), 6, "1");
    // Activation is off by default, so preset 6 now holds a stop without activation. Running the
    // rule for that preset turns its "1" into "0".
    admin().onParameterChanged(index("rec_var_active_after_boot"), 6, false);
    EXPECT_STREQ(stored("rec_var_autostop_enabled", 6), "0");
    EXPECT_TRUE(get<wxCheckBox>("var_auto_stop")->GetValue());
    EXPECT_TRUE(get("var_auto_stop")->IsEnabled());
}

// The lowest level, -68, reads as "-Inf", while -67 is still a number. The balanced output adds 6
// to the line-out text, so -10 reads "-4dBu" and 0 reads "6dBu", but -68 stays "-Inf" and does not
// become -62. The shutdown time is split into hours and minutes: 179 is 2 * 60 + 59, shown as
// "02:59".
TEST_F(SettingsViewTest, LevelTextsFollowTheirSpinButtons) {
    struct Case {
        const char* output; // item of play_output_selection
        const char* spinName;
        int value;
        const char* field;
        const char* text;
    } cases[] = {
        {"Headphone", "play_lineout_level_spin", -68, "play_lineout_level_text", "-Inf dBu"},
        {"Lineout (balanced)", "play_lineout_level_spin", -68, "play_lineout_level_text",
         "-Inf dBu"},
        {"Headphone", "play_lineout_level_spin", -10, "play_lineout_level_text", "-10dBu"},
        {"Lineout", "play_lineout_level_spin", -10, "play_lineout_level_text", "-10dBu"},
        {"Lineout (balanced)", "play_lineout_level_spin", -10, "play_lineout_level_text", "-4dBu"},
        {"Lineout (balanced)", "play_lineout_level_spin", 0, "play_lineout_level_text", "6dBu"},
        {"Headphone", "play_headset_level_spin", -68, "play_headset_level_text", "-Inf dB"},
        {"Headphone", "play_headset_level_spin", -67, "play_headset_level_text", "-67dB"},
        {"Headphone", "mess_level_group2_spin", -68, "mess_level_group2_text", "-Inf dB"},
        {"Headphone", "mess_level_group2_spin", 0, "mess_level_group2_text", "0dB"},
        {"Headphone", "pm_shutdown_time_spin", 179, "pm_shutdown_time_edit", "02:59"},
        {"Headphone", "pm_shutdown_time_spin", 75, "pm_shutdown_time_edit", "01:15"},
        {"Headphone", "pm_shutdown_time_spin", 10, "pm_shutdown_time_edit", "00:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spinName) + " " + std::to_string(c.value) + " " + c.output);
        spin(c.spinName, c.value);
        choose("play_output_selection", c.output); // the selection rewrites the line-out text
        EXPECT_EQ(get<wxTextCtrl>(c.field)->GetValue(), c.text);
        // The store keeps the plain spin value whatever the output: with the balanced line-out,
        // -10 is stored as "-10" although the text says "-4dBu".
        EXPECT_EQ(stored(AdminSWFrmTestAccess::parameterOf(get(c.spinName))->name, 1),
                  std::to_string(c.value));
        // Each spin handler writes its own text only.
        get<wxTextCtrl>(c.field)->ChangeValue("?");
        // The value is the same as before, so the text can only come back if the handler writes it
        // on the event itself. ChangeValue raises no text event, so the "?" does not count as
        // typing.
        spin(c.spinName, c.value);
        EXPECT_EQ(get<wxTextCtrl>(c.field)->GetValue(), c.text);
    }
    // The two level fields are checked against each other: the "?" put in the line-out text has to
    // survive a change of the headset level.
    spin("play_lineout_level_spin", -10);
    spin("play_headset_level_spin", -20);
    get<wxTextCtrl>("play_lineout_level_text")->ChangeValue("?");
    EXPECT_EQ(get<wxTextCtrl>("play_headset_level_text")->GetValue(), "-20dB");
    spin("play_headset_level_spin", -21);
    EXPECT_EQ(get<wxTextCtrl>("play_lineout_level_text")->GetValue(), "?");
}

// The manual controls are enabled exactly while autosync is off. The order on, off, on covers both
// directions, so the last pass proves that they are disabled again.
TEST_F(SettingsViewTest, AutosyncDisablesTheManualClock) {
    // The date picker, hour, minute, "Sync now" and "Use host time".
    const int manual[] = {1249, 1250, 1251, 1237, 1253};
    wxWindow* clock = page("Clock");
    ASSERT_NE(clock, nullptr);
    for (bool autosync : {true, false, true}) {
        tick("rtc_autosync_enable", autosync);
        for (int id : manual) {
            wxWindow* w = childWithId(clock, id);
            ASSERT_NE(w, nullptr) << id;
            // IsThisEnabled looks at the control's own flag only, so a disabled parent cannot pass
            // for a disabled control.
            EXPECT_EQ(w->IsThisEnabled(), !autosync) << id << " autosync " << autosync;
        }
        // This setting is global: one tick has to reach all presets, not just the one on show.
        for (int p = 0; p < PresetCount; ++p)
            EXPECT_STREQ(stored("rtc_autosync", p), autosync ? "1" : "0") << p;
    }
}

// The look-ahead cannot exceed a hundredth of the sample rate, in the control
// and in the store.
TEST_F(SettingsViewTest, LowerSampleRateClampsTheStoredLookAhead) {
    // The label is the look-ahead divided by the rate: 400 / 44100 s is 9.07 ms, 320 / 32000 s is
    // 10.00 ms and 320 / 48000 s is 6.67 ms.
    auto* lookAhead = get<wxSpinButton>("li_adv_spinbutton");
    // 400 fits at first because the default rate of 48000 allows 480.
    spin("li_adv_spinbutton", 400);
    EXPECT_STREQ(stored("li_adv", 1), "400");
    struct Step {
        const char* rate;
        int max, shown;
        const char* stored;
        const char* label;
    } steps[] = {
        {"44100", 441, 400, "400", "9.07 ms"},
        {"32000", 320, 320, "320", "10.00 ms"},
        {"48000", 480, 320, "320", "6.67 ms"},
    };
    // The steps build on each other. At 32000 the limit of 320 cuts the 400, and going up to 48000
    // raises the limit to 480 but does not bring the 400 back, because the cut value has replaced
    // it in the store too.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.rate);
        choose("rec_sample_rate", s.rate);
        EXPECT_EQ(lookAhead->GetMax(), s.max);
        EXPECT_EQ(lookAhead->GetValue(), s.shown);
        EXPECT_STREQ(stored("li_adv", 1), s.stored);
        EXPECT_EQ(get<wxTextCtrl>("li_adv_label")->GetValue(), s.label);
    }
}

// Switching presets shows each preset's own look-ahead and noise floor, not
// what the previous preset left in the controls.
TEST_F(SettingsViewTest, SwitchingPresetsKeepsEachPresetsLimits) {
    enablePresets();
    // Preset 1 sits right at its limit of 480, which is above the 320 that preset 2 allows.
    // Setting limits and values in the wrong order during a switch would cut one of the two
    // presets.
    storeValue(index("rec_sample_rate"), 1, "48000");
    storeValue(index("li_adv"), 1, "480");
    storeValue(index("rec_sample_rate"), 2, "32000");
    storeValue(index("li_adv"), 2, "300");
    storeValue(index("roi_low_th"), 2, "6000");
    // 5000 lies above the 3000 the slider is narrowed to below, so it can only be shown in preset
    // 2 if the range is widened before the value is set.
    storeValue(index("roi_no_th"), 2, "5000");
    showPreset(1);
    // Dragging the lower target narrows the noise floor's range.
    auto* low = get<wxSlider>("roi_low_th_slider");
    wxtest::slide(low, 3000, wxEVT_SCROLL_THUMBTRACK);
    ASSERT_EQ(get<wxSlider>("roi_no_th_slider")->GetMax(), 3000);

    // The rate drops to 32000 while the control still holds 480 from preset 1. That leftover must
    // be neither clamped to 320 nor stored in place of preset 2's 300.
    showPreset(2);
    EXPECT_EQ(get<wxSpinButton>("li_adv_spinbutton")->GetValue(), 300);
    EXPECT_EQ(get<wxSpinButton>("li_adv_spinbutton")->GetMax(), 320);
    EXPECT_STREQ(stored("li_adv", 2), "300");
    EXPECT_EQ(get<wxSlider>("roi_no_th_slider")->GetMax(), 32767);
    EXPECT_EQ(get<wxSlider>("roi_no_th_slider")->GetValue(), 5000);
    // 300 / 32000 s is 9.375 ms, rounded to two places.
    EXPECT_EQ(get<wxTextCtrl>("li_adv_label")->GetValue(), "9.38 ms");
    // On the way back the limit has to rise to 480 before the value is set, or 480 would come out
    // as 320.
    showPreset(1);
    EXPECT_EQ(get<wxSpinButton>("li_adv_spinbutton")->GetValue(), 480);
    EXPECT_STREQ(stored("li_adv", 1), "480");
}

// Each preset gets its own name, level, threshold and gain, all computed from its number, so that
// a value left over from another preset is recognised. There are only six frequencies, so they
// repeat from preset 6 on: preset 9 takes entry 9 % 6 = 3, which is "150".
TEST_F(SettingsViewTest, EachPresetShowsItsOwnValues) {
    enablePresets();
    const char* freqs[] = {"80", "100", "120", "150", "180", "200"};
    for (int p = 0; p < PresetCount; ++p) {
        storeValue(index("preset_name"), p, wxString::Format("Name_%d", p).c_str());
        storeValue(index("rec_mic_level"), p, std::to_string(10 + p).c_str());
        storeValue(index("rec_highpass_freq"), p, freqs[p % 6]);
        storeValue(index("li_th"), p, std::to_string(1000 * p + 1).c_str());
        storeValue(index("rec_stop_double"), p, p % 2 ? "1" : "0");
        storeValue(index("he_pga_down"), p, std::to_string(-p).c_str());
    }
    auto* micLevel = dynamic_cast<wxSpinCtrl*>(panelAt(frame, 0, 0)->FindWindow(1107));
    ASSERT_NE(micLevel, nullptr);
    // Each preset is visited once and out of order, so the result cannot depend on stepping up
    // from the one before.
    for (int p : {9, 0, 4, 1, 8, 2, 7, 3, 6, 5}) {
        SCOPED_TRACE(p);
        showPreset(p);
        EXPECT_EQ(admin().currentPreset(), p);
        // Exactly one button may be down, the one of the preset on show.
        for (int b = 0; b < PresetCount; ++b)
            EXPECT_EQ(presetButton(b)->GetValue(), b == p) << b;
        EXPECT_EQ(get<wxTextCtrl>("preset_name")->GetValue(), wxString::Format("Name_%d", p));
        EXPECT_EQ(micLevel->GetValue(), 10 + p);
        EXPECT_EQ(get<wxChoice>("hpf_freq")->GetStringSelection(), freqs[p % 6]);
        EXPECT_EQ(get<wxSlider>("li_th_slider")->GetValue(), 1000 * p + 1);
        EXPECT_EQ(get<wxCheckBox>("rec_stop_double")->GetValue(), p % 2 == 1);
        EXPECT_EQ(get<wxSpinButton>("he_pga_down_spinbutton")->GetValue(), -p);
        // One step is half a decibel: preset 9 stores -9 and reads "-4.5 dB". The sign is applied
        // to the integer, so preset 0 gives "0.0 dB" and not "-0.0 dB". FromCDouble writes a point
        // in any locale.
        EXPECT_EQ(get<wxTextCtrl>("he_pga_down_label")->GetValue(),
                  wxString::FromCDouble(-p * 0.5, 1) + " dB");
    }
}

// Asking for preset 7 while the store says that presets are off has to end on preset 1, with
// preset 1's values in the controls.
TEST_F(SettingsViewTest, PresetSevenWithPresetsStoredOffEndsOnPresetOne) {
    enablePresets();
    storeValue(index("preset_name"), 1, "One");
    storeValue(index("preset_name"), 7, "Seven");
    storeValue(index("rec_mic_level"), 1, "11");
    storeValue(index("rec_mic_level"), 7, "17");
    storeValue(index("li_adv"), 1, "21");
    storeValue(index("li_adv"), 7, "27");
    showPreset(7);
    ASSERT_EQ(admin().currentPreset(), 7);
    storeValue(index("presets_enabled"), 0, "0"); // as a loaded file leaves it
    // The button of preset 7 is passed on purpose: the switch in the store outranks the preset
    // asked for.
    showPreset(7);
    EXPECT_EQ(admin().currentPreset(), 1);
    EXPECT_FALSE(admin().presetsEnabled());
    EXPECT_EQ(get<wxTextCtrl>("preset_name")->GetValue(), "One");
    EXPECT_EQ(dynamic_cast<wxSpinCtrl*>(panelAt(frame, 0, 0)->FindWindow(1107))->GetValue(), 11);
    EXPECT_EQ(get<wxSpinButton>("li_adv_spinbutton")->GetValue(), 21);
    // Shown texts are stored back, so a redirect that came too late could write one preset's name
    // into the other. Both names must be as they were.
    EXPECT_STREQ(stored("preset_name", 7), "Seven");
    EXPECT_STREQ(stored("preset_name", 1), "One");
    for (int b = 0; b < PresetCount; ++b) {
        EXPECT_EQ(presetButton(b)->GetValue(), b == 1) << b;
        // Presets 0 and 1 stay available when presets are off.
        EXPECT_EQ(presetButton(b)->IsEnabled(), b <= 1) << b;
    }
}

// Switching presets off has to move everything at once: the preset on show, the buttons, the
// chooser, the menu's check mark and the stored switch in every preset.
TEST_F(SettingsViewTest, UntickingPresetsFallsBackToPresetOne) {
    setState(4, true);
    tick("presets_enabled", true);
    auto* chooser = get<wxChoice>("ActivePresetChooser");
    EXPECT_EQ(chooser->GetCount(), 10u);
    EXPECT_TRUE(bar()->IsChecked(AdminSWFrm::ID_MENU_ENABLE_PRESETS));
    showPreset(5);
    // Entry 5 will not exist in the shortened list, so the chooser needs a new selection as well.
    // SetSelection raises no event of its own.
    chooser->SetSelection(5);
    tick("presets_enabled", false);
    EXPECT_EQ(admin().currentPreset(), 1);
    for (int b = 0; b < PresetCount; ++b) {
        EXPECT_EQ(presetButton(b)->IsEnabled(), b <= 1) << b;
        EXPECT_EQ(presetButton(b)->GetValue(), b == 1) << b;
    }
    EXPECT_EQ(itemsOf(chooser), "DEFAULT|PRESET 1");
    EXPECT_EQ(chooser->GetStringSelection(), "PRESET 1");
    EXPECT_FALSE(bar()->IsChecked(AdminSWFrm::ID_MENU_ENABLE_PRESETS));
    for (int p = 0; p < PresetCount; ++p)
        EXPECT_STREQ(stored("presets_enabled", p), "0") << p;
}

// Refilling keeps the selected position if the new list still has it and otherwise selects entry
// 1. With presets off only entries 0 and 1 remain, so 5 becomes 1 while 0 stays 0. No selection at
// all also becomes 1.
TEST_F(SettingsViewTest, ActivePresetChooserKeepsAnItemSelected) {
    auto* chooser = get<wxChoice>("ActivePresetChooser");
    struct Case {
        bool enabled;
        int before; // -1: no selection
        unsigned count;
        int after;
    } cases[] = {
        {true, 5, 10, 5}, {true, 9, 10, 9}, {true, 0, 10, 0}, {true, -1, 10, 1},
        {false, 5, 2, 1}, {false, 0, 2, 0}, {false, 1, 2, 1}, {false, -1, 2, 1},
    };
    for (const Case& c : cases) {
        // Starts each row from the full list of ten, since a row before may have left two entries,
        // where 5 or 9 could not be selected.
        admin().fillActivePresetChooser(true);
        chooser->SetSelection(c.before);
        admin().fillActivePresetChooser(c.enabled);
        EXPECT_EQ(chooser->GetCount(), c.count) << c.enabled << " " << c.before;
        EXPECT_EQ(chooser->GetSelection(), c.after) << c.enabled << " " << c.before;
        // Entry 0 is "DEFAULT", so position and preset number agree: the tenth entry is "PRESET
        // 9".
        EXPECT_EQ(chooser->GetString(c.count - 1), c.enabled ? "PRESET 9" : "PRESET 1");
    }
}

// Typed text is stored as the device takes it, and the field shows what was stored.
TEST_F(SettingsViewTest, TypedTextIsStoredAsTheDeviceTakesIt) {
    enablePresets();
    showPreset(3);
    // The fields differ in what they replace by an underscore. The label takes neither blank nor
    // "#", so " #2" becomes "__2", while the preset name keeps both. The euro sign is replaced in
    // the two fields that try it, but "ä" is kept.
    struct Case {
        const char* field;
        const char* parameter;
        const char* before;
        const char* typed;
        const char* result; // stored and shown
        bool global;
    } cases[] = {
        {"mic_label", "mic_label", "Desk", " #2", "Desk__2", true},
        {"preset_name", "preset_name", "Desk", " #2", "Desk #2", false},
        {"rec_filename_prefix", "rec_filename_prefix", "Take", "ä €", "Takeä__", false},
        {"preset_name", "preset_name", "Desk", "€", "Desk_", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " + " + c.typed);
        auto* field = get<wxTextCtrl>(c.field);
        field->SetValue(wxString::FromUTF8(c.before));
        field->SetInsertionPointEnd();
        // WriteText inserts at the cursor like typing, so the filter meets the new characters
        // behind text that is already there.
        field->WriteText(wxString::FromUTF8(c.typed));
        EXPECT_EQ(field->GetValue(), wxString::FromUTF8(c.result));
        for (int p = 0; p < PresetCount; ++p) {
            // A global text must have reached all presets, any other one only preset 3. The
            // comparison below also fails if a preset holds the result when it should not.
            const bool expected = p == 3 || c.global;
            EXPECT_EQ(wxString::FromUTF8(c.result) == fromDeviceBytes(stored(c.parameter, p)),
                      expected)
                << p;
        }
    }
}

// A field holds at most 59 characters: after 58 times "a" the "b" still fits and the "c" is
// dropped, in the field and in the store.
TEST_F(SettingsViewTest, TheSixtiethCharacterIsRefused) {
    for (const char* name : {"mic_label", "preset_name", "rec_filename_prefix"}) {
        auto* field = get<wxTextCtrl>(name);
        field->SetValue(wxString('a', 58));
        for (const char* typed : {"b", "c"}) {
            // The cursor is set again for each character, so a refused one cannot be mistaken for
            // one inserted elsewhere.
            field->SetInsertionPointEnd();
            field->WriteText(typed);
        }
        EXPECT_EQ(field->GetValue(), wxString('a', 58) + "b") << name;
        EXPECT_EQ(std::string(stored(name, 1)), std::string(58, 'a') + "b") << name;
    }
}

// Showing a stored text stores it back the way the field gives it.
TEST_F(SettingsViewTest, ShownTextsAreStoredBackFiltered) {
    enablePresets();
    // Blanks and "#" become underscores in the label, and the prefix replaces its blank. The
    // preset name keeps those inside but loses the two blanks at its end.
    struct Case {
        const char* parameter;
        const char* stored;
        const char* result;
        bool global;
    } cases[] = {
        {"mic_label", "Hall A#1", "Hall_A_1", true},
        {"preset_name", "Hall A#1  ", "Hall A#1", false},
        {"rec_filename_prefix", "x y", "x_y", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        storeValue(index(c.parameter), 4, c.stored);
        showPreset(4);
        EXPECT_EQ(get<wxTextCtrl>(c.parameter)->GetValue(), c.result);
        EXPECT_STREQ(stored(c.parameter, 4), c.result);
        // Preset 2 is not shown here, so it can hold the result only if the write-back went to all
        // presets.
        EXPECT_EQ(std::string(stored(c.parameter, 2)) == c.result, c.global);
    }
}

// Text that is no number leaves box, spin button and slider as they were, and an unlisted choice
// keeps the old selection. A readable value does change the control: "2" unticks the box, "SPLIT"
// selects "split" in spite of its case, and "accu" is shown as "internal".
TEST_F(SettingsViewTest, ValuesAControlCannotShowLeaveItUnchanged) {
    struct Case {
        const char* parameter;
        const char* control;
        const char* first; // shown before
        const char* value; // then shown
        const char* shown; // what the control shows afterwards
    } cases[] = {
        {"rec_stop_double", "rec_stop_double", "1", "2", "0"},
        {"rec_stop_double", "rec_stop_double", "1", "on", "1"},
        {"rec_stop_double", "rec_stop_double", "0", " 1 ", "0"}, // a trailing blank is not a number
        {"rec_highpass_freq", "hpf_freq", "120", "999", "120"},
        {"rec_break_mode", "rec_break_mode", "marker", "SPLIT", "split"},
        {"pm_prefered_power_source", "pm_prefered_power_source", "battery", "accu", "internal"},
        {"pm_prefered_power_source", "pm_prefered_power_source", "accu", "internal", "internal"},
        {"he_pga_down", "he_pga_down_spinbutton", "-4", "-3x", "-4"},
        {"li_th", "li_th_slider", "700", "", "700"},
        {"li_th", "li_th_slider", "700", "800", "800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + c.value);
        const int p = index(c.parameter);
        // The first value is shown before the second is tried, so "unchanged" means this known
        // state and not whatever the row before left.
        storeValue(p, 1, c.first);
        admin().showParameterValue(p, 1);
        storeValue(p, 1, c.value);
        admin().showParameterValue(p, 1);
        wxString shown;
        wxWindow* w = get(c.control);
        // Each kind of control is turned into text so that one column can hold all expectations. A
        // check box reads "1" or "0".
        if (auto* box = dynamic_cast<wxCheckBox*>(w))
            shown = box->GetValue() ? "1" : "0";
        else if (auto* choice = dynamic_cast<wxChoice*>(w))
            shown = choice->GetStringSelection();
        else if (auto* s = dynamic_cast<wxSpinButton*>(w))
            shown << s->GetValue();
        else if (auto* slider = dynamic_cast<wxSlider*>(w))
            shown << slider->GetValue();
        EXPECT_EQ(shown, c.shown);
        EXPECT_STREQ(stored(c.parameter, 1), c.value); // nothing is corrected
    }
}

// A number for a control must be the whole text (leading blanks and a sign
// allowed) and fit 32 bits; anything else leaves the control as it was.
TEST_F(SettingsViewTest, NumbersForControlsAreWholeAndFit32Bits) {
    struct Control {
        const char* parameter;
        const char* name;
        int before;
    } controls[] = {
        {"rec_mic_level", "", 18}, // spin control (found by id below)
        {"he_max_overs", "he_max_overs_spinbutton", 5},
        {"li_th", "li_th_slider", 700},
        {"rec_stop_double", "rec_stop_double", 1},
    };
    // The large numbers are chosen to betray a cut to 32 bits: 4294967297 is 2^32 + 1 and
    // -4294967295 is -2^32 + 1, and both would come out as 1. 2147483648 and -2147483649 lie just
    // outside the signed range at either end.
    struct Case {
        const char* text;
        bool taken;
        int value; // when taken: 1 stands for "ticked" on the check box
    } cases[] = {
        {"1", true, 1},
        {" 1", true, 1},
        {"+1", true, 1},
        {"1 ", false, 0},
        {"1\n", false, 0},
        {"1\t", false, 0},
        {"4294967297", false, 0},
        {"-4294967295", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"1x", false, 0},
        {"0x1", false, 0},
    };
    // Reads a control as a number whatever its kind. An empty name stands for the microphone
    // level, which is looked up by its id.
    auto shown = [this](const Control& c) -> int {
        if (!*c.name)
            return dynamic_cast<wxSpinCtrl*>(panelAt(frame, 0, 0)->FindWindow(1107))->GetValue();
        wxWindow* w = get(c.name);
        if (auto* s = dynamic_cast<wxSpinButton*>(w))
            return s->GetValue();
        if (auto* slider = dynamic_cast<wxSlider*>(w))
            return slider->GetValue();
        return dynamic_cast<wxCheckBox*>(w)->GetValue() ? 1 : 0;
    };
    for (const Control& c : controls)
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.parameter) + " \"" + k.text + "\"");
            const int p = index(c.parameter);
            storeValue(p, 1, std::to_string(c.before).c_str());
            admin().showParameterValue(p, 1);
            // Stops the test if the starting value did not arrive, because a refused text is
            // recognised only by that value still being there.
            ASSERT_EQ(shown(c), c.before);
            storeValue(p, 1, k.text);
            admin().showParameterValue(p, 1);
            EXPECT_EQ(shown(c), k.taken ? k.value : c.before);
        }
    // "4294967321" once showed as 25.
    storeValue(index("li_th"), 1, "4294967321");
    // The number is 2^32 + 25. The slider still holds 700 from the last threshold row, whose "0x1"
    // was refused, and has to keep it.
    admin().showParameterValue(index("li_th"), 1);
    EXPECT_EQ(get<wxSlider>("li_th_slider")->GetValue(), 700);
}

// Only the sample rate's rule drops trailing blanks before it reads the number.
TEST_F(SettingsViewTest, SampleRateRuleDropsTrailingBlanks) {
    // A blank or line break at the end is accepted here, unlike in the controls' own numbers. Too
    // large a number, letters among the digits or nothing but a blank leave the rate at 48000;
    // 4294967296 is 2^32 and would be 0 if cut to 32 bits.
    struct Case {
        const char* text;
        int rate; // SampleRate afterwards
    } cases[] = {
        {"44100 ", 44100},     {"32000\n", 32000}, {"48000", 48000},
        {"4294967296", 48000}, {"441OO", 48000},   {" ", 48000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Puts the rate back for each row, so that a refused text is seen as 48000 and not as the
        // rate of the row before.
        admin().setSampleRate(48000);
        storeValue(index("rec_sample_rate"), 1, c.text);
        admin().showParameterValue(index("rec_sample_rate"), 1);
        EXPECT_EQ(SampleRate, c.rate);
    }
}

TEST_F(SettingsViewTest, InternalPowerSourceIsStoredAsAccu) {
    // "internal" is what the user reads and "accu" is what is stored. Battery comes first so that
    // choosing "internal" is a real change from the selection the window opens with.
    for (const char* item : {"battery", "internal", "battery"}) {
        choose("pm_prefered_power_source", item);
        EXPECT_STREQ(stored("pm_prefered_power_source", 1),
                     std::string(item) == "internal" ? "accu" : item);
    }
}

} // namespace
