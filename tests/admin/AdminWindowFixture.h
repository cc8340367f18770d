#pragma once
// A freshly started administration window in a private configuration folder.
#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include "AdminTestAccess.h"
#include "admin/AdminSWFrm.h"
#include "support/ScopedProcessState.h"
#include "support/TestEnv.h"
#include "support/WxTestUtil.h"

class AdminWindowTest : public ::testing::Test {
protected:
    testenv::ScopedProcessState processState_; // first: outlives SetUp and TearDown
    void SetUp() override { frame = new AdminSWFrm(nullptr, 1, "QyX Administration Software"); }
    void TearDown() override {
        if (frame)
            frame->Destroy();
        wxtest::runLoop(20);
    }

    // The notebook page with this title.
    wxWindow* page(const wxString& title) const {
        auto* book = dynamic_cast<wxNotebook*>(wxtest::findByName(frame, "notebook"));
        if (!book)
            return nullptr;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == title)
                return book->GetPage(i);
        return nullptr;
    }

    // The direct child of `parent` with this id (ids are unique within a parent).
    static wxWindow* childWithId(wxWindow* parent, int id) {
        if (!parent)
            return nullptr;
        for (wxWindow* child : parent->GetChildren())
            if (child->GetId() == id)
                return child;
        return nullptr;
    }

    // The direct child panel of `parent` standing at x,y.
    static wxWindow* panelAt(wxWindow* parent, int x, int y) {
        if (!parent)
            return nullptr;
        for (wxWindow* child : parent->GetChildren())
            if (dynamic_cast<wxPanel*>(child) && child->GetPosition() == wxPoint(x, y))
                return child;
        return nullptr;
    }

    AdminSWFrmTestAccess admin() const { return {frame}; }

    testenv::ScopedConfigHome home;
    AdminSWFrm* frame = nullptr;
};
