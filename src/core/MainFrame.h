#pragma once
// The program's main window, set by its constructor; parent of the windows that
// code without a window of its own shows. Null until then (and in tests).
class wxWindow;

extern wxWindow* TheMainFrame;
