// qyx-devsim: serves the simulated microphone on a pseudo-terminal linked as
// ports/COM<n>, so both programs can be tried without hardware.
#include "devsim/DeviceSim.h"
#include "platform/config_folder.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <getopt.h>
#include <pthread.h>
#include <string>

namespace {

// These values are what getopt_long hands back, so they double as the case labels in main. The
// three letters let the short and long forms share one case. The rest count up from 1000, beyond
// any character code, so OptStill is 1001 and can't be mistaken for a short option or for the '?'
// of a parse error.
enum Option {
    OptCom = 'c',
    OptRoot = 'r',
    OptHelp = 'h',
    OptReseed = 1000,
    OptStill,
    OptSilentFrom,
    OptNoAnswer,
    OptWrongEcho,
    OptLoopbackRetry,
    OptSplitGap,
    OptLate,
    OptUnterminated,
    OptGarbage,
    OptUnplugAfter,
    OptSilentAfterAnswers,
    OptIgnoreCommand,
    OptUnterminatedPayload,
    OptLateName,
    OptLateNameMs,
    OptWrongCommand,
    OptUnendedListings,
    OptHardware,
    OptMic,
    OptFirmwarePackage,
    OptUpgradePackage,
};

// As a program it serves for hours: only the last frames are kept.
constexpr std::size_t kRecordLimit = 2000;

// Letters the device may report for its microphone head; x is the line input.
constexpr const char* kHeadLetters = "abcdefghijklmnopqrsux";

// The null third column makes getopt_long return the fourth one instead of storing it somewhere.
// The closing row of zeros ends the table both for getopt_long and for the loop in main that looks
// up an option's name, so it must stay last. A new option needs an enum value, a row here, a case
// in main and a line in usage.
const option kOptions[] = {
    {"com", required_argument, nullptr, OptCom},
    {"root", required_argument, nullptr, OptRoot},
    {"reseed", no_argument, nullptr, OptReseed},
    {"still", no_argument, nullptr, OptStill},
    {"silent-from", required_argument, nullptr, OptSilentFrom},
    {"no-answer", required_argument, nullptr, OptNoAnswer},
    {"wrong-echo", required_argument, nullptr, OptWrongEcho},
    {"loopback-retry", required_argument, nullptr, OptLoopbackRetry},
    {"split-gap", required_argument, nullptr, OptSplitGap},
    {"late", required_argument, nullptr, OptLate},
    {"unterminated", no_argument, nullptr, OptUnterminated},
    {"garbage", required_argument, nullptr, OptGarbage},
    {"unplug-after", required_argument, nullptr, OptUnplugAfter},
    {"silent-after-answers", required_argument, nullptr, OptSilentAfterAnswers},
    {"ignore-command", required_argument, nullptr, OptIgnoreCommand},
    {"unterminated-payload", no_argument, nullptr, OptUnterminatedPayload},
    {"late-name", required_argument, nullptr, OptLateName},
    {"late-name-ms", required_argument, nullptr, OptLateNameMs},
    {"wrong-command", required_argument, nullptr, OptWrongCommand},
    {"unended-listings", no_argument, nullptr, OptUnendedListings},
    {"hardware", required_argument, nullptr, OptHardware},
    {"mic", required_argument, nullptr, OptMic},
    {"firmware-package", no_argument, nullptr, OptFirmwarePackage},
    {"upgrade-package", no_argument, nullptr, OptUpgradePackage},
    {"help", no_argument, nullptr, OptHelp},
    {nullptr, 0, nullptr, 0},
};

// The caller picks the stream: stdout when the text was asked for with --help, stderr when it
// answers a wrong command line.
void usage(FILE* to) {
    std::fputs(
        "usage: qyx-devsim [options]\n"
        "Serves the simulated microphone on a pseudo-terminal linked as COM<n>.\n"
        "  --com N                   port number to link (default 1; 0 links nothing)\n"
        "  --root DIR                device file tree (default $XDG_DATA_HOME/qyx-devsim/device);\n"
        "                            seeded with the factory state when empty\n"
        "  --reseed                  reset the tree to the factory state first (only a tree\n"
        "                            qyx-devsim seeded itself)\n"
        "  --still                   keep the status files still (no drifting level or charge)\n"
        "Device state (written into the tree at start):\n"
        "  --hardware base|tavelin   the model the device reports\n"
        "  --mic LETTER|line         the microphone head letter (a-s, u) or the line input\n"
        "  --firmware-package        put a firmware package (firmware.upk) in /mnt/qyx/\n"
        "  --upgrade-package         put an upgrade package (upgrade.upk) in /mnt/qyx/\n"
        "Faults:\n"
        "  --silent-from N           no answer to the N-th frame and all later ones\n"
        "  --no-answer GLOB          no answer to requests whose file name matches GLOB\n"
        "  --wrong-echo K            answer the first K loopbacks with a wrong number\n"
        "  --loopback-retry K        answer the first K loopbacks with CMD_LOOPBACK_RETRY\n"
        "  --split-gap MS            write every answer in two pieces MS apart\n"
        "  --late MS                 send every answer MS late\n"
        "  --unterminated            fill the answers' texts to their ends, no NUL\n"
        "  --unterminated-payload    fill only the answers' payload texts to their ends, no NUL\n"
        "                            (the file names stay whole)\n"
        "  --garbage N               write N stray bytes before the first answer\n"
        "  --unplug-after N          close the line after N frames\n"
        "  --silent-after-answers N  stop answering after N answer frames\n"
        "  --ignore-command GLOB     acknowledge command lines matching GLOB, act on none\n"
        "  --late-name GLOB          answer requests whose file name matches GLOB only after\n"
        "                            the time of --late-name-ms, past the program's wait\n"
        "  --late-name-ms MS         how late (default 7000: past ten receive windows)\n"
        "  --wrong-command GLOB      answers to requests matching GLOB keep their file name\n"
        "                            but carry a wrong command (the request's own)\n"
        "  --unended-listings        line listings send their lines, never their end frame\n"
        "  --help                    this text\n",
        to);
}

// Takes decimal text only if strtol consumed all of it: "12" gives 12, while "12x" stops at the x
// and an empty text has nothing to read, so both are refused. A number too big for long comes back
// clamped to its limit and fails the range test, which also keeps the cast to int lossless. On
// failure value stays as it was. Negative numbers pass, so a caller that can't take them has to
// test for that itself.
bool toInt(const char* text, int& value) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < -1000000000L || v > 1000000000L)
        return false;
    value = static_cast<int>(v);
    return true;
}

