#pragma once

namespace cks {

class CRegistry;

// The runner's other, lux, inter2at, onlyrus, index, countries and intl2.
void registerTrafficCommands(CRegistry& registry);

}  // namespace cks
