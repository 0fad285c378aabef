/*
 * Gathers the areas' registrations in one registry: the window functions add their entries first,
 * then registerReportCommands adds the runner's commands. The main window later reads the
 * registry's windows to wire its menu.
 */
#include "app/Catalog.h"

#include "areas/AreasWindows.h"
#include "directories/DirectoriesWindows.h"
#include "input/ManualWindows.h"
#include "reports/areas/AreaWindows.h"
#include "reports/daily/DailyWindows.h"
#include "reports/traffic/TrafficWindows.h"
#include "reports/zones/ZonesWindows.h"

namespace cks {

void registerReportAreas(CRegistry& registry) {
    registerDailyWindows(registry);
    registerManualWindows(registry);
    registerZonesWindows(registry);
    registerDirectoriesWindows(registry);
    registerAreasWindows(registry);
    registerTrafficWindows(registry);
    registerAreaWindows(registry);
    registerReportCommands(registry);
}

}  // namespace cks
