/*
 * Registers under N9 a lambda that passes the caller's window context on to openSingle for
 * frmAreaItems.
 */
#include "areas/AreasWindows.h"

#include "framework/Registry.h"
#include "areas/Areaitems.h"

namespace cks {

void registerAreasWindows(CRegistry& registry) {
    registry.addWindow(QStringLiteral("N9"),
                       [](const CWindowContext& context) { return openSingle(frmAreaItems, context); });
}

}  // namespace cks
