/*
 * Tests the "Индексация" report against one fixture: the SQL it issues, the two grids it builds,
 * the workbook it exports, its window and its command line. initTestCase opens the connection and
 * the main form that the later tests share. Expected grids are written as text, with ';' between
 * rows and ',' between cells, and reporttest::rowsOf splits them for comparison. A build returns
 * the grid asked for and leaves the other in the report object, so the object has to live as long
 * as either grid is needed.
 */
#include "core/Globals.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "reports/traffic/Index.h"
#include "reports/traffic/logic/IndexReport.h"
#include "app/Main.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/WindowTesting.h"
#include "tests/support/TestDb.h"
#include "widgets/DataGrid.h"
#include "widgets/NullableDateEdit.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

// The figures below are those of tests/data/indexing_fixture.sql, counted by hand
// in its comments: telegrams T1 to T20, 31.01-01.02.2024, local zone 205.
namespace {

const QDate kJan31(2024, 1, 31);
const QDate kFeb1(2024, 2, 1);

// Row order counts in the comparison: the rows run from the largest second cell down (4, 3, 1).
// The third and seventh cells add up to the second, 3 + 1 = 4 for 212001, and the fourth is the
// third's share, 3 of 4 giving 75.0. Where the third cell is empty, as for 801001, the share and
// both times are empty too, not zero.
const char* const kAutoPeriod =
    "212001,4,3,75.0,00:00:53,00:02:00,1,1,0;205100,3,1,33.3,00:00:10,00:00:10,2,0,1;801001,1,,,,,1,0,0";
const char* const kAutoPeriodFooter = "Итого,8,4,,,,4,1,1";
// The fifth and seventh cells add up to the third, 5 + 2 = 7 for 205801. The two shares are whole
// numbers that make 100: 2 of 7 is 28.57, cut to 28, and the other is 72, although 5 of 7 would
// round to 71. Where the two times differ, the larger comes first here but second in the automatic
// grid.
const char* const kManualPeriod =
    "205801,01,7,1,5,72,2,28,00:10:00,00:03:15;205802,02,3,1,2,67,1,33,00:01:40,00:01:00;"
    "205803,01,1,0,1,100,0,0,00:00:30,00:00:30;205804,03,1,0,0,0,1,100,00:01:00,00:01:00";
// The shares are the plain mean of the rows' shares, not the share of the summed counts: (72 + 67
// + 100 + 0) / 4 = 59.75, shown as 59.8, where 8 of 12 would give 66.7. The other is 161 / 4 =
// 40.25, shown as 40.3.
const char* const kManualPeriodFooter = ",,12,2,8,59.8,4,40.3,,";
const char* const kAutoDay =
    "205100,3,1,33.3,00:00:10,00:00:10,2,0,1;212001,2,1,50.0,00:00:10,00:00:10,1,1,0;801001,1,,,,,1,0,0";
const char* const kManualDay =
    "205801,01,3,0,2,67,1,33,00:10:00,00:05:13;205802,02,3,1,2,67,1,33,00:01:40,00:01:00;"
    "205803,01,1,0,1,100,0,0,00:00:30,00:00:30";

}  // namespace

class TestIndexing : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("indexing")};
    // Members are destroyed in reverse order, so the form, the directory and the connection go
    // before m_db.
    CDbConnection m_connection;
    QTemporaryDir m_dir;
    std::unique_ptr<TMainForm> m_form;

    CReportContext context() { return reporttest::reportContext(m_connection); }
    static CIndexReport report(const QDate& first, const QDate& last, CIndexReport::Grid grid) {
        CIndexReport made;
        made.first = first;
        made.last = last;
        made.grid = grid;
        return made;
    }
    static void build(TfrmIndex* window) { reporttest::build(window, [window] { window->Button_MakeReportClick(); }); }
    // The menu action hands back no window, so the new one is found as the child of the main form
    // that was absent before the click. Null means that the click opened none.
    TfrmIndex* openWindow() {
        const QList<TfrmIndex*> before = m_form->findChildren<TfrmIndex*>();
        m_form->menuItem("Menu_Index")->trigger();
        for (TfrmIndex* window : m_form->findChildren<TfrmIndex*>())
            if (!before.contains(window)) return window;
        return nullptr;
    }

