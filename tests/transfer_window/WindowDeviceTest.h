#pragma once
// The administration window beside the simulated device on COM3: the window
// opens the port itself, so its own connect road runs, and the link time-outs
// are scaled down so that a quiet device costs little.
#include "admin/AdminSWFrm.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"
#include "platform/serial_port.h"
#include "support/DeviceFixture.h"
#include "support/ModalAnswers.h"
#include "support/ScopedProcessState.h"
#include "support/WxTestUtil.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace window_test {

constexpr double kTimeoutScale = 0.05;

struct Request {
    int command;
    std::string name;
    std::string text;
};
inline bool operator==(const Request& a, const Request& b) {
    return a.command == b.command && a.name == b.name && a.text == b.text;
}
inline std::ostream& operator<<(std::ostream& out, const Request& r) {
    return out << r.command << " " << r.name << " \"" << r.text << "\"";
}

// Every stored text, [parameter][preset].
using Store = std::vector<std::array<std::string, PresetCount>>;
inline Store snapshot() {
    Store store(ParameterCount);
    for (int p = 0; p < ParameterCount; ++p)
        for (int n = 0; n < PresetCount; ++n)
            store[p][n] = ParameterValues[p][n].text;
    return store;
}

class WindowDeviceTest : public testenv::DeviceFixtureTest {
protected:
    WindowDeviceTest() : DeviceFixtureTest(Options{3, false}) {}
    void SetUp() override {
        DeviceFixtureTest::SetUp();
        platform::set_timeout_scale(kTimeoutScale);
        frame = new AdminSWFrm(nullptr, 1, "QyX Administration Software");
        frame->control<wxChoice>("PortChoice")->SetSelection(2);
        answers.setFallback(wxID_OK);
    }
    void TearDown() override {
        frame->Destroy();
        wxtest::runLoop(20);
        DeviceFixtureTest::TearDown();
        AccessLevel = LEVEL_NOT_CONNECTED;
    }

    wxToggleButton* connectButton() const { return frame->control<wxToggleButton>("ConnectButton"); }

    // Connects through the Connect button and takes the level a login would give.
    void connectAt(int level) {
        wxToggleButton* button = connectButton();
        button->SetValue(true);
        wxCommandEvent press(wxEVT_TOGGLEBUTTON, button->GetId());
        press.SetEventObject(button);
        press.SetInt(1);
        button->GetEventHandler()->ProcessEvent(press);
        ASSERT_TRUE(frame->connected());
        AccessLevel = level;
        frame->updateUi();
        clearFrames();
        answers.clear();
    }

    void menu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
    }

    // The frames the window sent, the watchdog's left out (it may tick while
    // the busy button is painted).
    std::vector<Request> requests() const {
        std::vector<Request> out;
        for (const CommandFrame& f : sent()) {
            const std::string name = f.filename;
            if (name.rfind("LOOPBACK", 0) != 0 && name != "SYSTEMCALL_TEMPTIME" && name != "/tmp/datestring")
                out.push_back({f.command, name, f.payload_kind ? f.payload_text : ""});
        }
        return out;
    }

    testenv::ScopedProcessState processState_; // outlives SetUp and TearDown
    ModalAnswers answers;
    AdminSWFrm* frame = nullptr;
};

} // namespace window_test
