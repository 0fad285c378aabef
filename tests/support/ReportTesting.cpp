/*
 * Gives the report tests their shared steps: a fixture database with an open reporting connection,
 * an export through the office, builds compared as printed and as bound, and runs of the outside
 * programs. Results are brought to lists of text rows, so that rows from a query and rows from the
 * client's XML can be compared directly. Helpers that use QVERIFY or QCOMPARE return nothing and
 * hand their result out through a reference, because those macros leave only the function they
 * stand in. A caller therefore goes on after a failed check and may hold an empty result or a null
 * report.
 */
#include "tests/support/ReportTesting.h"

#include "core/Globals.h"
#include "core/SqlText.h"
#include "export/2excel.h"
#include "framework/CommandArgs.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/TestDb.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace reporttest {

// The fixture goes in through the administrator's connection before the reporting one opens. The
// parameters have to be set before open(). AppDir is global to the process, so it stays set for
// the tests that follow.
void openReporting(const CTestDb& db, const QString& fixture, cks::CDbConnection& connection) {
    db.loadFixture(fixture);
    connection.params() = db.reportParams();
    connection.open();
    officetest::useTestOffice();
    cks::AppDir = qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + '/';
}

cks::CReportContext reportContext(const QString& zone) {
    cks::CReportContext session;
    session.localZone = zone;
    return session;
}

bool workingTableExists(cks::CDbConnection& connection, const QString& name) {
    try {
        // The answer is whether the select runs at all: a table with no rows still counts as
        // there, since a select that finds nothing does not fail.
        connection.execute(QStringLiteral("select 1 from ") + name + QStringLiteral(" limit 1"));
        return true;
    } catch (const cks::CDbError&) {
        return false;
    }
}

void storeExport(const cks::CReport& report, const cks::CReportTable& table, const cks::CReportContext& context,
                 const QString& path) {
    // The template has to be open before exportTo() writes into it, and SaveAs() stores the result
    // under `path`. A failure is logged with the template's name and thrown on, so the calling
    // test still ends.
    try {
        cks::C2Excel excel;
        excel.Connect();
        excel.OpenWorkbook(qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + QLatin1Char('/') + report.templateName());
        report.exportTo(excel, table, context);
        excel.SaveAs(path);
    } catch (const cks::CExportError& error) {
        qWarning("export of %s failed: %s", qPrintable(report.templateName()), qPrintable(error.text()));
        throw;
    }
}

QString exported(const cks::CReport& report, const cks::CReportTable& table, const cks::CReportContext& context,
                 const QTemporaryDir& dir, const QString& name) {
    // The workbook lies in the temporary folder and by default is removed with it, so the path is
    // good only while `dir` lives.
    const QString stored = dir.filePath(name);
    storeExport(report, table, context, stored);
    return stored;
}

namespace {

// Reads the query to its end, so a second call on the same result would give nothing. The rows
// keep the order the server sent them in.
QList<QStringList> allRows(cks::CQuery& query) {
    QList<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < query.columnCount(); ++c) row << query.text(c);
        rows << row;
    }
    return rows;
}

// The values a build binds to the statement: its "?" ones and the named ones its text names.
cks::CBindings boundTo(const cks::CStatement& statement) {
    // A binding with an empty name belongs to a "?" and is kept in its place in the order. A named
    // one is kept only if the text names it: with :a and :b in the list and only :a in the text,
    // just :a is bound.
    cks::CBindings bound;
    for (const auto& binding : statement.bindings)
        if (binding.first.isEmpty() || cks::namesPlaceholder(statement.sql, binding.first)) bound.push_back(binding);
    return bound;
}

}  // namespace

void checkPrintedRunsAsBound(cks::CDbConnection& connection, const QList<cks::CStatement>& statements) {
    cks::CQuery query(connection);
    for (const cks::CStatement& statement : statements) {
        // A failed check ends the whole function, so the statements after it are not run.
        QVERIFY2(statement.runIf.isEmpty(), qPrintable(statement.sql));
        const QString printed = cks::sqlWithValues(connection, statement.sql, statement.bindings);
        try {
            query.setSql(printed);
            query.open();
            // Other kinds run once, as printed, and are not repeated with bound values: their
            // effect is already there for the statements that follow, and a second create of the
            // same table would fail.
            if (statement.kind != cks::CStatement::Kind::Select && statement.kind != cks::CStatement::Kind::Values)
                continue;
            // The rows are copied out before the same query object is given the bound text. The
            // comparison includes the order of the rows.
            const QList<QStringList> rows = allRows(query);
            query.setSql(statement.sql, boundTo(statement));
            query.open();
            QCOMPARE(rows, allRows(query));
        } catch (const cks::CDbError& error) {
            // A drop of a table that is not there is no fault of the text.
            if (statement.kind != cks::CStatement::Kind::Cleanup)
                QFAIL(qPrintable(error.text() + QStringLiteral("\n  in: ") + printed));
        }
    }
}

