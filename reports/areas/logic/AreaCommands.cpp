/*
 * Registers the four area reports as commands, without any window code. Each entry carries the
 * texts for the help, the option names it accepts and a lambda that makes the report from the
 * arguments. The lambda reads the shared period and type through CAreaArgs, then validates what
 * belongs to its command alone. Errors are thrown as CUsageError before a report is handed back.
 */
#include "reports/areas/logic/AreaCommands.h"

#include "framework/Registry.h"
#include "reports/areas/logic/AreaArgs.h"
#include "reports/areas/logic/DirExchangeReport.h"
#include "reports/areas/logic/Form4Report.h"
#include "reports/areas/logic/TransitExchangeReport.h"
#include "reports/areas/logic/TypeAndCatReport.h"

namespace cks {

// The texts state the defaults that the lambdas apply, so a changed fallback needs its help text
// changed too.
void registerAreaCommands(CRegistry& registry) {
    registry.addCommand({QStringLiteral("form4"), CAreaArgs::usage(),
                         QStringLiteral("form No. 4 data (\"Данные для Формы № 4\"; default --period month, "
                                        "--type channels)"),
                         CAreaArgs::options(),
                         {},
                         [](const CCommandArgs& args) -> std::unique_ptr<CReport> {
                             auto report = std::make_unique<CForm4Report>();
                             // Omitting --period selects the whole month around --date; a --to
                             // given with it is refused, as it goes with a range only.
                             report->period = CAreaArgs::period(args, CAreaPeriod::Kind::Month);
                             report->type = CAreaArgs::type(args);
                             return report;
                         }});
    // The two extra options appear in the usage text, in the option list and in the lambda; all
    // three have to agree.
    registry.addCommand({QStringLiteral("direxchange"),
                         CAreaArgs::usage() + QStringLiteral(" --zone ZZZ [--direct D]"),
                         QStringLiteral("telegraph exchange by direction (\"Телеграфный обмен по направлению\"; "
                                        "default --period day, --type channels; --direct: the start of the "
                                        "direction codes, none for the whole zone; the side tables of the "
                                        "unclassified traffic are not written)"),
                         CAreaArgs::options() << QStringLiteral("--zone") << QStringLiteral("--direct"),
                         {},
                         [](const CCommandArgs& args) -> std::unique_ptr<CReport> {
                             auto report = std::make_unique<CDirExchangeReport>();
                             // With the Day fallback, "direxchange --date 2024-03-15 --zone 205"
                             // covers 15 March only.
                             report->period = CAreaArgs::period(args, CAreaPeriod::Kind::Day);
                             report->type = CAreaArgs::type(args);
                             report->zone = args.value(QStringLiteral("--zone"));
                             // Period and type are read first, so a bad date is reported before a
                             // bad zone. The check runs on the value already stored, but the throw
                             // destroys the report with it.
                             if (!CDirExchangeReport::isZoneCode(report->zone))
                                 throw CUsageError{QStringLiteral("--zone needs a zone code of three characters")};
                             // "--direct 12" asks for the direction codes that begin with 12, not
                             // for one direction named 12.
                             report->direction = args.value(QStringLiteral("--direct"));
                             if (!CDirExchangeReport::isDirectionStart(report->direction))
                                 throw CUsageError{QStringLiteral("--direct needs up to three digits or \"-\"")};
                             return report;
                         }});

    // Transit exchange: a new window for every click; the runner reads the areas when it builds.
    registry.addCommand({QStringLiteral("transit"), CAreaArgs::usage(),
                         QStringLiteral("transit exchange (\"Транзитный обмен\"; default --period month, "
                                        "--type channels)"),
                         CAreaArgs::options(),
                         {},
                         [](const CCommandArgs& args) -> std::unique_ptr<CReport> {
                             // Only period and type come from the command line; there is no option
                             // for the areas.
                             auto report = std::make_unique<CTransitExchangeReport>();
                             report->period = CAreaArgs::period(args, CAreaPeriod::Kind::Month);
                             report->type = CAreaArgs::type(args);
                             return report;
                         }});
    // The brackets in the usage text mark --tab as optional, which holds because the lambda
    // supplies a default for it.
    registry.addCommand({QStringLiteral("typecat"), CAreaArgs::usage() + QStringLiteral(" [--tab in|out]"),
                         QStringLiteral("statistics by directions, kinds and categories (\"Статистика по "
                                        "направлениям видам и категориям\"; default --period month, --type "
                                        "channels; --tab: the grid written as CSV, in by default; the workbook "
                                        "gets both)"),
                         CAreaArgs::options() << QStringLiteral("--tab"),
                         {},
                         [](const CCommandArgs& args) -> std::unique_ptr<CReport> {
                             auto report = std::make_unique<CTypeAndCatReport>();
                             report->period = CAreaArgs::period(args, CAreaPeriod::Kind::Month);
                             report->type = CAreaArgs::type(args);
                             // Without --tab the value is "in", so the incoming grid is the one
                             // written as CSV.
                             const QString tab = args.value(QStringLiteral("--tab"), QStringLiteral("in"));
                             // Other spellings, such as "IN" or "both", are refused here and do
                             // not fall through to the outgoing tab below.
                             if (tab != QLatin1String("in") && tab != QLatin1String("out"))
                                 throw CUsageError{QStringLiteral("--tab needs in or out")};
                             report->tab = tab == QLatin1String("in") ? CTypeAndCatReport::Tab::In
                                                                       : CTypeAndCatReport::Tab::Out;
                             return report;
                         }});
}

}  // namespace cks
