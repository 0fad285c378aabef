/*
 * Checks how the two grids are laid out on the export sheet, with no database, build or office
 * involved. Each case feeds hand-made grids to exportGrids and compares the recorded calls, in
 * order, and then the cells and borders that result. The template's fixed cells are preset first,
 * because the test must see them pushed down by the inserted rows.
 */
#include "reports/traffic/logic/IndexReport.h"
#include "tests/IndexingFigures.h"
#include "tests/support/RecordingSheet.h"
#include "tests/support/ReportTesting.h"

#include <QtTest>

using namespace cks;
using namespace indexing;

// The export of "Индексация" into a recording sheet, from grids made by hand; the
// template's cells are put where IndStat.xlt has them.
namespace {

// Starts from the report's own empty layout, so the rows must have as many cells as that grid has
// columns: nine for Auto, ten for Manual.
CReportTable grid(CIndexReport::Grid which, const QString& rows) {
    CReportTable table = CIndexReport::gridLayout(which);
    for (const QStringList& row : reporttest::rowsOf(rows)) table.addRow(row);
    return table;
}

// The period's four places and a fifth.
const QString kFivePlaces = QString::fromUtf8(kManualPeriod) + ";205805,01,2,2,2,100,0,0,00:00:20,00:00:15";
// The added row loses its fourth cell, 2, and gains the number 5; its first two cells become
// 205805/01.
const QString kFivePlacesWritten =
    QString::fromUtf8(kManualPeriodWritten) + ";5,205805/01,2,2,100,0,0,00:00:20,00:00:15";

}  // namespace

class TestIndexingExport : public QObject {
    Q_OBJECT

private slots:
    // The manual places first, from row 9 with rows inserted beyond three; then the
    // automatic rows inserted at row 5 and written there, which moves the manual
    // block and both totals of the template down by m. Footers and the "911"
    // column are not written; every written cell has its borders.
    void bothGrids_data() {
        QTest::addColumn<QString>("automatic");
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QString>("autoWritten");
        QTest::addColumn<QString>("manualWritten");
        QTest::addColumn<QStringList>("calls");
        // Five places need 5 - 3 = 2 more rows than the template has. They go in at row 9 while
        // that address still holds, since InsertRows(5, 3) then shifts everything from row 5 down.
        QTest::newRow("five places: two rows inserted for them")
            << kAutoPeriod << kFivePlaces << kAutoPeriodWritten << kFivePlacesWritten
            << QStringList{"SelectSheet(1)", "InsertRows(9, 2)", "PutRange(9, 1, 5x9, borders)", "InsertRows(5, 3)",
                           "PutRange(5, 1, 3x9, borders)", "SetCell(1, 1)"};
        QTest::newRow("three places: none inserted for them")
            << kAutoPeriod << kManualDay << kAutoPeriodWritten << kManualDayWritten
            << QStringList{"SelectSheet(1)", "PutRange(9, 1, 3x9, borders)", "InsertRows(5, 3)",
                           "PutRange(5, 1, 3x9, borders)", "SetCell(1, 1)"};
        QTest::newRow("no manual place") << "212001,1,1,100.0,00:00:10,00:00:10,0,0,0" << ""
                                         << "1,212001,1,1,100.0,00:00:10,00:00:10,0,0" << ""
                                         << QStringList{"SelectSheet(1)", "InsertRows(5, 1)",
                                                        "PutRange(5, 1, 1x9, borders)", "SetCell(1, 1)"};
        // Without automatic rows the insertion is still called, with a count of 0, but no range is
        // written; without manual places neither call is made for them.
        QTest::newRow("nothing: only the title")
            << "" << "" << "" << "" << QStringList{"SelectSheet(1)", "InsertRows(5, 0)", "SetCell(1, 1)"};
    }
    void bothGrids() {
        QFETCH(QString, automatic);
        QFETCH(QString, manual);
        QFETCH(QString, autoWritten);
        QFETCH(QString, manualWritten);
        CRecordingSheet sheet;
        sheet.preset(1, 5, 1, QStringLiteral("Итого"));
        sheet.preset(1, 6, 1, QStringLiteral("Места ручной индексации ЦКС-Ж"));
        sheet.preset(1, 12, 1, QStringLiteral("Итого"));
        // No period is set and nothing is built: the rows to write come from the two grids passed
        // in.
        CIndexReport().exportGrids(sheet, grid(CIndexReport::Grid::Auto, automatic),
                                   grid(CIndexReport::Grid::Manual, manual));
        QTEST(sheet.calls(), "calls");
        QCOMPARE(sheet.text(1, 1), QStringLiteral("Индексация"));
        const QList<QStringList> autoRows = reporttest::rowsOf(autoWritten);
        const QList<QStringList> manualRows = reporttest::rowsOf(manualWritten);
        const int m = static_cast<int>(autoRows.size());
        const int n = static_cast<int>(manualRows.size());
        for (int r = 0; r < m; ++r) QCOMPARE(sheet.row(5 + r, 1, 9), autoRows[r]);
        QCOMPARE(sheet.text(5 + m, 1), QStringLiteral("Итого"));
        QCOMPARE(sheet.text(6 + m, 1), QStringLiteral("Места ручной индексации ЦКС-Ж"));
        for (int r = 0; r < n; ++r) QCOMPARE(sheet.row(9 + m + r, 1, 9), manualRows[r]);
        // The lower total starts at row 12. Five places and three automatic rows take it to 12 + 2
        // + 3 = 17, which is 9 + m + n; with both grids empty it stays at 12.
        QCOMPARE(sheet.text(9 + m + std::max(n, 3), 1), QStringLiteral("Итого"));
        // Column 10 is where the ninth automatic cell would land after the running number.
        QCOMPARE(sheet.text(5, 10), QString());
        if (m > 0) QVERIFY(sheet.bordered(5, 1) && sheet.bordered(4 + m, 9) && !sheet.bordered(5, 10));
        if (n > 0) QVERIFY(sheet.bordered(9 + m, 1) && sheet.bordered(8 + m + n, 9));
        // The template's total just below the automatic rows must not be caught by their borders.
        QVERIFY(!sheet.bordered(5 + m, 1));
    }
};

QTEST_MAIN(TestIndexingExport)
#include "test_indexing_export.moc"
