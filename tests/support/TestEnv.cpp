/*
 * Gives tests scratch folders, whole-file reads and writes, and a temporary home. ScopedConfigHome
 * builds on the folder helpers: it makes its folder first, remembers the old environment, then
 * redirects it, and undoes this in its destructor.
 */
#include "support/TestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testenv {

std::string makeTempDir(const char* tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("qyx-") + tag + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's, so the string returned is the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void removeTree(const std::string& path) {
    // With an error code remove_all reports failure without throwing, which matters because
    // destructors call this.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

ScopedConfigHome::ScopedConfigHome() : home_(makeTempDir("home")) {
    // The flag tells an unset variable from an empty one: unset is removed again later, empty is
    // set back to empty.
    if (const char* h = std::getenv("HOME")) {
        hadHome_ = true;
        oldHome_ = h;
    }
    if (const char* x = std::getenv("XDG_CONFIG_HOME")) {
        hadXdg_ = true;
        oldXdg_ = x;
    }
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
}

ScopedConfigHome::~ScopedConfigHome() {
    if (hadHome_)
        setenv("HOME", oldHome_.c_str(), 1);
    else
        unsetenv("HOME");
    if (hadXdg_)
        setenv("XDG_CONFIG_HOME", oldXdg_.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    removeTree(home_);
}

std::string ScopedConfigHome::configFolder() const { return home_ + "/.config/VanTrel"; }

} // namespace testenv
