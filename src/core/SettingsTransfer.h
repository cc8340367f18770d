#pragma once
// Settings between the device and the value store, for both programs: the
// administration program's preset send and load, the user program's load at
// connect and its live write of one changed value, and the daemon notice. Plain
// requests without windows: each takes LinkSemaphore itself for every single
// exchange and gives it back before the next, so the callers show their
// messages and the guard report after these return, with the lock free.
#include "core/Parameters.h"

#include <vector>

namespace settings_transfer {

// Reads in a row that got no frame at all before a load counts the link as lost.
constexpr int kSilentReadsForLostLink = 3;

// Writes the stored values of `preset` into the device's settings files, one
// exchange per file in table order: CMD_WRITE_FILE with the value (bytes outside
// the device set as "_"), or, where the parameter's editLevel is below
// AccessLevel, the notice "permission denied writing setting <name>\n" in its
// place, which the device acknowledges like a write. With globalsToAllPresets a
// global parameter goes into the files of all ten presets, with this preset's
// value. Stops at the first file without acknowledgement and returns false;
// true when every file was acknowledged.
bool writePresetToDevice(int preset, bool globalsToAllPresets);

// Whether a user at `level` may send `preset` to the device: "DEFAULT" (0)
// only from the Superadministrator down, every other preset always.
bool presetWritable(int preset, int level);

// The full send: presets 0 to 9 at AccessLevel 3 or less, 1 to 9 otherwise,
// each by writePresetToDevice without the globals rule; stops at the first
// preset that is not acknowledged. True when all were.
bool writeAllPresetsToDevice();

enum class LoadResult {
    Complete,   // every file answered with its value
    Incomplete, // some files gave no value: their defaults are stored and logged missing
    LinkLost,   // kSilentReadsForLostLink reads in a row got no answer of their name: the load
                // stopped
};

// Loads one preset through the protocol guard: every value becomes its default
// first, then each parameter in table order is read (the name wait) and a
// CMD_REPLY's text goes through validateAndStore; a parameter without one is
// logged missing and its default goes through validateAndStore. `silentReads`
// counts the reads in a row without an answer of their name, across presets; when it reaches
// the bound the load stops there (the parameters not read keep their defaults).
// The administration program's readPresetFromDevice and the user program's
// loadPresetFromDevice. Does not reset the guard log.
LoadResult readPresetFromDevice(int preset, int& silentReads);

// Whether the stored value of (parameter, preset) is a default the last load
// of that preset stored for want of an answer (or did not reach before a lost
// link): such a value is not the device's and is never written back to it.
// False for a value that load read from the device, and before any load.
bool loadedAsMissing(int parameter, int preset);

// Resets the guard log for "loading from device" and loads the presets first to
// last in turn; stops at a lost link.
LoadResult loadPresetsFromDevice(int first = 0, int last = PresetCount - 1);

enum class WriteResult {
    Written,      // the value was acknowledged
    Refused,      // the refusal notice went instead and was acknowledged
    NoAck,        // no acknowledgement: the caller reports it
    NotConnected, // nothing sent, nothing to report
};

// The user program's live write of (parameter, preset): CMD_WRITE_FILE with the
// stored value, or, where editLevel is below AccessLevel, the notice
// "permission denied writing setting <name> <editLevel>, <AccessLevel>\n".
WriteResult writeParameterToDevice(int parameter, int preset, bool connected);

// The parameters the device's signal-processing daemon is told about after a change.
bool isDspParameter(int parameter);

// The daemon notices a change of `parameter` needs, in order: the parameter
// when it is one of them, and after roi_enable, when autoleveling is off (its
// control unticked), rec_mic_level as well.
std::vector<int> dspNoticesFor(int parameter, bool roiEnableTicked);

// The daemon notice "UPDATEDSP" with "/velora/daemons/dsp_set <name>", waiting
// for a frame of that keyword; nothing is reported. Sends nothing when not
// connected.
void updateDsp(int parameter, bool connected);

} // namespace settings_transfer
