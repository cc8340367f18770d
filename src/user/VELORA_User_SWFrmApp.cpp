/*
 * Starts the user program: OnInit installs the font substitutes, the compact style and the
 * marked-only idle modes before it builds the main window, so the window and its controls are
 * created with all three already in place.
 */
#include "user/VELORA_User_SWFrmApp.h"

#include "platform/font_substitutes.h"
#include "platform/gtk_style.h"
#include "user/VELORA_User_SWFrm.h"

void processIdleOnlyWhereMarked() {
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
}

VELORA_User_SWFrmApp::~VELORA_User_SWFrmApp() = default;

bool VELORA_User_SWFrmApp::OnInit() {
    platform::install_font_substitutes();
    platform::install_compact_style();
    processIdleOnlyWhereMarked();
    auto* frame = new VELORA_User_SWFrm("VELORA User Settings");
    SetTopWindow(frame);
    frame->Show();
    return true;
}

// The main window's destructor has already deleted the configuration.
int VELORA_User_SWFrmApp::OnExit() { return 0; }
