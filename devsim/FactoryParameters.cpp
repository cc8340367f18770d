/*
 * Builds one list of parameter names and defaults on first use, and checks names against that same
 * list.
 */
#include "devsim/FactoryParameters.h"

#include "core/Parameters.h"

#include <mutex>

namespace devsim {

const std::vector<FactoryParameter>& factoryParameters() {
    static std::vector<FactoryParameter> list;
    static std::once_flag once;
    // Threads racing here wait until the list is full; nothing changes it later, so readers need
    // no lock.
    std::call_once(once, [] {
        // The constant names and defaults, never the programs' mutable table.
        for (int i = 0; i < ParameterCount; ++i)
            list.push_back({param::kNames[i], ParameterDefaults[i]});
    });
    return list;
}

int presetCount() { return PresetCount; }

bool isParameterName(const std::string& name) {
    // The match is exact and case-sensitive.
    for (const auto& p : factoryParameters())
        if (p.name == name)
            return true;
    return false;
}

} // namespace devsim
