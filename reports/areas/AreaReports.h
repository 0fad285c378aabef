#pragma once

namespace cks {

class CRegistry;

// Statistical-area reports of the zone 205 menu: "Данные для Формы № 4".
void registerAreaReports(CRegistry& registry);

}  // namespace cks
