#pragma once
// The device clock, for both programs: set from the PC's time, and read back for
// display. The texts are made and taken apart by plain functions, apart from
// the requests, so they can be checked without a device.
#include <string>
#include <wx/datetime.h>
#include <wx/string.h>

namespace device_clock {

// The device command line that sets its clock to `moment` in the PC's local
// time zone and then runs its sync_with_rtc script, e.g.
// "date -s 2024.03.05-14:07:09; /velora/scripts/sync_with_rtc". Empty for an
// invalid moment.
std::string setTimeCommand(const wxDateTime& moment);

// Sends that line under "SETTIME" and waits for its CMD_REPLY (10 receives);
// nothing is reported when it does not come. An invalid moment sends nothing.
// Takes LinkSemaphore itself.
void setTime(const wxDateTime& moment);

// Has the device write its clock into "/tmp/datestring" (the command under
// `keyword`: "SYSTEMCALL_TEMPTIME" in the administration program, "TIMETOTEMP"
// in the user program) and reads that file back. True, with the answer's bytes,
// when the read brought a CMD_REPLY. Does not take LinkSemaphore: the caller
// holds it around both exchanges.
bool readTime(const char* keyword, std::string& bytes);

// The administration window's label: "Device time: " and the answer widened
// byte for byte as Windows-1252, untrimmed.
wxString deviceTimeLabel(const char* bytes);

// The number a live rtc_autosync text stands for: the text without trailing
// white space as a whole base-10 number; anything else is 0.
int autoSyncValue(const char* text);

// The device's live rtc_autosync ("/velora/settings/current/rtc_autosync"),
// read with the name wait; 0 without a CMD_REPLY. Takes LinkSemaphore itself
// and gives it back before it returns, so the caller may then call setTime.
int readLiveAutoSync();

} // namespace device_clock
