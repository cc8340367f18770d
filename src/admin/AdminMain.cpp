/*
 * Supplies the platform's entry point, which creates and runs the application object.
 */
#include "admin/AdminSWFrmApp.h"

wxIMPLEMENT_APP(AdminSWFrmApp);
