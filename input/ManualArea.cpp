/*
 * Ties menu items to the input windows and the runner's "breaks" command to its report.
 * Registering opens nothing: the functions handed over do the work when they are called.
 */
#include "input/ManualArea.h"

#include "reports/Registry.h"
#include "input/Aboninp.h"
#include "input/Maninput.h"
#include "input/Zibzone.h"
#include "input/BreaksReport.h"
#include "input/Brkedit.h"

namespace cks {
namespace {

std::unique_ptr<CReport> breaksFrom(const CCommandArgs& args) {
    auto report = std::make_unique<CBreaksReport>();
    std::tie(report->first, report->last) = args.period(QStringLiteral("--date"), QStringLiteral("--to"));
    // The option itself decides between a day and a period, so equal dates with --to still make a
    // period, which shows the full stored time.
    report->range = args.has(QStringLiteral("--to"));
    // 0 to 3 are the positions in typeItems(), and 0, the default, means all; the report turns 2
    // into unit_type 1. A new item there needs a higher bound here.
    report->typeIndex = args.number(QStringLiteral("--type"), 0, 3, 0);
    return report;
}

}  // namespace

void registerManualArea(CRegistry& registry) {
    registry.addWindow(QStringLiteral("ManualInputMenuItem"),
                       [](const CWindowContext& context) { return openSingle(ManualInput, context); });
    registry.addWindow(QStringLiteral("AbonentInputMenuItem"),
                       [](const CWindowContext& context) { return openSingle(AbonentInput, context); });
    registry.addWindow(QStringLiteral("miZibZone"),
                       [](const CWindowContext& context) { return openSingle(frmZibZone, context); });
    registry.addWindow(QStringLiteral("BreaksMenuItem"),
                       [](const CWindowContext& context) { return openSingle(BreaksEdit, context); });

    registry.addCommand({QStringLiteral("breaks"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd] [--type 0|1|2|3]"),
                         QStringLiteral("equipment stops (\"Остановы\")"),
                         {QStringLiteral("--date"), QStringLiteral("--to"), QStringLiteral("--type")},
                         {},
                         breaksFrom});
}

}  // namespace cks
