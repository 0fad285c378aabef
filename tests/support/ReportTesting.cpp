#include "tests/support/ReportTesting.h"

#include "core/Globals.h"
#include "export/2excel.h"
#include "framework/CommandArgs.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/TestDb.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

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

void checkStepwiseBuild(const QList<cks::CStatement>& statements, const QStringList& drops) {
    QVERIFY(statements.size() > 2 * drops.size());
    for (int i = 0; i < drops.size(); ++i) {
        QCOMPARE(statements[i].kind, cks::CStatement::Kind::Cleanup);
        QCOMPARE(statements[i].sql, drops[i]);
        QCOMPARE(statements[statements.size() - drops.size() + i].sql, drops[i]);
    }
    static const QRegularExpression placeholder(QStringLiteral(":[a-z]\\w*"));
    static const QRegularExpression writtenDate(QStringLiteral("\\d{4}-?\\d\\d-?\\d\\d"));
    int dated = 0;
    for (const cks::CStatement& statement : statements.mid(drops.size(), statements.size() - 2 * drops.size())) {
        QCOMPARE(statement.kind, cks::CStatement::Kind::Select);
        QVERIFY2(!statement.sql.startsWith(QStringLiteral("create table")), qPrintable(statement.sql));
        QVERIFY2(!statement.sql.contains(writtenDate), qPrintable(statement.sql));
        const auto positional = std::count_if(statement.bindings.cbegin(), statement.bindings.cend(),
                                              [](const auto& binding) { return binding.first.isEmpty(); });
        QCOMPARE(statement.sql.count(QLatin1Char('?')), static_cast<qsizetype>(positional));
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(statement.sql)) {
            const auto bound = std::find_if(statement.bindings.cbegin(), statement.bindings.cend(),
                                            [&](const auto& binding) { return binding.first == match.captured(); });
            QVERIFY2(bound != statement.bindings.cend(), qPrintable(match.captured() + " in " + statement.sql));
            if (bound->second.typeId() == QMetaType::QDate) ++dated;
        }
    }
    QVERIFY(dated >= 2);
}

QList<QStringList> rowsOf(const QString& lines) {
    QList<QStringList> rows;
    if (lines.isEmpty()) return rows;
    for (const QString& line : lines.split(QLatin1Char(';'))) rows << line.split(QLatin1Char(','));
    return rows;
}

}  // namespace reporttest
