#include "reports/zones/logic/GroupingReport.h"
#include "reports/zones/logic/SlowedReport.h"
#include "reports/zones/logic/VzrReport.h"
#include "reports/zones/logic/ZoneStatReport.h"
#include "tests/support/RecordingSheet.h"

#include <QtTest>

#include <memory>

using namespace cks;

namespace {

const QDate kFirst(2024, 5, 1), kLast(2024, 5, 31);

// A table of the report's layout with `count` rows whose cells tell where they
// come from ("r2c5"); every other row a subtotal, which no export here shades.
CReportTable tableOf(const CReport& report, int count) {
    CReportTable table = report.layout(CReportContext());
    for (int r = 0; r < count; ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c) cells << QStringLiteral("r%1c%2").arg(r).arg(c);
        table.addRow(cells, r % 2 ? CRowKind::Data : CRowKind::Subtotal);
    }
    return table;
}

CZoneStatReport zoneStat(CZoneStatReport::Tab tab) {
    CZoneStatReport report(tab);
    report.first = kFirst;
    report.last = kLast;
    return report;
}

}  // namespace

// The exports of the served-zone and settlement reports into a recording sheet:
// which cells they write, which rows they insert, what of the template they keep.
class TestZonesExport : public QObject {
    Q_OBJECT

private slots:
    // One sheet column per statistical zone from C, its 17 counts down rows 4 to 20;
    // the zone names and the template's labels in column B are left alone.
    void zonesTransposedFromC4_data() {
        QTest::addColumn<int>("zones");
        QTest::newRow("one zone") << 1;
        QTest::newRow("four zones") << 4;
    }
    void zonesTransposedFromC4() {
        QFETCH(int, zones);
        const CZoneStatReport report = zoneStat(CZoneStatReport::Tab::Zones);
        const CReportTable table = tableOf(report, zones);
        QCOMPARE(table.columnCount(), 18);
        CRecordingSheet sheet;
        sheet.preset(1, 4, 2, "210");
        sheet.preset(1, 3, 3, "Транзит");
        report.exportTo(sheet, table, CReportContext());
        QCOMPARE(sheet.calls(), QStringList({"SelectSheet(1)", QStringLiteral("PutRange(4, 3, 17x%1)").arg(zones),
                                             "SetCell(1, 1)"}));
        for (int z = 0; z < zones; ++z)
            for (int f = 0; f < 17; ++f) QCOMPARE(sheet.text(4 + f, 3 + z), table.rows[z][f + 1]);
        QCOMPARE(sheet.text(1, 1), QStringLiteral("Обмен обслуживаемой зоны с 01.05.2024 по 31.05.2024"));
        QCOMPARE(sheet.text(4, 2), QStringLiteral("210"));
        QCOMPARE(sheet.text(3, 3), QStringLiteral("Транзит"));
        QCOMPARE(sheet.text(21, 3), QString());
        QCOMPARE(sheet.text(4, 3 + zones), QString());
    }

    // One sheet row per direction from row 5 and its 13 counts from A; the template
    // has room for three, so rows are inserted above row 6 for the others and what
    // stands below the block (its totals row) moves down.
    void directionsFromA5_data() {
        QTest::addColumn<int>("directions");
        QTest::addColumn<int>("inserted");
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("three: the template's room") << 3 << 0;
        QTest::newRow("four") << 4 << 1;
        QTest::newRow("six") << 6 << 3;
    }
    void directionsFromA5() {
        QFETCH(int, directions);
        QFETCH(int, inserted);
        const CZoneStatReport report = zoneStat(CZoneStatReport::Tab::Directions);
        const CReportTable table = tableOf(report, directions);
        QCOMPARE(table.columnCount(), 14);
        CRecordingSheet sheet;
        sheet.preset(1, 4, 1, "Направление");
        sheet.preset(1, 8, 1, "Итого");
        report.exportTo(sheet, table, CReportContext());
        for (int r = 0; r < directions; ++r) QCOMPARE(sheet.row(5 + r, 1, 14), table.rows[r].mid(1) << QString());
        QCOMPARE(sheet.text(1, 1), QStringLiteral("Обмен направлений обслуживаемой зоны с 01.05.2024 по 31.05.2024"));
        QCOMPARE(sheet.text(4, 1), QStringLiteral("Направление"));
        QCOMPARE(sheet.text(8 + inserted, 1), QStringLiteral("Итого"));
        QCOMPARE(sheet.calls().filter("PutRange"), QStringList({QStringLiteral("PutRange(5, 1, %1x13)").arg(directions)}));
        QCOMPARE(sheet.calls().first(), QStringLiteral("SelectSheet(1)"));
        QCOMPARE(sheet.calls().last(), QStringLiteral("SetCell(1, 1)"));
    }

    // The whole grid, its title row included, from B3: nothing inserted, nothing
    // shaded (whatever the shading option), the template's title left alone.
    void settlementsGridFromB3_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstTitle");
        QTest::newRow("VzrStat") << "vzr" << 5 << "Объединение";
        QTest::newRow("GroupStat") << "grouping" << 3 << "Группа";
        QTest::newRow("GroupStat, a period without traffic") << "grouping" << 0 << "Группа";
        QTest::newRow("SlowStat") << "slowed" << 4 << "Алгоритм";
    }
    void settlementsGridFromB3() {
        QFETCH(QString, which);
        QFETCH(int, rows);
        QFETCH(QString, firstTitle);
        std::unique_ptr<CReport> report;
        if (which == "vzr")
            report = std::make_unique<CVzrReport>();
        else if (which == "grouping")
            report = std::make_unique<CGroupingReport>();
        else
            report = std::make_unique<CSlowedReport>();
        const CReportTable table = tableOf(*report, rows);
        CRecordingSheet sheet;
        sheet.preset(1, 1, 2, report->title());
        CReportContext shading;
        shading.shadeSubtotals = true;
        report->exportTo(sheet, table, shading);
        const int columns = table.columnCount();
        QCOMPARE(sheet.calls(), QStringList({QStringLiteral("PutRange(3, 2, %1x%2)").arg(rows + 1).arg(columns)}));
        QCOMPARE(sheet.text(3, 2), firstTitle);
        QCOMPARE(sheet.row(3, 2, columns), table.titles);
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(sheet.row(4 + r, 2, columns), table.rows[r]);
            QVERIFY(!sheet.shaded(4 + r));
        }
        QCOMPARE(sheet.text(1, 2), report->title());
        QCOMPARE(sheet.text(4 + rows, 2), QString());
        QCOMPARE(sheet.text(3, 1), QString());
        QCOMPARE(sheet.text(3, 2 + columns), QString());
    }
};

QTEST_MAIN(TestZonesExport)
#include "test_zones_export.moc"
