// The daily reports' exports into their templates, written to the recording sheet:
// tables made by hand, no server, no office.
#include "reports/daily/logic/ExchangeReport.h"
#include "reports/daily/logic/PlanStatReport.h"
#include "tests/support/RecordingSheet.h"

#include <QtTest>

using namespace cks;

namespace {

const QDate kDay(2024, 8, 30);

// A built exchange table: the labels in column 0, the row's number (from 1) in column 1.
CReportTable exchangeTable(CExchangeReport::Key key, const QStringList& labels) {
    CReportTable table = CExchangeReport(key).layout({});
    for (const QString& label : labels) {
        QStringList row(table.columnCount(), QString());
        row[0] = label;
        row[1] = QString::number(table.rows.size() + 1);
        table.addRow(row);
    }
    return table;
}

// A built "Общая" of `days` days from 29.08.2024: day i has i in every count; sums in the footer.
CReportTable planStatTable(int days) {
    CReportTable table = CPlanStatReport().layout({});
    for (int i = 1; i <= days; ++i) {
        QStringList row(CPlanStatReport::kColumns, QString::number(i));
        row[0] = QDate(2024, 8, 28).addDays(i).toString("dd.MM.yyyy");
        table.addRow(row);
    }
    table.footer << "Итого" << QStringList(CPlanStatReport::kColumns - 1, QString::number(days * (days + 1) / 2));
    return table;
}

CReportContext shading(bool shade) {
    CReportContext context;
    context.shadeSubtotals = shade;
    return context;
}

}  // namespace

class TestDailyExport : public QObject {
    Q_OBJECT

private slots:
    // Grid row r (the title row being 0) goes to sheet row r + 3, with as many rows
    // inserted above row 5 as the grid has beyond four; subtotals shaded unless "-M".
    void exchange_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shade");
        QTest::addColumn<CDailyPeriod>("period");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("shaded");
        QTest::addColumn<QString>("dateCell");
        const QStringList channels{"205094/01", "205094/02", "205094/00", "Итого", "",         "АСИТ",     "205800/03",
                                   "205800/00", "Итого ИНД", "",          "205094/01", "205094/00", "Итого ДНС"};
        const QStringList indexes{"01 205001", "01 205---", "Итого", "", "205800/03", "205800---", "Итого ИНД",
                                  "",          "1 205001",  "1 2050---", "Итого ДНС"};
        const int channel = int(CExchangeReport::Key::Channel), index = int(CExchangeReport::Key::Index);
        QTest::newRow("channels: /00 shaded") << channel << true << CDailyPeriod{kDay, kDay, false} << channels
                                              << QList<int>{6, 11, 15} << "30.08.2024";
        QTest::newRow("channels, -M") << channel << false << CDailyPeriod{kDay, kDay.addDays(1), true} << channels
                                      << QList<int>() << "30.08.2024 - 31.08.2024";
        QTest::newRow("indexes: --- shaded") << index << true << CDailyPeriod{kDay, kDay, true} << indexes
                                             << QList<int>{5, 9, 13} << "30.08.2024";
        QTest::newRow("indexes, -M") << index << false << CDailyPeriod{kDay, kDay, false} << indexes << QList<int>()
                                     << "30.08.2024";
        QTest::newRow("four grid rows: nothing inserted")
            << channel << true << CDailyPeriod{kDay, kDay, false} << QStringList{"205094/01", "205094/00", "Итого"}
            << QList<int>{5} << "30.08.2024";
    }
    void exchange() {
        QFETCH(int, key);
        QFETCH(bool, shade);
        QFETCH(CDailyPeriod, period);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, shaded);
        CExchangeReport report{CExchangeReport::Key(key)};
        report.period = period;
        const CReportTable table = exchangeTable(CExchangeReport::Key(key), labels);
        const int rows = static_cast<int>(labels.size());
        CRecordingSheet sheet;
        sheet.preset(1, 7, 1, "Начальник смены");  // the template's line under its three data rows
        report.exportTo(sheet, table, shading(shade));

        QStringList calls{"SelectSheet(1)", QString("InsertRows(5, %1)").arg(rows - 3), "SelectA1()",
                          QString("PutRange(4, 1, %1x16)").arg(rows)};
        if (shade) {
            QStringList numbers;
            for (int row : shaded) numbers << QString::number(row);
            calls << "ShadeRows(" + numbers.join(", ") + ")";
        }
        calls << "SetCell(1, 9)";
        QCOMPARE(sheet.calls(), calls);
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(sheet.row(r + 4, 1, 2), QStringList({labels[r], QString::number(r + 1)}));
            QCOMPARE(sheet.shaded(r + 4), shaded.contains(r + 4));
        }
        QCOMPARE(sheet.text(rows + 4, 1), QStringLiteral("Начальник смены"));
        QTEST(sheet.text(1, 9), "dateCell");
    }

    // Fewer than four grid rows: no report was built, nothing is written.
    void exchangeWithoutAReportWritesNothing() {
        CExchangeReport report(CExchangeReport::Key::Channel);
        report.period = {kDay, kDay, false};
        CRecordingSheet sheet;
        report.exportTo(sheet, exchangeTable(CExchangeReport::Key::Channel, {"Итого", ""}), shading(true));
        QVERIFY(sheet.calls().isEmpty());
    }

    // Day i goes to sheet row i + 4, the sums below the template's two data rows
    // and its empty row: row 8, or n + 6 for n days with n - 2 rows inserted above row 6.
    void planStat_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("insertion");
        QTest::addColumn<int>("totalsRow");
        QTest::newRow("no rows: zeros") << 0 << QStringList() << 8;
        QTest::newRow("one day") << 1 << QStringList() << 8;
        QTest::newRow("two days") << 2 << QStringList() << 8;
        QTest::newRow("three days") << 3 << QStringList{"InsertRows(6, 1)"} << 9;
        QTest::newRow("a month") << 31 << QStringList{"InsertRows(6, 29)"} << 37;
    }
    void planStat() {
        QFETCH(int, days);
        QFETCH(QStringList, insertion);
        QFETCH(int, totalsRow);
        CPlanStatReport report;
        report.first = QDate(2024, 8, 29);
        report.last = QDate(2024, 9, 28);
        const CReportTable table = planStatTable(days);
        CRecordingSheet sheet;
        sheet.preset(1, 8, 1, "Итого");  // the template's totals line
        report.exportTo(sheet, table, {});

        const QStringList calls = QStringList{"SelectSheet(1)"} + insertion +
                                  QStringList{"SelectA1()", QString("PutRange(5, 1, %1x24)").arg(days),
                                              QString("PutRange(%1, 2, 1x23)").arg(totalsRow), "SetCell(1, 12)",
                                              "SetCell(1, 15)"};
        QCOMPARE(sheet.calls(), calls);
        for (int i = 1; i <= days; ++i) QCOMPARE(sheet.row(i + 4, 1, 24), table.rows[i - 1]);
        QCOMPARE(sheet.row(totalsRow, 1, 24), table.footer);
        QCOMPARE(sheet.text(1, 12), QStringLiteral("29.08.2024"));
        QCOMPARE(sheet.text(1, 15), QStringLiteral("28.09.2024"));
    }
};

QTEST_MAIN(TestDailyExport)
#include "test_daily_export.moc"
