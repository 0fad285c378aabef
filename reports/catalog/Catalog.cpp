#include "reports/catalog/Catalog.h"

#include "reports/daily/DailyArea.h"

namespace cks {

void registerReportAreas(CRegistry& registry) { registerDailyArea(registry); }

}  // namespace cks
