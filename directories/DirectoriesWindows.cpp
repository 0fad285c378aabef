/*
 * Registers three directory windows under their menu item names. Nothing opens at registration:
 * each lambda runs later and hands openSingle() the global pointer of its window, which that
 * window's destructor sets back to null.
 */
#include "directories/DirectoriesWindows.h"

#include "directories/Enum.h"
#include "directories/Groups.h"
#include "directories/Trvzone.h"
#include "framework/Registry.h"

namespace cks {

void registerDirectoriesWindows(CRegistry& registry) {
    registry.addWindow(QStringLiteral("miTrvZone"),
                       [](const CWindowContext& context) { return openSingle(frmTrvZone, context); });
    registry.addWindow(QStringLiteral("miEnum"),
                       [](const CWindowContext& context) { return openSingle(frmEnum, context); });
    registry.addWindow(QStringLiteral("miGroups"),
                       [](const CWindowContext& context) { return openSingle(frmGroups, context); });
}

}  // namespace cks
