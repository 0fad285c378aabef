/*
 * Registers three directory windows under string keys. Each entry is a function that passes the
 * window's global pointer to openSingle, so registering creates no window; the report windows of
 * the zones are registered by registerZonesWindows.
 */
#include "reports/zones/ZonesArea.h"

#include "reports/Registry.h"
#include "reports/zones/Enum.h"
#include "reports/zones/Groups.h"
#include "reports/zones/Trvzone.h"

namespace cks {

void registerZonesArea(CRegistry& registry) {
    // The directories.
    registry.addWindow(QStringLiteral("miTrvZone"),
                       [](const CWindowContext& context) { return openSingle(frmTrvZone, context); });
    registry.addWindow(QStringLiteral("miEnum"),
                       [](const CWindowContext& context) { return openSingle(frmEnum, context); });
    registry.addWindow(QStringLiteral("miGroups"),
                       [](const CWindowContext& context) { return openSingle(frmGroups, context); });
}

}  // namespace cks
