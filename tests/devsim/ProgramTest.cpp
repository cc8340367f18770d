// qyx-devsim as a program: how it ends and what it refuses. (Its memory over
// hours of polling: bench/bench_devsim_memory.)
#include "core/SerialLink.h"
#include "platform/serial_port.h"
#include "support/TestEnv.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs the simulator as a real child process and checks its exit codes, its output and the link it
// keeps in the file system. Program spawns the executable with both output streams in a scratch
// file, and ProgramTest supplies the folders and the wait for the link. A case that signals the
// child or talks to it first needs true from linked(), since the spawn returns before the child
// has set itself up. The refusal cases wait on exitStatus() before they read output(), so that the
// text is complete.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace serial_link::protocol;
using Clock = std::chrono::steady_clock;

std::string contentOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run of the program, its output in a file; ended when the object goes.
class Program {
public:
    Program(const std::string& scratch, std::vector<std::string> args)
        : out_(scratch + "/out" + std::to_string(++runs_)) {
        args.insert(args.begin(), QYX_DEVSIM_PROGRAM);
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so the program path has to be inserted
        // before this loop; a later insert could move the strings and leave the pointers dangling.
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // The actions run in the order added, so descriptor 2 becomes a copy of the file just
        // opened. Both share one file offset, and error text does not overwrite normal text.
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        // With pid_ at -1 exitStatus() gives up at once and the destructor sends nothing; kill(-1)
        // would signal every process this user may signal.
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Program() {
        // A child not yet reaped is killed and waited for, so it neither outlives its test nor
        // stays a zombie. Once reaped, its number may belong to another process, hence the check.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    std::string output() const { return contentOf(out_); }

    // The exit status once it ended within `ms`; -1 when it still runs or died of a signal.
    int exitStatus(int ms = 5000) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (pid_ > 0 && Clock::now() < until) {
            int status = 0;
            // WNOHANG returns 0 while the child runs, which lets the loop keep its deadline. A
            // match also reaps the child, so the status can be had only once: a second call finds
            // pid_ at -1 and returns -1.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }

private:
    // Shared by all runs in the test process, so two programs alive in one scratch folder write to
    // different files: out1, then out2.
    static inline int runs_ = 0;
    std::string out_;
    pid_t pid_ = -1;
};

class ProgramTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A failed ASSERT leaves a test body before its own close_port(), so the port is closed
        // here as well.
        close_port();
        testenv::removeTree(scratch);
    }
    fs::path link() const { return fs::path(home.configFolder()) / "ports" / "COM5"; }
    // Waits until the program has linked its line.
    bool linked(const Program& program, int ms = 5000) const {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            std::error_code ec;
            // The link alone is not enough, as the closing words of the start message may still be
            // on their way to the file.
            if (fs::is_symlink(fs::symlink_status(link(), ec)) &&
                program.output().find("Ctrl+C ends.") != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::vector<std::string> serving() const {
        return {"--com", "5", "--root", scratch + "/device", "--still"};
    }

    testenv::ScopedConfigHome home;
    std::string scratch = testenv::makeTempDir("program");
};

TEST_F(ProgramTest, EveryEndingRemovesTheLink) {
    const int endings[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    for (int signal : endings) {
        SCOPED_TRACE(strsignal(signal));
        Program program(scratch, serving());
        ASSERT_TRUE(linked(program)) << program.output();
        kill(program.pid(), signal);
        // Status 0 means the program handled the signal and ended by itself. The default action
        // would kill it, and exitStatus() would give -1.
        EXPECT_EQ(program.exitStatus(), 0) << program.output();
        EXPECT_FALSE(fs::exists(fs::symlink_status(link()))) << "no link is left behind";
        EXPECT_FALSE(fs::exists(link().parent_path() / ".COM5.lock"));
    }
}

TEST_F(ProgramTest, ASecondProgramOnARunningNumberIsRefused) {
    Program first(scratch, serving());
    ASSERT_TRUE(linked(first)) << first.output();
    const fs::path target = fs::read_symlink(link());

    // This run has a root of its own, so it clashes with the first on the COM number and not on
    // the device folder.
    Program second(scratch, {"--com", "5", "--root", scratch + "/other", "--still"});
    EXPECT_EQ(second.exitStatus(), 1);
    EXPECT_NE(second.output().find("COM5 is served by a running simulated device (process " +
                                   std::to_string(first.pid()) + ")"),
              std::string::npos)
        << second.output();
    EXPECT_EQ(fs::read_symlink(link()), target) << "the running one keeps its link";

    // The first still answers on it.
    ASSERT_EQ(serial_link::open_port(4), 1);
    EXPECT_EQ(loopback_test(), 1);
    close_port();

    // A link left by a program that was killed is no one's: the next one takes it.
    kill(first.pid(), SIGKILL);
    // SIGKILL cannot be caught, so the link stays behind. The call also reaps the process, so no
    // zombie holds its number when the third program starts.
    EXPECT_EQ(first.exitStatus(), -1);
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link())));
    Program third(scratch, serving());
    ASSERT_TRUE(linked(third)) << third.output();
    ASSERT_EQ(serial_link::open_port(4), 1);
    EXPECT_EQ(loopback_test(), 1);
    close_port();
    kill(third.pid(), SIGTERM);
    EXPECT_EQ(third.exitStatus(), 0);
}

TEST_F(ProgramTest, ReseedLeavesAFolderOfOtherFilesAlone) {
    const std::string folder = scratch + "/photos";
    fs::create_directories(folder + "/2024");
    std::ofstream(folder + "/list.txt") << "mine";
    std::ofstream(folder + "/2024/a.jpg") << "also mine";

    Program program(scratch, {"--reseed", "--root", folder, "--com", "0"});
    EXPECT_EQ(program.exitStatus(), 1);
    EXPECT_NE(program.output().find("qyx-devsim: not reseeding " + folder), std::string::npos)
        << program.output();
    EXPECT_EQ(contentOf(folder + "/list.txt"), "mine");
    EXPECT_EQ(contentOf(folder + "/2024/a.jpg"), "also mine");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"2024", "list.txt"})) << "nothing added either";
}

TEST_F(ProgramTest, FaultOptionsAreListedAndBadValuesRefused) {
    Program help(scratch, {"--help"});
    ASSERT_EQ(help.exitStatus(), 0);
    for (const char* option : {"--late-name GLOB", "--late-name-ms MS", "--wrong-command GLOB",
                               "--unterminated-payload", "--unended-listings"})
        EXPECT_NE(help.output().find(option), std::string::npos) << option;

    struct Case {
        std::vector<std::string> args;
        const char* option;
    };
    const Case cases[] = {
        {{"--late-name-ms", "-5"}, "late-name-ms"},
        {{"--late-name-ms", "soon"}, "late-name-ms"},
        {{"--late-name", ""}, "late-name"},
        {{"--wrong-command", ""}, "wrong-command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The bad option is added to arguments that otherwise start the program, so the value
        // alone causes the refusal. Status 2 also sets it apart from a taken number or a foreign
        // folder, which end with 1.
        std::vector<std::string> args = serving();
        args.insert(args.end(), c.args.begin(), c.args.end());
        Program refused(scratch, args);
        EXPECT_EQ(refused.exitStatus(), 2);
        EXPECT_NE(refused.output().find(std::string("bad value for --") + c.option),
                  std::string::npos)
            << refused.output();
    }
}

} // namespace
