// cksstat-report: produces any report without a display, for people, cron and tests.
#include "2excel.h"
#include "ExchangeReport.h"
#include "PlanStatReport.h"
#include "Session.h"
#include "Settings.h"
#include "Templates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

using namespace cks;

namespace {

const char* const kUsage =
    "usage: cksstat-report [--host H] [--port P] [--socket S] [--user U] [--database D]\n"
    "                      [--zone-dir DIR] REPORT [report options] [--csv FILE|-] [--workbook FILE]\n"
    "\n"
    "Reports:\n"
    "  planstat --from yyyy-mm-dd --to yyyy-mm-dd      general statistics (\"Общая\")\n"
    "  daystat  --date yyyy-mm-dd [--to yyyy-mm-dd] [--no-sum] [--no-shade]\n"
    "                                                  exchange by channel (\"По каналам\")\n"
    "  pindex   --date yyyy-mm-dd [--to yyyy-mm-dd] [--no-shade]\n"
    "                                                  exchange by destination index (\"По индексу\")\n"
    "\n"
    "--csv writes the table as the window shows it (UTF-8; - for standard output).\n"
    "--workbook fills the report's template like the window's export and stores it\n"
    "(.xlsx, .ods or .pdf) through a headless LibreOffice.\n"
    "--zone-dir names the template folder (default: the program's).\n"
    "--print-sql prints the statements the report would send, instead of running it.\n"
    "The password comes from CKSSTAT_PASSWORD or the desktop keyring.\n"
    "Exit codes: 0 done, 1 database or export error, 2 bad arguments.\n";

struct UsageError {
    QString text;
};

// Arguments as "--name value" pairs and flags, in any order.
class Arguments {
public:
    explicit Arguments(const QStringList& list) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString& a = list[i];
            if (!a.startsWith(QLatin1String("--"))) {
                m_positional << a;
            } else if (kFlags.contains(a)) {
                m_values[a] = QString();
            } else if (i + 1 < list.size()) {
                m_values[a] = list[++i];
            } else {
                throw UsageError{a + QStringLiteral(" needs a value")};
            }
        }
    }
    bool has(const QString& name) const { return m_values.count(name) > 0; }
    QString value(const QString& name, const QString& fallback = QString()) const {
        const auto it = m_values.find(name);
        return it == m_values.end() ? fallback : it->second;
    }
    QDate date(const QString& name) const {
        const QDate d = QDate::fromString(value(name), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid()) throw UsageError{name + QStringLiteral(" needs a date as yyyy-mm-dd")};
        return d;
    }
    const QStringList& positional() const { return m_positional; }
    // Every option given must be one the report knows.
    void allowOnly(const QStringList& known) const {
        for (const auto& [name, value] : m_values)
            if (!known.contains(name)) throw UsageError{QStringLiteral("unknown option ") + name};
    }

private:
    inline static const QStringList kFlags{QStringLiteral("--no-sum"), QStringLiteral("--no-shade"),
                                           QStringLiteral("--print-sql"), QStringLiteral("--help")};
    std::map<QString, QString> m_values;
    QStringList m_positional;
};

const QStringList kCommonOptions{"--host", "--port", "--socket", "--user", "--database",
                                 "--zone-dir", "--csv", "--workbook", "--print-sql"};

struct Report {
    CReportTable table;
    QString templateName;
    std::function<void(C2Excel&)> exportTo;
};

// A report whose arguments have been checked, ready to run once connected:
// the build, and the statements that the build sends (--print-sql).
struct Builder {
    std::function<Report(CDbConnection& connection, const QString& zone, const QString& ownZones)> build;
    std::function<QStringList(const QString& zone, const QString& ownZones)> statements;
};

Builder planStat(const Arguments& args) {
    args.allowOnly(kCommonOptions + QStringList{"--from", "--to"});
    const QDate first = args.date(QStringLiteral("--from"));
    const QDate last = args.date(QStringLiteral("--to"));
    return {[first, last](CDbConnection& connection, const QString& zone, const QString&) {
                Report report{CPlanStatReport::build(connection, first, last, zone),
                              QString::fromLatin1(CPlanStatReport::kTemplate), {}};
                report.exportTo = [table = report.table, first, last](C2Excel& excel) {
                    CPlanStatReport::exportTo(excel, table, first, last);
                };
                return report;
            },
            [first, last](const QString& zone, const QString&) {
                return QStringList{CPlanStatReport::statement(first, last, zone)};
            }};
}

Builder exchange(CExchangeReport::Key key, const Arguments& args) {
    QStringList known = kCommonOptions + QStringList{"--date", "--to", "--no-shade"};
    if (key == CExchangeReport::Key::Channel) known << QStringLiteral("--no-sum");
    args.allowOnly(known);
    CDailyPeriod period;
    period.first = args.date(QStringLiteral("--date"));
    period.range = args.has(QStringLiteral("--to"));
    period.last = period.range ? args.date(QStringLiteral("--to")) : period.first;
    if (period.last < period.first) throw UsageError{QStringLiteral("--to is before --date")};
    const bool sum = !args.has(QStringLiteral("--no-sum"));
    const bool shade = !args.has(QStringLiteral("--no-shade"));
    return {[key, period, sum, shade](CDbConnection& connection, const QString&, const QString& ownZones) {
                const CExchangeReport report(key);
                Report result{report.build(connection, period, sum, ownZones),
                              QString::fromLatin1(CExchangeReport::kTemplate), {}};
                result.exportTo = [report, table = result.table, period, shade](C2Excel& excel) {
                    report.exportTo(excel, table, period, shade);
                };
                return result;
            },
            [key, period](const QString&, const QString& ownZones) {
                const CExchangeReport report(key);
                return CExchangeReport::dropStatements() + report.workStatements(period, ownZones) +
                       report.sectionSelects(period) + CExchangeReport::dropStatements();
            }};
}

