#pragma once
// A program's icon in its sizes, from the XPM pictures built into it.
#include <initializer_list>
#include <wx/iconbndl.h>

wxIconBundle iconBundle(std::initializer_list<const char* const*> pictures);
