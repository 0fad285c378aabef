#pragma once

namespace cks {

class CRegistry;
class TPeriodStat;

// "Прочая", "Люкс", "МЖД на АТ", "Международная", "Индексация", "По странам" and "Международная 2" in the main menu.
void registerTrafficWindows(CRegistry& registry);

// The open "Международная", "По странам" and "Международная 2" windows, if any.
inline TPeriodStat* frmOnlyRus = nullptr;
inline TPeriodStat* frmCorvelStat = nullptr;
inline TPeriodStat* frmCorvelVzr = nullptr;

}  // namespace cks
