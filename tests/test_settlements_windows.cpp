/*
 * Drives three report windows through their menu items on the main form, against one fixture
 * database loaded before the first test. Each test opens a window, checks its captions and opening
 * period, sets its dates, builds through the window's own button, reads cells back from the grid
 * and closes the window. The windows are reached through global pointers, which are set once the
 * menu item is triggered and must be null again after closing. Form and database are shared, so a
 * test has to undo its changes and close its window.
 */
#include "framework/Periods.h"
#include "reports/zones/Vzr.h"
#include "reports/zones/ZonesWindows.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/DataGrid.h"
#include "widgets/PeriodReportWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

using namespace cks;

namespace {

// Fixed dates, because the windows open on the month before today while the expected rows belong
// to the fixture.
const QDate kMay(2024, 5, 1);
const QDate kMayEnd(2024, 5, 31);

}  // namespace

// The windows "Взаиморасчёты", "Групповая" and "По алгоритмам" on the fixture's May.
class TestSettlementsWindows : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("settlements_windows")};
    CDbConnection m_connection;
    std::unique_ptr<TMainForm> m_form;

private slots:
    void initTestCase() {
        reporttest::openReporting(m_db, "settlements_fixture.sql", m_connection);
        m_form = reporttest::mainFormWithAllAreas(m_db);
    }
    // Destroys the form ahead of the connection and the database, which live on until the test
    // object itself goes.
    void cleanupTestCase() { m_form.reset(); }

    void vzrWindow() {
        m_form->menuItem("miVZR")->trigger();
        TfrmVzr* w = frmVzr;
        QVERIFY(w);
        // A second click has to bring back the same window instead of making another, hence the
        // pointer kept from the first.
        m_form->menuItem("miVZR")->trigger();
        QCOMPARE(frmVzr, w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Взаиморасчёты"));
        QCOMPARE(w->ComboBox_Period->currentText(), QStringLiteral("За месяц"));
        QCOMPARE(w->ComboBox_Period->count(), 3);
        QCOMPARE(w->DateTimePicker1->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->DateTimePicker2->date(), lastDayOfPreviousMonth());
        // isHidden() tells of the widget's own flag; isVisible() would also be false as long as a
        // parent is not shown.
        QVERIFY(w->DateTimePicker2->isHidden());
        QCOMPARE(w->Button_Update->text(), QStringLiteral("Сформировать"));
        QCOMPARE(w->Button_ToExcel->text(), QStringLiteral("MS Excel"));
        QVERIFY(!w->Button_ToExcel->isEnabled());

        w->ComboBox_Period->setCurrentIndex(2);
        QVERIFY(!w->DateTimePicker2->isHidden());
        w->ComboBox_Period->setCurrentIndex(1);
        QVERIFY(w->DateTimePicker2->isHidden());
        w->DateTimePicker1->setDate(QDate(2024, 5, 17));
        reporttest::build(w, [w] { w->Button_UpdateClick(); });
        QVERIFY(!w->Button_Update->isEnabled());
        QVERIFY(w->Button_ToExcel->isEnabled());
        QCOMPARE(reporttest::gridCell(w, 6, 0), QStringLiteral("Северный"));

        // The unions are read by every build: a renamed one shows at once.
        m_db.exec("update stat_enum set name='Северо-Западный' where id_stat_enum=1");
        // The second picker is hidden at this point, yet its change still has to make the built
        // table stale.
        w->DateTimePicker2->setDate(QDate(2024, 5, 31));  // any change of the period: a new build, no export
        QVERIFY(w->Button_Update->isEnabled());
        QVERIFY(!w->Button_ToExcel->isEnabled());
        reporttest::build(w, [w] { w->Button_UpdateClick(); });
        // Put back before the comparisons: a failed QCOMPARE returns from the test at once and
        // would leave the new name to later tests.
        m_db.exec("update stat_enum set name='Северный' where id_stat_enum=1");
        QCOMPARE(reporttest::gridCell(w, 6, 0), QStringLiteral("Северо-Западный"));
        QCOMPARE(reporttest::gridCell(w, 16, 0), QStringLiteral("Итого"));
        QCOMPARE(reporttest::gridCell(w, 16, 11), QStringLiteral("3"));
        reporttest::closeWindow(w);
        QVERIFY(!frmVzr);
    }

    void periodWindows_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("buildCaption");
        QTest::addColumn<QString>("lastRow");  // of May, "|"-joined
        QTest::newRow("miGrouping") << "miGrouping" << "Групповая статистика" << "Сформировать"
                                    << "Берлин|951-01|0|1|1|1|100";
        // Empty parts stand for empty cells: this row is the caption, four blanks and six zeros.
        QTest::newRow("slowed") << "slowed" << "Статистика по алгоритмам" << "Выполнить" << "Сумма|||||0|0|0|0|0|0";
    }
    void periodWindows() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, buildCaption);
        QFETCH(QString, lastRow);
        m_form->menuItem(item)->trigger();
        // Both windows are checked through their common base; an item other than "miGrouping" is
        // taken to open frmSlowed.
        TPeriodStat* w = item == "miGrouping" ? frmGrouping : frmSlowed;
        QVERIFY(w);
        QDateEdit* from = w->FromDate;
        QDateEdit* to = w->ToDate;
        QPushButton* exec = w->bExec;
        QPushButton* excel = w->bExcel;
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(exec->text(), buildCaption);
        QCOMPARE(from->date(), firstDayOfPreviousMonth());
        QCOMPARE(to->date(), lastDayOfPreviousMonth());
        QVERIFY(!excel->isEnabled());
        // The dates are independent: an end before the start stays.
        to->setDate(from->date().addDays(-1));
        QCOMPARE(to->date(), from->date().addDays(-1));

        from->setDate(kMay);
        to->setDate(kMayEnd);
        reporttest::build(w, [exec] { exec->click(); });
        // Unlike Button_Update in vzrWindow(), this button stays enabled after a build.
        QVERIFY(exec->isEnabled());
        QVERIFY(excel->isEnabled());
        const int rows = w->Grid->model()->rowCount();
        QStringList last;
        for (int c = 0; c < w->Grid->model()->columnCount(); ++c) last << reporttest::gridCell(w, rows - 1, c);
        QCOMPARE(last.join('|'), lastRow);
        from->setDate(QDate(2024, 7, 1));  // a change of dates keeps the built table exportable
        QVERIFY(excel->isEnabled());
        QCOMPARE(w->Grid->model()->rowCount(), rows);
        reporttest::closeWindow(w);
        QVERIFY(!frmGrouping && !frmSlowed);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included here, after the
// class, for the test to link.
QTEST_MAIN(TestSettlementsWindows)
#include "test_settlements_windows.moc"
