/*
 * Passes one registry through the command functions of six areas, without touching any window
 * code, so a caller can register the commands alone. A further area's commands need a call here.
 */
#include "app/Catalog.h"

#include "areas/logic/AreasCommands.h"
#include "input/logic/ManualCommands.h"
#include "reports/areas/logic/AreaCommands.h"
#include "reports/daily/logic/DailyCommands.h"
#include "reports/traffic/logic/TrafficCommands.h"
#include "reports/zones/logic/ZonesCommands.h"

namespace cks {

void registerReportCommands(CRegistry& registry) {
    registerDailyCommands(registry);
    registerManualCommands(registry);
    registerZonesCommands(registry);
    registerAreasCommands(registry);
    registerTrafficCommands(registry);
    registerAreaCommands(registry);
}

}  // namespace cks
