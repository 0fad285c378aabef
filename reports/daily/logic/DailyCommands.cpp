/*
 * Registers the runner's daily commands without any window or chart code. Each entry names its
 * options and holds a function that makes a report from the parsed arguments; the two exchange
 * commands go through one function with a different key.
 */
#include "reports/daily/logic/DailyCommands.h"

#include "framework/Registry.h"
#include "reports/daily/logic/ExchangeReport.h"
#include "reports/daily/logic/PlanStatReport.h"

namespace cks {
namespace {

std::unique_ptr<CReport> planStatFrom(const CCommandArgs& args) {
    auto report = std::make_unique<CPlanStatReport>();
    // The pair from args.period() is first day, then last day, and is unpacked in that order.
    std::tie(report->first, report->last) = args.period(QStringLiteral("--from"), QStringLiteral("--to"));
    return report;
}

std::unique_ptr<CReport> exchangeFrom(CExchangeReport::Key key, const CCommandArgs& args) {
    auto report = std::make_unique<CExchangeReport>(key);
    CDailyPeriod& period = report->period;
    std::tie(period.first, period.last) = args.period(QStringLiteral("--date"), QStringLiteral("--to"));
    // Only the presence of --to counts. With --date and --to on the same day the report is still a
    // range, and its caption shows the day twice.
    period.range = args.has(QStringLiteral("--to"));
    // The option is negative and the field positive: without --no-sum the subtotals are on.
    report->sumDirections = !args.has(QStringLiteral("--no-sum"));
    return report;
}

}  // namespace

void registerDailyCommands(CRegistry& registry) {
    registry.addCommand({QStringLiteral("planstat"),
                         QStringLiteral("--from yyyy-mm-dd [--to yyyy-mm-dd] [--chart FILE.png]"),
                         QStringLiteral("general statistics (\"Общая\"); --chart draws received and sent by day"),
                         {QStringLiteral("--from"), QStringLiteral("--to")},
                         {},
                         planStatFrom});
    // --no-shade is listed so that it is accepted, but it does not go into the report object: the
    // export takes shading from its context.
    registry.addCommand({QStringLiteral("daystat"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd] [--no-sum] [--no-shade]"),
                         QStringLiteral("exchange by channel (\"По каналам\")"),
                         {QStringLiteral("--date"), QStringLiteral("--to")},
                         {QStringLiteral("--no-sum"), QStringLiteral("--no-shade")},
                         [](const CCommandArgs& args) { return exchangeFrom(CExchangeReport::Key::Channel, args); }});
    // There is no --no-sum here, as readSelect() gives the index key its subtotals whatever
    // sumDirections says.
    registry.addCommand({QStringLiteral("pindex"), QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd] [--no-shade]"),
                         QStringLiteral("exchange by destination index (\"По индексу\")"),
                         {QStringLiteral("--date"), QStringLiteral("--to")},
                         {QStringLiteral("--no-shade")},
                         [](const CCommandArgs& args) { return exchangeFrom(CExchangeReport::Key::Index, args); }});
}

}  // namespace cks
