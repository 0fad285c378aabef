// The main window by keyboard alone: accelerators, F10, the "Окна" menu, closing
// keys, where the keyboard goes in a window opened, and the morning's report from
// the menu to the workbook.
#include "app/Main.h"
#include "core/Globals.h"
#include "directories/Trvzone.h"
#include "framework/Periods.h"
#include "reports/daily/Daystat.h"
#include "reports/traffic/Luxstat.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/DataGrid.h"
#include "widgets/ReportPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace cks;
using reporttest::byMenu;
using reporttest::openMenu;
using reporttest::press;

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

// Tab until `target` has the keyboard; false when it never comes.
bool tabTo(QWidget* target) {
    for (int i = 0; i < 12 && focused() != target; ++i) press(Qt::Key_Tab);
    return focused() == target;
}

// A text field that takes Ctrl+E for itself, as every line edit does where the
// keyboard scheme is X11's (the end of the line).
class CEndOfLineEdit : public QLineEdit {
protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_E)) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
};

QChar accelerator(const QAction* item) {
    const qsizetype at = item->text().indexOf(QLatin1Char('&'));
    return at < 0 ? QChar() : item->text().at(at + 1).toUpper();
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("keyboard")};
    std::unique_ptr<TMainForm> m_form;
    QStringList m_messages;

    QList<QMdiSubWindow*> windows() const { return m_form->mdiArea()->subWindowList(); }
    void closeAll() {
        m_form->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The items of the open "Окна" menu after its separator, "*" before the checked one.
    QStringList windowList() const {
        QStringList items;
        bool listed = false;
        for (const QAction* item : openMenu()->actions()) {
            if (item->isSeparator()) listed = true;
            else if (listed) items << (item->isChecked() ? "*" : "") + item->text();
        }
        return items;
    }

    // The keys `keys` export the exchange by channel of yesterday built in `window`:
    // the workbook is left open with the day and its first channel.
    static void exportsYesterday(CReportWindow* window, const std::function<void()>& keys) {
        QSignalSpy exported(window, &CReportWindow::exportEnded);
        keys();
        QVERIFY(exported.wait(120000));
        QCOMPARE(window->statusText(), QStringLiteral("Выведен в LibreOffice Calc"));
        const std::unique_ptr<officetest::CWorkbookReader> book = officetest::CWorkbookReader::leftOpen();
        QVERIFY(book);
        QCOMPARE(book->text(1, 9), shownDate(yesterday()));
        QCOMPARE(book->text(4, 1), QStringLiteral("205094/01"));
    }

private slots:
    void initTestCase() {
        m_db.loadFixture("daily_fixture.sql");
        // The fixture's day becomes yesterday, the day of the morning's reports.
        m_db.exec("update tlg set r_date = r_date + interval datediff(curdate(), '2024-08-31') day,"
                  " s_date = s_date + interval datediff(curdate(), '2024-08-31') day");
        m_db.exec("insert into country(id, country) values (1, 'Россия')");  // the local zone's, for every report
        AppDir = qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + '/';
        CommandLine = QStringLiteral("-E");
        m_form = reporttest::mainFormWithAllAreas(m_db);
        QCOMPARE(LocalZone, QStringLiteral("205"));
        reporttest::collectMessages(m_messages);
        officetest::useTestOffice();
        officetest::keepExportsOpen();
        m_form->resize(1100, 700);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanupTestCase() {
        closeAll();
        m_form.reset();
    }
    void init() { m_messages.clear(); }
    void cleanup() {
        if (openMenu()) openMenu()->close();
        closeAll();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    }

    // Every shown item of the menu bar and of each menu has a letter, none twice.
    void everyMenuHasLettersOfItsOwn() {
        QList<const QAction*> bar;
        for (const QAction* group : m_form->menuBar()->actions())
            if (group->isVisible() && group->text() != QLatin1String("|")) bar << group;
        QList<QList<const QAction*>> menus{bar};
        for (const QAction* group : bar) {
            QList<const QAction*> items;
            for (const QAction* item : group->menu()->actions())
                if (item->isVisible() && !item->isSeparator()) items << item;
            menus << items;
        }
        QCOMPARE(menus.size(), 6);  // "Статистика", "205", "Ввод", "Окна", "?"
        for (const QList<const QAction*>& items : menus) {
            QSet<QChar> letters;
            for (const QAction* item : items) {
                const QChar letter = accelerator(item);
                QVERIFY2(!letter.isNull(), qPrintable(item->text()));
                QVERIFY2(!letters.contains(letter), qPrintable(item->text()));
                letters << letter;
            }
        }
    }

    // Opened from the menu, a window has the keyboard at its first date, also with a
    // directory editor open behind it: Tab goes on in the window in front.
    void aWindowOpenedTakesTheKeyboard() {
        byMenu(QChar(u'В'), QChar(u'З'));  // "Ввод" / "Обслуживаемая зона"
        QVERIFY(frmTrvZone);
        frmTrvZone->DBGridEh_Directs->setFocus();
        QVERIFY(frmTrvZone->isAncestorOf(focused()));

        byMenu(QChar(u'С'), QChar(u'К'));  // "Статистика" / "По каналам"
        QVERIFY(DayStat);
        QTRY_COMPARE(focused(), DayStat->TlgDate);
        press(Qt::Key_Tab);
        QVERIFY2(DayStat->isAncestorOf(focused()), focused()->metaObject()->className());

        byMenu(QChar(u'С'), QChar(u'Л'));  // "Люкс": its first date, not the mode before it
        QVERIFY(LuxStat);
        QTRY_COMPARE(focused(), LuxStat->FromDate);
        // A window opened again comes forward with the keyboard at its period.
        byMenu(QChar(u'С'), QChar(u'К'));
        QCOMPARE(m_form->mdiArea()->activeSubWindow(), DayStat);
        QTRY_COMPARE(focused(), DayStat->TlgDate);
    }

    // "Окна" lists the open windows, the active one checked; a number brings its
    // window forward with the keyboard at the period; the arrangements and "Закрыть все".
    void theWindowsMenu() {
        byMenu(QChar(u'С'), QChar(u'К'));
        byMenu(QChar(u'С'), QChar(u'Л'));
        press(QChar(u'О'), Qt::AltModifier);
        QTRY_VERIFY(openMenu());
        QCOMPARE(windowList(), QStringList({"&1 Статистика Тарвинской зоны", "*&2 Статистика обмена ЛЮКС"}));
        press(QChar(u'1'));
        QTRY_COMPARE(m_form->mdiArea()->activeSubWindow(), DayStat);
        QTRY_COMPARE(focused(), DayStat->TlgDate);
        QVERIFY(DayStat->isMaximized());

        byMenu(QChar(u'О'), QChar(u'К'));  // "Каскадом"
        QVERIFY(!DayStat->isMaximized() && !LuxStat->isMaximized());
        QVERIFY(DayStat->pos() != LuxStat->pos());
        byMenu(QChar(u'О'), QChar(u'М'));  // "Мозаикой": side by side, nothing covered
        QVERIFY(!DayStat->geometry().intersects(LuxStat->geometry()));
        byMenu(QChar(u'О'), QChar(u'В'));  // "Закрыть все"
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(windows().isEmpty());
        QVERIFY(!DayStat && !LuxStat);
    }

    void closingKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+F4") << int(Qt::Key_F4);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W);
    }
    void closingKeys() {
        QFETCH(int, key);
        byMenu(QChar(u'С'), QChar(u'Л'));
        byMenu(QChar(u'С'), QChar(u'К'));
        QTRY_COMPARE(focused(), DayStat->TlgDate);
        press(Qt::Key(key), Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!DayStat);
        QCOMPARE(windows(), QList<QMdiSubWindow*>({LuxStat}));  // only the active one goes
    }

    void f10OpensTheMenuBar() {
        press(Qt::Key_F10);
        QTRY_VERIFY(openMenu());
        QCOMPARE(openMenu(), m_form->menuItem("StatMenuGroup")->menu());
        press(Qt::Key_Escape);
        QTRY_VERIFY(!openMenu());
    }

    // Every report window built by F5 says "Сформирован за N с" and names in its
    // caption each date (or month) of the period it was built for, so that the
    // "Окна" list tells two of a kind apart.
    void everyReportWindowNamesItsPeriodOnceBuilt_data() {
        QTest::addColumn<QString>("item");
        for (const char* item : {"DayStatMenuItem", "PlanStatMenuItem", "LuxMenuItem", "Inter2At", "OtherStatMenuItem",
                                 "miZoneStat", "miVZR", "miGrouping", "slowed", "onlyrus", "Menu_Index", "Menu_pIndex",
                                 "N41", "N5", "N6", "N7", "miCorvelVzr", "miCorveliaStat", "BreaksMenuItem"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }
    void everyReportWindowNamesItsPeriodOnceBuilt() {
        QFETCH(QString, item);
        m_form->menuItem(item)->trigger();
        QMdiSubWindow* window = m_form->mdiArea()->activeSubWindow();
        QVERIFY(window);
        const auto* panel = window->findChild<CReportPanel*>();
        QVERIFY(panel);
        // A choice the window leaves open (the direction's zone) takes its first entry.
        for (QComboBox* box : window->findChildren<QComboBox*>())
            if (box->currentIndex() < 0 && box->count() > 0) box->setCurrentIndex(0);
        const QString idle = window->windowTitle();
        QTRY_VERIFY(window->isAncestorOf(focused()));
        QSignalSpy ended(window, SIGNAL(buildEnded()));
        press(Qt::Key_F5);
        QVERIFY(ended.count() > 0 || ended.wait(30000));  // a quick build may end within the key press
        const QString status = window->findChild<QLabel*>("BuildStatus")->text();
        QVERIFY2(QRegularExpression("^Сформирован за [0-9]+\\.[0-9]+ с$").match(status).hasMatch(), qPrintable(status));
        const QString caption = window->windowTitle();
        QVERIFY2(caption != idle, qPrintable(caption));
        static const QRegularExpression dateOrMonth("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}|[а-я]+ [0-9]{4}");
        const QString period = panel->periodText();
        QVERIFY(dateOrMonth.match(period).hasMatch());
        for (const QRegularExpressionMatch& part : dateOrMonth.globalMatch(period))
            QVERIFY2(caption.contains(part.captured()), qPrintable(caption + " / " + period));
    }

    // Ctrl+E exports the report of the active window, also from a text field that
    // would take the key for itself, and only a report that found something; the
    // export button's tooltip names the key.
    void ctrlEExportsTheActiveReport() {
        byMenu(QChar(u'С'), QChar(u'К'));
        TDayStat* day = DayStat;
        auto* field = new CEndOfLineEdit;
        day->findChild<CReportPanel*>()->addTrailing(field);
        QTRY_COMPARE(focused(), day->TlgDate);
        QAction* item = m_form->menuItem("miExport");
        const QString key = item->shortcut().toString(QKeySequence::NativeText);
        QCOMPARE(key, QStringLiteral("Ctrl+E"));
        QVERIFY2(day->Button_Excel->toolTip().contains(key), qPrintable(day->Button_Excel->toolTip()));
        QVERIFY(!item->isEnabled());  // nothing built yet

        QSignalSpy built(day, &CReportWindow::buildEnded);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("01012020"));  // a day without traffic
        press(Qt::Key_F5);
        QVERIFY(built.wait(20000));
        QVERIFY(!day->Button_Excel->isEnabled() && !item->isEnabled());
        const QString nothingFound = day->statusText();
        press(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(day->statusText(), nothingFound);  // no export started

        QTest::keyClicks(static_cast<QWidget*>(nullptr), yesterday().toString("ddMMyyyy"));
        press(Qt::Key_F5);
        QVERIFY(built.wait(20000));
        QVERIFY(day->Button_Excel->isEnabled() && item->isEnabled());

        // Another window in front: its report is not built, and Ctrl+E leaves the one behind alone.
        byMenu(QChar(u'С'), QChar(u'Л'));
        QTRY_COMPARE(focused(), LuxStat->FromDate);
        QVERIFY(!item->isEnabled());
        const QString builtStatus = day->statusText();
        press(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(day->statusText(), builtStatus);

        press(QChar(u'О'), Qt::AltModifier);  // "Окна": back to the exchange by channel
        QTRY_VERIFY(openMenu());
        press(QChar(u'1'));
        QTRY_COMPARE(focused(), day->TlgDate);
        QVERIFY(item->isEnabled());
        field->setFocus();  // a field that would take the key: the export has it
        exportsYesterday(day, [] { press(Qt::Key_E, Qt::ControlModifier); });
    }

    // Open the report by accelerators, set yesterday, build, export: no mouse.
    void theMorningReportByKeysAlone() {
        byMenu(QChar(u'С'), QChar(u'К'));
        TDayStat* w = DayStat;
        QVERIFY(w);
        QTRY_COMPARE(focused(), w->TlgDate);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("01082024"));  // another day first
        QCOMPARE(w->TlgDate->date(), QDate(2024, 8, 1));
        QComboBox* periods = w->findChild<QComboBox*>(QStringLiteral("PeriodList"));
        QVERIFY(tabTo(periods));
        press(Qt::Key_Home);  // "Вчера"
        QCOMPARE(periods->currentText(), QStringLiteral("Вчера"));
        QCOMPARE(w->TlgDate->date(), yesterday());

        QSignalSpy built(w, &CReportWindow::buildEnded);
        press(Qt::Key_F5);
        QVERIFY(built.wait(20000));
        QVERIFY2(w->statusText().startsWith(QStringLiteral("Сформирован")), qPrintable(w->statusText()));
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен ЦКС-Ж за ") + shownDate(yesterday()));
        QCOMPARE(reporttest::gridCell(w, 0, 0), QStringLiteral("205094/01"));

        QVERIFY(tabTo(w->Button_Excel));
        exportsYesterday(w, [] { press(Qt::Key_Space); });
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
