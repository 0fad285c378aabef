/*
 * Registers the area lookup rebuild as a maintenance command; run is static, so its address is
 * enough and no CAreaLookupRebuild object has to exist.
 */
#include "areas/logic/AreasCommands.h"

#include "framework/Registry.h"
#include "areas/logic/AreaLookupRebuild.h"

namespace cks {

void registerAreasCommands(CRegistry& registry) {
    registry.addMaintenance({QStringLiteral("rebuild-area-lookups"),
                             QStringLiteral("rebuilds stat_area_items_z and stat_area_items_d from the items "
                                            "(\"Настройка статистических зон\")"),
                             &CAreaLookupRebuild::run, true});
}

}  // namespace cks
