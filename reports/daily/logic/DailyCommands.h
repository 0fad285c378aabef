#pragma once

namespace cks {

class CRegistry;

// The runner's planstat, daystat and pindex.
void registerDailyCommands(CRegistry& registry);

}  // namespace cks
