/*
 * Checks CVzrReport, CGroupingReport and CSlowedReport from their command arguments to the
 * exported sheet. initTestCase prepares the database from the fixture and opens the connection on
 * which the slots build their tables. Slots that need other data change it through m_db and put it
 * back themselves, because later slots count the same telegrams. The table returned by build is
 * what the checks share: it is compared with figures counted by hand, with the results of the
 * printed statements, and with the sheet read back after export.
 */
#include "framework/Registry.h"
#include "reports/zones/logic/GroupingReport.h"
#include "reports/zones/logic/SlowedReport.h"
#include "reports/zones/logic/VzrReport.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

// The figures below are those of tests/data/settlements_fixture.sql (May 2024),
// counted by hand from its fourteen telegrams.
namespace {

const QDate kMay(2024, 5, 1);
const QDate kMayEnd(2024, 5, 31);
// "Итого" of May: received total, А, С, П, МН, then the same sent.
const QStringList kMayTotals{"Итого", "", "11", "3", "3", "5", "2", "10", "1", "2", "7", "3"};

QStringList column(const CReportTable& table, int c) {
    QStringList cells;
    // value() gives an empty string for a row too short to have the column, where an index would
    // assert.
    for (const QStringList& row : table.rows) cells << row.value(c);
    return cells;
}

}  // namespace

// The mutual settlements, the group statistics and the statistics by algorithms
// without their windows: figures, statements, runner commands, and a round trip of
// each template through the office.
class TestSettlementsLogic : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("settlements_logic")};
    CDbConnection m_connection;
    // The directory and the exported files in it disappear with the test object.
    QTemporaryDir m_dir;

    CReportContext context() { return reporttest::reportContext(); }
    // The end date may be left out for a day or a month; it is then a null date.
    CReportTable vzr(CVzrPeriod::Kind kind, const QDate& first, const QDate& last = {}) {
        CVzrReport report;
        report.period = {kind, first, last};
        return report.build(m_connection, context());
    }
    CReportTable grouping(const QDate& first, const QDate& last) {
        CGroupingReport report;
        report.first = first;
        report.last = last;
        return report.build(m_connection, context());
    }
    // Every cell of the grid, its title row included, from B3 on; nothing around it.
    static void compareBlock(const CWorkbookReader& book, const CReportTable& table) {
        // With the titles as grid row 0, grid row r lies in sheet row 3 + r and table column c in
        // sheet column 2 + c, so the first data row is row 4. A failed comparison in here returns
        // from this function only: the test counts as failed, but its caller goes on.
        const QList<QStringList> grid = QList<QStringList>{table.titles} + table.rows;
        for (int r = 0; r < grid.size(); ++r) {
            for (int c = 0; c < table.columnCount(); ++c) {
                // Numbers show in the template's formats ("25.0" for a percentage).
                if (r > 0 && table.format(c) == CColumnFormat::Integer && !grid[r][c].isEmpty())
                    QCOMPARE(book.text(3 + r, 2 + c).toDouble(), grid[r][c].toDouble());
                else
                    QCOMPARE(book.text(3 + r, 2 + c), grid[r][c]);
            }
        }
        // The edges of the block: column A beside the titles and the first data row, the cell to
        // the right of that row, and the cell below the last row. Text there would mean a shifted
        // or oversized block.
        QCOMPARE(book.text(3, 1), QString());
        QCOMPARE(book.text(4, 1), QString());
        QCOMPARE(book.text(4, 2 + table.columnCount()), QString());
        QCOMPARE(book.text(3 + grid.size(), 2), QString());
    }

