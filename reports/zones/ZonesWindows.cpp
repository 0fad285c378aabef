#include "reports/zones/ZonesWindows.h"

#include "framework/Registry.h"
#include "reports/zones/Vzr.h"
#include "reports/zones/Zonestat.h"
#include "reports/zones/logic/GroupingReport.h"
#include "reports/zones/logic/SlowedReport.h"
#include "widgets/PeriodReportWindow.h"

namespace cks {

namespace {

// Received, sent and delayed telegrams per direction under the groups of directions;
// export into "GroupStat.xlt".
const CPeriodWindowKind kGrouping{QStringLiteral("Групповая статистика"),
                                  QStringLiteral("Выборка осуществляется за период с "), QStringLiteral("Сформировать"),
                                  {}, QStringLiteral("bExec"), reportOverPeriod<CGroupingReport>};

// Every channel's exchange and delayed telegrams by switching algorithm and direction
// type; export into "SlowStat.xlt".
const CPeriodWindowKind kSlowed{QStringLiteral("Статистика по алгоритмам"),
                                QStringLiteral("Поканальная статистика за период с"), QStringLiteral("Выполнить"),
                                {}, QStringLiteral("bExec"), reportOverPeriod<CSlowedReport>};

}  // namespace

void registerZonesWindows(CRegistry& registry) {
    registry.addWindow(QStringLiteral("miZoneStat"),
                       [](const CWindowContext& context) { return openSingle(frmZoneStat, context); });

    // Mutual settlements ("Взаиморасчёты"), group statistics ("Групповая"),
    // statistics by algorithms ("По алгоритмам").
    registry.addWindow(QStringLiteral("miVZR"),
                       [](const CWindowContext& context) { return openSingle(frmVzr, context); });
    registry.addWindow(QStringLiteral("miGrouping"), [](const CWindowContext& context) {
        return openSingle(frmGrouping, context, kGrouping, frmGrouping);
    });
    registry.addWindow(QStringLiteral("slowed"), [](const CWindowContext& context) {
        return openSingle(frmSlowed, context, kSlowed, frmSlowed);
    });
}

}  // namespace cks