private slots:
    void initTestCase() {
        reporttest::openReporting(m_db, "indexing_fixture.sql", m_connection);
        m_form = reporttest::mainFormWithAllAreas(m_db);
    }
    void cleanupTestCase() { m_form.reset(); }

    // The period and the local "911" go in as bound values; the working tables are the connection's own.
    void statements() {
        const QList<CStatement> list = report(kJan31, kFeb1, CIndexReport::Grid::Auto).statements(context());
        QList<CStatement::Kind> kinds;
        for (const CStatement& statement : list) {
            kinds << statement.kind;
            QVERIFY2(!statement.sql.contains("2024") && !statement.sql.contains("205911"), qPrintable(statement.sql));
            if (statement.kind == CStatement::Kind::Work)
                QVERIFY2(statement.sql.startsWith("create temporary table tmp_acit_"), qPrintable(statement.sql));
        }
        using K = CStatement::Kind;
        // Three tables are cleaned up, made, read and cleaned up again. The leading cleanup
        // matters because a plain "create temporary table" fails if an earlier build on the same
        // connection left its table behind.
        QCOMPARE(kinds, (QList<K>{K::Cleanup, K::Cleanup, K::Cleanup, K::Work, K::Work, K::Work, K::Select, K::Select,
                                  K::Cleanup, K::Cleanup, K::Cleanup}));
        const CBindings period{{":yyyymmdd_b", QString("20240131")}, {":yyyymmdd_e", QString("20240201")}};
        for (int i : {3, 4, 5}) QCOMPARE(list[i].bindings, period);
        // The positions follow the list of kinds above: 3 to 5 make the tables for the period, 6
        // reads the automatic grid and binds nothing more, and 7 reads the manual grid, which
        // still needs the period.
        QVERIFY(list[6].bindings.empty());
        CBindings manual = period;
        manual.emplace_back(":basezone", QString("205911"));
        QCOMPARE(list[7].bindings, manual);
    }

    // One build reads both grids: the one asked for is returned, the other kept.
    void grids_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("automaticRows");
        QTest::addColumn<QString>("autoFooter");
        QTest::addColumn<QString>("manualRows");
        QTest::addColumn<QString>("manualFooter");
        QTest::newRow("two days across the month's end")
            << kJan31 << kFeb1 << kAutoPeriod << kAutoPeriodFooter << kManualPeriod << kManualPeriodFooter;
        QTest::newRow("one day") << kFeb1 << kFeb1 << kAutoDay << "Итого,6,2,,,,4,1,1" << kManualDay
                                 << ",,7,1,5,78,2,22,,";
        QTest::newRow("only the day before: no manual place")
            << QDate(2024, 1, 30) << QDate(2024, 1, 30) << "212001,1,1,100.0,00:00:10,00:00:10,0,0,0"
            << "Итого,1,1,,,,0,0,0" << "" << ",,0,0,0,,0,,,";
        // Reversed dates are no error: both footers remain, with zero counts, and the manual
        // shares are blank because there are no rows to take a mean of.
        QTest::newRow("end before the start: empty") << kFeb1 << kJan31 << "" << "Итого,0,0,,,,0,0,0" << ""
                                                     << ",,0,0,0,,0,,,";
    }
    void grids() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, automaticRows);
        QFETCH(QString, manualRows);
        for (const CIndexReport::Grid grid : {CIndexReport::Grid::Auto, CIndexReport::Grid::Manual}) {
            // otherGrid() is a grid kept by built, so built must outlive the references taken
            // below. Running both choices shows that the grid asked for decides which table is
            // returned, not what either one contains.
            const CIndexReport built = report(first, last, grid);
            const CReportTable table = built.build(m_connection, context());
            QVERIFY(table.failedSteps.isEmpty());
            const CReportTable& automatic = grid == CIndexReport::Grid::Auto ? table : built.otherGrid();
            const CReportTable& manual = grid == CIndexReport::Grid::Manual ? table : built.otherGrid();
            QCOMPARE(automatic.titles.size(), 9);
            QCOMPARE(automatic.titles[3], QStringLiteral("АСИТ|%"));
            QCOMPARE(manual.titles.size(), 10);
            QCOMPARE(automatic.rows, reporttest::rowsOf(automaticRows));
            QTEST(automatic.footer.join(','), "autoFooter");
            QCOMPARE(manual.rows, reporttest::rowsOf(manualRows));
            QTEST(manual.footer.join(','), "manualFooter");
            // The closing cleanup must have run, or the connection would still hold the working
            // table here.
            QVERIFY(!reporttest::workingTableExists(m_connection, "tmp_acit_all"));
        }
    }

    // Manual places from row 9 (rows inserted beyond three), then the automatic
    // rows inserted at row 5, which moves the manual places to row 9 + m.
    void exportBoth_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("automatic");
        QTest::addColumn<QString>("manual");
        // A written row is a running number followed by the grid's cells, less one: the ninth
        // automatic cell and the fourth manual cell are left out. The first two manual cells are
        // joined by a slash, so 205801,01,7,1,5 becomes 1,205801/01,7,5.
        QTest::newRow("four places: one row inserted")
            << kJan31 << kFeb1 << "1,212001,4,3,75.0,00:00:53,00:02:00,1,1;2,205100,3,1,33.3,00:00:10,00:00:10,2,0;"
                                  "3,801001,1,,,,,1,0"
            << "1,205801/01,7,5,72,2,28,00:10:00,00:03:15;2,205802/02,3,2,67,1,33,00:01:40,00:01:00;"
               "3,205803/01,1,1,100,0,0,00:00:30,00:00:30;4,205804/03,1,0,0,1,100,00:01:00,00:01:00";
        QTest::newRow("three places: no row inserted for them")
            << kFeb1 << kFeb1 << "1,205100,3,1,33.3,00:00:10,00:00:10,2,0;2,212001,2,1,50.0,00:00:10,00:00:10,1,1;"
                                 "3,801001,1,,,,,1,0"
            << "1,205801/01,3,2,67,1,33,00:10:00,00:05:13;2,205802/02,3,2,67,1,33,00:01:40,00:01:00;"
               "3,205803/01,1,1,100,0,0,00:00:30,00:00:30";
    }
    void exportBoth() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, automatic);
        QFETCH(QString, manual);
        // Built for the lower grid: the export takes the upper one from the same build.
        const CIndexReport built = report(first, last, CIndexReport::Grid::Manual);
        const CReportTable table = built.build(m_connection, context());
        const QString path = m_dir.filePath(QStringLiteral("index-%1.ods").arg(first.day()));
        reporttest::storeExport(built, table, context(), path);
        const CWorkbookReader book(path);
        QCOMPARE(book.text(1, 1), QStringLiteral("Индексация"));
        const QList<QStringList> autoRows = reporttest::rowsOf(automatic);
        const QList<QStringList> manualRows = reporttest::rowsOf(manual);
        // With m = 3 and n = 4 the automatic rows fill 5 to 7, their total is at 8, the heading at
        // 9, the manual rows at 12 to 15 and the last total at 16.
        const int m = static_cast<int>(autoRows.size());
        const int n = static_cast<int>(manualRows.size());
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < 9; ++c) QCOMPARE(book.text(5 + r, 1 + c), autoRows[r][c]);
        QVERIFY(book.hasAllBorders(5, 1) && book.hasAllBorders(4 + m, 9));
        QCOMPARE(book.text(5 + m, 1), QStringLiteral("Итого"));  // the template's total, moved down
        QCOMPARE(book.text(6 + m, 1), QStringLiteral("Места ручной индексации ЦКС-Ж"));
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < 9; ++c) QCOMPARE(book.text(9 + m + r, 1 + c), manualRows[r][c]);
        // Comparing text cannot tell a number from its digits, so the kind of the cell is checked
        // separately.
        QVERIFY(book.isNumber(9 + m, 3));
        // The template already has three manual rows, so the total moves for the places beyond
        // three only: with m = 3 it is at row 15 for three places and at 16 for four.
        QCOMPARE(book.text(9 + m + std::max(n, 3), 1), QStringLiteral("Итого"));
    }

    // One sequence on one window: each step starts from the dates and tables that the step before
    // left.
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
        // With signals blocked the window cannot put today back at once, so the click really meets
        // an empty start.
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
        QCOMPARE(w->DBGridEh_RMIT->footerTexts().value(2), QStringLiteral("7"));
        QCOMPARE(w->DBGridEh_ACIT->footerTexts().value(0), QStringLiteral("Итого"));
        QVERIFY(!w->Button_MakeReport->isEnabled() && w->Button_ToExcel->isEnabled());

        // A date changed: no report, until it is built again.
        w->DBDateTimeEditEh_End->setNullableDate(kFeb1);
        // The end went from empty to the start's own day, so the period is still 1 February alone,
        // yet the tables are cleared.
        QVERIFY(w->autoTable().rows.isEmpty() && w->manualTable().rows.isEmpty());
        QCOMPARE(w->DBGridEh_RMIT->model()->rowCount(), 0);
        QVERIFY(w->Button_MakeReport->isEnabled() && !w->Button_ToExcel->isEnabled());
        w->DBDateTimeEditEh_Start->setNullableDate(kJan31);
        build(w);
        QCOMPARE(w->manualTable().rows, reporttest::rowsOf(kManualPeriod));
        QCOMPARE(w->DBGridEh_RMIT->footerTexts().join(','), QString::fromUtf8(kManualPeriodFooter));

        // Automatic rows without any manual place: nothing for the export.
        w->DBDateTimeEditEh_Start->setNullableDate(QDate(2024, 1, 30));
        // The end must be emptied as well: left at 1 February, the period would take in days that
        // have manual places.
        w->DBDateTimeEditEh_End->setNullableDate(QDate());
        build(w);
        QCOMPARE(w->autoTable().rows.size(), 1);
        QVERIFY(w->manualTable().rows.isEmpty());
        QVERIFY(!w->Button_ToExcel->isEnabled() && !w->Button_MakeReport->isEnabled());
        reporttest::closeWindow(w);
    }

    void commands_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // The enum's number, as commands() casts it: 0 is Auto and 1 is Manual.
        QTest::addColumn<int>("grid");
        QTest::addColumn<QDate>("last");
        QTest::newRow("default grid, one day") << QStringList{"--date", "2024-02-01"} << "" << 0 << kFeb1;
        QTest::newRow("manual") << QStringList{"--date", "2024-01-31", "--to", "2024-02-01", "--grid", "manual"} << ""
                                << 1 << kFeb1;
        // The grid and date of this row are not compared, because commands() returns once the
        // command is refused.
        QTest::newRow("bad grid") << QStringList{"--date", "2024-02-01", "--grid", "both"}
                                  << "--grid needs auto or manual" << 0 << QDate();
    }
    void commands() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const std::unique_ptr<CReport> made = reporttest::madeByCommand("index", arguments, error);
        if (!made) return;  // refused as expected, or failed already
        const auto* index = dynamic_cast<const CIndexReport*>(made.get());
        QVERIFY(index);
        QTEST(static_cast<int>(index->grid), "grid");
        QTEST(index->last, "last");
    }
};

QTEST_MAIN(TestIndexing)
#include "test_indexing.moc"
