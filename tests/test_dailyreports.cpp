#include "export/2excel.h"
#include "reports/daily/logic/ExchangeReport.h"
#include "tests/support/OfficeTest.h"
#include "reports/daily/logic/PlanStatReport.h"
#include "core/Session.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

namespace {

const QDate kDay(2024, 8, 30);

CDailyPeriod day(const QDate& date) { return {date, date, false}; }

QStringList column0(const CReportTable& table) {
    QStringList labels;
    for (const QStringList& row : table.rows) labels << row.value(0);
    return labels;
}

QString templatePath(const char* name) {
    return qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + QLatin1Char('/') + QLatin1String(name);
}

}  // namespace

class TestDailyReports : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("daily")};
    CDbConnection m_connection;
    QTemporaryDir m_dir;
    const QStringList m_own{"205", "212"};

    CReportContext context(const QStringList& own, bool shade = true) {
        CReportContext session;
        session.localZone = QStringLiteral("205");
        session.ownZones = own;
        session.shadeSubtotals = shade;
        session.quote = [this](const QString& text) { return m_connection.quoted(text); };
        return session;
    }
    CReportTable exchange(CExchangeReport::Key key, const CDailyPeriod& period, bool sum, const QStringList& own) {
        CExchangeReport report(key);
        report.period = period;
        report.sumDirections = sum;
        return report.build(m_connection, context(own));
    }
    CReportTable channels(const CDailyPeriod& period, bool sum = true) {
        return exchange(CExchangeReport::Key::Channel, period, sum, m_own);
    }
    CReportTable planStat(const QDate& first, const QDate& last) {
        CPlanStatReport report;
        report.first = first;
        report.last = last;
        return report.build(m_connection, context(m_own));
    }


