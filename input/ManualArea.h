#pragma once

namespace cks {

class CRegistry;

// The "Ввод" menu: hand-entered daily figures, subscribers, equipment stops and
// the own-zone directory, with the runner's report of equipment stops.
void registerManualArea(CRegistry& registry);

}  // namespace cks
