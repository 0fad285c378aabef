#pragma once

namespace cks {

class CRegistry;

// The statistical-area directory in the main menu.
void registerAreasWindows(CRegistry& registry);

}  // namespace cks
