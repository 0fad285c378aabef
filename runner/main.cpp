// cksstat-report: produces any report without a display, for people, cron and tests.
#include "core/EndSignals.h"
#include "core/ReportServer.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/SqlText.h"
#include "core/WholeFile.h"
#include "export/2excel.h"
#include "export/Templates.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "reports/daily/DailyWindows.h"
#include "runner/CellTelegrams.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

using namespace cks;

namespace {

// These lists name what allowOnly accepts, so --tls stands here as well as among the flags, which
// tell the parser what takes no value.
const QStringList kConnectionOptions{"--host",  "--port",   "--socket",   "--user",
                                     "--database", "--tls", "--tls-ca", "--tls-cert", "--tls-key"};
const QStringList kConnectionFlags{"--tls"};
// As with --tls, the two flags are repeated in the list below. An option added here that takes no
// value has to be added there too.
const QStringList kReportsServerOptions{"--reports-host", "--reports-port", "--reports-socket", "--primary",
                                        "--fallback-primary"};
const QStringList kReportsServerFlags{"--primary", "--fallback-primary"};
// Accepted only when a report is run. verify takes none of them, except that verify REPORT adds
// --zone-dir for itself.
const QStringList kOutputOptions{"--zone-dir", "--csv", "--workbook", "--chart"};
const QStringList kCommonFlags{"--print-sql", "--help"};
// Compared with the lower-cased suffix of the file name, so "Week.XLSX" passes; entries here must
// be in lower case.
const QStringList kWorkbookSuffixes{"xlsx", "ods", "pdf"};

// Builds the whole help text from the registry, so a newly registered report or command appears
// without a change here. Only the options common to all reports are spelled out by hand.
QString usage(const CRegistry& registry) {
    QString text = QStringLiteral(
        "Usage: cksstat-report [CONNECTION] REPORT [report options] [OUTPUT]\n"
        "  or:  cksstat-report [CONNECTION] REPORT [report options] --telegrams ROW COLUMN --csv FILE|-\n"
        "  or:  cksstat-report [CONNECTION] verify REPORT [report options]\n"
        "  or:  cksstat-report [CONNECTION] verify all --from D [--to D]\n"
        "  or:  cksstat-report [CONNECTION] COMMAND\n"
        "\nConnection: [--host H] [--port P] [--socket S] [--user U] [--database D]\n"
        "\nReports server: [--reports-host H] [--reports-port P] [--reports-socket S] [--primary]\n"
        "                [--fallback-primary]\n"
        "\nEncryption: [--tls] [--tls-ca FILE] [--tls-cert FILE --tls-key FILE]\n"
        "\nOutput: [--zone-dir DIR] [--csv FILE|-] [--workbook FILE] [--chart FILE.png] [--print-sql]\n"
        "\nReports:\n");
    qsizetype width = 0;
    // The extra 1 keeps a space between the longest name and its usage. With a longest name of 8
    // characters the width is 9 and the indent 11, which puts each description right under the
    // usage text. Command names are not measured, as their descriptions start on a line of their
    // own.
    for (const CCommandReport& report : registry.commands()) width = std::max(width, report.name.size() + 1);
    const QString indent(2 + width, QLatin1Char(' '));
    for (const CCommandReport& report : registry.commands())
        text += QStringLiteral("  ") + report.name.leftJustified(width) + report.usage + QStringLiteral("\n") +
                indent + report.description + QStringLiteral("\n");
    text += QStringLiteral("\nCommands:\n");
    for (const CMaintenanceCommand& command : registry.maintenanceCommands())
        text += QStringLiteral("  ") + command.name + QStringLiteral("\n") + indent + command.description +
                QStringLiteral("\n");
    text += QStringLiteral(
        "\n--csv writes the table as the window shows it (UTF-8; - for standard output).\n"
        "--workbook fills the report's template like the window's export and stores it\n"
        "(.xlsx, .ods or .pdf) through a headless LibreOffice.\n"
        "--chart draws the report's chart as a 1200x600 PNG (reports that have one).\n"
        "--zone-dir names the template folder (default: the program's).\n"
        "--print-sql prints the statements the report sends, instead of running it.\n"
        "--telegrams ROW COLUMN writes, with --csv, the telegrams behind one cell of the\n"
        "report: ROW as its leading text cells show it (joined by / where the first does\n"
        "not tell the rows apart) or its number among the CSV's rows, COLUMN as its title\n"
        "(the levels of a title joined by /) or its number; a name that matches no row or\n"
        "column, or several, is exit 2 with the choices listed.\n"
        "verify REPORT counts the telegrams behind every counting cell of the built report\n"
        "and prints each cell that disagrees (row | column: the figure, the count), exit 1\n"
        "if any does; verify all --from D [--to D] checks every report on that period.\n"
        "--tls refuses a server that offers no TLS or whose certificate does not verify\n"
        "against --tls-ca (default: the system's CAs); --tls-cert and --tls-key name a\n"
        "client certificate and its key. Naming a CA, a certificate or a key requires\n"
        "TLS as --tls does. They override the settings file, for both servers.\n"
        "Reports read on the reports server (a replica of the primary) of the settings\n"
        "([Reports]) or of --reports-host/--reports-socket; --primary, or a primary named\n"
        "with --host/--socket and no reports server, reads on the primary. A reports\n"
        "server that cannot be reached, or is lost during the build, ends the run with 1,\n"
        "unless --fallback-primary lets the primary build the report from the start\n"
        "(said on standard error).\n"
        "Commands that change tables connect as the editor account (--user, default the\n"
        "settings' EditorUser) with CKSSTAT_EDITOR_PASSWORD_FILE, CKSSTAT_EDITOR_PASSWORD\n"
        "or the keyring.\n"
        "The password comes from the file named by CKSSTAT_PASSWORD_FILE (readable by\n"
        "its owner only), else from CKSSTAT_PASSWORD, else from the desktop keyring.\n"
        "Exit codes: 0 done, 1 database, export or write error, 2 bad arguments.\n");
    return text;
}

// The parser needs the flags before it is known which report is meant, so those of all reports are
// merged. An option name must therefore not be a flag in one report and take a value in another.
QStringList allFlags(const CRegistry& registry) {
    QStringList flags = kCommonFlags + kConnectionFlags + kReportsServerFlags;
    for (const CCommandReport& report : registry.commands()) flags << report.flags;
    return flags;
}

// The CSV to standard output ("-"), to a device as it is, or as a whole new file.
void writeCsvTo(const QString& target, const CReportTable& table) {
    // The text is complete in memory before the target is touched.
    const QByteArray csv = csvText(table);
    if (target == QLatin1String("-")) {
        writeAllTo(STDOUT_FILENO, csv, QStringLiteral("стандартный вывод"));
        return;
    }
    // A path that does not exist yet or is an ordinary file gets a whole new file. Anything else
    // that exists, such as /dev/null or a named pipe, must be written in place, since a new file
    // would replace the device itself. A directory also gets past this test and fails at the open
    // below.
    if (!QFileInfo::exists(target) || QFileInfo(target).isFile()) {
        writeWholeFile(target, csv);
        return;
    }
    QFile device(target);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw CFileError{target, device.errorString()};
    writeAllTo(device.handle(), csv, target);
}

// The command must have a writeChart, which run checks before it connects. The picture is drawn
// into memory first, so a drawing that fails leaves an earlier file at this path as it was.
void writeChartTo(const QString& path, const CCommandReport& command, const CReport& report,
                  const CReportTable& table) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!command.writeChart(report, table, png))
        throw CFileError{path, QStringLiteral("график не нарисован")};
    writeWholeFile(path, png.data());
}

