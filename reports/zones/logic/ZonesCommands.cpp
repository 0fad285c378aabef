/*
 * Adds four report commands to the registry: served-zone statistics, mutual settlements, group
 * statistics and statistics by algorithms. Each entry pairs its option names and help text with a
 * function that checks the arguments and returns a report with its dates set, owned by the caller.
 * The wrong choices and combinations tested here end in CUsageError before any report is returned.
 * Only the served-zone entry also brings a function of its own for running the report, which is
 * how its step log gets written.
 */
#include "reports/zones/logic/ZonesCommands.h"

#include "framework/Registry.h"
#include "reports/zones/logic/GroupingReport.h"
#include "reports/zones/logic/SlowedReport.h"
#include "reports/zones/logic/VzrReport.h"
#include "reports/zones/logic/ZoneStatReport.h"

#include <QDir>
#include <QFileInfo>

namespace cks {

// An option's spelling stands in the usage text, in the list of options and in the function that
// reads it, so a renamed option must change in all three. The functions capture nothing and can be
// called long after this one has returned.
void registerZonesCommands(CRegistry& registry) {
    // Served-zone statistics ("Зональная"): --tab picks one of the window's two tabs.
    // --log-dir: the step log of the run ("zonelog.txt" or "dirlog.txt") goes there, as the window's does.
    registry.addCommand({QStringLiteral("zonestat"),
                         QStringLiteral("--from yyyy-mm-dd [--to yyyy-mm-dd] --tab zones|directions [--log-dir DIR]"),
                         QStringLiteral("served-zone statistics (\"Зональная\", tabs \"По зонам\", \"По направлениям\")"),
                         {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--tab"), QStringLiteral("--log-dir")},
                         {},
                         [](const CCommandArgs& args) -> std::unique_ptr<CReport> {
                             const QString tab = args.value(QStringLiteral("--tab"));
                             // There is no default tab: the run goes on only with one of these two
                             // words.
                             if (tab != QLatin1String("zones") && tab != QLatin1String("directions"))
                                 throw CUsageError{QStringLiteral("--tab needs zones or directions")};
                             const QFileInfo logDir(args.value(QStringLiteral("--log-dir")));
                             // Tested before the report is made, so an unusable folder is reported
                             // before any statement is sent. Without --log-dir the folder object
                             // is left unused.
                             if (args.has(QStringLiteral("--log-dir")) && !(logDir.isDir() && logDir.isWritable()))
                                 throw CUsageError{QStringLiteral("--log-dir needs a folder that may be written")};
                             // The tab is fixed at construction and cannot be changed later. After
                             // the test above, a word other than "zones" can only be "directions".
                             auto report = std::make_unique<CZoneStatReport>(
                                 tab == QLatin1String("zones") ? CZoneStatReport::Tab::Zones
                                                               : CZoneStatReport::Tab::Directions);
                             // The title and the statements read both dates, so they must be set
                             // before the report is handed over.
                             std::tie(report->first, report->last) =
                                 args.period(QStringLiteral("--from"), QStringLiteral("--to"));
                             return report;
                         },
                         {},
                         [](const CReport& report, const CCommandArgs& args, CDbConnection& connection,
                            const CReportContext& context) {
                             if (!args.has(QStringLiteral("--log-dir"))) return report.build(connection, context);
                             // The cast holds because this function belongs to the same command as
                             // the one above, which makes nothing but CZoneStatReport. Sharing it
                             // with another command would break that.
                             const auto& zones = static_cast<const CZoneStatReport&>(report);
                             // The cancel flag and the announcing function keep their defaults, so
                             // a run from here has neither.
                             return buildWithLog(zones, connection, context,
                                                 QDir(args.value(QStringLiteral("--log-dir"))).filePath(zones.logName()));
                         }});
    registry.addCommand({QStringLiteral("vzr"),
                         QStringLiteral("--period day|month|range --date yyyy-mm-dd [--to yyyy-mm-dd]"),
                         QStringLiteral("mutual settlements (\"Взаиморасчёты\"; --to with --period range only)"),
                         {QStringLiteral("--period"), QStringLiteral("--date"), QStringLiteral("--to")},
                         {},
                         [](const CCommandArgs& args) -> std::unique_ptr<CReport> {
                             // The order matters: positions 0, 1 and 2 become Day, Month and Range
                             // below, so a new word needs its own case there.
                             static const QStringList kinds{QStringLiteral("day"), QStringLiteral("month"),
                                                            QStringLiteral("range")};
                             const qsizetype kind = kinds.indexOf(args.value(QStringLiteral("--period")));
                             // indexOf gives -1 for a word outside the list, so "year" ends here.
                             if (kind < 0) throw CUsageError{QStringLiteral("--period needs day, month or range")};
                             auto report = std::make_unique<CVzrReport>();
                             report->period.kind = kind == 0   ? CVzrPeriod::Kind::Day
                                                   : kind == 1 ? CVzrPeriod::Kind::Month
                                                               : CVzrPeriod::Kind::Range;
                             // --to belongs to the period alone: a day or a month takes --date only.
                             if (report->period.kind == CVzrPeriod::Kind::Range) {
                                 // Tested here because a range has no meaning without its end,
                                 // while args.period is also used by commands where --to may be
                                 // left out.
                                 if (!args.has(QStringLiteral("--to")))
                                     throw CUsageError{QStringLiteral("--period range needs --to")};
                             } else if (args.has(QStringLiteral("--to"))) {
                                 throw CUsageError{QStringLiteral("--to is for --period range only")};
                             }
                             // For a day or a month --to is known to be absent by now, and only
                             // the first date matters then; a month may be given by any of its
                             // days.
                             std::tie(report->period.first, report->period.last) =
                                 args.period(QStringLiteral("--date"), QStringLiteral("--to"));
                             return report;
                         }});
    // Nothing but the dates is chosen here, so there is no test of its own before the report is
    // made.
    registry.addCommand({QStringLiteral("grouping"), QStringLiteral("--from yyyy-mm-dd [--to yyyy-mm-dd]"),
                         QStringLiteral("group statistics (\"Групповая\")"),
                         {QStringLiteral("--from"), QStringLiteral("--to")},
                         {},
                         [](const CCommandArgs& args) -> std::unique_ptr<CReport> {
                             auto report = std::make_unique<CGroupingReport>();
                             std::tie(report->first, report->last) =
                                 args.period(QStringLiteral("--from"), QStringLiteral("--to"));
                             return report;
                         }});
    registry.addCommand({QStringLiteral("slowed"), QStringLiteral("--from yyyy-mm-dd [--to yyyy-mm-dd]"),
                         QStringLiteral("statistics by algorithms (\"По алгоритмам\")"),
                         {QStringLiteral("--from"), QStringLiteral("--to")},
                         {},
                         [](const CCommandArgs& args) -> std::unique_ptr<CReport> {
                             // The same path as for the group statistics; only the type of the
                             // report differs.
                             auto report = std::make_unique<CSlowedReport>();
                             std::tie(report->first, report->last) =
                                 args.period(QStringLiteral("--from"), QStringLiteral("--to"));
                             return report;
                         }});
}

}  // namespace cks
