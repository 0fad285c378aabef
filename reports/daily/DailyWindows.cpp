/*
 * Connects the daily reports with the graphical side of the program: one function adds the three
 * windows to the registry, the other adds the chart writer of a runner command. They can be called
 * separately, as neither uses anything the other sets.
 */
#include "reports/daily/DailyWindows.h"

#include "framework/Registry.h"
#include "reports/daily/Daystat.h"
#include "reports/daily/Pindex.h"
#include "reports/daily/Planstat.h"
#include "widgets/ReportChart.h"

#include <QChart>

namespace cks {

void registerDailyWindows(CRegistry& registry) {
    registry.addWindow(QStringLiteral("DayStatMenuItem"),
                       [](const CWindowContext& context) { return openSingle(DayStat, context); });
    registry.addWindow(QStringLiteral("PlanStatMenuItem"),
                       [](const CWindowContext& context) { return openSingle(PlanStat, context); });
    registry.addWindow(QStringLiteral("Menu_pIndex"),
                       [](const CWindowContext& context) { return openSingle(frmpIndex, context); });
}

void registerDailyCharts(CRegistry& registry) {
    // The name has to be the one registerDailyCommands() gives the command. The writer owns the
    // chart and returns whether the PNG was saved.
    registry.setChartWriter(QStringLiteral("planstat"),
                            [](const CReport& report, const CReportTable& table, QIODevice& device) {
                                const std::unique_ptr<QChart> chart(planStatChart(table, report.title()));
                                return chartImage(*chart).save(&device, "PNG");
                            });
}

}  // namespace cks
