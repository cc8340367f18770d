#pragma once
// The serial port as the link layer needs it: an exclusive raw 9600 8N1 line whose
// reads and writes end by the same time-out rules as the device driver on Windows.
#include <cstddef>
#include <string>

namespace platform {

// "No port": the descriptor value at start and after every close.
constexpr int kNoPort = -1;

// Device path of "COM<comNumber>": the link ports/COM<n> in the configuration
// folder when it exists, else /dev/ttyACM<n-1>.
std::string com_port_path(int comNumber);

// Opens the port exclusively and sets the line up; returns the descriptor or kNoPort.
int serial_open(const std::string& path);

// Reads up to n bytes. Ends at n bytes, after n*1 ms + 200 ms in total, or when
// 10 ms pass between two bytes after the first. Returns the number of bytes read.
long serial_read(int fd, void* buffer, std::size_t n);

// How many reads, since the process started, ended short because the line was
// quiet for the gap between bytes (timed, with nothing waiting): a frame that
// truly came apart on the line, told from a read that gave up too soon.
long reads_ended_by_a_quiet_line();

// Writes n bytes; gives up after n*1 ms + 1000 ms. Returns the number written.
long serial_write(int fd, const void* buffer, std::size_t n);

// Closes an open descriptor; kNoPort is ignored.
void serial_close(int fd);

// Multiplies the total time-outs above (not the 10 ms gap between bytes);
// tests that wait on a silent line many times lower it.
void set_timeout_scale(double factor);
double timeout_scale();

} // namespace platform
