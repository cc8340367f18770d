#pragma once
// Small named device requests over the link. None of them takes LinkSemaphore:
// the caller holds a LinkLock around the exchange it belongs to.
#include "core/CommandFrame.h"

#include <string>

namespace device_request {

// CMD_READ_FILE and its CMD_REPLY; the answer's text in `text`.
bool readText(const char* path, std::string& text, int tries = 10);

// CMD_WRITE_FILE with the whole new content, acknowledged by a CMD_REPLY.
bool writeFile(const char* path, const char* text, int tries = 10);

// CMD_SYSTEM_CALL of a device command line under a keyword; true when a frame
// of that keyword came back.
bool systemCall(const char* keyword, const char* commandLine, int tries = 10);

// Sends `request` and waits for an answer of the same file name (any command, or
// only CMD_REPLY); the answer lands in `answer`.
bool exchange(const CommandFrame& request, CommandFrame& answer, bool replyOnly, int tries = 10);

} // namespace device_request

class wxString;
namespace device_request {

// CMD_CHECK_LOGIN for a user name (restricted to the name set, trailing blanks
// removed) and password, both as device bytes; 2 receives. True with the
// granted level only for a CMD_REPLY of that name carrying a number. An empty
// or too long name or password is refused without a request. Does not take
// LinkSemaphore.
bool checkLogin(const wxString& name, const wxString& password, int& level);

} // namespace device_request
