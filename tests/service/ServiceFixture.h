#pragma once
// A service dialog against the simulated device: the shared window layer with
// the port open, AccessLevel as a test sets it (1 unless changed), short
// time-outs, a main window as parent and modal boxes answered.
#include "core/SerialLink.h"
#include "platform/serial_port.h"
#include "support/ControlEvents.h"
#include "support/WindowOnDevice.h"
#include "support/WxTestUtil.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <wx/frame.h>
#include <wx/textctrl.h>

class ServiceFixture : public testenv::OnDeviceTest<testenv::WindowOnDevice> {
protected:
    ServiceFixture() : OnDeviceTest(Options{1, true}) {}
    void SetUp() override {
        OnDeviceTest::SetUp();
        AccessLevel = 1;
        // Deleted at teardown, with its dialogs and their timers, not at some
        // later idle time.
        frame =
            adopt(new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(640, 480)), true);
        clearFrames();
    }
    void TearDown() override {
        test_hooks::setWipeObserver({});
        OnDeviceTest::TearDown();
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

    wxFrame* frame = nullptr;
};

inline std::string text(const CommandFrame& f) {
    return f.payload_kind == 0 ? std::string() : std::string(f.payload_text);
}
