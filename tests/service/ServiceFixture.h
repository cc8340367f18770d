#pragma once
// A service dialog against the simulated device: the shared device fixture with
// the port open, AccessLevel as a test sets it (1 unless changed), short
// time-outs, a main window as parent and modal boxes answered.
#include "core/SerialLink.h"
#include "platform/serial_port.h"
#include "support/DeviceFixture.h"
#include "support/ModalAnswers.h"
#include "support/ScopedProcessState.h"
#include "support/WxTestUtil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/textctrl.h>

class ServiceFixture : public testenv::DeviceFixtureTest {
protected:
    void SetUp() override {
        DeviceFixtureTest::SetUp();
        AccessLevel = 1;
        // A silent wait costs 10 receives; keep them short.
        platform::set_timeout_scale(0.05);
        frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(640, 480));
        clearFrames();
    }
    void TearDown() override {
        test_hooks::setWipeObserver({});
        // Now, with its dialogs and their timers, not at some later idle time.
        delete frame;
        DeviceFixtureTest::TearDown();
    }

    void noAnswerTo(const char* pattern) {
        setFaults([pattern](devsim::FaultSwitches& f) { f.noAnswerPattern = pattern; });
    }

    // A device file without write bits: the device refuses to change it.
    void readOnly(const char* path) {
        ASSERT_EQ(::chmod(device().hostPath(path).c_str(), 0444), 0) << path;
    }

    std::string deviceFile(const char* path) {
        std::string content;
        EXPECT_TRUE(device().readFile(path, content)) << path;
        return content;
    }

    template <class T> T* find(wxWindow* dialog, const char* name) {
        wxWindow* w = wxtest::findByName(dialog, name);
        EXPECT_NE(w, nullptr) << name;
        return dynamic_cast<T*>(w);
    }

    // A button press as the toolkit delivers it.
    static void click(wxWindow* dialog, const char* name) {
        wxWindow* button = wxtest::findByName(dialog, name);
        ASSERT_NE(button, nullptr) << name;
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    testenv::ScopedProcessState processState_; // puts AccessLevel and the rest back
    ModalAnswers answers;
    wxFrame* frame = nullptr;
};

inline std::string text(const CommandFrame& f) {
    return f.payload_kind == 0 ? std::string() : std::string(f.payload_text);
}
