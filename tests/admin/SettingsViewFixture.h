/*
 * Drives the administration window at access level 6 and gives tests two ways in: store a value
 * and have it shown, or raise a control's event and read the store back. Control lookups by name
 * search only the panel at 0, 0 and record a failure when nothing fits. Store lookups go by
 * parameter name and preset number. Presets above 1 have to be switched on first, for instance
 * with enablePresets, or showPreset ends on preset 1.
 */
#pragma once
// The administration window with helpers that act as a user would: choose,
// tick, spin, type, and switch presets, each raising the control's own event.
#include "AdminTestAccess.h"
#include "AdminWindowFixture.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "core/Parameters.h"
#include "core/SerialLink.h"
#include "support/ControlEvents.h"

class SettingsViewTest : public AdminWindowTest {
protected:
    void SetUp() override {
        // Set before the base set-up, so whatever reads the level there already finds 6.
        AccessLevel = 6;
        AdminWindowTest::SetUp();
    }

    // A failed cast gives null as well, so a control of another type also fails under its name.
    // The failure does not stop the test.
    template <class T = wxWindow> T* get(const char* name) const {
        auto* w = dynamic_cast<T*>(wxtest::findByName(panelAt(frame, 0, 0), name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    wxToggleButton* presetButton(int p) const {
        return get<wxToggleButton>(wxString::Format("BTN_PRESET%d", p).c_str());
    }
    static int index(const char* parameter) { return parameterIndex(parameter); }
    static const char* stored(const char* parameter, int preset) {
        return ParameterValues[parameterIndex(parameter)][preset].text;
    }

    wxMenuBar* bar() const { return frame->GetMenuBar(); }
    bool menuEnabled(const char* title) const {
        return bar()->IsEnabledTop(static_cast<size_t>(bar()->FindMenu(title)));
    }

    // Link state and level as the connect and login roads leave them.
    void setState(int level, bool connected, int hardware = HW_BASE) {
        AccessLevel = level;
        AdminSWFrmTestAccess::setLink(frame, connected, hardware);
        get<wxToggleButton>("ConnectButton")->SetValue(connected);
        frame->updateUi();
    }
    void setOffline(bool on) {
        // The item is put in the opposite state first, so that choosing it is a change to the
        // wanted one.
        bar()->Check(AdminSWFrm::ID_MENU_OFFLINE, !on);
        wxtest::chooseMenuItem(frame, AdminSWFrm::ID_MENU_OFFLINE);
    }
    void showPreset(int p) { admin().selectPreset(presetButton(p)); }
    void enablePresets() {
        // The value goes straight into the store, so the current preset is shown again for the
        // window to act on it.
        storeValue(index("presets_enabled"), 0, "1");
        showPreset(admin().currentPreset());
    }

    void choose(const char* name, const wxString& item) {
        ASSERT_TRUE(wxtest::choose(get<wxChoice>(name), item)) << name << " " << item;
    }
    void tick(const char* name, bool on) { wxtest::tick(get<wxCheckBox>(name), on); }
    void spin(const char* name, int value) { wxtest::spin(get<wxSpinButton>(name), value); }
};
