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

class SettingsViewTest : public AdminWindowTest {
protected:
    void SetUp() override {
        AccessLevel = 6;
        AdminWindowTest::SetUp();
    }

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
        bar()->Check(AdminSWFrm::ID_MENU_OFFLINE, on);
        wxCommandEvent event(wxEVT_MENU, AdminSWFrm::ID_MENU_OFFLINE);
        event.SetInt(on);
        frame->ProcessWindowEvent(event);
    }
    void showPreset(int p) { frame->selectPreset(presetButton(p)); }
    void enablePresets() {
        storeValue(index("presets_enabled"), 0, "1");
        showPreset(frame->currentPreset());
    }

    static void send(wxWindow* w, wxCommandEvent& event) {
        event.SetEventObject(w);
        event.SetId(w->GetId());
        w->HandleWindowEvent(event);
    }
    void choose(const char* name, const wxString& item) {
        auto* c = get<wxChoice>(name);
        ASSERT_TRUE(c->SetStringSelection(item)) << name << " " << item;
        wxCommandEvent event(wxEVT_CHOICE);
        event.SetInt(c->GetSelection());
        send(c, event);
    }
    void tick(const char* name, bool on) {
        auto* box = get<wxCheckBox>(name);
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX);
        event.SetInt(on);
        send(box, event);
    }
    void spin(const char* name, int value) {
        auto* s = get<wxSpinButton>(name);
        s->SetValue(value);
        wxSpinEvent event(wxEVT_SPIN);
        event.SetPosition(s->GetValue());
        send(s, event);
    }
};
