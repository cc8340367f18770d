#pragma once
// Puts back, when it goes, the process-wide state that tests change: the
// value store and parameter table, AccessLevel, SampleRate, SelectedMicType,
// StatusPollPhase, the guard log and its context, the link's time-out scale
// and the handshake number generator. So a test leaves the process as it
// found it and every test binary passes run whole, in any order. Hold one for the life of a
// test: as the first member of a fixture (it then outlives SetUp and
// TearDown), or as the first line of a test body.
#include <cstdint>
#include <cstring>
#include <wx/string.h>

#include "core/MicTypes.h"
#include "core/Parameters.h"
#include "core/ProtocolGuard.h"
#include "core/SerialLink.h"
#include "platform/handshake_rand.h"
#include "platform/serial_port.h"

// The administration window's sample rate lives in its own library; binaries
// that do not link it have none to put back (the weak reference is then null).
extern int32_t SampleRate __attribute__((weak));
// Likewise the user window's status phase, in the user library.
extern int32_t StatusPollPhase __attribute__((weak));

namespace testenv {

class ScopedProcessState {
public:
    ScopedProcessState()
        : accessLevel_(AccessLevel), selectedMicType_(SelectedMicType),
          sampleRate_(&SampleRate ? SampleRate : 0),
          statusPollPhase_(&StatusPollPhase ? StatusPollPhase : 0), guardLog_(GuardLog),
          guardContext_(GuardContext), timeoutScale_(platform::timeout_scale()) {
        std::memcpy(values_, ParameterValues, sizeof values_);
        std::memcpy(table_, ParameterTable, sizeof table_);
    }
    ~ScopedProcessState() {
        std::memcpy(ParameterValues, values_, sizeof values_);
        std::memcpy(ParameterTable, table_, sizeof table_);
        AccessLevel = accessLevel_;
        SelectedMicType = selectedMicType_;
        if (&SampleRate)
            SampleRate = sampleRate_;
        if (&StatusPollPhase)
            StatusPollPhase = statusPollPhase_;
        GuardLog = guardLog_;
        GuardContext = guardContext_;
        platform::set_timeout_scale(timeoutScale_);
        // The generator's state cannot be read back: it returns to its start,
        // unseeded and not replaced, as in a fresh process.
        platform::replace_handshake_numbers({});
        platform::seed_handshake_numbers(1);
    }
    ScopedProcessState(const ScopedProcessState&) = delete;
    ScopedProcessState& operator=(const ScopedProcessState&) = delete;

private:
    ParameterValue values_[ParameterCount][PresetCount];
    SettingParameter table_[ParameterCount];
    int32_t accessLevel_;
    int selectedMicType_;
    int32_t sampleRate_;
    int32_t statusPollPhase_;
    wxString guardLog_, guardContext_;
    double timeoutScale_;
};

} // namespace testenv
