#pragma once

namespace cks {

class CRegistry;

// The runner's breaks.
void registerManualCommands(CRegistry& registry);

}  // namespace cks
