#include "reports/zones/ZonesArea.h"

#include "reports/Registry.h"

namespace cks {

void registerZonesArea(CRegistry& registry) {
    (void)registry;
}

}  // namespace cks
