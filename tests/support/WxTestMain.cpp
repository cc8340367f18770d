// Test entry for window tests: a wxApp without a main window, then every test.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "platform/font_substitutes.h"
#include "platform/gtk_style.h"

namespace {
// A failed toolkit assertion would open a dialog and hang the test; make it a failure.
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion \"" << cond.utf8_str().data() << "\" failed in "
        << func.utf8_str().data() << ": " << msg.utf8_str().data();
}

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(failOnAssert);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "could not start the toolkit (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    platform::install_font_substitutes();
    platform::install_compact_style();
    int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
