// The daily reports built on the daily fixture: exchange by channel and by index,
// "Общая"; one export of each template through the office.
#include "core/Session.h"
#include "core/SqlText.h"
#include "reports/daily/logic/ExchangeReport.h"
#include "reports/daily/logic/PlanStatReport.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

namespace {

const QDate kDay(2024, 8, 30);

// A period of one day with the range flag off: its condition compares the date with :from alone,
// while a range uses :from and :to even if both ends are the same day.
CDailyPeriod day(const QDate& date) { return {date, date, false}; }

// Labels identify the rows in these tests. value(0) gives an empty string for a row without cells,
// where an index would be out of range.
QStringList column0(const CReportTable& table) {
    QStringList labels;
    for (const QStringList& row : table.rows) labels << row.value(0);
    return labels;
}

}  // namespace

// Builds the daily reports on one fixture database that all tests share, so a test that inserts a
// row or renames a table has to undo it before the next one builds. The small helpers fix the
// report settings and the own zones, leaving each test to state only what it varies.
class TestDailyLogic : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("daily")};
    CDbConnection m_connection;
    // Receives the exported workbooks; Qt removes the directory when the test object is destroyed.
    QTemporaryDir m_dir;
    const QStringList m_own{"205", "212"};

    // Starts from the common test context and replaces just the own zones and the shading switch,
    // the two settings the daily tests vary.
    CReportContext context(const QStringList& own, bool shade = true) {
        CReportContext session = reporttest::reportContext();
        session.ownZones = own;
        session.shadeSubtotals = shade;
        return session;
    }
    static CExchangeReport exchangeReport(CExchangeReport::Key key, const CDailyPeriod& period, bool sum = true) {
        CExchangeReport report(key);
        report.period = period;
        report.sumDirections = sum;
        return report;
    }
    CReportTable exchange(CExchangeReport::Key key, const CDailyPeriod& period, bool sum, const QStringList& own) {
        return exchangeReport(key, period, sum).build(m_connection, context(own));
    }
    CReportTable channels(const CDailyPeriod& period, bool sum = true) {
        return exchange(CExchangeReport::Key::Channel, period, sum, m_own);
    }
    static CPlanStatReport planStatReport(const QDate& first, const QDate& last) {
        CPlanStatReport report;
        report.first = first;
        report.last = last;
        return report;
    }
    CReportTable planStat(const QDate& first, const QDate& last) {
        return planStatReport(first, last).build(m_connection, context(m_own));
    }