void writeWorkbook(const QString& path, const CReport& report, const CReportTable& table,
                   const CReportContext& context) {
    // The template has to be open before the report can fill it, and the file is saved only after
    // exportTo returns. An exception on the way skips the save.
    C2Excel excel;
    QString found, cause;
    const CTemplateResult opened =
        openTemplate(excel, context.templateFolder, context.localZone, report.templateName(), &found, &cause);
    if (opened != CTemplateResult::Opened)
        throw CExportError(templateProblem(opened, report.templateName(), found, cause));
    report.exportTo(excel, table, context);
    // Made absolute here, so the path does not depend on the working directory of the office that
    // saves the file.
    excel.SaveAs(QFileInfo(path).absoluteFilePath());
}

// A server's address from the settings with what the command line names over it
// (`prefix` "--" for the primary, "--reports-" for the reports server); the
// encryption options of the command line hold for both servers.
CServerAddress addressFrom(const CCommandArgs& args, CServerAddress address, const QString& prefix) {
    // Each part falls back to the settings on its own: with host "a" in the settings,
    // "--reports-port 4000" alone gives host "a" and port 4000. A port outside 1 to 65535 is not
    // accepted.
    address.host = args.value(prefix + QStringLiteral("host"), address.host);
    address.port = args.number(prefix + QStringLiteral("port"), 1, 65535, address.port);
    // A socket given here wins; a host given here means TCP even if the settings name a socket.
    if (args.has(prefix + QStringLiteral("socket")))
        address.socket = args.value(prefix + QStringLiteral("socket"));
    else if (args.has(prefix + QStringLiteral("host")))
        address.socket.clear();
    // The command line can only switch TLS on. A server that the settings mark as requiring it
    // keeps that, whatever options are given.
    address.requireTls = address.requireTls || args.has(QStringLiteral("--tls"));  // or a file named below
    address.tlsCaFile = args.value(QStringLiteral("--tls-ca"), address.tlsCaFile);
    address.tlsCertFile = args.value(QStringLiteral("--tls-cert"), address.tlsCertFile);
    address.tlsKeyFile = args.value(QStringLiteral("--tls-key"), address.tlsKeyFile);
    // Tested after the merge, so a certificate named on the command line may go with a key from
    // the settings. The two sides differ only when exactly one of the files is set; both or
    // neither pass.
    if (address.tlsCertFile.isEmpty() != address.tlsKeyFile.isEmpty())
        throw CUsageError{QStringLiteral("a client certificate needs its key: give both --tls-cert and --tls-key")};
    return address;
}

