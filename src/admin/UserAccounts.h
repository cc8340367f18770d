#pragma once
// The device's user accounts: the listing, name rules, create/change and
// delete. No window; each request takes LinkSemaphore itself.
#include <string>
#include <vector>
#include <wx/string.h>

// Device accounts that are never listed, created or changed here.
constexpr const char* ReservedUserNames[] = {"service", "distributor", "controller"};
// The one account that cannot be deleted and always has level 3.
constexpr const char* kProtectedUserName = "superadmin";

namespace user_accounts {

bool isReserved(const wxString& name);

// End white space removed, then every character outside the name set made "_".
wxString sanitizeName(wxString name);

int levelFor(const wxString& name, bool superadministratorChosen);

// One listed account: as shown, and the device's own bytes of its name.
struct ListedUser {
    wxString shown;
    std::string bytes;
};

// Asks the device to list its accounts, then reads the listing line by line;
// the reserved names are left out, the device's order is kept.
std::vector<ListedUser> list();

// The password, then the level; true when a CMD_REPLY acknowledged each.
// Nothing is sent for the level when the password was not acknowledged.
bool setAccount(const wxString& name, const wxString& password, int level);

// The delete command line for a listed name's device bytes; false for a name
// that must not be deleted or that could change the line: empty, reserved,
// "superadmin", any byte outside the name set, or a line that would not fit a frame.
bool deleteCommandLine(const std::string& nameBytes, std::string& line);

// Sends a line made by deleteCommandLine; true when acknowledged.
bool remove(const std::string& commandLine);

} // namespace user_accounts
