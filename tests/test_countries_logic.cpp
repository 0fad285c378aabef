/*
 * Checks the two country reports from statement to workbook against figures counted by hand. The
 * fixture is loaded once; each test then sets a period on a report, and build runs its statements
 * on the shared connection and returns a table. That table is compared with a text constant, or
 * exported through the office and read back cell by cell. The base country of the second report
 * comes from the zone in the context, so its tests vary the zone as well as the period. The last
 * test makes the reports from command arguments and needs no table.
 */
#include "core/SqlText.h"
#include "framework/Periods.h"
#include "reports/traffic/logic/CorvelStatReport.h"
#include "reports/traffic/logic/CorvelVzrReport.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

// The figures below are those of tests/data/countries_fixture.sql, counted by
// hand there: telegrams C1 to C12 (March 2024) for "По странам", V1 to V13
// (April 2024) for "Международная 2".
namespace {

const QDate kMarch1(2024, 3, 1);
const QDate kMarch31(2024, 3, 31);
const QDate kApril1(2024, 4, 1);
const QDate kApril30(2024, 4, 30);

// Semicolons part the rows and commas the cells: three labels, four kinds of telegrams and their
// total, then the same five columns for words. In the third row the kinds give 1+0+1+1=3 telegrams
// while the total says 5, so a total may exceed its kinds.
const char* const kMarch =
    "666,Германия,Без транзита,1,0,0,0,1,1,0,0,0,1;"
    "777,Германия,Без транзита,1,0,0,0,1,2,0,0,0,2;"
    "Беларусь,Россия,Без транзита,1,0,1,1,5,10,0,3,4,30;"
    "Беларусь,Россия,Германия,0,1,0,0,1,0,5,0,0,5;"
    "Россия,555,Без транзита,0,1,0,0,1,0,8,0,0,8";

// Home country Россия (local zone 212).
const char* const kApril =
    "Зарубежье,Дойче Телеком,901-10,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,9;"
    "Не определено,Белтелеком,801-01,0,0,1,0,0,1,1,1,0,0,6,0,0,3,6,5;"
    "Не определено,Не определено,206-01,1,0,1,0,0,0,1,0,2,0,2,0,0,0,2,0;"
    "Не определено,Не определено,206-10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;"
    "Не определено,Не определено,212-01,1,0,0,0,0,0,1,0,1,0,0,0,0,0,1,0;"
    "Центр,Дальний узел,777-05,0,0,0,0,0,0,1,0,0,0,0,0,0,0,7,0;"
    "Центр,Тверь-094,205094,1,1,0,1,1,0,1,1,10,4,0,4,20,0,10,4;"
    "Всего, ,,3,1,2,1,1,1,5,3,13,4,8,4,20,3,26,18";

// Home country Беларусь (local zone 801): В/Р now counts what came in from 801,
// СНГ what went to any country but Беларусь; М and Всего do not change.
const char* const kAprilFrom801 =
    "Зарубежье,Дойче Телеком,901-10,0,0,0,1,0,0,0,1,0,0,0,9,0,0,0,9;"
    "Не определено,Белтелеком,801-01,1,0,0,0,0,1,1,1,6,0,0,0,0,3,6,5;"
    "Не определено,Не определено,206-01,0,0,1,0,0,0,1,0,0,0,2,0,0,0,2,0;"
    "Не определено,Не определено,206-10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;"
    "Не определено,Не определено,212-01,0,0,0,0,0,0,1,0,0,0,0,0,0,0,1,0;"
    "Центр,Дальний узел,777-05,0,0,0,0,0,0,1,0,0,0,0,0,0,0,7,0;"
    "Центр,Тверь-094,205094,0,0,1,0,1,0,1,1,0,0,10,0,20,0,10,4;"
    "Всего, ,,1,0,2,1,1,1,5,3,6,0,12,9,20,3,26,18";

// The second report without traffic is still one row, not an empty table: the label, a cell with a
// single space, an empty cell and sixteen zeros, 19 cells in all.
const char* const kNoTrafficTotal = "Всего, ,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

}  // namespace

class TestCountriesLogic : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("countries_logic")};
    // Opened once by initTestCase and shared by the tests that build tables. Temporary tables live
    // as long as their session, so one left behind by a build would still be there in the next
    // test.
    CDbConnection m_connection;
    // Holds the exported workbooks, and is deleted with its content when the test object goes.
    QTemporaryDir m_dir;

    // Zone 212 makes Россия the home country, which is what kApril was counted for. Tests of
    // another home country, or of a missing one, pass their own zone.
    CReportContext context(const QString& zone = QStringLiteral("212")) {
        return reporttest::reportContext(zone);
    }
    QString exported(const CReport& report, const CReportTable& table, const QString& name) {
        return reporttest::exported(report, table, context(), m_dir, name);
    }