// Collects everything a connection to the primary needs, for either account: settings first, then
// the command line over them, then the password. Nothing is opened here.
CConnectionParams connectionFrom(const CCommandArgs& args, CAccount account) {
    const CAppSettings settings = CAppSettings::load();
    CConnectionParams params = settings.connectionParams();
    // The settings object itself serves as the primary's address, while the reports server's
    // address is its separate member `reports`.
    addressFrom(args, settings, QStringLiteral("--")).applyTo(params);
    params.database = args.value(QStringLiteral("--database"), settings.database);
    const bool editor = account == CAccount::Editor;
    // The two accounts differ only in the name they fall back to: EditorUser for the editor, the
    // user of the settings' connection for reporting. --user overrides either.
    params.user = args.value(QStringLiteral("--user"), editor ? settings.editorUser : params.user);
    // Only the editor account is checked for an empty name, and before the password lookup, so the
    // user learns what to set without a keyring prompt.
    if (editor && params.user.isEmpty())
        throw CUsageError{QStringLiteral("this command changes tables of the editor account: name it with --user "
                                         "or EditorUser in the settings")};
    // The keyring is asked only when the environment gives no password, so cron jobs can run
    // without a desktop session. If neither has one, the connection is tried with an empty
    // password.
    auto password = passwordFromEnvironment(account);
    if (!password) password = readKeyringPassword(account);
    params.password = password.value_or(QString());
    return params;
}

