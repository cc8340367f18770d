#pragma once
// A service dialog against the simulated device on a pseudo-terminal: the port
// is open and linked, AccessLevel as a test sets it, every frame recorded.
#include "core/SerialLink.h"
#include "devsim/DeviceSim.h"
#include "platform/serial_port.h"
#include "support/ModalAnswers.h"
#include "support/TestEnv.h"
#include "support/WxTestUtil.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/textctrl.h>

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start(7));
        ASSERT_EQ(serial_link::open_port(6), 1);
        AccessLevel = 1;
        // A silent wait costs 10 receives; keep them short.
        platform::set_timeout_scale(0.05);
        frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(640, 480));
        server.clearFrames();
    }
    void TearDown() override {
        // Now, with its dialogs and their timers, not at some later idle time.
        delete frame;
        close_port();
        AccessLevel = 6;
        server.stop();
        testenv::removeTree(root);
        platform::set_timeout_scale(1.0);
    }

    devsim::Device& device() { return server.device(); }

    // Frames the PC sent, in order.
    std::vector<CommandFrame> sent() const {
        std::vector<CommandFrame> out;
        for (const auto& r : server.frames())
            if (r.direction == devsim::RecordedFrame::FromPc)
                out.push_back(r.frame);
        return out;
    }
    std::vector<CommandFrame> sent(int32_t command) const {
        std::vector<CommandFrame> out;
        for (const CommandFrame& f : sent())
            if (f.command == command)
                out.push_back(f);
        return out;
    }

    void noAnswerTo(const char* pattern) {
        devsim::FaultSwitches f;
        f.noAnswerPattern = pattern;
        server.setFaults(f);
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

    testenv::ScopedConfigHome home;
    std::string root = testenv::makeTempDir("device");
    devsim::Server server{root};
    ModalAnswers answers;
    wxFrame* frame = nullptr;
};

inline std::string text(const CommandFrame& f) {
    return f.payload_kind == 0 ? std::string() : std::string(f.payload_text);
}
