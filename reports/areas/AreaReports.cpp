/*
 * Makes the four statistical-area reports reachable in two ways: as windows under keys such as N41
 * and as command-line commands such as form4. A window entry pairs its key with a lambda that
 * creates a new form on each call. A command entry pairs its name, usage, help text and accepted
 * options with a lambda that turns parsed arguments into a configured report. The command lambdas
 * take the common options from CAreaArgs first and check their own extra options after that. Bad
 * input leaves them as a CUsageError, so a report that failed these checks is never returned.
 */
#include "reports/areas/AreaReports.h"

#include "reports/Registry.h"
#include "reports/areas/AreaArgs.h"
// Form No. 4 data ("Данные для Формы № 4").
#include "reports/areas/Form4Report.h"
#include "reports/areas/Unit_form_n4.h"
// Telegraph exchange by direction, transit exchange.
#include "reports/areas/DirExchangeReport.h"
#include "reports/areas/TransitExchangeReport.h"
#include "reports/areas/Unit_dir_exchange.h"
#include "reports/areas/Unit_transit_exchange.h"
// Statistics by directions, kinds and categories.
#include "reports/areas/TypeAndCatReport.h"
#include "reports/areas/Unit_typeandcat.h"

namespace cks {

// Registration only stores descriptions and lambdas: no argument is parsed and no form or report
// is created until an entry is used. The lambdas capture nothing, so they depend on no object
// living on after this call.
void registerAreaReports(CRegistry& registry) {
    // Form No. 4 data: a new window for every click.
    registry.addWindow(QStringLiteral("N41"), [](const CWindowContext& context) { return new TForm_N4(context); });
    // Usage text and option list both come from CAreaArgs, which also parses the values, so a new
    // common option has to be added there and not in each command.
    registry.addCommand({QStringLiteral("form4"), CAreaArgs::usage(),
                         QStringLiteral("form No. 4 data (\"Данные для Формы № 4\"; default --period month, "
                                        "--type channels)"),
                         CAreaArgs::options(),
                         {},
                         [](const CCommandArgs& args) -> std::unique_ptr<CReport> {
                             // The unique_ptr owns the report while the options are read; if
                             // period() or type() throws, the report is freed and nothing reaches
                             // the caller.
                             auto report = std::make_unique<CForm4Report>();
                             // Month is only the fallback: "form4 --date 2024-03-15" counts the
                             // month holding that day, while an added "--period day" counts that
                             // day alone.
                             report->period = CAreaArgs::period(args, CAreaPeriod::Kind::Month);
                             report->type = CAreaArgs::type(args);
                             return report;
                         }});

    // Telegraph exchange by direction: a new window for every click. The zone
    // and the direction text reach the statements as bound values only.
    registry.addWindow(QStringLiteral("N7"),
                       [](const CWindowContext& context) { return new TForm_DirExchange(context); });
    // options() returns a new list on each call, so appending --zone and --direct here leaves the
    // lists of the other commands as they are.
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
                             // The fallback here is Day, unlike the other three commands, and
                             // matches the default the window of this report gives its period
                             // selector.
                             report->period = CAreaArgs::period(args, CAreaPeriod::Kind::Day);
                             report->type = CAreaArgs::type(args);
                             // A missing --zone has no test of its own: whatever value() gives for
                             // it must fail isZoneCode() for the option to be compulsory.
                             report->zone = args.value(QStringLiteral("--zone"));
                             if (!CDirExchangeReport::isZoneCode(report->zone))
                                 throw CUsageError{QStringLiteral("--zone needs a zone code of three characters")};
                             // The direction may be left out to count the whole zone, so
                             // isDirectionStart() also has to accept what value() gives for a
                             // missing option. The check comes after the zone check, so with both
                             // wrong the zone is reported.
                             report->direction = args.value(QStringLiteral("--direct"));
                             if (!CDirExchangeReport::isDirectionStart(report->direction))
                                 throw CUsageError{QStringLiteral("--direct needs up to three digits or \"-\"")};
                             // The report's unclassified holder is not set here, as it is by the
                             // window; that goes with the help text, which says the side tables
                             // are not written.
                             return report;
                         }});

    // Transit exchange: a new window for every click; the runner reads the areas when it builds.
    registry.addWindow(QStringLiteral("N6"),
                       [](const CWindowContext& context) { return new TForm_TransitExchange(context); });
    registry.addCommand({QStringLiteral("transit"), CAreaArgs::usage(),
                         QStringLiteral("transit exchange (\"Транзитный обмен\"; default --period month, "
                                        "--type channels)"),
                         CAreaArgs::options(),
                         {},
                         [](const CCommandArgs& args) -> std::unique_ptr<CReport> {
                             // The areas are left unset here, while TForm_TransitExchange hands
                             // over the list it read when it opened.
                             auto report = std::make_unique<CTransitExchangeReport>();
                             report->period = CAreaArgs::period(args, CAreaPeriod::Kind::Month);
                             report->type = CAreaArgs::type(args);
                             return report;
                         }});

    // Statistics by directions, kinds and categories: a new window for every click.
    registry.addWindow(QStringLiteral("N5"),
                       [](const CWindowContext& context) { return new TForm_TypeAndCat(context); });
    // The help text has to keep the two outputs apart: --tab picks the grid for CSV and does not
    // narrow the workbook.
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
                             // The default passes through the same check as a typed value. The
                             // comparison is case-sensitive, so "out" is taken and "Out" is
                             // refused.
                             const QString tab = args.value(QStringLiteral("--tab"), QStringLiteral("in"));
                             if (tab != QLatin1String("in") && tab != QLatin1String("out"))
                                 throw CUsageError{QStringLiteral("--tab needs in or out")};
                             // Only "in" and "out" get this far, so the second branch can stand
                             // for "out" without another test. A third tab would need a change
                             // both here and in the check above.
                             report->tab = tab == QLatin1String("in") ? CTypeAndCatReport::Tab::In
                                                                       : CTypeAndCatReport::Tab::Out;
                             return report;
                         }});
}

}  // namespace cks