QList<QList<QStringList>> printedSelects(cks::CDbConnection& connection, const QList<cks::CStatement>& statements) {
    QList<QList<QStringList>> selects;
    cks::CQuery query(connection);
    for (const cks::CStatement& statement : statements) {
        // The values are already in the text, so setSql() gets no bindings here.
        query.setSql(cks::sqlWithValues(connection, statement.sql, statement.bindings));
        query.open();
        if (statement.kind == cks::CStatement::Kind::Select) {
            QList<QStringList> rows;
            while (query.next()) {
                QStringList row;
                for (int c = 0; c < query.columnCount(); ++c)
                    row << (query.value(c).isNull() ? QString() : query.text(c));
                rows << row;
            }
            // A select without rows still adds its empty list, so the n-th entry belongs to the
            // n-th select.
            selects << rows;
        }
        query.close();
    }
    return selects;
}

const cks::CRegistry& commands() {
    // Filled on the first call and kept until the program ends, so pointers to its commands stay
    // good between tests.
    static const cks::CRegistry registry = [] {
        cks::CRegistry all;
        cks::registerReportCommands(all);
        return all;
    }();
    return registry;
}

namespace {

// QVERIFY and QCOMPARE end a function returning nothing: the report comes out through `made`.
void makeByCommand(const QString& name, const QStringList& arguments, const QString& error,
                   std::unique_ptr<cks::CReport>& made) {
    // Parsing, the check of allowed options and the making itself all stand in the try, so a
    // refusal from any of them is compared with `error`. If a refusal was expected but the
    // arguments pass, the QVERIFY2 fails before `made` is set. If none was expected, the QCOMPARE
    // shows the refusal's text against the empty one.
    const cks::CCommandReport* command = commands().command(name);
    QVERIFY(command);
    try {
        const cks::CCommandArgs args(arguments, command->flags);
        args.allowOnly(command->options + command->flags);
        std::unique_ptr<cks::CReport> report = command->make(args);
        QVERIFY2(error.isEmpty(), qPrintable("accepted: " + arguments.join(' ')));
        made = std::move(report);
    } catch (const cks::CUsageError& refused) {
        QCOMPARE(refused.text, error);
    }
}

}  // namespace

// Null after an expected refusal and also after a failed check, so a caller that goes on to use
// the report has to test it first.
std::unique_ptr<cks::CReport> madeByCommand(const QString& name, const QStringList& arguments, const QString& error) {
    std::unique_ptr<cks::CReport> made;
    makeByCommand(name, arguments, error, made);
    return made;
}

namespace {

// `output` is set only after the program has ended normally with 0; otherwise it keeps what the
// caller put in, and the program's error output becomes the failure text.
void runProgram(QProcess& process, const QString& program, const QStringList& arguments, const QByteArray& input,
                QByteArray& output) {
    process.start(program, arguments);
    process.write(input);
    // Tells the program that its input is complete. One that reads to the end of its input would
    // otherwise wait until the 60 seconds are over.
    process.closeWriteChannel();
    QVERIFY2(process.waitForFinished(60000), qPrintable(program));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());
    output = process.readAllStandardOutput();
}

// The client's --xml output: a document per result, with a row element per row
// and a field element per cell (xsi:nil="true" for a null).
QList<QList<QStringList>> resultsOfXml(const QByteArray& xml) {
    QList<QList<QStringList>> results;
    // A stream reader takes one document, so the output is cut at each XML declaration. With
    // declarations at 0 and 120 the pieces are mid(0, 120) and mid(120, -1), where -1 means the
    // rest. A cell cannot start a false piece, as "<" is escaped in XML text. Output without a
    // declaration gives no results.
    for (qsizetype from = xml.indexOf("<?xml"); from >= 0;) {
        const qsizetype next = xml.indexOf("<?xml", from + 1);
        QXmlStreamReader reader(xml.mid(from, next < 0 ? -1 : next - from));
        results.append(QList<QStringList>());
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) continue;
            // A field belongs to the row opened last. readElementText() moves on past the field's
            // end tag, and a null, having no text, comes out empty.
            if (reader.name() == QLatin1String("row")) results.last().append(QStringList());
            else if (reader.name() == QLatin1String("field")) results.last().last() << reader.readElementText();
        }
        from = next;
    }
    return results;
}

}  // namespace

