#pragma once
// The value store as the programs start it: the parameter table set up, every
// value empty, every preset at its defaults. Pair it with a ScopedProcessState
// so the test puts the store back when it goes.
#include "core/Parameters.h"

#include <cstring>

namespace testenv {

inline void resetStoreToDefaults() {
    initParameterTable();
    std::memset(ParameterValues, 0, sizeof ParameterValues);
    for (int preset = 0; preset < PresetCount; ++preset)
        resetPresetToDefaults(preset);
}

} // namespace testenv
