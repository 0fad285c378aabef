#include "reports/traffic/TrafficWindows.h"

#include "framework/Registry.h"
#include "reports/traffic/Corvelstat.h"
#include "reports/traffic/Corvelvzr.h"
#include "reports/traffic/Index.h"
#include "reports/traffic/Inter2at.h"
#include "reports/traffic/Luxstat.h"
#include "reports/traffic/Onlyrus.h"
#include "reports/traffic/Otherst.h"

namespace cks {

void registerTrafficWindows(CRegistry& registry) {
    registry.addWindow(QStringLiteral("OtherStatMenuItem"),
                       [](const CWindowContext& context) { return openSingle(OtherStat, context); });

    registry.addWindow(QStringLiteral("LuxMenuItem"),
                       [](const CWindowContext& context) { return openSingle(LuxStat, context); });

    // International telegrams to the AT network ("МЖД на АТ").
    registry.addWindow(QStringLiteral("Inter2At"),
                       [](const CWindowContext& context) { return openSingle(Inter2AtStat, context); });

    // International statistics ("Международная").
    registry.addWindow(QStringLiteral("onlyrus"),
                       [](const CWindowContext& context) { return openSingle(frmOnlyRus, context); });

    // Indexing statistics ("Индексация"): a new window at every click.
    registry.addWindow(QStringLiteral("Menu_Index"),
                       [](const CWindowContext& context) { return new TfrmIndex(context); });

    // Statistics by countries ("По странам").
    registry.addWindow(QStringLiteral("miCorveliaStat"),
                       [](const CWindowContext& context) { return openSingle(frmCorvelStat, context); });

    // International statistics 2 ("Международная 2").
    registry.addWindow(QStringLiteral("miCorvelVzr"),
                       [](const CWindowContext& context) { return openSingle(frmCorvelVzr, context); });
}

}  // namespace cks
