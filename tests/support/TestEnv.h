#pragma once
// Per-test surroundings: a fresh configuration folder and scratch folders.
#include <string>

namespace testenv {

// A new empty folder below the system's temporary folder; removed by the caller.
std::string makeTempDir(const char* tag);
void removeTree(const std::string& path);

// A whole file's bytes (empty when it cannot be read), and a file made of these bytes.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// Points XDG_CONFIG_HOME (and HOME) at a fresh folder for the life of the object,
// so the programs' configuration and port links stay inside the test.
class ScopedConfigHome {
public:
    ScopedConfigHome();
    ~ScopedConfigHome();
    const std::string& home() const { return home_; }
    std::string configFolder() const; // .../VanTrel
private:
    std::string home_;
    std::string oldHome_, oldXdg_;
    bool hadHome_ = false, hadXdg_ = false;
};

} // namespace testenv
