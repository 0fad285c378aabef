#pragma once

namespace cks {

class CRegistry;

// "Прочая", "Люкс", "МЖД на АТ", "Международная", "Индексация", "По странам" and "Международная 2" in the main menu.
void registerTrafficWindows(CRegistry& registry);

}  // namespace cks
