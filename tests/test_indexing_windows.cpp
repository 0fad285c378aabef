/*
 * Drives the report's window as a user would: opens it from the main form's menu, sets dates,
 * clicks to build, and reads the tables, footers and buttons. The main form is made once over the
 * loaded fixture and released at the end. The test is a single sequence, so moving a step changes
 * the dates and tables that the next one starts from.
 */
#include "app/Main.h"
#include "core/Globals.h"
#include "reports/traffic/Index.h"
#include "tests/IndexingFigures.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/DataGrid.h"
#include "widgets/NullableDateEdit.h"

#include <QPushButton>
#include <QtTest>

using namespace cks;
using namespace indexing;

// The window of "Индексация" on tests/data/indexing_fixture.sql.

class TestIndexingWindows : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("indexing_windows")};
    std::unique_ptr<TMainForm> m_form;

    static void build(TfrmIndex* window) { reporttest::build(window, [window] { window->Button_MakeReportClick(); }); }
    // Compares the main form's children before and after the click, so it works however many of
    // these windows are already open.
    TfrmIndex* openWindow() {
        const QList<TfrmIndex*> before = m_form->findChildren<TfrmIndex*>();
        m_form->menuItem("Menu_Index")->trigger();
        for (TfrmIndex* window : m_form->findChildren<TfrmIndex*>())
            if (!before.contains(window)) return window;
        return nullptr;
    }

private slots:
    void initTestCase() {
        m_db.loadFixture("indexing_fixture.sql");
        // An unset variable gives an empty string, which would leave AppDir as a bare slash.
        AppDir = qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + '/';
        m_form = reporttest::mainFormWithAllAreas(m_db);
    }
    void cleanupTestCase() { m_form.reset(); }

    void window() {
        TfrmIndex* w = openWindow();
        QVERIFY(w);
        TfrmIndex* second = openWindow();  // every click opens a window of its own
        QVERIFY(second && second != w);
        reporttest::closeWindow(second);

        QCOMPARE(w->windowTitle(), QStringLiteral("Индексация"));
        QCOMPARE(w->DBDateTimeEditEh_Start->nullableDate(), QDate::currentDate());
        QVERIFY(!w->DBDateTimeEditEh_End->nullableDate().isValid());
        QVERIFY(w->Button_MakeReport->isEnabled() && !w->Button_ToExcel->isEnabled());
        QCOMPARE(w->autoTable().titles.size(), 9);
        QCOMPARE(w->manualTable().titles.size(), 10);

        // An emptied start is set to today; the click that finds it empty builds nothing.
        w->DBDateTimeEditEh_Start->setNullableDate(QDate());
        QCOMPARE(w->DBDateTimeEditEh_Start->nullableDate(), QDate::currentDate());
        // The line above showed that an emptied start is refilled when signals run; blocking them
        // leaves it empty for the click to find.
        w->DBDateTimeEditEh_Start->blockSignals(true);
        w->DBDateTimeEditEh_Start->setNullableDate(QDate());
        w->DBDateTimeEditEh_Start->blockSignals(false);
        w->Button_MakeReportClick();
        QCOMPARE(w->DBDateTimeEditEh_Start->nullableDate(), QDate::currentDate());
        QVERIFY(!w->isBuilding());

        // An empty end: one day.
        w->DBDateTimeEditEh_Start->setNullableDate(kFeb1);
        build(w);
        QCOMPARE(w->autoTable().rows, reporttest::rowsOf(kAutoDay));
        QCOMPARE(w->manualTable().rows, reporttest::rowsOf(kManualDay));
        QCOMPARE(reporttest::gridCell(w->DBGridEh_RMIT, 0, 0), QStringLiteral("205801"));
        // value() returns an empty string for an index out of range, so a missing footer fails the
        // comparison and does not stop the program.
        QCOMPARE(w->DBGridEh_RMIT->footerTexts().value(2), QStringLiteral("7"));
        QCOMPARE(w->DBGridEh_ACIT->footerTexts().value(0), QStringLiteral("Итого"));
        QVERIFY(!w->Button_MakeReport->isEnabled() && w->Button_ToExcel->isEnabled());

        // A date changed: no report, until it is built again.
        w->DBDateTimeEditEh_End->setNullableDate(kFeb1);
        // Even a change that leaves the period at the same single day drops the report.
        QVERIFY(w->autoTable().rows.isEmpty() && w->manualTable().rows.isEmpty());
        QCOMPARE(w->DBGridEh_RMIT->model()->rowCount(), 0);
        QVERIFY(w->Button_MakeReport->isEnabled() && !w->Button_ToExcel->isEnabled());
        // The end is still 1 February from the step before, which makes this the two-day period.
        w->DBDateTimeEditEh_Start->setNullableDate(kJan31);
        build(w);
        QCOMPARE(w->manualTable().rows, reporttest::rowsOf(kManualPeriod));
        QCOMPARE(w->DBGridEh_RMIT->footerTexts().join(','), QString::fromUtf8(kManualPeriodFooter));

        // Automatic rows without any manual place: nothing for the export.
        w->DBDateTimeEditEh_Start->setNullableDate(QDate(2024, 1, 30));
        w->DBDateTimeEditEh_End->setNullableDate(QDate());
        build(w);
        QCOMPARE(w->autoTable().rows.size(), 1);
        QVERIFY(w->manualTable().rows.isEmpty());
        // Building is off because the report already matches the dates, so both buttons stay off
        // until a date changes.
        QVERIFY(!w->Button_ToExcel->isEnabled() && !w->Button_MakeReport->isEnabled());
        reporttest::closeWindow(w);
    }
};

QTEST_MAIN(TestIndexingWindows)
#include "test_indexing_windows.moc"
