#pragma once

namespace cks {

class CRegistry;
class TPeriodStat;

// "Зональная", "Взаиморасчёты", "Групповая" and "По алгоритмам" in the main menu.
void registerZonesWindows(CRegistry& registry);

// The open "Групповая" and "По алгоритмам" windows, if any.
inline TPeriodStat* frmGrouping = nullptr;
inline TPeriodStat* frmSlowed = nullptr;

}  // namespace cks
