/*
 * Runs both exports against a sheet that records its calls and keeps its cells, so the layout is
 * checked without an office. For each data row a test sets up a report, takes an empty table from
 * its layout, fills it by hand, presets the cells that stand for the template and exports. The
 * list of calls is then compared as a whole, order included, and after it the cells by their
 * position. Sheet rows and columns count from 1, table rows from 0.
 */
#include "reports/traffic/logic/Inter2AtReport.h"
#include "reports/traffic/logic/OnlyRusReport.h"
#include "tests/support/RecordingSheet.h"
#include "tests/support/ReportTesting.h"

#include <QtTest>

using namespace cks;

// The exports of "МЖД на АТ" and "Международная" into a recording sheet, from
// tables made by hand: where each cell lands, what is inserted, in what order.
class TestInternationalExport : public QObject {
    Q_OBJECT

private slots:
    // The template holds three data rows from row 4; more rows are inserted
    // above row 5, so that what stands below the block moves down with it.
    void inter2At_data() {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("calls");
        // Both titles are written last, the column's in row 3 and then the heading in row 1. Rows
        // are inserted from row 5 down, so neither title is moved by them.
        const QStringList tail{"SetCell(3, 1)", "SetCell(1, 1)"};
        // Without rows there is no PutRange, yet both titles are still written.
        QTest::newRow("no rows: nothing put") << 0 << 0 << "Месяц" << QStringList{"SelectSheet(1)", "SelectA1()"} + tail;
        QTest::newRow("total: one row, empty title")
            << 2 << 1 << "" << QStringList{"SelectSheet(1)", "SelectA1()", "PutRange(4, 1, 1x2)"} + tail;
        QTest::newRow("months: three rows fill the block")
            << 0 << 3 << "Месяц" << QStringList{"SelectSheet(1)", "SelectA1()", "PutRange(4, 1, 3x2)"} + tail;
        // The number inserted is the rows less the three of the template: 4 - 3 = 1 here, 31 - 3 =
        // 28 below. Three rows or fewer insert nothing.
        QTest::newRow("days: four rows, one inserted")
            << 1 << 4 << "Дата"
            << QStringList{"SelectSheet(1)", "InsertRows(5, 1)", "SelectA1()", "PutRange(4, 1, 4x2)"} + tail;
        QTest::newRow("days of a long month: 28 inserted")
            << 1 << 31 << "Дата"
            << QStringList{"SelectSheet(1)", "InsertRows(5, 28)", "SelectA1()", "PutRange(4, 1, 31x2)"} + tail;
    }
    void inter2At() {
        QFETCH(int, grouping);
        QFETCH(int, rows);
        QFETCH(QString, title);
        QFETCH(QStringList, calls);
        CInter2AtReport report;
        report.grouping = static_cast<CInter2AtReport::Grouping>(grouping);
        report.first = QDate(2024, 5, 1);
        report.last = QDate(2024, 6, 30);
        CReportTable table = report.layout({});
        // The counts start at 7, so every row differs and a shifted row shows: row 0 is
        // "2024-05-1" with "7".
        for (int r = 0; r < rows; ++r) table.addRow({QStringLiteral("2024-05-%1").arg(r + 1), QString::number(r + 7)});

        CRecordingSheet sheet;
        // This head belongs to the template: no call writes it, and it must survive the export.
        sheet.preset(1, 3, 2, QStringLiteral("Количество"));
        sheet.preset(1, 7, 1, QStringLiteral("below the block"));
        report.exportTo(sheet, table, {});
        QCOMPARE(sheet.calls(), calls);
        QCOMPARE(sheet.text(1, 1), QStringLiteral("Статистика МЖД телеграмм на сеть АТ за 01.05.2024 - 30.06.2024"));
        QCOMPARE(sheet.text(3, 1), title);
        QCOMPARE(sheet.text(3, 2), QStringLiteral("Количество"));
        for (int r = 0; r < rows; ++r) QCOMPARE(sheet.row(4 + r, 1, 2), table.rows[r]);
        // The marker starts in row 7, under the block of rows 4 to 6. One row leaves it there; 31
        // rows push it to 7 + 28 = 35, right under the last data row, 34.
        QCOMPARE(sheet.text(7 + std::max(0, rows - 3), 1), QStringLiteral("below the block"));
        QVERIFY(!sheet.bordered(4, 1) && !sheet.shaded(4));
    }

    // The grid's columns go to B..H in the select's order: direct, inp, out,
    // r_sng, s_sng, r_zabugor, s_zabugor; no rows are inserted.
    void onlyRus_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QStringList>("calls");
        // The six figures differ, so a wrong swap of a pair shows: out 1 and inp 2 must land as 2,
        // 1.
        QTest::newRow("a direction and the total")
            << "801-01,1,2,3,4,5,6;Итого,10,20,30,40,50,60" << "801-01,2,1,4,3,6,5;Итого,20,10,40,30,60,50"
            << QStringList{"SelectSheet(1)", "SetCell(2, 3)", "PutRange(4, 2, 2x7)"};
        QTest::newRow("no rows: the title alone") << "" << "" << QStringList{"SelectSheet(1)", "SetCell(2, 3)"};
    }
    void onlyRus() {
        QFETCH(QString, rows);
        QFETCH(QString, cells);
        QFETCH(QStringList, calls);
        COnlyRusReport report;
        report.first = QDate(2024, 3, 1);
        report.last = QDate(2024, 3, 31);
        CReportTable table = report.layout({});
        const QList<QStringList> grid = reporttest::rowsOf(rows);
        for (int r = 0; r < grid.size(); ++r)
            table.addRow(grid[r], r + 1 == grid.size() ? CRowKind::Total : CRowKind::Data);

        CRecordingSheet sheet;
        // Two rows fill rows 4 and 5, so the marker in row 6 must be neither overwritten nor
        // moved.
        sheet.preset(1, 6, 2, QStringLiteral("below the block"));
        report.exportTo(sheet, table, {});
        QCOMPARE(sheet.calls(), calls);
        QCOMPARE(sheet.text(2, 3), QStringLiteral("Статистика за период с 01.03.2024 по 31.03.2024"));
        const QList<QStringList> expected = reporttest::rowsOf(cells);
        for (int r = 0; r < expected.size(); ++r) {
            QCOMPARE(sheet.row(4 + r, 2, COnlyRusReport::kColumns), expected[r]);
            // The block starts in column B; column A stays empty.
            QCOMPARE(sheet.text(4 + r, 1), QString());
            QVERIFY(!sheet.bordered(4 + r, 2) && !sheet.shaded(4 + r));
        }
        QCOMPARE(sheet.text(6, 2), QStringLiteral("below the block"));
    }
};

QTEST_MAIN(TestInternationalExport)
#include "test_international_export.moc"
