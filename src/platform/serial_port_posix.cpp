#include "platform/config_folder.h"
#include "platform/deadline.h"
#include "platform/serial_port.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr long kReadIntervalMs = 10;
constexpr long kReadTotalConstantMs = 200;
constexpr long kWriteTotalConstantMs = 1000;
constexpr long kPerByteMs = 1;
// A poll that returns later than this past its time was held off the processor.
constexpr auto kLateWake = std::chrono::milliseconds(2);

double g_timeoutScale = 1.0;
std::atomic<long> g_quietLineEnds{0};

long scaled(long ms) {
    long value = static_cast<long>(static_cast<double>(ms) * g_timeoutScale + 0.5);
    return value < 1 ? 1 : value;
}

bool setup_line(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ISTRIP);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

void set_timeout_scale(double factor) { g_timeoutScale = factor > 0 ? factor : 1.0; }
double timeout_scale() { return g_timeoutScale; }

std::string com_port_path(int comNumber) {
    std::string link = config_folder() + "/ports/COM" + std::to_string(comNumber);
    struct stat st {};
    if (lstat(link.c_str(), &st) == 0)
        return link;
    return "/dev/ttyACM" + std::to_string(comNumber - 1);
}

int serial_open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return kNoPort;
    // TIOCEXCL keeps other users out; flock also keeps a second open by root out.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return kNoPort;
    }
    if (!setup_line(fd)) {
        ::close(fd);
        return kNoPort;
    }
    int lines = TIOCM_DTR | TIOCM_RTS;
    (void)ioctl(fd, TIOCMBIC, &lines); // a pseudo-terminal has no modem lines
    tcflush(fd, TCIOFLUSH);
    return fd;
}

long serial_read(int fd, void* buffer, std::size_t n) {
    if (fd < 0 || n == 0)
        return 0;
    using clock = Deadline::clock;
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t got = 0;
    Deadline total(scaled(static_cast<long>(n) * kPerByteMs + kReadTotalConstantMs));
    Deadline interval(0);
    auto lastBytes = clock::now();
    bool wokeLate = false;
    while (got < n) {
        long wait = total.remaining();
        if (got > 0) {
            long gap = interval.remaining();
            if (gap < wait)
                wait = gap;
        }
        if (wait <= 0) {
            // The time-outs are the line's: bytes that came while this thread
            // was held past its wake-up may well have come in time, so a late
            // wake has one more look, without waiting.
            if (!wokeLate) {
                int waiting = 0;
                if (got > 0 &&
                    clock::now() - lastBytes >= std::chrono::milliseconds(kReadIntervalMs) &&
                    ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0)
                    ++g_quietLineEnds;
                break;
            }
            wait = 0;
        }
        pollfd p{fd, POLLIN, 0};
        const auto polled = clock::now();
        int ready = ::poll(&p, 1, static_cast<int>(wait));
        wokeLate =
            ready == 0 && clock::now() - polled > std::chrono::milliseconds(wait) + kLateWake;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (ready == 0)
            continue; // the deadlines decide on the next pass
        ssize_t r = ::read(fd, out + got, n - got);
        if (r > 0) {
            got += static_cast<std::size_t>(r);
            interval.restart(kReadIntervalMs);
            lastBytes = clock::now();
        } else if (r < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        } else {
            // End of file or a hang-up: nothing more will come. Wait out the
            // time-out like a quiet line would, without spinning.
            if (p.revents & (POLLHUP | POLLERR)) {
                long rest = got > 0 ? 0 : total.remaining();
                if (rest > 0)
                    ::poll(nullptr, 0, static_cast<int>(rest));
            }
            break;
        }
    }
    return static_cast<long>(got);
}

long reads_ended_by_a_quiet_line() { return g_quietLineEnds; }

long serial_write(int fd, const void* buffer, std::size_t n) {
    if (fd < 0)
        return 0;
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    Deadline total(scaled(static_cast<long>(n) * kPerByteMs + kWriteTotalConstantMs));
    while (done < n) {
        ssize_t w = ::write(fd, in + done, n - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EINTR)
            break;
        long wait = total.remaining();
        if (wait <= 0)
            break;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(wait)) < 0 && errno != EINTR)
            break;
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
            break;
    }
    return static_cast<long>(done);
}

void serial_close(int fd) {
    if (fd < 0)
        return;
    // The exclusive flag outlives this descriptor while another one (the
    // simulated device's) holds the terminal open; clear it for the next open.
    (void)ioctl(fd, TIOCNXCL);
    ::close(fd);
}

} // namespace platform
