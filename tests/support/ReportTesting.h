#pragma once
#include "framework/Report.h"

#include <QtTest>

#include <functional>
#include <memory>

class CTestDb;
class QTemporaryDir;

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

// What a build on `connection` runs with, at the local zone `zone`.
cks::CReportContext reportContext(cks::CDbConnection& connection, const QString& zone = QStringLiteral("205"));

// Whether a working table is still there on this connection.
bool workingTableExists(cks::CDbConnection& connection, const QString& name);

// Exports a built table into a workbook opened from the report's template (the
// program folder's), as the window does, and stores it at `path`.
void storeExport(const cks::CReport& report, const cks::CReportTable& table, const cks::CReportContext& context,
                 const QString& path);
// The same, stored as `name` in `dir`; returns the workbook's path.
QString exported(const cks::CReport& report, const cks::CReportTable& table, const cks::CReportContext& context,
                 const QTemporaryDir& dir, const QString& name);

// The runner's commands of every area.
const cks::CRegistry& commands();
// What the runner's command `name` makes of `arguments`, checked as the runner
// checks them. `error` empty: the report (a test failure when they are refused);
// otherwise they must be refused with that text, and nothing is made.
std::unique_ptr<cks::CReport> madeByCommand(const QString& name, const QStringList& arguments, const QString& error);

// The statements of a build on working tables made step by step: the drops first
// and last; between them every step ends the build when it fails, makes tables
// of its own connection only, and binds every value it names, the period as
// dates and never written into its text.
void checkStepwiseBuild(const QList<cks::CStatement>& statements, const QStringList& drops);

// Rows written as "a,b;c,d"; an empty text is no rows.
QList<QStringList> rowsOf(const QString& lines);
}  // namespace reporttest