private slots:
    void initTestCase() {
        reporttest::openReporting(m_db, "settlements_fixture.sql", m_connection);
        // QTemporaryDir does not throw when it cannot create its directory, so this is where that
        // shows.
        QVERIFY(m_dir.isValid());
    }

    // ------------------------------------------------------- mutual settlements

    // The day, the month or the period on each side's date, its dates bound.
    void vzrPeriodConditions_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QDate>("from");
        QTest::newRow("day") << int(CVzrPeriod::Kind::Day) << "r_date=:from" << "s_date=:from" << QDate(2024, 5, 10);
        // The start moves from the 10th to the 1st. The upper bound is exclusive: 1 May plus one
        // month is 1 June, which no longer counts.
        QTest::newRow("month: any day of it, from its first")
            << int(CVzrPeriod::Kind::Month) << "r_date>=:from and r_date <:from + interval 1 month"
            << "s_date>=:from and s_date <:from + interval 1 month" << QDate(2024, 5, 1);
        // Here both bounds are inclusive, so telegrams of the end date itself belong to the
        // period.
        QTest::newRow("period") << int(CVzrPeriod::Kind::Range) << "r_date>=:from and r_date <=:to"
                                << "s_date>=:from and s_date <=:to" << QDate(2024, 5, 10);
    }
    void vzrPeriodConditions() {
        QFETCH(int, kind);
        // The end date is part of the period kind alone.
        const CVzrPeriod period{CVzrPeriod::Kind(kind), QDate(2024, 5, 10), QDate(2024, 6, 2)};
        // QTEST compares with the named column of the current data row.
        QTEST(period.condition(kReceivedSide), "received");
        QTEST(period.condition(kSentSide), "sent");
        CVzrReport report;
        report.period = period;
        const QList<CStatement> statements = report.statements(context());
        // The order matters to the checks below: the unions come first, then the received counts,
        // then the sent ones.
        QCOMPARE(statements.size(), 3);
        QVERIFY(statements[1].sql.contains(" where " + period.condition(kReceivedSide) + " and category!='Д'"));
        QVERIFY(statements[2].sql.contains(" where " + period.condition(kSentSide) + " and category!='Д'"));
        QFETCH(QDate, from);
        // Both dates are expected among the bindings for each kind, even though the day and month
        // conditions never mention :to.
        const CBindings dates{{":from", from}, {":to", QDate(2024, 6, 2)}};
        QCOMPARE(statements[1].bindings, dates);
        QCOMPARE(statements[2].bindings, dates);
    }

    void vzrRowKindsAndLayout() {
        // A day in the middle of the month must give the figures of the whole of May.
        const CReportTable table = vzr(CVzrPeriod::Kind::Month, QDate(2024, 5, 17));
        QCOMPARE(table.titles, QStringList({"Объединение", "Направление", "Вх общий", "Вх А", "Вх С", "Вх П", "Вх МН",
                                            "Исх общий", "Исх А", "Исх С", "Исх П", "Исх МН"}));
        QCOMPARE(table.widths, QList<int>({120, 80, 64, 40, 40, 40, 40, 64, 40, 40, 40, 40}));
        // Four unions with their empty rows, eight directions, "Итого".
        QCOMPARE(table.rows.size(), 2 * 4 + 8 + 1);
        QCOMPARE(column(table, 1).count("-"), 4);
        // The expected kind follows from the cells alone. The "Итого" row also has an empty code,
        // so it has to be recognised before the test for an empty one, or it would pass for a
        // separator.
        for (int r = 0; r < table.rows.size(); ++r) {
            const QString code = table.rows[r][1];
            const CRowKind expected = code == "-"                  ? CRowKind::Subtotal
                                      : table.rows[r][0] == "Итого" ? CRowKind::Total
                                      : code.isEmpty()              ? CRowKind::Separator
                                                                    : CRowKind::Data;
            QCOMPARE(table.rowKind(r), expected);
        }
        // А, С and П add up to the total, 3 + 3 + 5 = 11 received and 1 + 2 + 7 = 10 sent, while
        // МН stands beside them and is not added.
        QCOMPARE(table.rows.last(), kMayTotals);
        QVERIFY(table.failedSteps.isEmpty());
    }

    void vzrWithoutUnionsListsEverythingAsUndefined() {
        // The unions are copied away and emptied for a single build. They return before the first
        // comparison, because a failed QCOMPARE leaves the slot at once and would keep them from
        // the later slots.
        m_db.exec("create table stat_enum_away as select * from stat_enum; delete from stat_enum");
        const CReportTable table = vzr(CVzrPeriod::Kind::Month, kMay);
        m_db.exec("insert into stat_enum select * from stat_enum_away; drop table stat_enum_away");
        // One union row, the eight directions, then the separator and "Итого", both without a
        // code.
        QCOMPARE(column(table, 1), QStringList({"-", "205094", "205901", "205988", "206-10", "212-01", "777-01",
                                                "801-01", "951-01", "", ""}));
        QCOMPARE(column(table, 0).mid(0, 4), QStringList({"не определено", "Отделения связи", "Абоненты АТ", "ГМС"}));
        // With all directions under a single union, its subtotal has to equal the grand total;
        // mid(2) skips the name and the code, which differ.
        QCOMPARE(table.rows.first().mid(2), kMayTotals.mid(2));
        QCOMPARE(table.rows.last(), kMayTotals);
    }

    void vzrCommand_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");  // empty: accepted as a period of 2024-05-20 to 2024-05-31
        QTest::newRow("period") << QStringList{"--period", "range", "--date", "2024-05-20", "--to", "2024-05-31"}
                                << QString();
        QTest::newRow("no kind") << QStringList{"--date", "2024-05-20"} << "--period needs day, month or range";
        QTest::newRow("unknown kind") << QStringList{"--period", "week", "--date", "2024-05-20"}
                                      << "--period needs day, month or range";
        QTest::newRow("period without end") << QStringList{"--period", "range", "--date", "2024-05-20"}
                                            << "--period range needs --to";
        QTest::newRow("end of a day") << QStringList{"--period", "day", "--date", "2024-05-20", "--to", "2024-05-31"}
                                      << "--to is for --period range only";
        QTest::newRow("end before start")
            << QStringList{"--period", "range", "--date", "2024-05-31", "--to", "2024-05-20"} << "--to is before --date";
    }
    void vzrCommand() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QVERIFY(reporttest::commands().command("grouping") && reporttest::commands().command("slowed"));
        // The expected error goes in with the arguments. An empty one means that a report must
        // come back; otherwise the null pointer ends the test on the next line.
        const std::unique_ptr<CReport> made = reporttest::madeByCommand("vzr", arguments, error);
        if (!made) return;  // refused as expected, or failed already
        const auto* report = dynamic_cast<const CVzrReport*>(made.get());
        QVERIFY(report);
        QCOMPARE(report->period.kind, CVzrPeriod::Kind::Range);
        QCOMPARE(report->period.first, QDate(2024, 5, 20));
        QCOMPARE(report->period.last, kMayEnd);
    }

    // -------------------------------------------------------- group statistics

    void groupingWithoutTraffic_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("a month without telegrams") << QDate(2024, 7, 1) << QDate(2024, 7, 31);
        // A reversed period is no error for the report itself: it gives an empty table that still
        // has its titles, just like a month without traffic.
        QTest::newRow("end before start") << kMayEnd << kMay;
    }
    void groupingWithoutTraffic() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const CReportTable table = grouping(first, last);
        QVERIFY(table.rows.isEmpty());
        QVERIFY(table.failedSteps.isEmpty());
        QCOMPARE(table.titles, QStringList({"Группа", "Направление", "Вход", "Исход", "Обмен", "Замедл", "% замедл"}));
    }

    void groupingRowKinds() {
        const CReportTable table = grouping(kMay, kMayEnd);
        // One "Всего" row for each of the four groups; the loop then shows that the other rows are
        // plain data, with no separators and no grand total.
        QCOMPARE(column(table, 1).count("Всего"), 4);
        for (int r = 0; r < table.rows.size(); ++r)
            QCOMPARE(table.rowKind(r), table.rows[r][1] == "Всего" ? CRowKind::Subtotal : CRowKind::Data);
        // A fraction keeps the server's four decimals: 1 of 3 sent delayed.
        m_db.exec("update tlg set is_slowed=1, s_date='2024-05-02', s_zone='205', s_direct='988', s_channel='01'"
                  " where r_date='2024-05-20' and r_zone='205' and r_direct='988'");
        const CReportTable changed = grouping(kMay, kMayEnd);
        // The row can be found again because the first update left its received columns alone, and
        // these are what both conditions use.
        m_db.exec("update tlg set is_slowed=0, s_date=null, s_zone=null, s_direct=null, s_channel=null"
                  " where r_date='2024-05-20' and r_zone='205' and r_direct='988'");
        // 1 received and 3 sent make an exchange of 4; 2 delayed out of 3 sent give 2 * 100 / 3 =
        // 66.6667.
        QCOMPARE(changed.rows[1], QStringList({"ГМС", "205988", "1", "3", "4", "2", "66.6667"}));
    }

    // --------------------------------------------------- statistics by algorithms

    void slowedWorkingTablesNeverOutliveABuild() {
        CSlowedReport report;
        report.first = kMay;
        report.last = kMayEnd;
        QCOMPARE(report.build(m_connection, context()).rows.size(), 13);
        // Looked up through the connection that the build used, once after a success and once more
        // after a failure, since an exception must not skip the removal of the working tables.
        for (const char* table : {"top_stat", "outtlgperiod", "inctlgperiod"})
            QVERIFY(!reporttest::workingTableExists(m_connection, table));
        m_db.exec("rename table tlg to tlg_away");  // the counts cannot be made, the select fails
        QVERIFY_THROWS_EXCEPTION(CDbError, report.build(m_connection, context()));
        // The table gets its name back before the loop, whose checks leave the slot when they
        // fail.
        m_db.exec("rename table tlg_away to tlg");
        for (const char* table : {"top_stat", "outtlgperiod", "inctlgperiod"})
            QVERIFY(!reporttest::workingTableExists(m_connection, table));
    }

    // ------------------------------------------------------- printed statements

    // What --print-sql prints runs in the mariadb client and gives the figures of the build.
    void printedStatementsRunInTheClient_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("vzr, a day") << QStringList{"vzr", "--period", "day", "--date", "2024-05-10"};
        QTest::newRow("vzr, a month") << QStringList{"vzr", "--period", "month", "--date", "2024-05-17"};
        QTest::newRow("vzr, a period")
            << QStringList{"vzr", "--period", "range", "--date", "2024-05-20", "--to", "2024-05-31"};
        QTest::newRow("grouping") << QStringList{"grouping", "--from", "2024-05-01", "--to", "2024-05-31"};
        QTest::newRow("slowed") << QStringList{"slowed", "--from", "2024-05-01", "--to", "2024-05-31"};
    }
    void printedStatementsRunInTheClient() {
        QFETCH(QStringList, arguments);
        // The first argument names the command and the rest are its options; the empty error says
        // that they must be accepted.
        const std::unique_ptr<CReport> report = reporttest::madeByCommand(arguments[0], arguments.mid(1), QString());
        QVERIFY(report);
        const CReportTable table = report->build(m_connection, context());
        // Without this, an empty table and an empty client result would agree and prove nothing.
        QVERIFY(!table.rows.isEmpty());
        const auto results = reporttest::clientResultsOfPrintedSql(QStringLiteral(CKS_RUNNER), m_db, arguments);
        if (arguments[0] == "vzr") {
            // The unions, then each side's counts per direction: those of the table's direction rows.
            QCOMPARE(results.size(), 3);
            // The table has one "-" row more than the select has unions, the one for directions
            // without a union: in May 4 rows against 3.
            QCOMPARE(results[0].size(), column(table, 1).count("-") - 1);
            QMap<QString, QStringList> counted;  // code: received and sent counts, 0 for a side without a row
            for (int side = 0; side < 2; ++side)
                for (const QStringList& row : results[1 + side]) {
                    QStringList& counts = counted[row[2]];
                    // resize() fills only the cells it adds. When the sent side reaches a code
                    // already met, the received counts stay; a code met on one side only keeps "0"
                    // for the other.
                    counts.resize(10, "0");
                    // The code is in result column 2 and the five counts follow from column 3. The
                    // sent side goes to the second half: its first count, row[3], lands in
                    // counts[5].
                    for (int c = 0; c < 5; ++c) counts[5 * side + c] = row[3 + c];
                }
            QMap<QString, QStringList> listed;
            // Only direction rows take part: separators and "Итого" have an empty code, subtotals
            // have "-". mid(2) leaves the ten counts.
            for (const QStringList& row : table.rows)
                if (!row[1].isEmpty() && row[1] != "-") listed[row[1]] = row.mid(2);
            // Both maps are sorted by code, so the order of the rows plays no part here.
            QCOMPARE(counted, listed);
        } else {
            // The table's rows as the one select gives them, past its ordering columns.
            QCOMPARE(results.size(), 1);
            QCOMPARE(results[0].size(), table.rows.size());
            const bool groups = arguments[0] == "grouping";
            for (int r = 0; r < table.rows.size(); ++r) {
                const QStringList& row = table.rows[r];
                if (groups) {
                    // Two ordering columns come first, so result columns 2 to 7 are the table's
                    // first six cells and column 8 is the percentage, compared as a number.
                    QCOMPARE(results[0][r].mid(2, 6), row.mid(0, 6));
                    QCOMPARE(results[0][r][8].toDouble(), row[6].toDouble());  // "25.0000", "25"
                } else {
                    QCOMPARE(results[0][r].mid(4), row.mid(1));  // the algorithm's name opens its blocks only
                }
            }
        }
    }

    // ------------------------------------------------------------------ exports

    // One round trip through the office per template: the block from B3, numbers
    // as numbers in the template's formats, the template's own title kept.
    void exportsFromB3_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("firstRow");  // B4 onwards, as displayed
        QTest::addColumn<int>("numberColumn");      // a count column, 1-based in the sheet
        // The number column is the last one of each report: the block starts in column B, so 12
        // cells end in column 13, 7 in column 8 and 11 in column 12.
        QTest::newRow("VzrStat") << "vzr"
                                 << QStringList{"не определено", "-", "4", "1", "0", "3", "1", "3", "0", "0", "3", "1"}
                                 << 13;
        // 1 delayed of 4 sent is 25 percent, shown with the one decimal of the template's format.
        QTest::newRow("GroupStat") << "grouping"
                                   << QStringList{"Не определено", "Всего", "4", "4", "8", "1", "25.0"} << 8;
        QTest::newRow("SlowStat") << "slowed"
                                  << QStringList{"КС", "ЭКН", "205094/01", "1", "100", "1", "3", "2", "1", "0", "1"}
                                  << 12;
    }
    void exportsFromB3() {
        QFETCH(QString, which);
        QFETCH(QStringList, firstRow);
        QFETCH(int, numberColumn);
        std::unique_ptr<CReport> report;
        if (which == "vzr") {
            // The dates are members of the concrete reports, so each is filled in under its own
            // type before it moves into the base pointer.
            auto made = std::make_unique<CVzrReport>();
            made->period = {CVzrPeriod::Kind::Month, kMay, {}};
            report = std::move(made);
        } else if (which == "grouping") {
            auto made = std::make_unique<CGroupingReport>();
            made->first = kMay;
            made->last = kMayEnd;
            report = std::move(made);
        } else {
            auto made = std::make_unique<CSlowedReport>();
            made->first = kMay;
            made->last = kMayEnd;
            report = std::move(made);
        }
        const CReportTable table = report->build(m_connection, context());
        // The file is named after the data row, so the three exports do not overwrite each other
        // in the shared directory.
        const CWorkbookReader book(reporttest::exported(*report, table, context(), m_dir, which + ".ods"));
        compareBlock(book, table);
        for (int c = 0; c < firstRow.size(); ++c) QCOMPARE(book.text(4, 2 + c), firstRow[c]);
        // A number stored as text can display the same, so the cell type is checked as well: the
        // last column must hold a number and column B text.
        QVERIFY(book.isNumber(4, numberColumn));
        QVERIFY(!book.isNumber(4, 2));
        QCOMPARE(book.text(1, 2), report->title());  // the template's own title stays
    }
};

QTEST_MAIN(TestSettlementsLogic)
#include "test_settlements_logic.moc"
