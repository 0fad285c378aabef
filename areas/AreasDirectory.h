#pragma once

namespace cks {

class CRegistry;

// The statistical-area directory ("Настройка статистических зон") and the
// runner's rebuild of its lookups.
void registerAreasDirectory(CRegistry& registry);

}  // namespace cks
