#include "reports/catalog/Catalog.h"

#include "reports/daily/DailyArea.h"
#include "reports/manual/ManualArea.h"
#include "reports/traffic/TrafficArea.h"
#include "reports/zones/ZonesArea.h"

namespace cks {

void registerReportAreas(CRegistry& registry) {
    registerDailyArea(registry);
    registerManualArea(registry);
    registerZonesArea(registry);
    registerTrafficArea(registry);
}

}  // namespace cks
