/*
 * Installs the font substitutes and the compact style before the main window exists, so its
 * controls are built under both, then shows it.
 */
#include "admin/AdminSWFrmApp.h"

#include "admin/AdminSWFrm.h"
#include "platform/font_substitutes.h"
#include "platform/gtk_style.h"

AdminSWFrmApp::~AdminSWFrmApp() = default;

bool AdminSWFrmApp::OnInit() {
    platform::install_font_substitutes();
    platform::install_compact_style();
    auto* frame = new AdminSWFrm(nullptr, 1, "QyX Administration Software");
    SetTopWindow(frame);
    frame->Show();
    return true;
}

int AdminSWFrmApp::OnExit() { return 0; }
