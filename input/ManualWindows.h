#pragma once

namespace cks {

class CRegistry;

// "Ручной ввод", "Абоненты", "Своя зона" and "Остановы" in the main menu.
void registerManualWindows(CRegistry& registry);

}  // namespace cks
