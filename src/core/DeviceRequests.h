#pragma once
// Small named device requests over the link. None of them takes LinkSemaphore:
// the caller holds a LinkLock around the exchange it belongs to (the login runs
// without the lock, as the connect handshake does).
#include "core/CommandFrame.h"
#include "core/DevicePaths.h"

#include <cstdint>
#include <string>

class wxString;

namespace device_request {

// Receives an ordinary request waits for its answer.
constexpr int kTries = 10;
// Receives the login waits for its answer.
constexpr int kLoginTries = 2;

// The wait an answer is taken with: ForName accepts the first frame of the
// request's name whatever its command (the caller checks the command), ForReply
// only a CMD_REPLY of that name.
enum class Wait { ForName, ForReply };

// How one exchange ended. Silent: not one complete frame came, which loaders
// count toward a lost link. A request that cannot be sent ends the exchange at
// once as Silent, without the waits.
enum class Outcome {
    Answered,   // the wait took a frame; it is in the answer
    Unanswered, // frames came, none that the wait takes
    Silent,
};

// Sends `request` and waits for its answer with the chosen wait.
Outcome exchange(const CommandFrame& request, CommandFrame& answer, Wait wait, int tries = kTries);
// The same with the wait as a flag (replyOnly: ForReply); true when Answered.
bool exchange(const CommandFrame& request, CommandFrame& answer, bool replyOnly,
              int tries = kTries);

// CMD_READ_FILE of `path`. Answered only for a CMD_REPLY, whose text is then in
// `text`; with ForName, a frame of the name with another command is Unanswered.
Outcome readFile(const char* path, std::string& text, Wait wait, int tries = kTries);
// readFile with ForReply; true when Answered.
bool readText(const char* path, std::string& text, int tries = kTries);

// Sends a request that changes the device (file write, appended line, account
// frame, serial number) and takes the first frame of its name: done only when
// that frame is a CMD_REPLY. A refusal (another command) ends the wait at once.
bool acknowledged(const CommandFrame& request, int tries = kTries);

// CMD_WRITE_FILE with the whole new content; true when acknowledged.
bool writeFile(const char* path, const char* text, int tries = kTries);

// CMD_SYSTEM_CALL of a device command line under a keyword; true when a frame
// of that keyword came back (ForName).
bool systemCall(const char* keyword, const char* commandLine, int tries = kTries);

// The longest user name and password a request can carry, in characters.
constexpr std::size_t kMaxUserNameLength =
    kFilenameSize - 1 - std::char_traits<char>::length(device_path::kUsersFolder);
constexpr std::size_t kMaxPasswordLength = kPayloadSize - 1;

// The login: CMD_CHECK_LOGIN for "/velora/users/" and the name, the password as
// its text, answered within kLoginTries receives. The name loses its trailing
// white space and every character outside the name set becomes "_"; the
// password is converted as device text, as user creation converts it. An empty
// or too long name or password is refused without a request. True, with the
// device's level in `level`, only for a CMD_REPLY of that name with
// payload_kind 0. Every frame that held the password is wiped; nothing is printed.
bool checkLogin(const wxString& userName, const wxString& password, int32_t& level);

} // namespace device_request
