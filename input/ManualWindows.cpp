/*
 * Ties four menu items to the functions that open their windows.
 */
#include "input/ManualWindows.h"

#include "framework/Registry.h"
#include "input/Aboninp.h"
#include "input/Brkedit.h"
#include "input/Maninput.h"
#include "input/Zibzone.h"

namespace cks {

// Each function passes openSingle() the global pointer of its window. The window's destructor sets
// that pointer to null, so it does not keep pointing at a deleted window.
void registerManualWindows(CRegistry& registry) {
    registry.addWindow(QStringLiteral("ManualInputMenuItem"),
                       [](const CWindowContext& context) { return openSingle(ManualInput, context); });
    registry.addWindow(QStringLiteral("AbonentInputMenuItem"),
                       [](const CWindowContext& context) { return openSingle(AbonentInput, context); });
    registry.addWindow(QStringLiteral("miZibZone"),
                       [](const CWindowContext& context) { return openSingle(frmZibZone, context); });
    registry.addWindow(QStringLiteral("BreaksMenuItem"),
                       [](const CWindowContext& context) { return openSingle(BreaksEdit, context); });
}

}  // namespace cks