std::string defaultRoot() {
    return platform::xdg_folder("XDG_DATA_HOME", ".local/share") + "/qyx-devsim/device";
}

} // namespace

// Exit codes: 0 after --help or a normal stop, 1 when reseeding is refused or the server doesn't
// start, 2 for a wrong command line. All options are parsed before anything on disk is touched, so
// a mistyped one leaves the device tree alone.
int main(int argc, char** argv) {
    int com = 1;
    std::string root = defaultRoot();
    bool reseed = false, still = false;
    bool firmwarePackage = false, upgradePackage = false;
    // Empty stands for an option that was not given; the tree then keeps the state it already has.
    std::string hardware, mic;
    // The cases below only collect the faults here; setFaults hands them over in one piece before
    // the server starts.
    devsim::FaultSwitches faults;

    int opt;
    // When an option is repeated, the later value replaces the earlier one, as each case simply
    // assigns.
    while ((opt = getopt_long(argc, argv, "c:r:h", kOptions, nullptr)) != -1) {
        // Null for options that take no argument, so only the cases of required_argument options
        // may read it.
        const char* arg = optarg;
        bool ok = true;
        switch (opt) {
            case OptCom:
                // toInt stores the number first, so the second test sees the new value. Zero is
                // let through on purpose: it means that no port is linked.
                ok = toInt(arg, com) && com >= 0;
                break;
            case OptRoot:
                root = arg;
                ok = !root.empty();
                break;
            case OptReseed:
                reseed = true;
                break;
            case OptStill:
                still = true;
                break;
            case OptSilentFrom:
                ok = toInt(arg, faults.silentFromFrame);
                break;
            case OptNoAnswer:
                faults.noAnswerPattern = arg;
                break;
            case OptWrongEcho:
                ok = toInt(arg, faults.wrongEchoCount);
                break;
            case OptLoopbackRetry:
                ok = toInt(arg, faults.loopbackRetryCount);
                break;
            case OptSplitGap:
                ok = toInt(arg, faults.splitGapMs);
                break;
            case OptLate:
                ok = toInt(arg, faults.lateAnswerMs);
                break;
            case OptUnterminated:
                faults.unterminatedText = true;
                break;
            case OptGarbage:
                ok = toInt(arg, faults.garbageBytes);
                break;
            case OptUnplugAfter:
                ok = toInt(arg, faults.unplugAfterFrames);
                break;
            case OptSilentAfterAnswers:
                ok = toInt(arg, faults.silentAfterAnswers);
                break;
            case OptUnterminatedPayload:
                faults.unterminatedPayload = true;
                break;
            case OptLateName:
                faults.lateNamePattern = arg;
                ok = !faults.lateNamePattern.empty();
                break;
            case OptLateNameMs:
                ok = toInt(arg, faults.lateNameMs) && faults.lateNameMs >= 0;
                break;
            case OptWrongCommand:
                faults.wrongCommandPattern = arg;
                ok = !faults.wrongCommandPattern.empty();
                break;
            case OptUnendedListings:
                faults.unendedListings = true;
                break;
            case OptIgnoreCommand:
                faults.ignoredCommandPattern = arg;
                ok = !faults.ignoredCommandPattern.empty();
                break;
            case OptHardware:
                hardware = arg;
                // The match is exact and case-sensitive, so "Tavelin" is refused.
                ok = hardware == "base" || hardware == "tavelin";
                break;
            case OptMic:
                mic = arg;
                // One letter out of kHeadLetters or the word "line". So "m" passes, "v" is not in
                // the list and "ab" is too long. The letter x is in the list but is refused here,
                // because the line input also needs its signal source switched, which only "line"
                // does.
                ok = mic == "line" ||
                     (mic.size() == 1 && mic != "x" && std::strchr(kHeadLetters, mic[0]));
                break;
            case OptFirmwarePackage:
                firmwarePackage = true;
                break;
            case OptUpgradePackage:
                upgradePackage = true;
                break;
            case OptHelp:
                // Acts at once: options after --help are not parsed, and no folder or port has
                // been made yet.
                usage(stdout);
                return 0;
            // getopt_long returns '?' for an unknown option or a missing argument and has already
            // printed its own message, so the usage text is enough here.
            default:
                usage(stderr);
                return 2;
        }
        if (!ok) {
            // Finds the long name by the returned value, so a short option is reported under its
            // long name too: "-c abc" prints "bad value for --com: abc".
            for (const option* o = kOptions; o->name; ++o)
                if (o->val == opt)
                    std::fprintf(stderr, "qyx-devsim: bad value for --%s: %s\n", o->name,
                                 arg ? arg : "");
            return 2;
        }
    }
    // Words that belong to no option are left over from optind on; the program takes none.
    if (optind < argc) {
        usage(stderr);
        return 2;
    }

    // The serving thread inherits this mask, so only sigwait below sees them:
    // every way the program is told to end goes through the clean stop, which
    // removes the port link. A closed terminal or pipe must not end it either.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&stopSignals, s);
    // Has to come before the server is made and started, since a thread takes over the mask of its
    // creator at the moment it is created. A blocked signal is held, not lost: Ctrl+C pressed
    // during the setup stays pending and ends the sigwait below as soon as it is reached.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // With SIGPIPE ignored, writing to a closed pipe returns an error to the caller instead of
    // killing the process before the clean stop.
    std::signal(SIGPIPE, SIG_IGN);

    std::error_code ec;
    // Creates missing parent folders as well; the error_code form reports a failure through ec
    // instead of throwing.
    std::filesystem::create_directories(root, ec);
    devsim::Server server(root);
    // Refers to the device inside the server, so it is valid only as long as the server lives.
    devsim::Device& device = server.device();
    // seed runs only when --reseed was given, and before the writes below: resetting the tree
    // after them would wipe out the state that the other options ask for.
    if (reseed && !device.seed()) {
        std::fprintf(stderr,
                     "qyx-devsim: not reseeding %s: it is not a device tree that qyx-devsim seeded "
                     "(it has no %s marker). Nothing was changed; name an empty folder or one "
                     "qyx-devsim seeded.\n",
                     root.c_str(), devsim::kSeedMarker);
        return 1;
    }
    if (!hardware.empty())
        device.writeFile("/tmp/hw_type", hardware == "tavelin" ? "1\n" : "0\n");
    // Two files describe the input and must agree: the source flag and the head letter. A letter
    // therefore also writes the flag back to 0; otherwise "--mic a" on a tree last served with
    // "--mic line" would leave the line source switched on.
    if (mic == "line") {
        device.writeFile("/proc/dsp_source", "1\n");
        device.writeFile("/velora/mics/current_mic", "x\n");
    } else if (!mic.empty()) {
        device.writeFile("/proc/dsp_source", "0\n");
        device.writeFile("/velora/mics/current_mic", mic + "\n");
    }
    // The programs only look whether the packages are there, never inside.
    if (firmwarePackage)
        device.writeFile("/mnt/qyx/firmware.upk", "simulated firmware package\n");
    if (upgradePackage)
        device.writeFile("/mnt/qyx/upgrade.upk", "simulated upgrade package\n");
    // The option asks for stillness and the setter for liveness, hence the negation. This and the
    // settings below are made before start, so the first frame already meets them.
    device.setLiveStatus(!still);
    server.setRecordLimit(kRecordLimit);
    server.setFaults(faults);
    // Flushed line by line because stdout is fully buffered when it goes to a file or pipe, and
    // the log would otherwise lag far behind the requests. The lambda captures nothing, so it
    // depends on no local of main.
    server.setRequestLog([](const std::string& line) {
        std::printf("  %s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!server.start(com)) {
        std::fprintf(stderr, "qyx-devsim: %s\n", server.startError().c_str());
        return 1;
    }

    std::printf("qyx-devsim: simulated device serving on %s\n", server.slavePath().c_str());
    // No link line is printed when the path is empty; the pseudo-terminal path above still tells
    // where to connect.
    if (!server.linkPath().empty())
        std::printf("  linked as COM%d: %s\n", com, server.linkPath().c_str());
    std::printf("  device tree: %s\n", root.c_str());
    std::printf("  users (name / password / level):\n");
    // Compares the factory accounts with what the tree holds now, as an earlier run may have
    // changed them. An unchanged password is printed, a different one is shown only as
    // "(changed)", and an account the device no longer finds gets no line. The level printed is
    // the one read from the device, not the factory one.
    for (const auto& u : devsim::factoryUsers()) {
        int level = 0;
        std::string password;
        if (server.device().userAccount(u.name, level, password) && password == u.password)
            std::printf("    %-12s %-10s %d\n", u.name.c_str(), u.password.c_str(), level);
        else if (server.device().userAccount(u.name, level, password))
            std::printf("    %-12s (changed)  %d\n", u.name.c_str(), level);
    }
    std::printf("  Ctrl+C ends.\n");
    // The wait below can last for hours, so a program reading this output through a pipe needs the
    // paths pushed out now.
    std::fflush(stdout);

    int signal = 0;
    // Takes whichever of the four signals comes first; they all lead to the same stop. The signals
    // must be blocked at this point, or their default action would end the process instead.
    sigwait(&stopSignals, &signal);
    server.stop();
    std::printf("qyx-devsim: stopped\n");
    return 0;
}
