#pragma once

namespace cks {

class CRegistry;

// The runner's reports and commands of every area (their charts are the windows' part).
void registerReportCommands(CRegistry& registry);
// Everything the program offers: the menu items of every area and the runner's commands.
void registerReportAreas(CRegistry& registry);

}  // namespace cks
