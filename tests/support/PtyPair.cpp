/*
 * Opens both ends of a pseudo-terminal and moves bytes through the master end. The constructor
 * leaves master_ at -1 when the pair cannot be made, which ok() reports.
 */
#include "support/PtyPair.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace testenv {

PtyPair::PtyPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
        return;
    }
    slavePath_ = ptsname(master_);
    // Kept open for the object's life: on Linux, reading a master whose slave has no opener fails
    // with an error.
    slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (slave_ >= 0 && tcgetattr(slave_, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(slave_, TCSANOW, &tio);
    }
}

PtyPair::~PtyPair() {
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void PtyPair::write(const void* data, std::size_t n) const {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        // One call may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t w = ::write(master_, p, n);
        if (w <= 0)
            return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

std::string PtyPair::read(std::size_t n, int ms) const {
    std::string out;
    char buf[512];
    while (out.size() < n) {
        pollfd p{master_, POLLIN, 0};
        // The wait starts afresh for each piece: asked for 10 bytes, with 4 arriving before
        // silence, it returns those 4 after a further ms.
        if (::poll(&p, 1, ms) <= 0)
            break;
        ssize_t r = ::read(master_, buf, std::min(sizeof buf, n - out.size()));
        if (r <= 0)
            break;
        out.append(buf, static_cast<std::size_t>(r));
    }
    return out;
}

} // namespace testenv
