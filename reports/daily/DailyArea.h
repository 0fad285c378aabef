#pragma once

namespace cks {

class CRegistry;

// "По каналам", "По индексу" and "Общая": their menu items and runner reports.
void registerDailyArea(CRegistry& registry);

}  // namespace cks
