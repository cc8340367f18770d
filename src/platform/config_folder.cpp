/*
 * Finds the configuration folder by the XDG convention: an absolute path in the variable wins, and
 * an unset, empty or relative one falls back to HOME.
 */
#include "platform/config_folder.h"

#include <cstdlib>

namespace platform {

std::string xdg_folder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value && *value == '/')
        return value;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/" + underHome;
}

std::string config_folder() { return xdg_folder("XDG_CONFIG_HOME", ".config") + "/VanTrel"; }

} // namespace platform
