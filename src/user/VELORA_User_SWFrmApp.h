#pragma once
// The user program's application object: creates the one main window.
#include <wx/app.h>

class VELORA_User_SWFrmApp : public wxApp {
public:
    ~VELORA_User_SWFrmApp() override;
    bool OnInit() override;
    int OnExit() override;
};
