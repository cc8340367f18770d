#include "devsim/FactoryParameters.h"

#include "core/Parameters.h"

#include <mutex>

namespace devsim {

const std::vector<FactoryParameter>& factoryParameters() {
    static std::vector<FactoryParameter> list;
    static std::once_flag once;
    std::call_once(once, [] {
        // A window may have filled (and bound) the table already; filling it
        // again would drop its bindings.
        if (ParameterTable[0].name[0] == '\0')
            initParameterTable();
        for (int i = 0; i < ParameterCount; ++i)
            list.push_back({ParameterTable[i].name, ParameterDefaults[i]});
    });
    return list;
}

int presetCount() { return PresetCount; }

bool isParameterName(const std::string& name) {
    for (const auto& p : factoryParameters())
        if (p.name == name)
            return true;
    return false;
}

} // namespace devsim
