/*
 * Hands the registry two callables: a lambda that opens the area items window under N9, and
 * CAreaLookupRebuild::run under rebuild-area-lookups, whose result is empty on success and
 * otherwise the server's error text.
 */
#include "areas/AreasDirectory.h"

#include "areas/AreaLookupRebuild.h"
#include "areas/Areaitems.h"
#include "reports/Registry.h"

namespace cks {

void registerAreasDirectory(CRegistry& registry) {
    registry.addWindow(QStringLiteral("N9"),
                       [](const CWindowContext& context) { return openSingle(frmAreaItems, context); });
    registry.addMaintenance({QStringLiteral("rebuild-area-lookups"),
                             QStringLiteral("rebuilds stat_area_items_z and stat_area_items_d from the items "
                                            "(\"Настройка статистических зон\")"),
                             &CAreaLookupRebuild::run, true});
}

}  // namespace cks
