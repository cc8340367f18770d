#pragma once
// The settings parameters as the device keeps them: one file per name, seeded
// with its default. Taken from the shared settings table.
#include <string>
#include <vector>

namespace devsim {

struct FactoryParameter {
    std::string name;
    std::string defaultValue;
};

// The parameters in table order (read once; fills the shared table if no
// window has done so yet).
const std::vector<FactoryParameter>& factoryParameters();

int presetCount();

bool isParameterName(const std::string& name);

} // namespace devsim
