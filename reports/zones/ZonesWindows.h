#pragma once

namespace cks {

class CRegistry;

// "Зональная", "Взаиморасчёты", "Групповая" and "По алгоритмам" in the main menu.
void registerZonesWindows(CRegistry& registry);

}  // namespace cks
