// Writes the seed corpora: make_seeds <folder> fills <folder>/<target>/.
// Frames are the simulated device's real answers to each road of the link,
// captured while it serves the road live; the settings file is the module's own
// text; status texts are the device's files.
#include "FrameRoads.h"
#include "FuzzSupport.h"

#include "admin/SettingsFile.h"
#include "core/DevicePaths.h"
#include "core/Parameters.h"
#include "core/SerialLink.h"
#include "core/SettingsText.h"
#include "devsim/DeviceSim.h"
#include "platform/handshake_rand.h"
#include "platform/serial_port.h"
#include "user/StatusCycle.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path g_out;

void writeSeed(const char* target, const std::string& name, const std::string& bytes) {
    const fs::path folder = g_out / target;
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

bool readExactly(int fd, unsigned char* out, std::size_t n) {
    while (n > 0) {
        const ssize_t r = ::read(fd, out, n);
        if (r <= 0)
            return false;
        out += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

// Runs the road with the device answering on the other end of a socket and
// returns every byte the device sent.
std::string captureRoad(devsim::Device& device, fuzz::Road road) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return {};
    std::string sent;
    std::thread serve([&] {
        unsigned char wire[kFrameSize];
        while (readExactly(fds[1], wire, kFrameSize)) {
            CommandFrame request;
            decodeFrame(wire, request);
            for (const CommandFrame& answer : device.handle(request)) {
                encodeFrame(answer, wire);
                sent.append(reinterpret_cast<const char*>(wire), kFrameSize);
                if (::write(fds[1], wire, kFrameSize) != static_cast<ssize_t>(kFrameSize))
                    return;
            }
        }
    });
    SerialPortHandle = fds[0];
    fuzz::StateSnapshot restore;
    AccessLevel = LEVEL_ADMINISTRATOR;
    fuzz::runRoad(road);
    AccessLevel = LEVEL_NOT_CONNECTED;
    SerialPortHandle = platform::kNoPort;
    ::shutdown(fds[0], SHUT_WR);
    serve.join();
    ::close(fds[0]);
    ::close(fds[1]);
    return sent;
}

void frameSeeds(devsim::Device& device) {
    for (int r = 0; r < static_cast<int>(fuzz::Road::Count); ++r) {
        const std::string answers = captureRoad(device, static_cast<fuzz::Road>(r));
        writeSeed("fuzz_frame_receive", "road" + std::to_string(r),
                  std::string(1, char(r)) + answers);
        // The same answers in pieces of 433 bytes, 150 us apart: every frame split.
        writeSeed("fuzz_frame_receive", "road" + std::to_string(r) + "_split",
                  std::string{char(0x80 | r), char(3 << 5 | 27)} + answers);
    }
}

void statusSeeds(devsim::Device& device) {
    // The clock file is written by the clock command first.
    for (const status_cycle::StatusRequest& request :
         status_cycle::requestFor(status_cycle::kKeepAlivePhase, false))
        device.handle(status_cycle::requestFrame(request));
    int n = 0;
    for (int32_t phase = 0; phase < status_cycle::kPhaseCount; ++phase) {
        for (const status_cycle::StatusRequest& request : status_cycle::requestFor(phase, false)) {
            if (request.field == status_cycle::StatusField::None)
                continue;
            std::string text;
            if (!device.readFile(request.filename, text))
                continue;
            writeSeed("fuzz_status_text", "device" + std::to_string(n++),
                      std::string(1, char(request.field)) + text);
        }
    }
    // The recording values of the store for the estimate: rate, stereo, bitrate,
    // format, then the free bytes the input's last eight bytes give.
    const std::string freeBytes("\x00\x00\x40\x01\x00\x00\x00\x00", 8);
    writeSeed("fuzz_status_text", "estimate_wav",
              std::string("\x01", 1) + "48000" + '\0' + "1" + '\0' + "---" + '\0' + "WAV" + '\0' +
                  freeBytes);
    writeSeed("fuzz_status_text", "estimate_mp2",
              std::string("\x81", 1) + "48000" + '\0' + "0" + '\0' + "256" + '\0' + freeBytes);
}

void settingsSeeds() {
    const std::string file = settingsFileText();
    writeSeed("fuzz_settings_file", "saved_defaults", std::string(1, '\0') + file);
    writeSeed("fuzz_settings_file", "body_defaults", std::string(1, '\1') + settingsFileBody());

    // A few lines of the saved file, the checksum line among them, and texts with every escape.
    std::size_t at = 0;
    int n = 0;
    while (at < file.size() && n < 40) {
        const std::size_t end = file.find('\n', at);
        const std::string line = file.substr(at, end - at + 1);
        if (n < 3 || n % 7 == 0)
            writeSeed("fuzz_settings_line", "line" + std::to_string(n), line);
        ++n;
        at = end + 1;
    }
    writeSeed("fuzz_settings_line", "escapes",
              "3:mic_label=\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xA7\xB0\xB4&&\n x");
    writeSeed("fuzz_settings_line", "escaped", "3:mic_label=&A&O&U&a&o&u&z&s&d&c&&&n&q&");

    for (int p = 0; p < ParameterCount; ++p) {
        const std::string head{char(p + 2), char(1 + p % PresetCount)};
        writeSeed("fuzz_guard", "default" + std::to_string(p), head + ParameterDefaults[p]);
        const SettingParameter& parameter = ParameterTable[p];
        for (int c = 0; c < parameter.choiceCount; ++c)
            writeSeed("fuzz_guard", "choice" + std::to_string(p) + "_" + std::to_string(c),
                      head + parameter.choices[c]);
    }
}

void adminTextSeeds(devsim::Device& device) {
    const char* const values[] = {"1000", "2,5", "-3.5", "0.7", "16000", "1e3", "0.19999"};
    int n = 0;
    for (int group = 0; group < 3; ++group)
        for (const char* v : values)
            writeSeed("fuzz_admin_text", "value" + std::to_string(n++),
                      std::string(1, char(group)) + v);
    std::string clock;
    if (device.readFile(device_path::kDateString, clock))
        writeSeed("fuzz_admin_text", "device_clock", std::string(1, '\0') + clock);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 2;
    }
    g_out = argv[1];
    fuzz::initOnce();
    platform::replace_handshake_numbers([] { return fuzz::kHandshakeNumber; });
    platform::set_timeout_scale(0.1);

    char root[] = "/tmp/qyx-fuzz-seeds-XXXXXX";
    if (!::mkdtemp(root))
        return 1;
    {
        devsim::Device device(root);
        device.setUser("superadmin", 3, "secret");
        frameSeeds(device);
        statusSeeds(device);
        adminTextSeeds(device);
    }
    fs::remove_all(root);
    settingsSeeds();
    return 0;
}
