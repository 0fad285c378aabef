#pragma once

namespace cks {

class CRegistry;

// The runner's rebuild-area-lookups.
void registerAreasCommands(CRegistry& registry);

}  // namespace cks