private slots:
    void initTestCase() {
        m_db.loadFixture("daily_fixture.sql");
        m_connection.params() = m_db.reportParams();
        m_connection.open();
        officetest::useTestOffice();
    }

    void dayWithoutTelegrams() {
        const CReportTable table = channels(day(QDate(2024, 9, 15)));
        QCOMPARE(column0(table), QStringList({"Итого", "", "Итого ИНД", "", "Итого ДНС"}));
        QCOMPARE(table.rowKinds, QList<CRowKind>({CRowKind::Total, CRowKind::Separator, CRowKind::Total,
                                                  CRowKind::Separator, CRowKind::Total}));
        QVERIFY(table.failedSteps.isEmpty());
        QCOMPARE(table.rows[0], QStringList({"Итого"}) + QStringList(15, "0"));
        QCOMPARE(table.rows[1], QStringList(16, QString()));
    }

    void subtotalsFollowTheSwitch() {
        const CReportTable summedTable = channels(day(kDay));
        const QStringList summed = column0(summedTable);
        QCOMPARE(summed.mid(0, 6), QStringList({"205094/01", "205094/02", "205094/00", "205988/01", "205988/00",
                                                "212-01/01"}));
        QCOMPARE(summedTable.rowKinds.mid(0, 3), QList<CRowKind>({CRowKind::Data, CRowKind::Data, CRowKind::Subtotal}));
        const QStringList plain = column0(channels(day(kDay), false));
        QCOMPARE(plain.mid(0, 6), QStringList({"205094/01", "205094/02", "205988/01", "212-01/01", "212988/01",
                                               "Итого"}));
        // Sectors and category "Д" keep their subtotals; sector "00" reads "АСИТ".
        QCOMPARE(plain.mid(6), QStringList({"", "АСИТ", "205800/03", "205800/00", "Итого ИНД", "",
                                            "205094/01", "205094/00", "Итого ДНС"}));
    }

    void zeroIsEmptyExceptInClosingRows() {
        const CReportTable table = channels(day(kDay));
        const QStringList subtotal = table.rows[column0(table).indexOf("205988/00")];
        QCOMPARE(subtotal.mid(1, 4), QStringList({"1", "1", "", ""}));
        const QStringList total = table.rows[column0(table).indexOf("Итого")];
        QCOMPARE(total.mid(9, 3), QStringList({"1", "0", "1"}));
    }

    // "Вход" and "ЗИБ" count by the own zones: without them the report says so
    // rather than showing counts that are not there.
    void withoutOwnZonesTheReportSaysSo() {
        for (const CExchangeReport::Key key : {CExchangeReport::Key::Channel, CExchangeReport::Key::Index}) {
            try {
                exchange(key, day(kDay), true, {});
                QFAIL("built without own zones");
            } catch (const CReferenceMissing& error) {
                QVERIFY2(error.text().contains("Список своих зон пуст") && error.text().contains("«Своя зона»"),
                         qPrintable(error.text()));
            }
        }
        for (const char* table : {"tlg_out", "tlg_kc_in", "tlg_pure_in"})
            QVERIFY2(!reporttest::workingTableExists(m_connection, table), table);
    }

    // Own-zone codes come from the database: they reach the statements as bound values.
    void ownZoneCodesAreBoundValues() {
        m_db.exec("insert into zibzone(ind, description) values ('2''5','кавычка')");
        CQuery query(m_connection);
        const QStringList own = queryOwnZoneList(query);
        m_db.exec("delete from zibzone where ind='2''5'");
        QVERIFY(own.contains("2'5"));
        QVERIFY(exchange(CExchangeReport::Key::Channel, day(kDay), true, own).failedSteps.isEmpty());
        CExchangeReport report(CExchangeReport::Key::Channel);
        report.period = day(kDay);
        for (const CStatement& statement : report.statements(context(own)))
            QVERIFY2(!statement.sql.contains("2'5"), qPrintable(statement.sql));
    }

    void indexKeysAndLabels() {
        const QStringList labels = column0(exchange(CExchangeReport::Key::Index, day(kDay), false, m_own));
        QCOMPARE(labels.mid(0, 8), QStringList({"01 205001", "01 205002", "01 205---", "01 212002", "01 212---",
                                                "02 212001", "02 212---", "Итого"}));
        QVERIFY(labels.contains("1 2050---"));
        QVERIFY(labels.contains("205800---"));
    }

    void periodTexts() {
        const CDailyPeriod sameDayRange{kDay, kDay, true};
        QCOMPARE(sameDayRange.caption(), QStringLiteral("Обмен ЦКС-Ж за 30.08.2024 - 30.08.2024"));
        QCOMPARE(sameDayRange.dateCell(), QStringLiteral("30.08.2024"));
        QCOMPARE(sameDayRange.receivedCondition(), QStringLiteral("r_date>=20240830 and r_date <=20240830"));
        QCOMPARE(day(kDay).sentCondition(), QStringLiteral("s_date=20240830"));
        const CDailyPeriod range{kDay, kDay.addDays(1), true};
        QCOMPARE(range.dateCell(), QStringLiteral("30.08.2024 - 31.08.2024"));
    }

    void workingTablesNeverOutliveABuild() {
        channels(day(kDay));
        for (const char* table : {"tlg_out", "tlg_kc_in", "tlg_pure_in"}) QVERIFY(!reporttest::workingTableExists(m_connection, table));
        m_db.exec("rename table tlg to tlg_away");  // the second section's select fails
        QVERIFY_THROWS_EXCEPTION(CDbError, channels(day(kDay)));
        m_db.exec("rename table tlg_away to tlg");
        for (const char* table : {"tlg_out", "tlg_kc_in", "tlg_pure_in"}) QVERIFY(!reporttest::workingTableExists(m_connection, table));
    }

    void planStatZoneAliasAndSums() {
        CReportContext zone141 = context(m_own);
        zone141.localZone = QStringLiteral("141");
        const QList<CStatement> statements = CPlanStatReport().statements(zone141);
        QCOMPARE(statements.size(), 1);
        QVERIFY(statements[0].sql.contains("r_712 as 'Прием 141712'"));
        const CReportTable table = planStat(QDate(2024, 8, 29), QDate(2024, 8, 31));
        QCOMPARE(table.rows.size(), 3);
        QCOMPARE(table.rows[0].mid(0, 4), QStringList({"29.08.2024", "68", "60", "128"}));
        QCOMPARE(table.footer.mid(0, 4), QStringList({"Итого", "216", "176", "392"}));
        QCOMPARE(table.titles[20], QStringLiteral("Исходящий МТС"));
        QCOMPARE(table.rows[1][20], QStringLiteral("6"));  // r_712 of the 30th
        const CReportTable empty = planStat(QDate(2024, 9, 1), QDate(2024, 9, 30));
        QVERIFY(empty.rows.isEmpty());
        QCOMPARE(empty.footer, QStringList({"Итого"}) + QStringList(23, "0"));
    }

    void exchangeExportRowsAndShading_data() {
        QTest::addColumn<bool>("shade");
        QTest::newRow("shaded") << true;
        QTest::newRow("-M") << false;
    }
    void exchangeExportRowsAndShading() {
        QFETCH(bool, shade);
        CExchangeReport report(CExchangeReport::Key::Channel);
        report.period = {kDay, kDay.addDays(1), true};
        const CReportTable table = report.build(m_connection, context(m_own));
        const QString stored = m_dir.filePath(QStringLiteral("daystat-%1.ods").arg(shade));
        {
            C2Excel excel;
            excel.Connect();
            excel.OpenWorkbook(templatePath(CExchangeReport::kTemplate));
            report.exportTo(excel, table, context(m_own, shade));
            excel.SaveAs(stored);
        }
        CWorkbookReader book(stored);
        QCOMPARE(book.text(1, 9), QStringLiteral("30.08.2024 - 31.08.2024"));
        for (int r = 0; r < table.rows.size(); ++r) {
            QCOMPARE(book.text(r + 4, 1), table.rows[r][0]);
            QCOMPARE(book.text(r + 4, 2), table.rows[r][1]);
            const bool subtotal = table.rows[r][0].endsWith("/00");
            QCOMPARE(book.backColor(r + 4, 3) == 0xC0C0C0, shade && subtotal);
        }
    }

    void planStatExportPlacesTotals_data() {
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("totalsRow");
        QTest::newRow("no rows") << QDate(2024, 8, 28) << 8;
        QTest::newRow("one day") << QDate(2024, 8, 29) << 8;
        QTest::newRow("three days") << QDate(2024, 8, 31) << 9;
    }
    void planStatExportPlacesTotals() {
        QFETCH(QDate, last);
        QFETCH(int, totalsRow);
        const QDate first = last < QDate(2024, 8, 29) ? last : QDate(2024, 8, 29);
        CPlanStatReport report;
        report.first = first;
        report.last = last;
        const CReportTable table = report.build(m_connection, context(m_own));
        const QString stored = m_dir.filePath("planstat.ods");
        {
            C2Excel excel;
            excel.Connect();
            excel.OpenWorkbook(templatePath(CPlanStatReport::kTemplate));
            report.exportTo(excel, table, context(m_own));
            excel.SaveAs(stored);
        }
        CWorkbookReader book(stored);
        QCOMPARE(book.text(1, 12), first.toString("dd.MM.yyyy"));
        QCOMPARE(book.text(1, 15), last.toString("dd.MM.yyyy"));
        for (int r = 0; r < table.rows.size(); ++r) QCOMPARE(book.text(r + 5, 2), table.rows[r][1]);
        QCOMPARE(book.text(totalsRow, 2), table.footer[1]);
        QCOMPARE(book.text(totalsRow, 24), table.footer[23]);
        QVERIFY(book.isNumber(totalsRow, 2));
    }
};

QTEST_MAIN(TestDailyReports)
#include "test_dailyreports.moc"
