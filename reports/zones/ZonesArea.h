#pragma once

namespace cks {

class CRegistry;

// Zone and settlement reports ("Зональная", "Взаиморасчёты", "Групповая",
// "По алгоритмам").
void registerZonesArea(CRegistry& registry);

}  // namespace cks
