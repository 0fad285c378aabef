/*
 * Gives the runner its "breaks" command, with a function that turns the arguments into a
 * CBreaksReport.
 */
#include "input/logic/ManualCommands.h"

#include "framework/Registry.h"
#include "input/logic/BreaksReport.h"

namespace cks {
namespace {

std::unique_ptr<CReport> breaksFrom(const CCommandArgs& args) {
    auto report = std::make_unique<CBreaksReport>();
    std::tie(report->first, report->last) = args.period(QStringLiteral("--date"), QStringLiteral("--to"));
    report->range = args.has(QStringLiteral("--to"));
    // The number is a position in typeItems(), not a unit_type: 1 selects unit_type 0, 3 selects
    // unit_type 2, and 0 or no option sets no condition.
    report->typeIndex = args.number(QStringLiteral("--type"), 0, 3, 0);
    return report;
}

}  // namespace

void registerManualCommands(CRegistry& registry) {
    registry.addCommand({QStringLiteral("breaks"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd] [--type 0|1|2|3]"),
                         QStringLiteral("equipment stops (\"Остановы\")"),
                         {QStringLiteral("--date"), QStringLiteral("--to"), QStringLiteral("--type")},
                         {},
                         breaksFrom});
}

}  // namespace cks
