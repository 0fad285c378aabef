#pragma once

namespace cks {

class CRegistry;

// Registers the menu items and runner reports of every report area.
void registerReportAreas(CRegistry& registry);

}  // namespace cks
