/*
 * Registers the three daily windows and their three runner commands. A window entry opens its form
 * through openSingle() and the global pointer of that form; a command entry carries its usage
 * text, its options and a function that turns the parsed arguments into a configured report. The
 * two exchange commands share exchangeFrom() and differ in the key, while planstat also brings a
 * function that draws its chart.
 */
#include "reports/daily/DailyArea.h"

#include "reports/Registry.h"
#include "reports/daily/Daystat.h"
#include "reports/daily/ExchangeReport.h"
#include "reports/daily/Pindex.h"
#include "reports/daily/PlanStatReport.h"
#include "reports/daily/Planstat.h"
#include "widgets/ReportChart.h"

#include <QChart>

namespace cks {
namespace {

// The order of std::tie matters: args.period() gives the first day, then the last.
std::unique_ptr<CReport> planStatFrom(const CCommandArgs& args) {
    auto report = std::make_unique<CPlanStatReport>();
    std::tie(report->first, report->last) = args.period(QStringLiteral("--from"), QStringLiteral("--to"));
    return report;
}

// planStatChart() leaves the chart to its caller, so the unique_ptr frees it after drawing. The
// result of save() is passed on, so a PNG that could not be written gives false.
bool writePlanStatChart(const CReport& report, const CReportTable& table, QIODevice& device) {
    const std::unique_ptr<QChart> chart(planStatChart(table, report.title()));
    return chartImage(*chart).save(&device, "PNG");
}

std::unique_ptr<CReport> exchangeFrom(CExchangeReport::Key key, const CCommandArgs& args) {
    auto report = std::make_unique<CExchangeReport>(key);
    CDailyPeriod& period = report->period;
    std::tie(period.first, period.last) = args.period(QStringLiteral("--date"), QStringLiteral("--to"));
    // The presence of --to makes a range, not its value: --to with the same day as --date is still
    // a range.
    period.range = args.has(QStringLiteral("--to"));
    report->sumDirections = !args.has(QStringLiteral("--no-sum"));
    return report;
}

}  // namespace

void registerDailyArea(CRegistry& registry) {
    // The lambda needs no capture, since DayStat is a global; the destructor of the window sets it
    // back to null.
    registry.addWindow(QStringLiteral("DayStatMenuItem"),
                       [](const CWindowContext& context) { return openSingle(DayStat, context); });
    registry.addWindow(QStringLiteral("PlanStatMenuItem"),
                       [](const CWindowContext& context) { return openSingle(PlanStat, context); });
    registry.addWindow(QStringLiteral("Menu_pIndex"),
                       [](const CWindowContext& context) { return openSingle(frmpIndex, context); });

    registry.addCommand({QStringLiteral("planstat"),
                         QStringLiteral("--from yyyy-mm-dd [--to yyyy-mm-dd] [--chart FILE.png]"),
                         QStringLiteral("general statistics (\"Общая\"); --chart draws received and sent by day"),
                         {QStringLiteral("--from"), QStringLiteral("--to")},
                         {},
                         planStatFrom,
                         writePlanStatChart});
    // --no-shade is accepted here but not read by exchangeFrom(), which sets only the period and
    // the subtotals.
    registry.addCommand({QStringLiteral("daystat"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd] [--no-sum] [--no-shade]"),
                         QStringLiteral("exchange by channel (\"По каналам\")"),
                         {QStringLiteral("--date"), QStringLiteral("--to")},
                         {QStringLiteral("--no-sum"), QStringLiteral("--no-shade")},
                         [](const CCommandArgs& args) { return exchangeFrom(CExchangeReport::Key::Channel, args); }});
    // --no-sum is not among the switches, because the index key has subtotals in every section.
    registry.addCommand({QStringLiteral("pindex"), QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd] [--no-shade]"),
                         QStringLiteral("exchange by destination index (\"По индексу\")"),
                         {QStringLiteral("--date"), QStringLiteral("--to")},
                         {QStringLiteral("--no-shade")},
                         [](const CCommandArgs& args) { return exchangeFrom(CExchangeReport::Key::Index, args); }});
}

}  // namespace cks