// Where the report reads: the reports server of the settings or of the command
// line, as the account of `primary`; nullopt: on the primary.
std::optional<CConnectionParams> reportsServerFrom(const CCommandArgs& args, const CConnectionParams& primary) {
    // A port alone names no server: it only changes the port of the one in the settings. That is
    // why it is tested separately below, once against --primary and once against an address that
    // is not set.
    const bool named = args.has(QStringLiteral("--reports-host")) || args.has(QStringLiteral("--reports-socket"));
    if (args.has(QStringLiteral("--primary")) && (named || args.has(QStringLiteral("--reports-port"))))
        throw CUsageError{QStringLiteral("--primary reads on the primary: give no --reports-* option with it")};
    // Merged before the port check, so that --reports-port is accepted when the settings supply
    // the host or socket.
    const CServerAddress reports = addressFrom(args, CAppSettings::load().reports, QStringLiteral("--reports-"));
    if (args.has(QStringLiteral("--reports-port")) && !reports.isSet())
        throw CUsageError{QStringLiteral("--reports-port needs a reports server: --reports-host, --reports-socket "
                                         "or [Reports] in the settings")};
    // A primary named for this run comes without the settings' reports server.
    const bool primaryNamed = args.has(QStringLiteral("--host")) || args.has(QStringLiteral("--socket"));
    // The last argument asks for the primary. With "--host a" alone it is true, and the settings'
    // reports server is left aside; with "--host a --reports-host b" it is false and b is used;
    // with neither option the settings decide.
    return reportsServerParams(primary, reports, args.has(QStringLiteral("--primary")) || (primaryNamed && !named));
}

// Leaves a reports server that could not be reached (or, `duringBuild`, was lost
// while the report was built) for the primary when `fallback` allows it, which is
// said on standard error in one line; else the run ends with a message naming it.
void leaveReportsServer(CDbConnection& connection, const CConnectionParams& primary, const CConnectionParams& reports,
                        const CDbError& error, bool fallback, bool duringBuild) {
    const QString down = duringBuild ? QStringLiteral("Связь с сервером отчётов ") + reportsServerName(reports) +
                                           QStringLiteral(" прервалась во время построения")
                                     : reportsServerDown(reports);
    // Without leave to fall back, the error is thrown again under a clearer message. It keeps the
    // server's text and the error code, so callers can still tell what kind of failure it was.
    if (!fallback)
        throw CDbError(withServerText(down + QStringLiteral(", отчёт не построен (--fallback-primary строит его по "
                                                            "основному серверу)."),
                                      error.serverText()),
                       error.code());
    // simplified() folds line breaks in the server's text into spaces, which keeps the notice on
    // one line.
    std::fprintf(stderr, "cksstat-report: %s, отчёт строится %sпо основному серверу (--fallback-primary): %s\n",
                 qPrintable(down), duringBuild ? "заново " : "", qPrintable(error.serverText().simplified()));
    // The parameters are replaced between close and open, so the same connection object now leads
    // to the primary and whoever holds a reference to it needs no change. If the primary cannot be
    // opened either, that error ends the run.
    connection.close();
    connection.params() = primary;
    connection.open();
}

// Opens the connection the report reads on; true when that is the reports server.
bool openForReports(CDbConnection& connection, const CConnectionParams& primary,
                    const std::optional<CConnectionParams>& reportsServer, bool fallback) {
    connection.params() = reportsServer.value_or(primary);
    try {
        connection.open();
        return reportsServer.has_value();
    } catch (const CDbError& error) {
        // Only a reports server that cannot be reached may be left for the primary. Any other
        // error, and any failure of the primary itself, goes up unchanged. The test for
        // reportsServer also guards the dereference in the next call.
        if (!reportsServer || !isServerUnreachable(error)) throw;
        leaveReportsServer(connection, primary, *reportsServer, error, fallback, false);
    }
    // Reached only when leaveReportsServer has returned, which means the connection is now open on
    // the primary.
    return false;
}

