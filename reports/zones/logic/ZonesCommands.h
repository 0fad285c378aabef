#pragma once

namespace cks {

class CRegistry;

// The runner's zonestat, vzr, grouping and slowed.
void registerZonesCommands(CRegistry& registry);

}  // namespace cks