QByteArray runnerOutput(const QString& runner, const CTestDb& db, const QStringList& arguments) {
    QProcess process;
    // A copy of this process's environment, so the changes reach the runner alone. The password
    // goes in here and not among the arguments.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CKSSTAT_PASSWORD"), db.reportParams().password);
    environment.insert(QStringLiteral("CKSSTAT_SETTINGS"), QStringLiteral("/dev/null"));
    process.setProcessEnvironment(environment);
    QByteArray output;
    // The port is the shared test server's, so `db` has to be a database there and not on a
    // CTestServer.
    runProgram(process, runner,
               QStringList{QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                           QString::number(CTestDb::port()), QStringLiteral("--database"), db.name()} +
                   arguments,
               {}, output);
    return output;
}

QList<QList<QStringList>> clientResultsOfPrintedSql(const QString& runner, const CTestDb& db,
                                                    const QStringList& arguments) {
    // The printed statements set up the program's own session first.
    const QByteArray printed = runnerOutput(runner, db, arguments + QStringList{QStringLiteral("--print-sql")});
    QProcess client;
    QByteArray xml;
    // The printed text goes to the client on its standard input. If the runner failed, that text
    // is empty and its failure is already recorded.
    runProgram(client, QStringLiteral("bash"),
               {qEnvironmentVariable("CKSSTAT_REPO") + QStringLiteral("/scripts/db.sh"), QStringLiteral("sql"),
                QStringLiteral("--dir"), qEnvironmentVariable("CKSSTAT_TEST_DB_DIR"), QStringLiteral("--xml"),
                db.name()},
               printed, xml);
    return resultsOfXml(xml);
}

QStringList CReportSuite::sentTexts(const cks::CReport& report) {
    QStringList texts;
    // The build really runs on m_connection, with its effects on the working tables; the callback
    // only notes each text and ignores its index.
    report.build(m_connection, context(), nullptr, {}, [&texts](qsizetype, const QString& text) { texts << text; });
    return texts;
}

void checkStepwiseBuild(const QList<cks::CStatement>& statements, const QStringList& drops) {
    // Asks for at least one step between the drops and keeps the indexes below in range. With 2
    // drops and 7 statements, 0 and 1 are the first drops, 5 and 6 the last, and mid(2, 3) gives
    // the steps 2 to 4.
    QVERIFY(statements.size() > 2 * drops.size());
    for (int i = 0; i < drops.size(); ++i) {
        QCOMPARE(statements[i].kind, cks::CStatement::Kind::Cleanup);
        QCOMPARE(statements[i].sql, drops[i]);
        QCOMPARE(statements[statements.size() - drops.size() + i].sql, drops[i]);
    }
    // A letter has to follow the colon, so a time such as 12:30 is not taken for a placeholder.
    // The date pattern matches both 2024-01-31 and 20240131.
    static const QRegularExpression placeholder(QStringLiteral(":[a-z]\\w*"));
    static const QRegularExpression writtenDate(QStringLiteral("\\d{4}-?\\d\\d-?\\d\\d"));
    int dated = 0;
    for (const cks::CStatement& statement : statements.mid(drops.size(), statements.size() - 2 * drops.size())) {
        QCOMPARE(statement.kind, cks::CStatement::Kind::Select);
        // "create temporary table" passes, because the text after "create " differs.
        QVERIFY2(!statement.sql.startsWith(QStringLiteral("create table")), qPrintable(statement.sql));
        QVERIFY2(!statement.sql.contains(writtenDate), qPrintable(statement.sql));
        const auto positional = std::count_if(statement.bindings.cbegin(), statement.bindings.cend(),
                                              [](const auto& binding) { return binding.first.isEmpty(); });
        // Counts each question mark in the text, so one inside a quoted literal would upset the
        // balance too.
        QCOMPARE(statement.sql.count(QLatin1Char('?')), static_cast<qsizetype>(positional));
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(statement.sql)) {
            const auto bound = std::find_if(statement.bindings.cbegin(), statement.bindings.cend(),
                                            [&](const auto& binding) { return binding.first == match.captured(); });
            QVERIFY2(bound != statement.bindings.cend(), qPrintable(match.captured() + " in " + statement.sql));
            // Counts uses and not names: a placeholder that stands twice in a text adds two.
            if (bound->second.typeId() == QMetaType::QDate) ++dated;
        }
    }
    QVERIFY(dated >= 2);
}

QList<QStringList> rowsOf(const QString& lines) {
    QList<QStringList> rows;
    // Splitting an empty text would give one empty piece, and so one row with one empty cell.
    // Otherwise empty cells are kept: "a,;b" gives a row of "a" and "" and a row of "b".
    if (lines.isEmpty()) return rows;
    for (const QString& line : lines.split(QLatin1Char(';'))) rows << line.split(QLatin1Char(','));
    return rows;
}

}  // namespace reporttest
