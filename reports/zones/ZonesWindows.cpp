#include "reports/zones/ZonesWindows.h"

#include "framework/Registry.h"
#include "reports/zones/Grouping.h"
#include "reports/zones/Slowed.h"
#include "reports/zones/Vzr.h"
#include "reports/zones/Zonestat.h"

namespace cks {

void registerZonesWindows(CRegistry& registry) {
    registry.addWindow(QStringLiteral("miZoneStat"),
                       [](const CWindowContext& context) { return openSingle(frmZoneStat, context); });

    // Mutual settlements ("Взаиморасчёты"), group statistics ("Групповая"),
    // statistics by algorithms ("По алгоритмам").
    registry.addWindow(QStringLiteral("miVZR"),
                       [](const CWindowContext& context) { return openSingle(frmVzr, context); });
    registry.addWindow(QStringLiteral("miGrouping"),
                       [](const CWindowContext& context) { return openSingle(frmGrouping, context); });
    registry.addWindow(QStringLiteral("slowed"),
                       [](const CWindowContext& context) { return openSingle(frmSlowed, context); });
}

}  // namespace cks
