#pragma once
// The administration program's application object.
#include <wx/app.h>

class AdminSWFrmApp : public wxApp {
public:
    ~AdminSWFrmApp() override;
    bool OnInit() override;
    int OnExit() override;
};
