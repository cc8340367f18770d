#include "devsim/FactoryParameters.h"

#if __has_include("core/Parameters.h")
#include "core/Parameters.h"
#define DEVSIM_HAS_PARAMETERS 1
#endif

#include <mutex>

namespace devsim {

const std::vector<FactoryParameter>& factoryParameters() {
    static std::vector<FactoryParameter> list;
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef DEVSIM_HAS_PARAMETERS
        // A window may have filled (and bound) the table already; filling it
        // again would drop its bindings.
        if (ParameterTable[0].name[0] == '\0')
            initParameterTable();
        for (int i = 0; i < ParameterCount; ++i)
            list.push_back({ParameterTable[i].name, ParameterDefaults[i]});
#endif
    });
    return list;
}

int presetCount() {
#ifdef DEVSIM_HAS_PARAMETERS
    return PresetCount;
#else
    return 10;
#endif
}

bool isParameterName(const std::string& name) {
    for (const auto& p : factoryParameters())
        if (p.name == name)
            return true;
    return false;
}

} // namespace devsim
