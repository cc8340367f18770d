#pragma once
// The administration program's icon in three sizes.
#include <wx/iconbndl.h>

wxIconBundle adminIconBundle();
