/*
 * Turns command-line arguments into configured traffic reports and registers the commands that do
 * so. Each registry entry pairs the command's texts and accepted options with a factory, which
 * reads the parsed arguments, fills a new report's public fields and hands over its ownership. A
 * choice that can't be used ends in a CUsageError before any report is returned. Reports that need
 * nothing beyond a period share one template, while the others have factories of their own.
 */
#include "reports/traffic/logic/TrafficCommands.h"

#include "framework/Registry.h"
#include "reports/traffic/logic/CorvelStatReport.h"
#include "reports/traffic/logic/CorvelVzrReport.h"
#include "reports/traffic/logic/IndexReport.h"
#include "reports/traffic/logic/Inter2AtReport.h"
#include "reports/traffic/logic/LuxStatReport.h"
#include "reports/traffic/logic/OnlyRusReport.h"
#include "reports/traffic/logic/OtherStatReport.h"

namespace cks {
namespace {

// --objects CODE,CODE,...: the codes as typed in the window, "all" for the whole centre.
std::unique_ptr<CReport> otherFrom(const CCommandArgs& args) {
    auto report = std::make_unique<COtherStatReport>();
    // The period arrives as a pair and is unpacked straight into the report's two date fields.
    std::tie(report->first, report->last) = args.period(QStringLiteral("--date"), QStringLiteral("--to"));
    const bool noIn = args.has(QStringLiteral("--no-in"));
    const bool noOut = args.has(QStringLiteral("--no-out"));
    // With both sides off the report would have no count column, so the combination is refused.
    // Either flag alone leaves the other side counted.
    if (noIn && noOut) throw CUsageError{QStringLiteral("--no-in and --no-out leave nothing to count")};
    report->incoming = !noIn;
    report->outgoing = !noOut;
    report->withDns = args.has(QStringLiteral("--dns"));
    // Splitting keeps empty items, and an empty code means the whole centre: "141,,244" yields
    // three objects, the middle one being the whole centre.
    const QStringList codes = args.value(QStringLiteral("--objects"), QStringLiteral("all")).split(QLatin1Char(','));
    for (const QString& code : codes) {
        // The parser knows the whole centre only as an empty code, so the word "all" is translated
        // here. The comparison is exact and case-sensitive.
        const std::optional<COtherObject> object =
            parseOtherObject(code == QLatin1String("all") ? QString() : code);
        // One bad code rejects the entire command, including the good codes before it, and the
        // message quotes the code as typed.
        if (!object) throw CUsageError{QStringLiteral("--objects: bad code \"") + code + QStringLiteral("\"")};
        report->objects << *object;
    }
    return report;
}

// Builds the lux report from its mode and period. The mode is checked first, so an unknown word is
// reported before the dates are looked at.
std::unique_ptr<CReport> luxFrom(const CCommandArgs& args) {
    // A word's position in this list becomes the enum value through the cast below, so the order
    // here must follow the values of CLuxStatReport::Mode; reordering either one alone would
    // silently select another mode.
    static const QStringList modes{QStringLiteral("zone"), QStringLiteral("zones"), QStringLiteral("directions")};
    // Without --mode the default word is looked up like a typed one and gives position 0; an
    // unknown word gives -1.
    const qsizetype mode = modes.indexOf(args.value(QStringLiteral("--mode"), QStringLiteral("zone")));
    if (mode < 0) throw CUsageError{QStringLiteral("--mode needs zone, zones or directions")};
    auto report = std::make_unique<CLuxStatReport>();
    report->mode = static_cast<CLuxStatReport::Mode>(mode);
    std::tie(report->first, report->last) = args.period(QStringLiteral("--date"), QStringLiteral("--to"));
    return report;
}

// --group months|days|total: the items of the window's breakdown drop-down.
std::unique_ptr<CReport> inter2AtFrom(const CCommandArgs& args) {
    // The positions are cast to CInter2AtReport::Grouping: "months" is 0, "days" 1 and "total" 2.
    // A new word needs its enum value at the same position.
    static const QStringList groupings{QStringLiteral("months"), QStringLiteral("days"), QStringLiteral("total")};
    const qsizetype grouping = groupings.indexOf(args.value(QStringLiteral("--group"), QStringLiteral("months")));
    // The check must stay ahead of the cast, otherwise -1 would be stored as a grouping.
    if (grouping < 0) throw CUsageError{QStringLiteral("--group needs months, days or total")};
    auto report = std::make_unique<CInter2AtReport>();
    report->grouping = static_cast<CInter2AtReport::Grouping>(grouping);
    std::tie(report->first, report->last) = args.period(QStringLiteral("--date"), QStringLiteral("--to"));
    return report;
}

// The reports of a period --date [--to].
template <class Report>
std::unique_ptr<CReport> periodFrom(const CCommandArgs& args) {
    // Report has to derive from CReport and offer first and last members that accept the period's
    // dates; a type without them fails to compile where the template is instantiated.
    auto report = std::make_unique<Report>();
    std::tie(report->first, report->last) = args.period(QStringLiteral("--date"), QStringLiteral("--to"));
    return report;
}

// --grid auto|manual: the grid written as CSV; a workbook takes both.
std::unique_ptr<CReport> indexFrom(const CCommandArgs& args) {
    // The positions are cast to CIndexReport::Grid, so the same order rule holds here: "auto" is 0
    // and "manual" 1.
    static const QStringList grids{QStringLiteral("auto"), QStringLiteral("manual")};
    const qsizetype grid = grids.indexOf(args.value(QStringLiteral("--grid"), QStringLiteral("auto")));
    if (grid < 0) throw CUsageError{QStringLiteral("--grid needs auto or manual")};
    auto report = std::make_unique<CIndexReport>();
    report->grid = static_cast<CIndexReport::Grid>(grid);
    std::tie(report->first, report->last) = args.period(QStringLiteral("--date"), QStringLiteral("--to"));
    return report;
}

}  // namespace

// Adds the seven commands to the caller's registry. Each entry gives the name, the argument
// synopsis, the description, the options that carry a value, the bare flags and the factory. An
// option read by a factory has to appear in the matching list and in the synopsis too, since the
// three are written separately.
void registerTrafficCommands(CRegistry& registry) {
    // The only command here with bare flags: its factory merely tests --no-in, --no-out and --dns
    // for presence, while the options in the first list are read with their values.
    registry.addCommand({QStringLiteral("other"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd] [--objects all|ZONE|ZONEDIR|ZONEDIR/CH,...] "
                                        "[--no-in|--no-out] [--dns]"),
                         QStringLiteral("exchange by zone, direction or channel (\"Прочая\"; a row per object, "
                                        "default all = the whole centre)"),
                         {QStringLiteral("--date"), QStringLiteral("--to"), QStringLiteral("--objects")},
                         {QStringLiteral("--no-in"), QStringLiteral("--no-out"), QStringLiteral("--dns")},
                         otherFrom});
    // The empty list means that this command has no bare flags. The words in the synopsis repeat
    // those luxFrom accepts and must be kept in step with them.
    registry.addCommand({QStringLiteral("lux"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd] [--mode zone|zones|directions]"),
                         QStringLiteral("lux telegrams (\"Люкс\"; modes \"Базовая зона\" (default), \"Все зоны\", "
                                        "\"Все направления\")"),
                         {QStringLiteral("--date"), QStringLiteral("--to"), QStringLiteral("--mode")},
                         {},
                         luxFrom});
    registry.addCommand({QStringLiteral("inter2at"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd] [--group months|days|total]"),
                         QStringLiteral("international telegrams to the AT network (\"МЖД на АТ\"; by month "
                                        "(default), by day or in total)"),
                         {QStringLiteral("--date"), QStringLiteral("--to"), QStringLiteral("--group")},
                         {},
                         inter2AtFrom});
    // The template is instantiated for the report class here, so another report with only a period
    // needs an entry but no new factory.
    registry.addCommand({QStringLiteral("onlyrus"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd]"),
                         QStringLiteral("international statistics (\"Международная\"; a row per direction and far "
                                        "end of the route 206-10, total row last)"),
                         {QStringLiteral("--date"), QStringLiteral("--to")},
                         {},
                         periodFrom<COnlyRusReport>});
    // The --grid choice affects the CSV output only, as the description's last words tell the
    // user.
    registry.addCommand({QStringLiteral("index"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd] [--grid auto|manual]"),
                         QStringLiteral("indexing statistics (\"Индексация\"; automatic indexing per destination "
                                        "index (default) or the manual indexing places; a workbook holds both)"),
                         {QStringLiteral("--date"), QStringLiteral("--to"), QStringLiteral("--grid")},
                         {},
                         indexFrom});
    registry.addCommand({QStringLiteral("countries"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd]"),
                         QStringLiteral("statistics by countries (\"По странам\"; received telegrams and words per "
                                        "sending, destination and transit country)"),
                         {QStringLiteral("--date"), QStringLiteral("--to")},
                         {},
                         periodFrom<CCorvelStatReport>});
    registry.addCommand({QStringLiteral("intl2"),
                         QStringLiteral("--date yyyy-mm-dd [--to yyyy-mm-dd]"),
                         QStringLiteral("international statistics 2 (\"Международная 2\"; received telegrams and "
                                        "words per direction by union and enterprise, total row last)"),
                         {QStringLiteral("--date"), QStringLiteral("--to")},
                         {},
                         periodFrom<CCorvelVzrReport>});
}

}  // namespace cks