private slots:
    void initTestCase() { reporttest::openReporting(m_db, "daily_fixture.sql", m_connection); }

    // A day with no telegrams still yields the closing rows of the three sections with separators
    // between them, five rows in all. A closing row is its label and 15 zeros, a separator is 16
    // empty cells, so both keep the full width of 16 columns.
    void dayWithoutTelegrams() {
        const CReportTable table = channels(day(QDate(2024, 9, 15)));
        QCOMPARE(column0(table), QStringList({"Итого", "", "Итого ИНД", "", "Итого ДНС"}));
        QCOMPARE(table.rowKinds, QList<CRowKind>({CRowKind::Total, CRowKind::Separator, CRowKind::Total,
                                                  CRowKind::Separator, CRowKind::Total}));
        QVERIFY(table.failedSteps.isEmpty());
        QCOMPARE(table.rows[0], QStringList({"Итого"}) + QStringList(15, "0"));
        QCOMPARE(table.rows[1], QStringList(16, QString()));
    }

    // With summing on, a "/00" row follows the channels of each direction: 205094/01 and 205094/02
    // are closed by 205094/00. With it off, 205988/01 is followed directly by 212-01/01. The
    // switch acts on the first section only.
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

    // A zero count is left blank in a subtotal row but written as "0" in a closing row: 205988/00
    // has two empty cells after its two ones, while "Итого" shows 1, 0, 1.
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
            // The exception is caught by hand because its text is checked too: it must say that
            // the list is empty and name the setting to fill in.
            try {
                exchange(key, day(kDay), true, {});
                QFAIL("built without own zones");
            } catch (const CReferenceMissing& error) {
                QVERIFY2(error.text().contains("Список своих зон пуст") && error.text().contains("«Своя зона»"),
                         qPrintable(error.text()));
            }
        }
        // A refused build must leave none of its working tables on the connection.
        for (const char* table : {"tlg_in", "tlg_sent", "tlg_out", "tlg_kc_in", "tlg_pure_in"})
            QVERIFY2(!reporttest::workingTableExists(m_connection, table), table);
    }

    // Own-zone codes come from the database: they reach the statements as bound values.
    void ownZoneCodesAreBoundValues() {
        // The doubled quote is SQL escaping, so the stored code is 2'5. The row is deleted as soon
        // as the list has been read; the build below needs the code only in the list, not in the
        // table.
        m_db.exec("insert into zibzone(ind, description) values ('2''5','кавычка')");
        CQuery query(m_connection);
        const QStringList own = queryOwnZoneList(query);
        m_db.exec("delete from zibzone where ind='2''5'");
        QVERIFY(own.contains("2'5"));
        // A quote pasted into a statement would break its syntax, so a build without failed steps
        // shows the code is accepted; the loop below then checks that it appears in no statement
        // text.
        QVERIFY(exchange(CExchangeReport::Key::Channel, day(kDay), true, own).failedSteps.isEmpty());
        CExchangeReport report(CExchangeReport::Key::Channel);
        report.period = day(kDay);
        for (const CStatement& statement : report.statements(context(own)))
            QVERIFY2(!statement.sql.contains("2'5"), qPrintable(statement.sql));
    }

    // Summing is off here, yet the "---" subtotals remain: 01 205001 and 01 205002 are closed by
    // 01 205---, and the lone 01 212002 still gets its own 01 212---. The switch that removes
    // "/00" rows from the channel report does not remove these.
    void indexKeysAndLabels() {
        const QStringList labels = column0(exchange(CExchangeReport::Key::Index, day(kDay), false, m_own));
        QCOMPARE(labels.mid(0, 8), QStringList({"01 205001", "01 205002", "01 205---", "01 212002", "01 212---",
                                                "02 212001", "02 212---", "Итого"}));
        QVERIFY(labels.contains("1 2050---"));
        QVERIFY(labels.contains("205800---"));
    }

    // The caption of a range prints both ends even if they are equal, while the date cell
    // collapses equal ends to one date and prints a pair only for different days.
    void periodTexts() {
        const CDailyPeriod sameDayRange{kDay, kDay, true};
        QCOMPARE(sameDayRange.caption(), QStringLiteral("Обмен ЦКС-Ж за 30.08.2024 - 30.08.2024"));
        QCOMPARE(sameDayRange.dateCell(), QStringLiteral("30.08.2024"));
        const CDailyPeriod range{kDay, kDay.addDays(1), true};
        QCOMPARE(range.dateCell(), QStringLiteral("30.08.2024 - 31.08.2024"));
    }

    // One condition for both sides; the days are values bound to it.
    void periodConditions() {
        QCOMPARE(CDailyPeriod({kDay, kDay, true}).condition(CSide::Received),
                 QStringLiteral("r_date>=:from and r_date <=:to"));
        QCOMPARE(CDailyPeriod({kDay, kDay, true}).condition(CSide::Sent),
                 QStringLiteral("s_date>=:from and s_date <=:to"));
        QCOMPARE(day(kDay).condition(CSide::Sent), QStringLiteral("s_date=:from"));
        const CBindings values = CDailyPeriod{kDay, kDay.addDays(1), true}.values();
        QVERIFY(values == CBindings({{":from", kDay}, {":to", kDay.addDays(1)}}));
    }

    // What --print-sql shows is what a build runs: no date written into a text, the
    // days bound as dates, and the printed statements give the rows of the bound ones.
    void datesAreBoundValues_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("daystat, a day") << "daystat" << QStringList{"--date", "2024-08-30"};
        QTest::newRow("daystat, a range")
            << "daystat" << QStringList{"--date", "2024-08-30", "--to", "2024-08-31", "--no-sum"};
        QTest::newRow("pindex, a range") << "pindex" << QStringList{"--date", "2024-08-30", "--to", "2024-08-31"};
        QTest::newRow("planstat") << "planstat" << QStringList{"--from", "2024-08-29", "--to", "2024-08-31"};
    }
    void datesAreBoundValues() {
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);
        const std::unique_ptr<CReport> report = reporttest::madeByCommand(command, arguments, QString());
        QVERIFY(report);
        // The second argument is read as the expected :from value, so each data row has to begin
        // with the option that carries the first day, be it --date or --from.
        const std::pair<QString, QVariant> first{":from", QDate::fromString(arguments[1], Qt::ISODate)};
        const QList<CStatement> statements = report->statements(context(m_own));
        int dated = 0;
        for (const CStatement& statement : statements) {
            // Every date in the data rows lies in 2024, so finding the year in a statement would
            // mean a date was written into its text.
            QVERIFY2(!statement.sql.contains("2024"), qPrintable(statement.sql));
            if (!namesPlaceholder(statement.sql, ":from")) continue;
            ++dated;
            QVERIFY(std::find(statement.bindings.begin(), statement.bindings.end(), first) != statement.bindings.end());
        }
        // Guards the loop above: if no statement named :from, its binding check would have been
        // skipped throughout and proved nothing.
        QVERIFY(dated > 0);
        reporttest::checkPrintedRunsAsBound(m_connection, statements);
    }

    // Covers both ways out of a build, normal and by exception. The table tlg is renamed back
    // before the second check, since later builds read it.
    void workingTablesNeverOutliveABuild() {
        channels(day(kDay));
        for (const char* table : {"tlg_in", "tlg_sent", "tlg_out", "tlg_kc_in", "tlg_pure_in"}) QVERIFY(!reporttest::workingTableExists(m_connection, table));
        m_db.exec("rename table tlg to tlg_away");  // the second section's select fails
        QVERIFY_THROWS_EXCEPTION(CDbError, channels(day(kDay)));
        m_db.exec("rename table tlg_away to tlg");
        for (const char* table : {"tlg_in", "tlg_sent", "tlg_out", "tlg_kc_in", "tlg_pure_in"}) QVERIFY(!reporttest::workingTableExists(m_connection, table));
    }

    // Aliases are identifiers: the zone's one is backquoted too, a backquote in it doubled.
    void planStatZoneAliasAndSums() {
        // The alias joins a fixed word, the local zone and 712, so zone 141 gives "Прием 141712".
        CReportContext zone141 = context(m_own);
        zone141.localZone = QStringLiteral("141");
        const QList<CStatement> statements = CPlanStatReport().statements(zone141);
        QCOMPARE(statements.size(), 1);
        QVERIFY(statements[0].sql.contains("r_712 as `Прием 141712`, transit as `Транзит всего`"));
        QVERIFY(statements[0].sql.startsWith("select date, s_full-r_712-r_988-s_serv-r_705-r_094-r_093 as `Передача`"));
        const CReportTable table = planStat(QDate(2024, 8, 29), QDate(2024, 8, 31));
        QCOMPARE(table.rows.size(), 3);
        // The third count is the sum of the first two: 68 + 60 = 128 in the row and 216 + 176 =
        // 392 in the footer.
        QCOMPARE(table.rows[0].mid(0, 4), QStringList({"29.08.2024", "68", "60", "128"}));
        QCOMPARE(table.footer.mid(0, 4), QStringList({"Итого", "216", "176", "392"}));
        QCOMPARE(table.titles[20], QStringLiteral("Исходящий МТС"));
        QCOMPARE(table.rows[1][20], QStringLiteral("6"));  // r_712 of the 30th
        CReportContext oddZone = context(m_own);
        oddZone.localZone = QStringLiteral("2`5");
        // An undoubled backquote in the zone would end the identifier early; doubled, 2`5 becomes
        // 2``5 inside the alias.
        QVERIFY(planStatReport(QDate(2024, 8, 29), QDate(2024, 8, 31)).statements(oddZone)[0].sql.contains(
            "r_712 as `Прием 2``5712`"));
        // The zone changes only a column's name here, so the odd one must run without error and
        // give the same rows.
        QCOMPARE(planStatReport(QDate(2024, 8, 29), QDate(2024, 8, 31)).build(m_connection, oddZone).rows, table.rows);
        const CReportTable empty = planStat(QDate(2024, 9, 1), QDate(2024, 9, 30));
        QVERIFY(empty.rows.isEmpty());
        // A period without data has no rows, but the footer is still complete: the label and 23
        // zeros for the 24 columns.
        QCOMPARE(empty.footer, QStringList({"Итого"}) + QStringList(23, "0"));
    }

    // The template's own round trip; rows, shading and "-M" are checked on the recording sheet.
    void exchangeExportThroughTheOffice() {
        const CExchangeReport report = exchangeReport(CExchangeReport::Key::Channel, {kDay, kDay.addDays(1), true});
        const CReportTable table = report.build(m_connection, context(m_own));
        CWorkbookReader book(reporttest::exported(report, table, context(m_own), m_dir, "daystat.ods"));
        QCOMPARE(book.text(1, 9), QStringLiteral("30.08.2024 - 31.08.2024"));
        // Table row r lands on sheet row r + 4, so the first row is read from row 4.
        for (int r = 0; r < table.rows.size(); ++r) {
            QCOMPARE(book.text(r + 4, 1), table.rows[r][0]);
            QCOMPARE(book.text(r + 4, 2), table.rows[r][1]);
            const bool subtotal = table.rows[r][0].endsWith("/00");
            // Comparing two booleans checks both directions: a "/00" row must be grey, and any
            // other row, closing rows included, must not be.
            QCOMPARE(book.backColor(r + 4, 3) == 0xC0C0C0, subtotal);
        }
    }

    // Three days: a row inserted into the template, the totals as numbers below.
    void planStatExportThroughTheOffice() {
        const QDate first(2024, 8, 29), last(2024, 8, 31);
        const CPlanStatReport report = planStatReport(first, last);
        const CReportTable table = report.build(m_connection, context(m_own));
        QCOMPARE(table.rows.size(), 3);
        CWorkbookReader book(reporttest::exported(report, table, context(m_own), m_dir, "planstat.ods"));
        QCOMPARE(book.text(1, 12), first.toString("dd.MM.yyyy"));
        QCOMPARE(book.text(1, 15), last.toString("dd.MM.yyyy"));
        for (int r = 0; r < table.rows.size(); ++r) QCOMPARE(book.text(r + 5, 2), table.rows[r][1]);
        // Three days fill sheet rows 5 to 7 and row 8 stays empty, which puts the totals on row 9.
        // Sheet columns count from 1, so column 2 holds footer[1] and column 24 holds footer[23].
        QCOMPARE(book.text(9, 2), table.footer[1]);
        QCOMPARE(book.text(9, 24), table.footer[23]);
        // The text comparison above would also pass for a total stored as a string, so the cell's
        // type is checked separately.
        QVERIFY(book.isNumber(9, 2));
    }
};

QTEST_MAIN(TestDailyLogic)
#include "test_daily_logic.moc"
