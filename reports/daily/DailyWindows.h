#pragma once

namespace cks {

class CRegistry;

// "По каналам", "По индексу" and "Общая" in the main menu.
void registerDailyWindows(CRegistry& registry);
// The chart of "Общая" for the runner's planstat --chart, drawn off-screen.
void registerDailyCharts(CRegistry& registry);

}  // namespace cks
