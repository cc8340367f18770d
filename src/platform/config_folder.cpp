#include "platform/config_folder.h"

#include <cstdlib>

namespace platform {

std::string config_folder() {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.config";
    }
    return base + "/VanTrel";
}

} // namespace platform
