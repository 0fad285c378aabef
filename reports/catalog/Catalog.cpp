/*
 * Hands one registry to the register function of each report area in turn, and keeps nothing
 * itself. An area whose call is left out here adds no windows or commands through
 * registerReportAreas().
 */
#include "reports/catalog/Catalog.h"

#include "areas/AreasDirectory.h"
#include "directories/DirectoriesArea.h"
#include "input/ManualArea.h"
#include "reports/areas/AreaReports.h"
#include "reports/daily/DailyArea.h"
#include "reports/traffic/TrafficArea.h"
#include "reports/zones/ZonesArea.h"

namespace cks {

void registerReportAreas(CRegistry& registry) {
    registerDailyArea(registry);
    registerManualArea(registry);
    registerZonesArea(registry);
    registerDirectoriesArea(registry);
    registerAreasDirectory(registry);
    registerTrafficArea(registry);
    registerAreaReports(registry);
}

}  // namespace cks
