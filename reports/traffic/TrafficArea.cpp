/*
 * Defines the traffic area's registration function, which leaves the registry unchanged.
 */
#include "reports/traffic/TrafficArea.h"

#include "reports/Registry.h"

namespace cks {

void registerTrafficArea(CRegistry& registry) {
    (void)registry;
}

}  // namespace cks
