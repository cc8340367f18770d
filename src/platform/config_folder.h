#pragma once
// Where both programs keep their configuration, and where qyx-devsim links its ports.
#include <string>

namespace platform {

// $XDG_CONFIG_HOME/VanTrel/ (default ~/.config/VanTrel/), without a trailing slash.
std::string config_folder();

// The folder an XDG base-directory variable names when it holds an absolute
// path, else `underHome` below $HOME (e.g. "XDG_DATA_HOME", ".local/share").
std::string xdg_folder(const char* variable, const char* underHome);

} // namespace platform
