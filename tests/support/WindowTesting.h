#pragma once
#include "app/Main.h"
#include "tests/support/ReportTesting.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

class QMenu;

namespace cks {
class CDataGrid;
class TPeriodStat;
class CReportWindow;
}  // namespace cks

// What the window tests share: the main window with every area, message boxes
// that answer by themselves, grid cells, and the clicks that build in a window.
namespace reporttest {

// Message boxes answer OK; each is kept in `messages` as "caption: text".
void collectMessages(QStringList& messages);

// The main window on the test database, its menu wired to every area: as the reporting
// account, or as the editor account in editor mode ("-E" on the command line).
std::unique_ptr<cks::TMainForm> mainFormWithAllAreas(const CTestDb& db);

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
void checkFailedBuild(const cks::TPeriodStat* window, const QStringList& messages, const QString& caption,
                      const QString& cause);

// Closes a window and lets it be deleted.
void closeWindow(QWidget* window);

// A key as the keyboard sends it to where the keyboard is (an open menu first),
// with its text: a Cyrillic letter is its own key code.
void press(QChar letter, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
QMenu* openMenu();
// Alt+`group` on the menu bar, then `item` in the menu that opens.
void byMenu(QChar group, QChar item);

// A right click at `at` in `area` (a viewport); in the menu that opens, `item` is
// chosen by the keyboard if it is there and enabled, else the menu is closed.
// Returns the menu's items, a disabled one in brackets.
QStringList chooseFromContextMenu(QWidget* area, const QPoint& at, const QString& item);

}  // namespace reporttest
