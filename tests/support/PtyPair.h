#pragma once
// A bare pseudo-terminal pair for tests that need a line without a device:
// the slave is raw with echo off and held open, as the simulated device does.
#include <string>

namespace testenv {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    bool ok() const { return master_ >= 0; }
    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

    // Writes all bytes to the PC side.
    void write(const void* data, std::size_t n) const;
    // Reads what the PC sent, waiting up to `ms` for each piece, until n bytes or quiet.
    std::string read(std::size_t n, int ms = 500) const;

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

} // namespace testenv
