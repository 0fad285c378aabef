/*
 * Gives the manual area its registration function, which registers nothing.
 */
#include "reports/manual/ManualArea.h"

#include "reports/Registry.h"

namespace cks {

void registerManualArea(CRegistry& registry) {
    (void)registry;
}

}  // namespace cks