// The session's values as the server the report reads on holds them.
CReportContext contextFrom(CDbConnection& connection, const CCommandArgs& args) {
    CQuery query(connection);
    CReportContext context;
    context.localZone = queryLocalZone(query);
    context.ownZones = queryOwnZoneList(query);
    context.shadeSubtotals = !args.has(QStringLiteral("--no-shade"));
    // QDir drops a trailing slash and one is put back, so "t" and "t/" give the same absolute
    // folder with a single slash at its end.
    context.templateFolder = args.has(QStringLiteral("--zone-dir"))
                                 ? QDir(args.value(QStringLiteral("--zone-dir"))).absolutePath() + QLatin1Char('/')
                                 : templateFolder(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    return context;
}

// How old the replica's data are, on standard error, when it lags or does not replicate.
void tellReplicaState(const CConnectionParams& primary, const CConnectionParams& replica) {
    CReplicaState state;
    state.take(readReplica(primary, replica));
    QString note = replicaDataNote(state);
    if (note.isEmpty()) note = replicaSummary(state);
    if (!note.isEmpty())
        std::fprintf(stderr, "cksstat-report: reports server %s: %s\n", qPrintable(reportsServerName(replica)),
                     qPrintable(note));
}

// Where a run reads and how it gets there again when the reports server goes.
struct CRunConnection {
    CConnectionParams primary;
    std::optional<CConnectionParams> reportsServer;
    bool fallback = false;
    bool onReportsServer = false;
    CDbConnection connection;

    // The order matters: the reports server takes its account from the primary's parameters, and
    // opening needs both as well as the fallback choice. Once constructed, the connection is open;
    // otherwise an exception has been thrown.
    CRunConnection(const CCommandArgs& args) {
        primary = connectionFrom(args, CAccount::Reporting);
        reportsServer = reportsServerFrom(args, primary);
        fallback = args.has(QStringLiteral("--fallback-primary"));
        onReportsServer = openForReports(connection, primary, reportsServer, fallback);
    }
};

struct CBuiltReport {
    CReportContext context;
    CReportTable table;
};

// Builds the report; a reports server lost during the build leaves it to the primary,
// which builds from the start, when the run allows it.
CBuiltReport buildReport(CRunConnection& run, const CCommandReport& command, const CReport& report,
                         const CCommandArgs& args) {
    CBuiltReport built;
    // Context and table are always made together on the current connection, so a second call
    // replaces both and mixes nothing from two servers.
    const auto build = [&] {
        built.context = contextFrom(run.connection, args);
        // A command may bring its own build function, which also sees the arguments; the others
        // use the report's build.
        built.table = command.build ? command.build(report, args, run.connection, built.context)
                                    : report.build(run.connection, built.context);
    };
    try {
        build();
    } catch (const CDbError& error) {
        // Errors on the primary, and errors of a reports server that still answers, are not
        // retried.
        if (!run.onReportsServer || !isServerUnreachable(error)) throw;
        // The working tables went with the connection: the primary builds from the start.
        leaveReportsServer(run.connection, run.primary, *run.reportsServer, error, run.fallback, true);
        // Cleared before the second build, which runs outside the try: there is one retry at most.
        // verify all shares one run among its reports, so those that follow are built on the
        // primary too and do not try the lost server again.
        run.onReportsServer = false;
        build();
    }
    return built;
}

// Counts of a failed step would read as zeros: no output that looks complete.
bool stepsFailed(const CReportTable& table) {
    // Prints all failures, not just the first, each with its statement on one line. Callers must
    // return 1 on true before they write or compare anything.
    for (const CStepFailure& failure : table.failedSteps)
        std::fprintf(stderr, "cksstat-report: step failed: %s\n  in: %s\n", qPrintable(failure.error),
                     qPrintable(failure.sql.simplified()));
    return !table.failedSteps.isEmpty();
}

// The reference points into the registry and must not outlive it. An unknown name ends as a usage
// error, exit 2.
const CCommandReport& commandNamed(const CRegistry& registry, const QString& name) {
    const CCommandReport* command = registry.command(name);
    if (!command) throw CUsageError{QStringLiteral("unknown report ") + name};
    return *command;
}

// The options that give a report the period from `first` to `last`.
QStringList periodArguments(const CCommandReport& command, const QDate& first, const QDate& last) {
    // A report without --from takes its first day as --date. For days A and B that gives "--from A
    // --to B" or "--date A --to B", and a report with a --period option also gets "--period range"
    // so that both ends count.
    const QString from = command.options.contains(QStringLiteral("--from")) ? QStringLiteral("--from")
                                                                           : QStringLiteral("--date");
    QStringList arguments{from, first.toString(Qt::ISODate), QStringLiteral("--to"), last.toString(Qt::ISODate)};
    if (command.options.contains(QStringLiteral("--period"))) arguments << QStringLiteral("--period") << QStringLiteral("range");
    return arguments;
}

// verify REPORT [its options]: the counting cells of the built report against their
// telegrams; verify all --from D [--to D]: every report on that period.
int verify(const CRegistry& registry, const CCommandArgs& args) {
    const QStringList& words = args.positional();
    // The word "verify" is itself the first positional, so one report or "all" makes two.
    if (words.size() != 2) throw CUsageError{QStringLiteral("verify needs one report, or all")};
    int disagreements = 0;
    if (words[1] != QLatin1String("all")) {
        const CCommandReport& command = commandNamed(registry, words[1]);
        // Of the output options only --zone-dir is accepted, which contextFrom reads; verifying
        // writes no file.
        args.allowOnly(kConnectionOptions + kReportsServerOptions + QStringList{QStringLiteral("--zone-dir")} +
                       command.options + command.flags);
        const std::unique_ptr<CReport> report = command.make(args);
        CRunConnection run(args);
        const CBuiltReport built = buildReport(run, command, *report, args);
        if (stepsFailed(built.table)) return 1;
        disagreements = verifyAndPrint(run.connection, *report, built.context, built.table);
    } else {
        // Options of single reports are refused here, since each report gets arguments of its own
        // made from the period.
        args.allowOnly(kConnectionOptions + kReportsServerOptions + QStringList{"--from", "--to"});
        const auto [first, last] = args.period(QStringLiteral("--from"), QStringLiteral("--to"));
        CRunConnection run(args);
        // Used only to ask the reports for their variants. Each build below reads its own context
        // again, as the server may change in between.
        const CReportContext session = contextFrom(run.connection, args);
        for (const CCommandReport& command : registry.commands()) {
            // A report without variants gets a list holding one empty variant, not an empty list,
            // so the loop below still checks it once with just the period.
            const QList<QStringList> variants =
                command.verifyVariants ? command.verifyVariants(session) : QList<QStringList>{{}};
            for (const QStringList& variant : variants) {
                // Parsed with this report's flags alone. The connection options are not repeated
                // in it, because the connection in `run` is already open and shared.
                const CCommandArgs own(periodArguments(command, first, last) + variant, command.flags);
                const std::unique_ptr<CReport> report = command.make(own);
                // The variant's options follow the report's name, so a printed disagreement shows
                // which of several runs it came from.
                const QString name = QStringList(QStringList{command.name} + variant).join(QLatin1Char(' '));
                const CBuiltReport built = buildReport(run, command, *report, own);
                // One failed step ends the whole verification with 1 and without the summary line;
                // disagreements printed so far stay on standard output.
                if (stepsFailed(built.table)) return 1;
                disagreements += verifyAndPrint(run.connection, *report, built.context, built.table, name);
            }
        }
    }
    // The summary goes to standard error, apart from the lines of the single cells on standard
    // output, so those can be piped or counted on their own.
    std::fprintf(stderr, "cksstat-report: verify: %s\n",
                 disagreements ? qPrintable(QString::number(disagreements) +
                                            QStringLiteral(" клеток не сходятся со своими телеграммами"))
                               : "все клетки сходятся со своими телеграммами");
    return disagreements ? 1 : 0;
}

int run(QStringList arguments) {
    // Taken out before the parser sees the arguments, because this option has two values.
    // Otherwise the column could be read as a positional word, that is, as a second report.
    const std::optional<CCellRequest> cellRequest = takeCellRequest(arguments);
    CRegistry registry;
    registerReportCommands(registry);
    registerDailyCharts(registry);
    const CCommandArgs args(arguments, allFlags(registry));
    // Answered before settings are read or a server is contacted. Help that was asked for goes to
    // standard output with 0; a call without a report gets the same text on standard error with 2.
    if (args.has(QStringLiteral("--help")) || args.positional().isEmpty()) {
        std::fputs(qPrintable(usage(registry)), args.has(QStringLiteral("--help")) ? stdout : stderr);
        return args.has(QStringLiteral("--help")) ? 0 : 2;
    }
    // Has to come before the check for a single positional, since verify takes two words.
    if (args.positional().first() == QLatin1String("verify")) {
        if (cellRequest) throw CUsageError{QStringLiteral("verify checks every cell: give no --telegrams with it")};
        return verify(registry, args);
    }
    if (args.positional().size() > 1) throw CUsageError{QStringLiteral("one report at a time")};
    if (const CMaintenanceCommand* maintenance = registry.maintenance(args.positional().first())) {
        // Maintenance commands take no reports server options and connect straight to the primary,
        // so no replica or fallback is involved.
        args.allowOnly(kConnectionOptions);
        CDbConnection connection;
        connection.params() =
            connectionFrom(args, maintenance->changesTables ? CAccount::Editor : CAccount::Reporting);
        connection.open();
        // A command reports its failure as text, and an empty string means success. Exceptions it
        // throws are handled in main like any other.
        const QString error = maintenance->run(connection);
        if (error.isEmpty()) return 0;
        std::fprintf(stderr, "cksstat-report: %s failed: %s\n", qPrintable(maintenance->name), qPrintable(error));
        return 1;
    }
    const CCommandReport& command = commandNamed(registry, args.positional().first());
    args.allowOnly(kConnectionOptions + kReportsServerOptions + kOutputOptions + kCommonFlags + command.options +
                   command.flags);
    // Made before connecting, as are all checks down to the workbook's suffix, so a wrong option
    // is reported at once and not after a long build.
    const std::unique_ptr<CReport> report = command.make(args);

    const bool printSql = args.has(QStringLiteral("--print-sql"));
    const QString workbook = args.value(QStringLiteral("--workbook"));
    const QString chart = args.value(QStringLiteral("--chart"));
    // A cell request needs --csv as the place to write to, and there that option receives the
    // telegrams instead of the table. Any other output beside it is refused.
    if (cellRequest && (!args.has(QStringLiteral("--csv")) || !workbook.isEmpty() || !chart.isEmpty() || printSql))
        throw CUsageError{QStringLiteral("--telegrams writes the telegrams of one cell with --csv FILE, and nothing else")};
    // --print-sql counts as an output by itself and needs no file.
    if (!printSql && !args.has(QStringLiteral("--csv")) && workbook.isEmpty() && chart.isEmpty())
        throw CUsageError{QStringLiteral("nothing to write: give --csv, --workbook and/or --chart")};
    // The message lists the reports that can draw a chart, gathered from the registry.
    // writeChartTo relies on this check.
    if (!chart.isEmpty() && !command.writeChart) {
        QStringList charted;
        for (const CCommandReport& other : registry.commands())
            if (other.writeChart) charted << other.name;
        throw CUsageError{QStringLiteral("--chart: ") + command.name + QStringLiteral(" has no chart (only ") +
                          charted.join(QStringLiteral(", ")) + QStringLiteral(")")};
    }
    // The suffix is what follows the last dot, in lower case: "a.b.PNG" passes, "png" without a
    // dot does not.
    if (!chart.isEmpty() && QFileInfo(chart).suffix().toLower() != QLatin1String("png"))
        throw CUsageError{QStringLiteral("--chart needs a file ending in .png")};
    if (!workbook.isEmpty() && !kWorkbookSuffixes.contains(QFileInfo(workbook).suffix().toLower()))
        throw CUsageError{QStringLiteral("--workbook needs a file ending in .xlsx, .ods or .pdf")};

    CRunConnection run(args);
    // Printing the statements needs the connection too: the zones in the context are read from the
    // server, and sqlWithValues takes the connection to put the bindings into the text. The report
    // is not built.
    if (printSql) {
        const CReportContext context = contextFrom(run.connection, args);
        // The session the statements are written for: a client's default mode may be stricter.
        std::printf("%s;\n", qPrintable(CDbConnection::sessionSetup()));
        for (const CStatement& statement : report->statements(context)) {
            const QString text = sqlWithValues(run.connection, statement.sql, statement.bindings);
            // It takes the figures of a select before it: only the build can send it.
            if (!statement.runIf.isEmpty())
                std::printf("-- when %s > 0 (figures of the select above): %s;\n", qPrintable(statement.runIf),
                            qPrintable(text));
            else
                std::printf("%s;\n", qPrintable(text));
        }
        return 0;
    }
    // Said before the build, so the reader knows the age of the data even if the build fails.
    // After a fallback at opening the flag is false and nothing is said about a replica.
    if (run.onReportsServer) tellReplicaState(run.primary, *run.reportsServer);
    const CBuiltReport built = buildReport(run, command, *report, args);
    if (stepsFailed(built.table)) return 1;
    if (cellRequest) {
        // Uses the connection that built the table, which after a fallback is the primary's, so
        // the telegrams come from the same server as the figure.
        writeCellTelegrams(run.connection, *report, built.context, built.table, *cellRequest,
                           args.value(QStringLiteral("--csv")));
        return 0;
    }
    // The outputs are written one after another from the same built table. If a later one fails,
    // those before it remain and the run still ends with 1.
    if (args.has(QStringLiteral("--csv"))) writeCsvTo(args.value(QStringLiteral("--csv")), built.table);
    if (!chart.isEmpty()) writeChartTo(chart, command, *report, built.table);
    if (!workbook.isEmpty()) writeWorkbook(workbook, *report, built.table, built.context);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A closed pipe is a write error to report, not a reason to die silently.
    std::signal(SIGPIPE, SIG_IGN);
    // A chart is drawn with widgets, off-screen: a display is never needed.
    const bool chart = std::any_of(argv + 1, argv + argc, [](const char* arg) { return qstrcmp(arg, "--chart") == 0; });
    // Qt chooses its platform when the QApplication is constructed, so this has to be set before.
    // A platform already set in the environment is kept.
    if (chart && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only a chart needs the full QApplication; the other runs do with the core object and load no
    // platform plugin.
    const std::unique_ptr<QCoreApplication> app(chart ? new QApplication(argc, argv)
                                                      : new QCoreApplication(argc, argv));
    // Qt derives default settings and data locations from these names, so they are set before run
    // loads the settings.
    app->setApplicationName(QStringLiteral("cksstat"));
    app->setOrganizationName(QStringLiteral("cksstat"));
    // Workbooks are made by a hidden office of the run's own, which goes with the run,
    // also when a signal ends it.
    COfficeOptions office;
    office.headless = true;
    setOfficeOptions(office);
    // Ends the office first, then restores the default action and raises the same signal again, so
    // the parent process sees that the run was ended by that signal and not by an ordinary exit.
    catchEndSignals([](int signal) {
        endOfficeNow();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    });
    // Its destructor releases the office on each way out of main, after an exception caught below
    // as well. Declared after the application object, it is destroyed before it, so the office is
    // released while the application still exists.
    const struct EndOffice {
        ~EndOffice() { releaseOffice(); }
    } endOffice;
    try {
        // mid(1) drops the program's name, so run sees only what the user typed after it.
        return run(app->arguments().mid(1));
    } catch (const CUsageError& error) {
        // Bad arguments are the only exception that gives 2, and the only one that points to
        // --help. The handlers below print their message and fall through to the return of 1.
        std::fprintf(stderr, "cksstat-report: %s\n(--help lists the reports and options)\n", qPrintable(error.text));
        return 2;
    } catch (const CReferenceMissing& error) {
        std::fprintf(stderr, "cksstat-report: %s\n", qPrintable(error.text()));
    } catch (const CDbError& error) {
        std::fprintf(stderr, "cksstat-report: database error: %s\n", qPrintable(error.text()));
    } catch (const CExportError& error) {
        std::fprintf(stderr, "cksstat-report: export error: %s\n", qPrintable(error.text()));
    } catch (const CFileError& error) {
        std::fprintf(stderr, "cksstat-report: %s\n", qPrintable(error.text()));
    } catch (const CPasswordFileError& error) {
        std::fprintf(stderr, "cksstat-report: password file refused: %s\n", qPrintable(error.text()));
    }
    // Reached only from the handlers that do not return themselves; a run without an exception has
    // already returned its own code.
    return 1;
}