Builder builderFor(const QString& name, const Arguments& args) {
    if (name == QLatin1String("planstat")) return planStat(args);
    if (name == QLatin1String("daystat")) return exchange(CExchangeReport::Key::Channel, args);
    if (name == QLatin1String("pindex")) return exchange(CExchangeReport::Key::Index, args);
    throw UsageError{QStringLiteral("unknown report ") + name};
}

void writeCsvTo(const QString& target, const CReportTable& table) {
    QFile file;
    const bool opened = target == QLatin1String("-") ? file.open(stdout, QIODevice::WriteOnly)
                                                     : (file.setFileName(target), file.open(QIODevice::WriteOnly));
    if (!opened) throw CExportError(QStringLiteral("cannot write ") + target);
    writeCsv(file, table);
}

void writeWorkbook(const QString& path, const Report& report, const QString& folder, const QString& zone) {
    COfficeOptions options;
    options.headless = true;
    options.pipeName = qEnvironmentVariable("CKSSTAT_OFFICE_PIPE", QStringLiteral("cksstat-report"));
    options.profileUrl = QStringLiteral("file://") +
                         qEnvironmentVariable("CKSSTAT_OFFICE_PROFILE",
                                              QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                                  QStringLiteral("/office-profile"));
    setOfficeOptions(options);
    C2Excel excel;
    QString found;
    switch (openTemplate(excel, folder, zone, report.templateName, &found)) {
    case CTemplateResult::Opened: break;
    case CTemplateResult::NotFound: throw CExportError(QStringLiteral("template not found: ") + report.templateName);
    case CTemplateResult::NoOffice: throw CExportError(QStringLiteral("LibreOffice Calc cannot be started"));
    case CTemplateResult::NotOpened: throw CExportError(QStringLiteral("cannot open template ") + found);
    }
    report.exportTo(excel);
    excel.SaveAs(QFileInfo(path).absoluteFilePath());
}

int run(const QStringList& arguments) {
    const Arguments args(arguments);
    if (args.has(QStringLiteral("--help")) || args.positional().isEmpty()) {
        std::fputs(kUsage, args.has(QStringLiteral("--help")) ? stdout : stderr);
        return args.has(QStringLiteral("--help")) ? 0 : 2;
    }
    if (args.positional().size() > 1) throw UsageError{QStringLiteral("one report at a time")};
    const Builder build = builderFor(args.positional().first(), args);
    const bool printSql = args.has(QStringLiteral("--print-sql"));
    if (!printSql && !args.has(QStringLiteral("--csv")) && !args.has(QStringLiteral("--workbook")))
        throw UsageError{QStringLiteral("nothing to write: give --csv and/or --workbook")};

    const CAppSettings settings = CAppSettings::load();
    CDbConnection connection;
    CConnectionParams& params = connection.params();
    params.host = args.value(QStringLiteral("--host"), settings.host);
    params.port = args.value(QStringLiteral("--port"), QString::number(settings.port)).toInt();
    params.socket = args.value(QStringLiteral("--socket"), args.has(QStringLiteral("--host")) ? QString() : settings.socket);
    params.database = args.value(QStringLiteral("--database"), settings.database);
    params.user = args.value(QStringLiteral("--user"), params.user);
    auto password = passwordFromEnvironment(CAccount::Reporting);
    if (!password) password = readKeyringPassword(CAccount::Reporting);
    params.password = password.value_or(QString());
    connection.open();
    CQuery query(connection);
    const QString zone = queryLocalZone(query);
    const QString ownZones = queryOwnZoneList(query);

    if (printSql) {
        for (const QString& sql : build.statements(zone, ownZones)) std::printf("%s;\n", qPrintable(sql));
        return 0;
    }
    const Report report = build.build(connection, zone, ownZones);
    if (args.has(QStringLiteral("--csv"))) writeCsvTo(args.value(QStringLiteral("--csv")), report.table);
    if (args.has(QStringLiteral("--workbook"))) {
        const QString folder = args.has(QStringLiteral("--zone-dir"))
                                   ? QDir(args.value(QStringLiteral("--zone-dir"))).absolutePath() + QLatin1Char('/')
                                   : templateFolder(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
        writeWorkbook(args.value(QStringLiteral("--workbook")), report, folder, zone);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("cksstat"));
    app.setOrganizationName(QStringLiteral("cksstat"));
    try {
        return run(app.arguments().mid(1));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "cksstat-report: %s\n(--help lists the reports and options)\n", qPrintable(error.text));
        return 2;
    } catch (const CDbError& error) {
        std::fprintf(stderr, "cksstat-report: database error: %s\n", qPrintable(error.text()));
    } catch (const CExportError& error) {
        std::fprintf(stderr, "cksstat-report: export error: %s\n", qPrintable(error.text()));
    }
    return 1;
}
