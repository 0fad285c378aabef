#include "reports/traffic/logic/LuxStatReport.h"
#include "reports/traffic/logic/OtherStatReport.h"
#include "tests/support/RecordingSheet.h"
#include "tests/support/ReportTesting.h"

#include <QtTest>

using namespace cks;

// The exports of "Прочая" and "Люкс" into a recording sheet, from tables made by hand.
namespace {

// `count` rows of "Люкс": a key, then the row's number in every count column.
CReportTable luxTable(int count) {
    CReportTable table = CLuxStatReport().layout({});
    for (int r = 1; r <= count; ++r) {
        QStringList row{QStringLiteral("20500%1").arg(r)};
        for (int c = 1; c < CLuxStatReport::kColumns; ++c) row << QString::number(r);
        table.addRow(row);
    }
    return table;
}

}  // namespace

class TestTrafficExport : public QObject {
    Q_OBJECT

private slots:
    // The caption in A1, the grid with its title row from A2; nothing inserted.
    void other_data() {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("grid");
        QTest::newRow("both sides, a period")
            << true << QDate(2024, 6, 11) << "Статистика обмена с 10.06.2024 по 11.06.2024"
            << ",Принято,Передано;ЦКС-Ж (весь ЦКС),7,7;205 (Тверь),4,4;999,0,0";
        QTest::newRow("sent only, a day") << false << QDate(2024, 6, 10) << "Статистика обмена за 10.06.2024"
                                          << ",Передано;205988/00 (ГМС),1";
    }
    void other() {
        QFETCH(bool, incoming);
        QFETCH(QDate, last);
        QFETCH(QString, grid);
        COtherStatReport report;
        report.first = QDate(2024, 6, 10);
        report.last = last;
        report.incoming = incoming;
        const QList<QStringList> rows = reporttest::rowsOf(grid);
        report.keptRows = rows.mid(1);
        const CReportTable table = report.layout({});
        QCOMPARE(table.titles, rows[0]);

        CRecordingSheet sheet;
        report.exportTo(sheet, table, {});
        const int columns = static_cast<int>(rows[0].size());
        QCOMPARE(sheet.calls(), QStringList({"SelectSheet(1)", "SetCell(1, 1)",
                                             QStringLiteral("PutRange(2, 1, %1x%2)").arg(rows.size()).arg(columns)}));
        QTEST(sheet.text(1, 1), "caption");
        for (int r = 0; r < rows.size(); ++r) QCOMPARE(sheet.row(2 + r, 1, columns), rows[r]);
        QVERIFY(!sheet.bordered(3, 1));
        QCOMPARE(sheet.text(2 + static_cast<int>(rows.size()), 1), QString());
        QCOMPARE(sheet.text(3, columns + 1), QString());
    }

    // The rows from row 6; the template's three rows stretched by rows inserted at
    // row 7, so that its sums row follows the last one; only the caption besides.
    void lux_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("none: only the caption") << 0 << QStringList{"SelectSheet(1)", "SelectA1()", "SetCell(1, 1)"};
        QTest::newRow("three: the template's rows")
            << 3 << QStringList{"SelectSheet(1)", "SelectA1()", "PutRange(6, 1, 3x17)", "SetCell(1, 1)"};
        QTest::newRow("five: two inserted")
            << 5
            << QStringList{"SelectSheet(1)", "InsertRows(7, 2)", "SelectA1()", "PutRange(6, 1, 5x17)", "SetCell(1, 1)"};
    }
    void lux() {
        QFETCH(int, rows);
        CLuxStatReport report;
        report.mode = CLuxStatReport::Mode::AllDirections;
        report.first = report.last = QDate(2024, 7, 1);
        const CReportTable table = luxTable(rows);
        CRecordingSheet sheet;
        sheet.preset(1, 5, 2, QStringLiteral("Не ЛЮКС"));
        sheet.preset(1, 9, 1, QStringLiteral("Всего:"));
        report.exportTo(sheet, table, {});
        QTEST(sheet.calls(), "calls");
        QCOMPARE(sheet.text(1, 1), QStringLiteral("Обмен ЛЮКС за 01.07.2024 по всем направлениям"));
        QCOMPARE(sheet.text(5, 2), QStringLiteral("Не ЛЮКС"));
        for (int r = 0; r < rows; ++r) QCOMPARE(sheet.row(6 + r, 1, CLuxStatReport::kColumns), table.rows[r]);
        for (int r = rows; r < 3; ++r) QCOMPARE(sheet.text(6 + r, 1), QString());  // the template's empty rows
        QVERIFY(!sheet.bordered(6, 1));
        // The sums are the template's, under its rows, never written by the export.
        QCOMPARE(sheet.text(6 + std::max(rows, 3), 1), QStringLiteral("Всего:"));
        QCOMPARE(sheet.text(6 + std::max(rows, 3), 2), QString());
    }
};

QTEST_MAIN(TestTrafficExport)
#include "test_traffic_export.moc"
