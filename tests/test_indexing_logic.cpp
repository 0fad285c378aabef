/*
 * Tests the "Индексация" report below its window: the statements and their bound values, the grids
 * read from the fixture, the printed SQL, the export and the command line. The base suite is given
 * the fixture's name, and open() in initTestCase comes before the tests that use its connection.
 * Most expectations are fixed figures, but printed() compares the printed SQL with a fresh build,
 * and one export test compares two builds with each other. A report object keeps its second grid
 * after build(), and the export takes it from there.
 */
#include "reports/traffic/logic/IndexReport.h"
#include "tests/IndexingFigures.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/RecordingSheet.h"
#include "tests/support/ReportTesting.h"

#include <QtTest>

using namespace cks;
using namespace indexing;
using officetest::CWorkbookReader;

class TestIndexingLogic : public reporttest::CReportSuite {
    Q_OBJECT
    static CIndexReport report(const QDate& first, const QDate& last, CIndexReport::Grid grid) {
        CIndexReport made;
        made.first = first;
        made.last = last;
        made.grid = grid;
        return made;
    }

public:
    TestIndexingLogic() : CReportSuite(QStringLiteral("indexing_logic"), QStringLiteral("indexing_fixture.sql")) {}

private slots:
    void initTestCase() { open(); }

    // The period and the local "911" go in as bound values; each grid is read by one select.
    void statements() {
        const CIndexReport built = report(kJan31, kFeb1, CIndexReport::Grid::Auto);
        const QList<CStatement> list = built.statements(context());
        // Both selects carry the same three values in the same order, and the dates are bound as
        // QDate, not as text.
        const CBindings values{{":from", kJan31}, {":to", kFeb1}, {":basezone", QString("205911")}};
        QCOMPARE(list.size(), 2);
        for (const CStatement& statement : list) {
            QCOMPARE(statement.kind, CStatement::Kind::Select);
            QCOMPARE(statement.bindings, values);
            QVERIFY2(!statement.sql.contains("2024") && !statement.sql.contains("205911"), qPrintable(statement.sql));
        }

        const QStringList sent = sentTexts(built);
        QCOMPARE(sent.size(), list.size());
        for (const QString& text : sent) {
            // Both ends of "between" are included, so this period covers two days. With the dates
            // reversed, as in the last row of grids_data(), no date can match and the grids come
            // out empty.
            QVERIFY2(text.contains(" r_date between '2024-01-31' and '2024-02-01' "), qPrintable(text));
            // A colon left in the text would mean a placeholder that got no value. The check
            // covers the whole text, so a colon inside an SQL literal would fail it too.
            QVERIFY2(!text.contains(':'), qPrintable(text));
        }
        // One bound value fills two places in the manual select, so both uses of the placeholder
        // must be replaced.
        QCOMPARE(sent[1].count("netindex='205911'"), 2);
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
        // The manual shares are means of the rows: (67 + 67 + 100) / 3 = 78 and (33 + 33 + 0) / 3
        // = 22, shown without a decimal when they come out whole.
        QTest::newRow("one day") << kFeb1 << kFeb1 << kAutoDay << "Итого,6,2,,,,4,1,1" << kManualDay
                                 << ",,7,1,5,78,2,22,,";
        QTest::newRow("only the day before: no manual place")
            << QDate(2024, 1, 30) << QDate(2024, 1, 30) << "212001,1,1,100.0,00:00:10,00:00:10,0,0,0"
            << "Итого,1,1,,,,0,0,0" << "" << ",,0,0,0,,0,,,";
        QTest::newRow("end before the start: empty") << kFeb1 << kJan31 << "" << "Итого,0,0,,,,0,0,0" << ""
                                                     << ",,0,0,0,,0,,,";
    }
    void grids() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, automaticRows);
        QFETCH(QString, manualRows);
        for (const CIndexReport::Grid grid : {CIndexReport::Grid::Auto, CIndexReport::Grid::Manual}) {
            // The object is kept in a variable because the second grid is read from it after
            // build() has returned the first.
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
        }
    }

    // What --print-sql prints runs as it stands and reads what the build reads.
    void printed() {
        const CIndexReport built = report(kJan31, kFeb1, CIndexReport::Grid::Auto);
        const CReportTable automatic = built.build(m_connection, context());
        const CReportTable& manual = built.otherGrid();
        const QList<QList<QStringList>> printed =
            reporttest::printedSelects(m_connection, built.statements(context()));
        QCOMPARE(printed.size(), 2);
        // The sizes are compared before the loop, which indexes both lists by the same r.
        QCOMPARE(printed[0].size(), automatic.rows.size());
        for (qsizetype r = 0; r < automatic.rows.size(); ++r) {
            QStringList row = printed[0][r];
            // The grid writes the percentage with one decimal, whatever type the driver reads.
            if (!row[3].isEmpty()) row[3] = QString::number(row[3].toDouble(), 'f', 1);
            QCOMPARE(row, automatic.rows[r]);
        }
        QCOMPARE(printed[1].size(), manual.rows.size());
        for (qsizetype r = 0; r < manual.rows.size(); ++r) {
            // The manual select yields seven of the ten cells. The fifth, sixth and eighth are
            // added by the build and follow from the rest: for 205801, with 7 and 2 read, they are
            // 7 - 2 = 5, 100 - 28 = 72 and 2 of 7 cut to 28.
            const QStringList& row = manual.rows[r];
            QCOMPARE(printed[1][r], QStringList({row[0], row[1], row[2], row[3], row[6], row[8], row[9]}));
        }
    }

    // Through the office: manual places from row 9 (a row inserted beyond three),
    // then the automatic rows inserted at row 5, which moves the manual places to row 9 + m.
    void exportBoth() {
        // Built for the lower grid: the export takes the upper one from the same build.
        const CIndexReport built = report(kJan31, kFeb1, CIndexReport::Grid::Manual);
        const CReportTable table = built.build(m_connection, context());
        const CWorkbookReader book(exported(built, table, "index.ods"));
        QCOMPARE(book.text(1, 1), QStringLiteral("Индексация"));
        const QList<QStringList> autoRows = reporttest::rowsOf(kAutoPeriodWritten);
        const QList<QStringList> manualRows = reporttest::rowsOf(kManualPeriodWritten);
        const int m = static_cast<int>(autoRows.size());
        const int n = static_cast<int>(manualRows.size());
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < 9; ++c) QCOMPARE(book.text(5 + r, 1 + c), autoRows[r][c]);
        QVERIFY(book.hasAllBorders(5, 1) && book.hasAllBorders(4 + m, 9));
        QCOMPARE(book.text(5 + m, 1), QStringLiteral("Итого"));  // the template's total, moved down
        QCOMPARE(book.text(6 + m, 1), QStringLiteral("Места ручной индексации ЦКС-Ж"));
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < 9; ++c) QCOMPARE(book.text(9 + m + r, 1 + c), manualRows[r][c]);
        QVERIFY(book.isNumber(9 + m, 3));
        // Four places are more than the template's three rows, so the total comes right after
        // them, at 9 + 3 + 4 = 16.
        QCOMPARE(book.text(9 + m + n, 1), QStringLiteral("Итого"));
    }

    // Whichever grid a build returns, the export writes both, as they were read.
    void exportTakesBothGridsOfTheBuild() {
        // One sheet for each grid, indexed by the enum's number, so Auto must be 0 and Manual 1.
        CRecordingSheet sheets[2];
        for (const CIndexReport::Grid grid : {CIndexReport::Grid::Auto, CIndexReport::Grid::Manual}) {
            const CIndexReport built = report(kFeb1, kFeb1, grid);
            const CReportTable table = built.build(m_connection, context());
            built.exportTo(sheets[static_cast<int>(grid)], table, context());
        }
        QCOMPARE(sheets[0].calls(), QStringList({"SelectSheet(1)", "PutRange(9, 1, 3x9, borders)", "InsertRows(5, 3)",
                                                 "PutRange(5, 1, 3x9, borders)", "SetCell(1, 1)"}));
        QCOMPARE(sheets[1].calls(), sheets[0].calls());
        // Rows 5 to 14 span the whole export of this day: automatic rows at 5 to 7 and manual ones
        // at 12 to 14.
        for (int row = 5; row < 15; ++row) QCOMPARE(sheets[1].row(row, 1, 9), sheets[0].row(row, 1, 9));
        // Two equal sheets could still have the grids swapped, so a row of each grid is also
        // checked against fixed cells.
        QCOMPARE(sheets[0].row(5, 1, 3), QStringList({"1", "205100", "3"}));
        QCOMPARE(sheets[0].row(12, 1, 3), QStringList({"1", "205801/01", "3"}));
    }

    void commands_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("grid");
        QTest::addColumn<QDate>("last");
        QTest::newRow("default grid, one day") << QStringList{"--date", "2024-02-01"} << "" << 0 << kFeb1;
        QTest::newRow("manual") << QStringList{"--date", "2024-01-31", "--to", "2024-02-01", "--grid", "manual"} << ""
                                << 1 << kFeb1;
        QTest::newRow("bad grid") << QStringList{"--date", "2024-02-01", "--grid", "both"}
                                  << "--grid needs auto or manual" << 0 << QDate();
    }
    void commands() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const std::unique_ptr<CReport> made = reporttest::madeByCommand("index", arguments, error);
        if (!made) return;  // refused as expected, or failed already
        // The command returns the base type; the cast shows that it made this report. made keeps
        // ownership, so index is valid only while made lives.
        const auto* index = dynamic_cast<const CIndexReport*>(made.get());
        QVERIFY(index);
        QTEST(static_cast<int>(index->grid), "grid");
        QTEST(index->last, "last");
    }
};

QTEST_MAIN(TestIndexingLogic)
#include "test_indexing_logic.moc"
