#pragma once

namespace cks {

class CRegistry;

// Zone and settlement reports ("Зональная", "Взаиморасчёты", "Групповая",
// "По алгоритмам") and the directories of served zones, unions and groups.
void registerZonesArea(CRegistry& registry);

}  // namespace cks
