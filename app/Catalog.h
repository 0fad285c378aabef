#pragma once

namespace cks {

class CRegistry;

// The runner's reports and commands of every area, with the charts they draw.
void registerReportCommands(CRegistry& registry);
// Everything the program offers: the menu items of every area and the runner's commands.
void registerReportAreas(CRegistry& registry);

}  // namespace cks
