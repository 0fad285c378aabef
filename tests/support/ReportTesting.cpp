#include "tests/support/ReportTesting.h"

#include "core/Globals.h"
#include "core/SqlText.h"
#include "export/2excel.h"
#include "framework/CommandArgs.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/TestDb.h"

#include <QTemporaryDir>

namespace reporttest {

void openReporting(const CTestDb& db, const QString& fixture, cks::CDbConnection& connection) {
    db.loadFixture(fixture);
    connection.params() = db.reportParams();
    connection.open();
    officetest::useTestOffice();
    cks::AppDir = qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + '/';
}

cks::CReportContext reportContext(cks::CDbConnection& connection, const QString& zone) {
    cks::CReportContext session;
    session.localZone = zone;
    session.quote = [&connection](const QString& text) { return connection.quoted(text); };
    return session;
}

bool workingTableExists(cks::CDbConnection& connection, const QString& name) {
    try {
        connection.execute(QStringLiteral("select 1 from ") + name + QStringLiteral(" limit 1"));
        return true;
    } catch (const cks::CDbError&) {
        return false;
    }
}

void storeExport(const cks::CReport& report, const cks::CReportTable& table, const cks::CReportContext& context,
                 const QString& path) {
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
    const QString stored = dir.filePath(name);
    storeExport(report, table, context, stored);
    return stored;
}

QList<QList<QStringList>> printedSelects(cks::CDbConnection& connection, const QList<cks::CStatement>& statements) {
    QList<QList<QStringList>> selects;
    cks::CQuery query(connection);
    for (const cks::CStatement& statement : statements) {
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
            selects << rows;
        }
        query.close();
    }
    return selects;
}

const cks::CRegistry& commands() {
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

std::unique_ptr<cks::CReport> madeByCommand(const QString& name, const QStringList& arguments, const QString& error) {
    std::unique_ptr<cks::CReport> made;
    makeByCommand(name, arguments, error, made);
    return made;
}

QStringList CReportSuite::sentTexts(const cks::CReport& report) {
    QStringList texts;
    report.build(m_connection, context(), nullptr, {}, [&texts](qsizetype, const QString& text) { texts << text; });
    return texts;
}

QList<QStringList> rowsOf(const QString& lines) {
    QList<QStringList> rows;
    if (lines.isEmpty()) return rows;
    for (const QString& line : lines.split(QLatin1Char(';'))) rows << line.split(QLatin1Char(','));
    return rows;
}

}  // namespace reporttest
