#include "reports/catalog/Catalog.h"

#include "directories/DirectoriesArea.h"
#include "input/ManualArea.h"
#include "reports/daily/DailyArea.h"
#include "reports/traffic/TrafficArea.h"
#include "reports/zones/ZonesArea.h"

namespace cks {

void registerReportAreas(CRegistry& registry) {
    registerDailyArea(registry);
    registerManualArea(registry);
    registerZonesArea(registry);
    registerDirectoriesArea(registry);
    registerTrafficArea(registry);
}

}  // namespace cks
