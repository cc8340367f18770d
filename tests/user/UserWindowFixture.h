#pragma once
// The user window under test: a private configuration folder, the window opened
// with the title the program gives it, and closed (with pending events run) at
// the end of each test.
#include "support/ModalAnswers.h"
#include "support/ScopedProcessState.h"
#include "support/TestEnv.h"
#include "support/WxTestUtil.h"
#include "user/VELORA_User_SWFrm.h"

#include <gtest/gtest.h>

class UserWindowFixture : public ::testing::Test {
protected:
    testenv::ScopedProcessState processState_; // first: outlives SetUp and TearDown
    void open() { frame = new VELORA_User_SWFrm("VELORA User Settings"); }
    void close() {
        if (frame)
            frame->Destroy();
        frame = nullptr;
        wxtest::runLoop(20);
    }
    void TearDown() override { close(); }

    // A window of the user window by its id, or null.
    wxWindow* byId(int id) const { return frame->FindWindow(id); }

    testenv::ScopedConfigHome home;
    ModalAnswers answers; // modal boxes and dialogs return at once
    VELORA_User_SWFrm* frame = nullptr;
};
