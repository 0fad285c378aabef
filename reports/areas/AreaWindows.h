#pragma once

namespace cks {

class CRegistry;

// "Форма №4", the exchange by direction, the transit exchange and the kinds and categories in the main menu.
void registerAreaWindows(CRegistry& registry);

}  // namespace cks
