/*
 * Defines the shared main window pointer, which starts out null.
 */
#include "core/MainFrame.h"

wxWindow* TheMainFrame = nullptr;