private slots:
    // QtTest calls this once before the other tests. The fixture is not loaded again between them,
    // so a test that changed its rows would spoil the figures of those after it.
    void initTestCase() { reporttest::openReporting(m_db, "countries_fixture.sql", m_connection); }

    // ------------------------------------------------------------ "По странам"

    void countriesStatements() {
        CCorvelStatReport report;
        report.first = kMarch1;
        report.last = kMarch31;
        const QList<CStatement> statements = report.statements(context());
        reporttest::checkStepwiseBuild(statements, {"drop temporary table if exists corvel_tlg"});
        // Index 0 is the drop of the working table, so the statement that reads the telegrams
        // stands at index 1. The dates are bound and appear in the text only after sqlWithValues
        // has written them in.
        const QString printed = sqlWithValues(m_connection, statements[1].sql, statements[1].bindings);
        QVERIFY2(printed.contains("r_date between '2024-03-01' and '2024-03-31' and"), qPrintable(printed));
        const QList<CCorvelStatReport::CStep> steps = report.steps();
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].status, QStringLiteral("Выборка принятых телеграмм"));
        QCOMPARE(steps[1].status, QStringLiteral("Выборка результирующей таблицы"));
    }

    // C10 (Д), C11 (from ЦКС-Ж) and C12 (February) never count; unknown codes
    // are rows of their own; a pair with and without transit gives two rows.
    void countriesCounts_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("rows");
        QTest::newRow("March") << kMarch1 << kMarch31 << kMarch;
        // Both ends of the period belong to it, so equal dates mean one whole day and not an empty
        // range.
        QTest::newRow("one day: C9 on the last day")
            << kMarch31 << kMarch31 << "Россия,555,Без транзита,0,1,0,0,1,0,8,0,0,8";
        QTest::newRow("no traffic") << QDate(2023, 1, 1) << QDate(2023, 1, 31) << "";
        // "between" with its ends reversed matches nothing, so the result is an empty table and
        // not an error.
        QTest::newRow("start after the end") << kMarch31 << kMarch1 << "";
    }
    void countriesCounts() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, rows);
        CCorvelStatReport report;
        report.first = first;
        report.last = last;
        const CReportTable table = report.build(m_connection, context());
        QCOMPARE(table.columnCount(), CCorvelStatReport::kColumns);
        // A title holds the group heading and the column heading parted by a bar. Columns 3 to 7
        // count telegrams and 8 to 12 count words.
        QCOMPARE(table.titles[3], QStringLiteral("Количество тлг|Обыкн"));
        QCOMPARE(table.titles[12], QStringLiteral("Количество слов|Всего"));
        QCOMPARE(table.rows, reporttest::rowsOf(rows));
        QVERIFY(table.footer.isEmpty());
        for (const QStringList& row : table.rows) {
            // "Всего" is at least the four kinds before it, telegrams and words.
            for (int all : {7, 12}) {
                // Adds the four columns just before the total: 3 to 6 for the total in 7, and 8 to
                // 11 for the one in 12. The check is "at least" because a total can include
                // telegrams of none of the four kinds.
                int kinds = 0;
                for (int c = all - 4; c < all; ++c) kinds += row[c].toInt();
                QVERIFY(row[all].toInt() >= kinds);
            }
        }
        // The build has to drop its working table itself, since the connection stays open and the
        // server would not remove it yet.
        QVERIFY(!reporttest::workingTableExists(m_connection, "corvel_tlg"));
    }

    // Through the office: the template's head stays above the rows.
    void countriesExport() {
        CCorvelStatReport report;
        report.first = kMarch1;
        report.last = kMarch31;
        const CReportTable table = report.build(m_connection, context());
        const QList<QStringList> expected = reporttest::rowsOf(kMarch);
        QCOMPARE(table.rows, expected);
        const CWorkbookReader book(exported(report, table, "countries.ods"));
        QCOMPARE(book.text(1, 1), QStringLiteral("Статистика по странам за период с 01.03.2024 по 31.03.2024"));
        QCOMPARE(book.text(3, 1), QStringLiteral("Государство отправитель"));  // the template's head stays
        QCOMPARE(book.text(4, 13), QStringLiteral("Всего"));
        // Workbook cells count from 1 and the template's head takes the first four rows, so table
        // row 0, column 0 lands in row 5, column 1.
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < CCorvelStatReport::kColumns; ++c) QCOMPARE(book.text(5 + r, 1 + c), expected[r][c]);
        // Column 4 is the first count after the three labels. It must arrive as a number, because
        // a sheet does not add up figures stored as text.
        QVERIFY(book.isNumber(5, 4));
        QCOMPARE(book.text(5 + expected.size(), 1), QString());
    }

    // ------------------------------------------------------ "Международная 2"

    void intl2Statements() {
        CCorvelVzrReport report;
        report.first = kApril1;
        report.last = kApril30;
        const QList<CStatement> statements = report.statements(context());
        const QStringList drops = CCorvelVzrReport::drops();
        QCOMPARE(drops.size(), 7);
        // The expected drops come from the report itself, so the count of seven above is what
        // notices a working table added or removed.
        reporttest::checkStepwiseBuild(statements, drops);
        for (const CStatement& statement : statements) {
            // The directions of zone 206 and "-10" of other zones are ordinary ones.
            QVERIFY2(!statement.sql.contains("r_zone<>'206'"), qPrintable(statement.sql));
            // The base country is the local zone's, bound.
            QVERIFY2(!statement.sql.contains("212"), qPrintable(statement.sql));
        }
        // The steps depend on the context because the zone is bound into them, unlike those of the
        // first report. Their order matters: the base country is settled before any telegram is
        // read.
        const QList<CCorvelVzrReport::CStep> steps = report.steps(context());
        QCOMPARE(steps.size(), 11);
        QCOMPARE(steps[0].status, QStringLiteral("Вычисление базовой страны"));
        QCOMPARE(steps[1].status, QStringLiteral("Выборка принятых телеграмм"));
        QCOMPARE(steps[2].status, QStringLiteral("Создание шапки"));
        QCOMPARE(steps[7].status, QStringLiteral("Выборка результирующей таблицы"));
        // The period's telegrams are read by one step; the others count what it kept.
        for (int i = 0; i < steps.size(); ++i)
            QVERIFY2(steps[i].sql.contains(" from tlg ") == (i == 1), qPrintable(steps[i].sql));
        // "group by" follows the dates directly, so the period is the only condition in this where
        // clause. Telegrams that must not count are not filtered out here.
        const QString read = sqlWithValues(m_connection, steps[1].sql, steps[1].bindings);
        QVERIFY2(read.contains("where r_date between '2024-04-01' and '2024-04-30' group by"), qPrintable(read));
        // The local zone's country, as the printed statements write it.
        const QString printed = sqlWithValues(m_connection, steps[4].sql, steps[4].bindings);
        // The comparison is with the country of the zone, looked up in the zone table, and not
        // with a fixed country. That is why another local zone moves the figures.
        QVERIFY2(printed.contains("z.country<>(select h.country from zone as h where h.zone='212')"),
                 qPrintable(printed));
    }

    // V4 and V9 (Д) never count; 206-10 is listed with zeros; 777-05, reached
    // over the route only, is listed; 801-01, reached directly and over the
    // route, is listed once with both.
    void intl2Counts_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("rows");
        QTest::newRow("April") << "212" << kApril1 << kApril30 << kApril;
        // The same telegrams seen from another home country. In the row of 801-01 the incoming
        // telegram moves from the third count column to the first and its 6 words go with it,
        // while the row's totals stay 1 and 6.
        QTest::newRow("April, home country of zone 801") << "801" << kApril1 << kApril30 << kAprilFrom801;
        QTest::newRow("one day: V12 on the last day")
            << "212" << kApril30 << kApril30
            << "Не определено,Не определено,212-01,1,0,0,0,0,0,1,0,1,0,0,0,0,0,1,0;"
               "Всего, ,,1,0,0,0,0,0,1,0,1,0,0,0,0,0,1,0";
        // The total row is made even when nothing was counted, unlike in the first report, whose
        // table is then empty.
        QTest::newRow("no traffic: the total of zeros") << "212" << QDate(2023, 1, 1) << QDate(2023, 1, 31)
                                                        << kNoTrafficTotal;
        QTest::newRow("start after the end") << "212" << kApril30 << kApril1 << kNoTrafficTotal;
    }
    void intl2Counts() {
        QFETCH(QString, zone);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, rows);
        CCorvelVzrReport report;
        report.first = first;
        report.last = last;
        const CReportTable table = report.build(m_connection, context(zone));
        QCOMPARE(table.columnCount(), CCorvelVzrReport::kColumns);
        QCOMPARE(table.titles[4], QStringLiteral("Кол.  ВХОДЯЩИХ тлг|В/Р (C)"));
        QCOMPARE(table.titles[12], QStringLiteral("  Кол.  ВХОДЯЩИХ слов|В/Р (С)"));
        QCOMPARE(table.rows, reporttest::rowsOf(rows));
        // The last row has to be the total and the others plain data, also when the total is the
        // only row.
        for (int r = 0; r < table.rows.size(); ++r)
            QCOMPARE(table.rowKind(r), r + 1 == table.rows.size() ? CRowKind::Total : CRowKind::Data);
        QVERIFY(table.failedSteps.isEmpty());
        QVERIFY(!reporttest::workingTableExists(m_connection, "fullstat"));
    }

    // Without a country of the local zone there is no home traffic to tell: the
    // build stops at once and names the list that lacks it.
    void intl2WithoutBaseCountry_data() {
        QTest::addColumn<QString>("zone");
        // Zone 556 is in the fixture's list but has no country, while 999 is not in the list at
        // all. Both must end in the same error.
        QTest::newRow("zone without a country") << "556";
        QTest::newRow("zone missing") << "999";
    }
    void intl2WithoutBaseCountry() {
        QFETCH(QString, zone);
        CCorvelVzrReport report;
        report.first = kApril1;
        report.last = kApril30;
        try {
            report.build(m_connection, context(zone));
            // QFAIL leaves the test here if the build went through. Only CReferenceMissing is
            // caught below, so a plain database error would not pass for the expected refusal.
            QFAIL("built without a base country");
        } catch (const CReferenceMissing& error) {
            QVERIFY2(error.text().contains(QStringLiteral("страна")), qPrintable(error.text()));
        }
        // The early stop must not leave a working table behind either, because the next data row
        // builds on the same connection.
        QVERIFY(!reporttest::workingTableExists(m_connection, "top_stat"));
    }

    // Through the office: rows inserted past the template's three, its heads kept.
    void intl2Export_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QString>("rows");
        // kApril has seven directions and the total. The template's block holds three rows, so
        // 8-3=5 are inserted.
        QTest::newRow("eight rows: five inserted") << kApril1 << kApril;
        QTest::newRow("total only: none inserted") << QDate(2023, 1, 1) << kNoTrafficTotal;
    }
    void intl2Export() {
        QFETCH(QDate, first);
        QFETCH(QString, rows);
        CCorvelVzrReport report;
        report.first = first;
        // Twenty-nine days on gives a period of thirty days: 1 to 30 April for the first case, 1
        // to 30 January for the second.
        report.last = first.addDays(29);
        const CReportTable table = report.build(m_connection, context());
        const QList<QStringList> expected = reporttest::rowsOf(rows);
        QCOMPARE(table.rows, expected);
        // The row count in the name, 8 or 1, gives each case its own workbook in the shared
        // directory.
        const CWorkbookReader book(exported(report, table, QStringLiteral("intl2-%1.ods").arg(expected.size())));
        QCOMPARE(book.text(1, 1), QStringLiteral("Статистика за период с ") + shownDate(first) +
                                      QStringLiteral(" по ") + shownDate(report.last));
        QCOMPARE(book.text(2, 1), QStringLiteral("Объединение"));  // the template's heads stay
        QCOMPARE(book.text(4, 19), QStringLiteral("19"));
        // Both sides are trimmed because the total row has a cell holding a single space, which
        // need not come back from the workbook as it went in.
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < CCorvelVzrReport::kColumns; ++c)
                QCOMPARE(book.text(5 + r, 1 + c).trimmed(), expected[r][c].trimmed());
        QVERIFY(book.isNumber(5, 4));
        QCOMPARE(book.text(5 + expected.size(), 1), QString());
        // Column 4 is checked besides the label column, so that no figure of the template's block
        // is left under the total when fewer than three rows were written.
        QCOMPARE(book.text(5 + expected.size(), 4), QString());
    }

    // ----------------------------------------------------------------- runner

    void commands_data() {
        // An empty error means the command must be accepted; otherwise the text is the refusal
        // expected for these arguments.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("countries") << "countries" << QStringList{"--date", "2024-03-01", "--to", "2024-03-31"} << "";
        QTest::newRow("intl2") << "intl2" << QStringList{"--date", "2024-03-01", "--to", "2024-03-31"} << "";
        QTest::newRow("intl2: end before start")
            << "intl2" << QStringList{"--date", "2024-03-31", "--to", "2024-03-01"} << "--to is before --date";
    }
    void commands() {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const std::unique_ptr<CReport> made = reporttest::madeByCommand(name, arguments, error);
        if (!made) return;  // refused as expected, or failed already
        // The type of the object made decides which dates are checked, and comparing the name ties
        // the first type to its command.
        if (const auto* countries = dynamic_cast<const CCorvelStatReport*>(made.get())) {
            QCOMPARE(name, QStringLiteral("countries"));
            QCOMPARE(countries->first, kMarch1);
            QCOMPARE(countries->last, kMarch31);
            return;
        }
        const auto* intl2 = dynamic_cast<const CCorvelVzrReport*>(made.get());
        // Anything that is neither report type gives a null pointer here, and QVERIFY leaves the
        // test before it is used.
        QVERIFY(intl2);
        QCOMPARE(intl2->first, kMarch1);
        QCOMPARE(intl2->last, kMarch31);
    }
};

QTEST_MAIN(TestCountriesLogic)
#include "test_countries_logic.moc"
