#pragma once
// Where both programs keep their configuration, and where qyx-devsim links its ports.
#include <string>

namespace platform {

// $XDG_CONFIG_HOME/VanTrel/ (default ~/.config/VanTrel/), without a trailing slash.
std::string config_folder();

} // namespace platform
