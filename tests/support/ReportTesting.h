#pragma once
#include "framework/Report.h"
#include "app/Main.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

class CTestDb;
class QTemporaryDir;

namespace cks {
class CDataGrid;
class CPeriodReportWindow;
class CRegistry;
class CReportWindow;
}  // namespace cks

// What the report tests share: a main window with every report area, a look at
// the working tables, an export stored as a workbook, the runner's commands, and
// the clicks that build in a window.
namespace reporttest {

// Loads `fixture` into the test database and opens `connection` on it as the
// reporting account; exports use the test office and the program folder's templates.
void openReporting(const CTestDb& db, const QString& fixture, cks::CDbConnection& connection);

// Message boxes answer OK; each is kept in `messages` as "caption: text".
void collectMessages(QStringList& messages);

// The main window on the test database as the reporting account, its menu wired to every area.
std::unique_ptr<cks::TMainForm> mainFormWithAllAreas(const CTestDb& db);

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

// Rows written as "a,b;c,d"; an empty text is no rows.
QList<QStringList> rowsOf(const QString& lines);
QString gridCell(const cks::CDataGrid* grid, int row, int column);
QString gridCell(const cks::CReportWindow* window, int row, int column);

// Clicks a window's build control: the build runs in the background and ends
// with a status that starts with `done`.
template <class Window>
void build(Window* window, const std::function<void()>& click, const QString& done = QStringLiteral("Сформирован")) {
    QSignalSpy ended(window, &Window::buildEnded);
    click();
    QVERIFY(window->isBuilding());
    QVERIFY(ended.wait(20000));
    QVERIFY2(window->statusText().startsWith(done), qPrintable(window->statusText()));
}

// Clicks a window's build control and waits for the build to end, however it
// ends; false when it did not end in time.
template <class Window>
bool buildEnds(Window* window, const std::function<void()>& click) {
    QSignalSpy ended(window, &Window::buildEnded);
    click();
    return ended.wait(20000);
}

// After a build that failed: the window's status is `caption`, the one message
// box kept has that caption and tells `cause`, and nothing is shown or exportable.
void checkFailedBuild(const cks::CPeriodReportWindow* window, const QStringList& messages, const QString& caption,
                      const QString& cause);

// Closes a window and lets it be deleted.
void closeWindow(QWidget* window);

}  // namespace reporttest
