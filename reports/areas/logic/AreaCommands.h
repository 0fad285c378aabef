#pragma once

namespace cks {

class CRegistry;

// The runner's form4, direxchange, transit and typecat.
void registerAreaCommands(CRegistry& registry);

}  // namespace cks
