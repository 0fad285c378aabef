#include "reports/traffic/logic/CorvelStatReport.h"
#include "reports/traffic/logic/CorvelVzrReport.h"
#include "tests/support/RecordingSheet.h"

#include <QtTest>

#include <memory>

using namespace cks;

Q_DECLARE_METATYPE(std::shared_ptr<cks::CReport>)

namespace {

template <class Report>
std::shared_ptr<CReport> ofPeriod(const QDate& first, const QDate& last) {
    auto report = std::make_shared<Report>();
    report->first = first;
    report->last = last;
    return report;
}

}  // namespace

// The exports of "По странам" and "Международная 2" into a recording sheet,
// from tables made by hand: where each cell lands, what is inserted, in what order.
class TestCountriesExport : public QObject {
    Q_OBJECT

private slots:
    // Every column from A5 on, no borders, the title in A1 last. "По странам"
    // never inserts rows; "Международная 2" has a block of three rows in its
    // template and inserts the rows past three at 5, so that what stands below
    // the block moves down with it. The total row is written like any other.
    void exported_data() {
        QTest::addColumn<std::shared_ptr<CReport>>("report");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("below");  // where the template's row 8 ends up
        const auto countries = ofPeriod<CCorvelStatReport>(QDate(2024, 3, 1), QDate(2024, 3, 31));
        const QString countriesTitle = QStringLiteral("Статистика по странам за период с 01.03.2024 по 31.03.2024");
        const auto intl2 = ofPeriod<CCorvelVzrReport>(QDate(2024, 4, 1), QDate(2024, 4, 30));
        const QString intl2Title = QStringLiteral("Статистика за период с 01.04.2024 по 30.04.2024");
        QTest::newRow("countries: no rows, the title alone")
            << countries << 0 << countriesTitle << QStringList{"SelectSheet(1)", "SetCell(1, 1)"} << 8;
        QTest::newRow("countries: one row")
            << countries << 1 << countriesTitle << QStringList{"SelectSheet(1)", "PutRange(5, 1, 1x13)", "SetCell(1, 1)"}
            << 8;
        QTest::newRow("countries: many rows, none inserted")
            << countries << 12 << countriesTitle
            << QStringList{"SelectSheet(1)", "PutRange(5, 1, 12x13)", "SetCell(1, 1)"} << 8;
        QTest::newRow("intl2: the total alone")
            << intl2 << 1 << intl2Title << QStringList{"SelectSheet(1)", "PutRange(5, 1, 1x19)", "SetCell(1, 1)"} << 8;
        QTest::newRow("intl2: three rows fill the block")
            << intl2 << 3 << intl2Title << QStringList{"SelectSheet(1)", "PutRange(5, 1, 3x19)", "SetCell(1, 1)"} << 8;
        QTest::newRow("intl2: four rows, one inserted")
            << intl2 << 4 << intl2Title
            << QStringList{"SelectSheet(1)", "InsertRows(5, 1)", "PutRange(5, 1, 4x19)", "SetCell(1, 1)"} << 9;
        QTest::newRow("intl2: eight rows, five inserted")
            << intl2 << 8 << intl2Title
            << QStringList{"SelectSheet(1)", "InsertRows(5, 5)", "PutRange(5, 1, 8x19)", "SetCell(1, 1)"} << 13;
    }
    void exported() {
        QFETCH(std::shared_ptr<CReport>, report);
        QFETCH(int, rows);
        QFETCH(QString, title);
        QFETCH(QStringList, calls);
        QFETCH(int, below);
        CReportTable table = report->layout({});
        const int columns = table.columnCount();
        for (int r = 0; r < rows; ++r) {
            QStringList row;
            for (int c = 0; c < columns; ++c) row << QStringLiteral("%1.%2").arg(r).arg(c);
            table.addRow(row, r + 1 == rows ? CRowKind::Total : CRowKind::Data);
        }

        CRecordingSheet sheet;
        sheet.preset(1, 3, 1, QStringLiteral("head"));
        sheet.preset(1, 8, columns + 1, QStringLiteral("below the block"));
        report->exportTo(sheet, table, {});
        QCOMPARE(sheet.calls(), calls);
        QCOMPARE(sheet.text(1, 1), title);
        QCOMPARE(sheet.text(3, 1), QStringLiteral("head"));
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(sheet.row(5 + r, 1, columns), table.rows[r]);
            QVERIFY(!sheet.bordered(5 + r, 1) && !sheet.shaded(5 + r));
        }
        QCOMPARE(sheet.text(5 + rows, 1), QString());
        QCOMPARE(sheet.text(below, columns + 1), QStringLiteral("below the block"));
    }
};

QTEST_MAIN(TestCountriesExport)
#include "test_countries_export.moc"
