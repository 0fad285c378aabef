/*
 * Drives the program's windows as a user would, with keys, menus and right clicks, and reads back
 * what they show. Message boxes and context menus would stop a test while they wait for an answer,
 * so the first are answered by a sink and the second from a timer. Checks inside these helpers end
 * only the helper, and the calling test goes on.
 */
#include "tests/support/WindowTesting.h"

#include "app/Catalog.h"
#include "framework/Registry.h"
#include "tests/support/TestDb.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/PeriodReportWindow.h"
#include "widgets/ReportWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace reporttest {

void collectMessages(QStringList& messages) {
    // The sink holds a reference to `messages` and stays set after this returns, so the list has
    // to live as long as boxes may appear. The answer is OK whichever buttons were offered.
    cks::CMessages::setSink([&messages](QWidget*, QMessageBox::Icon, const QString& caption, const QString& text,
                                        QMessageBox::StandardButtons) {
        messages << caption + ": " + text;
        return QMessageBox::Ok;
    });
}

std::unique_ptr<cks::TMainForm> mainFormWithAllAreas(const CTestDb& db) {
    cks::CAppSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    // The shared server's port, so `db` has to be a database there.
    settings.port = CTestDb::port();
    settings.database = db.name();
    settings.editorUser = db.editorParams().user;
    cks::CRegistry registry;
    cks::registerReportAreas(registry);
    return std::make_unique<cks::TMainForm>(
        settings,
        cks::CStartCredentials{db.reportParams().password, db.editorParams().user, db.editorParams().password},
        registry);
}

QString gridCell(const cks::CDataGrid* grid, int row, int column) {
    // A cell outside the grid gives an invalid index and so an empty text, the same as an empty
    // cell.
    return grid->model()->index(row, column).data().toString();
}

QString gridCell(const cks::CReportWindow* window, int row, int column) { return gridCell(window->Grid, row, column); }

void checkFailedBuild(const cks::TPeriodStat* window, const QStringList& messages, const QString& caption,
                      const QString& cause) {
    QCOMPARE(window->statusText(), caption);
    // Has to come before messages[0] is read: with no message the check fails and ends the
    // function here.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(caption + QStringLiteral(": ")) && messages[0].contains(cause),
             qPrintable(messages[0]));
    QVERIFY(window->table().rows.isEmpty());
    QVERIFY(!window->bExcel->isEnabled());
}

QStringList chooseFromContextMenu(QWidget* area, const QPoint& at, const QString& item) {
    QStringList items;
    // The menu runs its own event loop: it is answered from inside it.
    QTimer::singleShot(0, area, [&items, item] {
        // Without an open menu nothing is noted, and the caller gets an empty list.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            items << (action->isEnabled() ? action->text() : QLatin1Char('(') + action->text() + QLatin1Char(')'));
            if (action->text() == item && action->isEnabled()) chosen = action;
        }
        // The menu has to be closed here, or its event loop would go on and sendEvent() below
        // would not return.
        if (!chosen) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // sendEvent() comes back only after the area has handled the click, by which time the timer
    // has filled `items`.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
    QApplication::sendEvent(area, &event);
    return items;
}

void closeWindow(QWidget* window) {
    window->close();
    // Carries out deletions that close() has put off, without waiting for the event loop. The null
    // receiver means those of other objects too. A window that deletes itself on closing is gone
    // after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Key codes are those of capital letters: "ф" (U+0444) is sent as key 0x0424, with "ф" as its
// text. With a modifier such as Alt no text is sent, so the key acts as a shortcut and types
// nothing.
void press(QChar letter, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), Qt::Key(letter.toUpper().unicode()),
                        modifiers == Qt::NoModifier ? QString(letter) : QString(), modifiers);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Each wait lets events run until the menu has opened or closed. If it does not open, the function
// ends there and the second key is not sent to some other widget.
void byMenu(QChar group, QChar item) {
    press(group, Qt::AltModifier);
    QTRY_VERIFY(openMenu());
    press(item);
    QTRY_VERIFY(!openMenu());
}

}  // namespace reporttest
