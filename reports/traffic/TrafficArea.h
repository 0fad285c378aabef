#pragma once

namespace cks {

class CRegistry;

// Traffic and international reports: "Прочая", "Люкс", "Индексация",
// "Международная", "По странам", "Международная 2", "МЖД на АТ".
void registerTrafficArea(CRegistry& registry);

}  // namespace cks
