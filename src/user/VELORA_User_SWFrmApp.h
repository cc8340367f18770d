#pragma once
// The user program's application object: creates the one main window.
#include <wx/app.h>

// Idle and update-UI passes reach only the windows marked for them (a marked
// window's handler sees them as before), not every control after every tick.
void processIdleOnlyWhereMarked();

class VELORA_User_SWFrmApp : public wxApp {
public:
    ~VELORA_User_SWFrmApp() override;
    bool OnInit() override;
    int OnExit() override;
};
