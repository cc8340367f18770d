/*
 * Supplies the program's entry point, which creates and runs the application object.
 */
#include "user/VELORA_User_SWFrmApp.h"

wxIMPLEMENT_APP(VELORA_User_SWFrmApp);
