#pragma once

namespace cks {

class CRegistry;

// The directories of served zones ("Обслуживаемая зона"), unions ("Объединения")
// and groups ("Группы").
void registerDirectoriesWindows(CRegistry& registry);

}  // namespace cks
