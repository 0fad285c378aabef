#pragma once
#include "framework/Report.h"
#include "tests/support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace cks {
class CRegistry;
}  // namespace cks

// What the report tests share: the fixture and connection, a look at the working
// tables, an export stored as a workbook through the office, and the runner's
// commands. Windows have theirs in WindowTesting.h.
namespace reporttest {

// Loads `fixture` into the test database and opens `connection` on it as the
// reporting account; exports use the test office and the program folder's templates.
void openReporting(const CTestDb& db, const QString& fixture, cks::CDbConnection& connection);

// What a build runs with at the local zone `zone` (no own zones).
cks::CReportContext reportContext(const QString& zone = QStringLiteral("205"));

// Whether a working table is still there on this connection.
bool workingTableExists(cks::CDbConnection& connection, const QString& name);

// Exports a built table into a workbook opened from the report's template (the
// program folder's), as the window does, and stores it at `path`.
void storeExport(const cks::CReport& report, const cks::CReportTable& table, const cks::CReportContext& context,
                 const QString& path);
// The same, stored as `name` in `dir`; returns the workbook's path.
QString exported(const cks::CReport& report, const cks::CReportTable& table, const cks::CReportContext& context,
                 const QTemporaryDir& dir, const QString& name);

// Runs `statements` in order as --print-sql writes them (their values written in)
// on `connection`, and checks that every select gives the very rows it gives with
// its values bound, as a build sends it. Statements with a runIf are not for it.
void checkPrintedRunsAsBound(cks::CDbConnection& connection, const QList<cks::CStatement>& statements);

// Runs `statements` as --print-sql prints them: each text with its values written
// in, sent as it stands, as the mariadb client would send it; gives the rows of
// each select, as texts (null as empty). For builds without Values statements.
QList<QList<QStringList>> printedSelects(cks::CDbConnection& connection, const QList<cks::CStatement>& statements);

// The runner's commands of every area.
const cks::CRegistry& commands();
// What the runner's command `name` makes of `arguments`, checked as the runner
// checks them. `error` empty: the report (a test failure when they are refused);
// otherwise they must be refused with that text, and nothing is made.
std::unique_ptr<cks::CReport> madeByCommand(const QString& name, const QStringList& arguments, const QString& error);

// The report runner `runner` on `db` as the reporting account, with `arguments` (a
// report, its options and an output): its standard output; a test failure when it
// does not end with 0.
QByteArray runnerOutput(const QString& runner, const CTestDb& db, const QStringList& arguments);

// What an operator gets who hands the runner's --print-sql output of `arguments` (a
// report and its options) to the mariadb client on `db`: the rows of each result
// in order, a null as an empty text; a test failure when either program fails.
QList<QList<QStringList>> clientResultsOfPrintedSql(const QString& runner, const CTestDb& db,
                                                    const QStringList& arguments);

// The statements of a build on working tables made step by step: the drops first
// and last; between them every step ends the build when it fails, makes tables
// of its own connection only, and binds every value it names, the period as
// dates and never written into its text.
void checkStepwiseBuild(const QList<cks::CStatement>& statements, const QStringList& drops);

// Rows written as "a,b;c,d"; an empty text is no rows.
QList<QStringList> rowsOf(const QString& lines);

// The base of a report suite: its own database, filled from a fixture by open()
// (called from initTestCase), the reporting connection on it, a folder for
// stored exports.
class CReportSuite : public QObject {
protected:
    CReportSuite(const QString& database, const QString& fixture) : m_db(database), m_fixture(fixture) {}

    void open() { openReporting(m_db, m_fixture, m_connection); }
    cks::CReportContext context() { return reportContext(); }
    // The export stored as `name`; its path.
    QString exported(const cks::CReport& report, const cks::CReportTable& table, const QString& name) {
        return reporttest::exported(report, table, context(), m_dir, name);
    }
    // The texts a build sends, values written in.
    QStringList sentTexts(const cks::CReport& report);

    CTestDb m_db;
    cks::CDbConnection m_connection;

private:
    QString m_fixture;
    QTemporaryDir m_dir;
};

}  // namespace reporttest
