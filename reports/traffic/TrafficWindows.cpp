#include "reports/traffic/TrafficWindows.h"

#include "framework/Registry.h"
#include "reports/traffic/Index.h"
#include "reports/traffic/Inter2at.h"
#include "reports/traffic/Luxstat.h"
#include "reports/traffic/Otherst.h"
#include "reports/traffic/logic/CorvelStatReport.h"
#include "reports/traffic/logic/CorvelVzrReport.h"
#include "reports/traffic/logic/OnlyRusReport.h"
#include "widgets/PeriodReportWindow.h"

namespace cks {

namespace {

const QString kSelectionFailed = QStringLiteral("Ошибка выборки данных");

// Telegrams per direction and per far end of the international route, in total, with
// the former union and the Baltic states, and of category "ПМ"; export into "SngStat.xlt".
const CPeriodWindowKind kOnlyRus{QStringLiteral("Международная статистика"), QStringLiteral("Расcчитать за период    с"),
                                 QStringLiteral("Сформировать"), kSelectionFailed, QStringLiteral("bExeceute"),
                                 reportOverPeriod<COnlyRusReport>};

// Telegrams received over a period by sending, destination and transit country;
// export into "CountryStat.xlt".
const CPeriodWindowKind kCorvelStat{QStringLiteral("Статистика по странам"), QStringLiteral("Статистика за период с"),
                                    QStringLiteral("Сформировать"), kSelectionFailed, QStringLiteral("bExec"),
                                    reportOverPeriod<CCorvelStatReport>};

// Telegrams received per direction by union and enterprise, from home, from other
// countries and of the international categories; export into "CountryStatVzr.xlt".
const CPeriodWindowKind kCorvelVzr{QStringLiteral("Международная статтистика 2"), QStringLiteral("Статистика за период с"),
                                   QStringLiteral("Сформировать"), kSelectionFailed, QStringLiteral("bExec"),
                                   reportOverPeriod<CCorvelVzrReport>};

}  // namespace

void registerTrafficWindows(CRegistry& registry) {
    registry.addWindow(QStringLiteral("OtherStatMenuItem"),
                       [](const CWindowContext& context) { return openSingle(OtherStat, context); });

    registry.addWindow(QStringLiteral("LuxMenuItem"),
                       [](const CWindowContext& context) { return openSingle(LuxStat, context); });

    // International telegrams to the AT network ("МЖД на АТ").
    registry.addWindow(QStringLiteral("Inter2At"),
                       [](const CWindowContext& context) { return openSingle(Inter2AtStat, context); });

    // International statistics ("Международная").
    registry.addWindow(QStringLiteral("onlyrus"), [](const CWindowContext& context) {
        return openSingle(frmOnlyRus, context, kOnlyRus, frmOnlyRus);
    });

    // Indexing statistics ("Индексация"): a new window at every click.
    registry.addWindow(QStringLiteral("Menu_Index"),
                       [](const CWindowContext& context) { return new TfrmIndex(context); });

    // Statistics by countries ("По странам").
    registry.addWindow(QStringLiteral("miCorveliaStat"), [](const CWindowContext& context) {
        return openSingle(frmCorvelStat, context, kCorvelStat, frmCorvelStat);
    });

    // International statistics 2 ("Международная 2").
    registry.addWindow(QStringLiteral("miCorvelVzr"), [](const CWindowContext& context) {
        return openSingle(frmCorvelVzr, context, kCorvelVzr, frmCorvelVzr);
    });
}

}  // namespace cks
