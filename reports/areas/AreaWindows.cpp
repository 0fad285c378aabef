#include "reports/areas/AreaWindows.h"

#include "framework/Registry.h"
#include "reports/areas/Unit_dir_exchange.h"
#include "reports/areas/Unit_form_n4.h"
#include "reports/areas/Unit_transit_exchange.h"
#include "reports/areas/Unit_typeandcat.h"

namespace cks {

void registerAreaWindows(CRegistry& registry) {
    // Form No. 4 data: a new window for every click.
    registry.addWindow(QStringLiteral("N41"), [](const CWindowContext& context) { return new TForm_N4(context); });

    // Telegraph exchange by direction: a new window for every click. The zone
    // and the direction text reach the statements as bound values only.
    registry.addWindow(QStringLiteral("N7"),
                       [](const CWindowContext& context) { return new TForm_DirExchange(context); });
    registry.addWindow(QStringLiteral("N6"),
                       [](const CWindowContext& context) { return new TForm_TransitExchange(context); });

    // Statistics by directions, kinds and categories: a new window for every click.
    registry.addWindow(QStringLiteral("N5"),
                       [](const CWindowContext& context) { return new TForm_TypeAndCat(context); });
}

}  // namespace cks
