/*
 * Checks the SQL of both reports, the figures it gives on a test database, the exported workbooks
 * and the reports made from command arguments. Statements are first compared as text; then build()
 * runs them and its table is compared with rows counted by hand, and in the export tests that
 * table goes on to a workbook, which is read back. The tests share one fixture and one connection,
 * set up once in initTestCase. The last test opens a second connection, because a temporary table
 * is visible just to the connection that made it.
 */
#include "core/SqlText.h"
#include "framework/Periods.h"
#include "reports/traffic/logic/Inter2AtReport.h"
#include "reports/traffic/logic/OnlyRusReport.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace cks;

// Lets a shared pointer to a report be a column of test data, as the last test needs.
Q_DECLARE_METATYPE(std::shared_ptr<cks::CReport>)
using officetest::CWorkbookReader;

// The figures below are those of tests/data/international_fixture.sql, counted
// by hand: telegrams A1 to A10 (April to July 2024) for "МЖД на АТ", B1 to B12
// (March 2024) for "Международная".
namespace {

const QDate kMay1(2024, 5, 1);
const QDate kJune30(2024, 6, 30);
const QDate kMarch1(2024, 3, 1);
const QDate kMarch31(2024, 3, 31);

// The March rows in the grid's order: direct, out, inp, s_sng, r_sng, s_zabugor, r_zabugor.
const char* const kMarch =
    "205094,3,3,1,2,0,0;205988,0,3,0,0,0,2;206-01,1,0,0,0,0,0;212-01,1,2,0,0,0,0;777-01,1,0,0,0,0,0;"
    "801-01,2,1,1,1,1,0;801-05,0,1,0,1,0,0;901-02,1,0,0,0,1,0;Итого,9,10,2,4,2,2";

// Sends statements [from, to) of a build on `connection` as the build would, and
// returns the rows of the last one that gave rows.
QList<QStringList> send(CDbConnection& connection, const QList<CStatement>& statements, int from, int to) {
    QList<QStringList> rows;
    for (int i = from; i < to; ++i) {
        CQuery query(connection);
        query.setSql(statements[i].sql, statements[i].bindings);
        query.open();
        // A statement without columns, such as one that creates or drops a table, has no rows to
        // fetch and leaves those collected so far.
        if (query.columnCount() == 0) continue;
        // Each select replaces the rows of the one before, so drops that follow the last select do
        // not lose its result.
        rows.clear();
        while (query.next()) {
            QStringList row;
            for (int c = 0; c < query.columnCount(); ++c) row << query.text(c);
            rows << row;
        }
    }
    // Empty when no statement in the range gave columns, or when the last that did found no rows.
    return rows;
}

}  // namespace

class TestInternationalLogic : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("international_logic")};
    // Opened in initTestCase and used by the builds of all tests, so a working table left behind
    // by one build would still be there for the next.
    CDbConnection m_connection;
    // Takes the exported workbooks and is deleted with the test object.
    QTemporaryDir m_dir;

    CReportContext context() { return reporttest::reportContext(); }
    QString exported(const CReport& report, const CReportTable& table, const QString& name) {
        return reporttest::exported(report, table, context(), m_dir, name);
    }

private slots:
    void initTestCase() { reporttest::openReporting(m_db, "international_fixture.sql", m_connection); }

    // ------------------------------------------------------------ "МЖД на АТ"

    // The period is bound as dates; the printed statement writes them as quoted days.
    void inter2AtSelect_data() {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("grouped");
        // The first 7 characters of a date are its year and month, as in "2024-05", and the first
        // 10 the whole day. Both are padded with zeros, so ordering by this text is ordering by
        // time.
        QTest::newRow("months") << 0 << "select left(s_date, 7) as `Месяц`, "
                                << " group by `Месяц` order by `Месяц`";
        QTest::newRow("days") << 1 << "select left(s_date, 10) as `Дата`, " << " group by `Дата` order by `Дата`";
        // Without grouping the select gives a single row, whatever the period holds.
        QTest::newRow("total") << 2 << "select 'Всего' as ` `, " << "";
    }
    void inter2AtSelect() {
        QFETCH(int, grouping);
        QFETCH(QString, column);
        QFETCH(QString, grouped);
        CInter2AtReport report;
        report.grouping = static_cast<CInter2AtReport::Grouping>(grouping);
        report.first = kMay1;
        report.last = kJune30;
        const QString sql = report.select();
        QVERIFY2(sql.startsWith(column), qPrintable(sql));
        // Both bounds belong to the period. Where country is null, country!=1 is not true in SQL,
        // so such a telegram gets in by its category alone.
        QVERIFY2(sql.contains("where s_date>=:from and s_date <=:to and sao_index is not null and "
                              "(category like '%М' or country!=1) "),
                 qPrintable(sql));
        // Asks both ways: the total must have no grouping at all, and not merely a different one.
        QCOMPARE(sql.contains(" group by "), !grouped.isEmpty());
        if (!grouped.isEmpty()) QVERIFY2(sql.endsWith(grouped), qPrintable(sql));
        const QList<CStatement> statements = report.statements(context());
        QCOMPARE(statements.size(), 1);
        QCOMPARE(statements[0].kind, CStatement::Kind::Select);
        QCOMPARE(statements[0].sql, sql);
        // The values travel beside the text, so the SQL is the same for every period.
        QCOMPARE(statements[0].bindings,
                 (CBindings{{QStringLiteral(":from"), QVariant(kMay1)}, {QStringLiteral(":to"), QVariant(kJune30)}}));
        // sqlWithValues puts the values into the text for reading; the statement itself keeps its
        // placeholders.
        const QString printed = sqlWithValues(m_connection, sql, statements[0].bindings);
        QVERIFY2(printed.contains("where s_date>='2024-05-01' and s_date <='2024-06-30' and"), qPrintable(printed));
    }

    // A1, A2 in May; A4 (by its category, source zone unknown), A9 and A10 in
    // June. Not counted: A3 (unknown source, category П), A5 (no subscriber), A6
    // (domestic), A7 and A8 (outside the period).
    void inter2AtCounts_data() {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("rows");
        // A1 and A2 make the 2 of May; A4, A9 and A10 the 3 of June.
        QTest::newRow("months") << 0 << kMay1 << kJune30 << "Месяц" << "2024-05,2;2024-06,3";
        // The same five telegrams by day, 1 + 1 + 2 + 1. The one of 30 June shows that the last
        // day is counted.
        QTest::newRow("days") << 1 << kMay1 << kJune30 << "Дата"
                              << "2024-05-15,1;2024-05-20,1;2024-06-01,2;2024-06-30,1";
        QTest::newRow("total") << 2 << kMay1 << kJune30 << "" << "Всего,5";
        // One day more at each end brings in A7 and A8, one in April and one in July, so the rows
        // are 1, 2, 3, 1.
        QTest::newRow("months, bounds are days of the period")
            << 0 << QDate(2024, 4, 30) << QDate(2024, 7, 1) << "Месяц" << "2024-04,1;2024-05,2;2024-06,3;2024-07,1";
        // With both bounds on one day, that day is still counted in full.
        QTest::newRow("one day") << 1 << QDate(2024, 6, 1) << QDate(2024, 6, 1) << "Дата" << "2024-06-01,2";
        // A count without grouping gives one row even when nothing matches, hence a zero and not
        // an empty table.
        QTest::newRow("no traffic: one total of zero") << 2 << QDate(2023, 1, 1) << QDate(2023, 1, 31) << ""
                                                       << "Всего,0";
        // With grouping there is no group to show when nothing matches, so the table is empty;
        // months without traffic get no row of zero.
        QTest::newRow("no traffic by month: no rows") << 0 << QDate(2023, 1, 1) << QDate(2023, 1, 31) << "Месяц"
                                                      << "";
    }
    void inter2AtCounts() {
        QFETCH(int, grouping);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, title);
        QFETCH(QString, rows);
        CInter2AtReport report;
        report.grouping = static_cast<CInter2AtReport::Grouping>(grouping);
        report.first = first;
        report.last = last;
        const CReportTable table = report.build(m_connection, context());
        // The first title follows the grouping. For the total it is the empty string, though the
        // select names that column with a blank.
        QCOMPARE(table.titles, (QStringList{title, QStringLiteral("Количество")}));
        QCOMPARE(table.rows, reporttest::rowsOf(rows));
        QVERIFY(table.failedSteps.isEmpty());
    }

    // Through the office: the template's head stays where the rows and titles go.
    void inter2AtExport_data() {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("rows");
        // Four days against the three rows of the template, so this case goes through the
        // insertion; the total does not.
        QTest::newRow("days: one row inserted") << 1 << "Дата" << 4;
        QTest::newRow("total: empty title") << 2 << "" << 1;
    }
    void inter2AtExport() {
        QFETCH(int, grouping);
        QFETCH(QString, title);
        QFETCH(int, rows);
        CInter2AtReport report;
        report.grouping = static_cast<CInter2AtReport::Grouping>(grouping);
        report.first = kMay1;
        report.last = kJune30;
        const CReportTable table = report.build(m_connection, context());
        QCOMPARE(table.rows.size(), rows);
        // The grouping is part of the name, so the two cases write different workbooks:
        // inter2at1.ods and inter2at2.ods.
        const CWorkbookReader book(exported(report, table, QStringLiteral("inter2at%1.ods").arg(grouping)));
        QCOMPARE(book.text(1, 1), QStringLiteral("Статистика МЖД телеграмм на сеть АТ за 01.05.2024 - 30.06.2024"));
        QCOMPARE(book.text(3, 1), title);
        QCOMPARE(book.text(3, 2), QStringLiteral("Количество"));  // the template's head stays
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(book.text(4 + r, 1), table.rows[r][0]);
            QCOMPARE(book.text(4 + r, 2), table.rows[r][1]);
        }
        // The row after the last must be empty. For the total that is row 5, still inside the
        // template's block, so no sample data may be left there.
        QCOMPARE(book.text(4 + rows, 1), QString());
    }

    // ---------------------------------------------------------- "Международная"

    void onlyRusStatements() {
        COnlyRusReport report;
        report.first = kMarch1;
        report.last = kMarch31;
        const QList<CStatement> statements = report.statements(context());
        const QStringList drops = COnlyRusReport::drops();
        QCOMPARE(drops.size(), 10);
        reporttest::checkStepwiseBuild(statements, drops);
        // Every table dropped is one that a step makes.
        for (const QString& drop : drops) {
            // The name of the table is the last word of the drop statement.
            const QString table = drop.section(QLatin1Char(' '), -1);
            const bool made = std::any_of(statements.begin(), statements.end(), [&](const CStatement& statement) {
                // The blank after the name makes it match whole, so a table whose name merely
                // begins the same way does not pass.
                return statement.sql.startsWith("create temporary table " + table + " ");
            });
            QVERIFY2(made, qPrintable(table));
        }
        for (const CStatement& statement : statements) {
            // Only the route itself is left out of the directions.
            QVERIFY2(!statement.sql.contains("s_zone<>'206' and s_direct<>'-10'"), qPrintable(statement.sql));
            QVERIFY2(!statement.sql.contains("r_zone<>'206' and r_direct<>'-10'"), qPrintable(statement.sql));
            const QString printed = sqlWithValues(m_connection, statement.sql, statement.bindings);
            // A step may read the sent side, the received side or neither. The range is demanded
            // just where the side's date is named, and "between" takes in both ends.
            for (const char* side : {"s_date", "r_date"})
                if (statement.sql.contains(side))
                    QVERIFY2(printed.contains(side + QStringLiteral(" between '2024-03-01' and '2024-03-31'")),
                             qPrintable(printed));
        }
        // The positions below are part of the check: a step added or moved shifts the statuses and
        // has to be followed here.
        const QList<COnlyRusReport::CStep> steps = report.steps();
        QCOMPARE(steps.size(), 13);
        QCOMPARE(steps[0].status, QStringLiteral("Создание шапки статистики"));
        QCOMPARE(steps[1].status, QStringLiteral("Выборка переданных телеграмм"));
        QCOMPARE(steps[2].status, QString());  // summed from the step before, under its status
        QCOMPARE(steps[3].status, QStringLiteral("Выборка переданных телеграмм СНГ и стран Балтии"));
        QCOMPARE(steps[5].status, QStringLiteral("Выборка принятых телеграмм"));
        QCOMPARE(steps[11].status, QStringLiteral("Формирование таблицы итога"));
        // Each side's telegrams are read by one step.
        for (int i = 0; i < steps.size(); ++i)
            QVERIFY2(steps[i].sql.contains(" from tlg ") == (i == 1 || i == 5), qPrintable(steps[i].sql));
    }

    // B1 to B12 counted by hand; the comments of the fixture name the cases.
    void onlyRusCounts_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("rows");
        QTest::newRow("March") << kMarch1 << kMarch31 << kMarch;
        // Five directions stay in the table even without traffic, as 205988 and 206-01 do here,
        // while 777-01, 801-05 and 901-02 appear just when they have some. The total adds up the
        // columns: out is 1 from 205094 and 1 from 212-01, which makes 2.
        QTest::newRow("one day: B1 and B2")
            << QDate(2024, 3, 5) << QDate(2024, 3, 5)
            << "205094,1,1,1,0,0,0;205988,0,0,0,0,0,0;206-01,0,0,0,0,0,0;212-01,1,0,0,0,0,0;"
               "801-01,0,1,0,1,0,0;Итого,2,2,1,1,0,0";
        // Nothing is counted, yet the five directions and the total remain, with zeros and not
        // blanks.
        QTest::newRow("no traffic: the channels with zeros")
            << QDate(2023, 1, 1) << QDate(2023, 1, 31)
            << "205094,0,0,0,0,0,0;205988,0,0,0,0,0,0;206-01,0,0,0,0,0,0;212-01,0,0,0,0,0,0;"
               "801-01,0,0,0,0,0,0;Итого,0,0,0,0,0,0";
        // "between" with its bounds reversed matches nothing, so the result is that of a period
        // without traffic and not an error.
        QTest::newRow("start after the end")
            << kMarch31 << kMarch1
            << "205094,0,0,0,0,0,0;205988,0,0,0,0,0,0;206-01,0,0,0,0,0,0;212-01,0,0,0,0,0,0;"
               "801-01,0,0,0,0,0,0;Итого,0,0,0,0,0,0";
    }
    void onlyRusCounts() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, rows);
        COnlyRusReport report;
        report.first = first;
        report.last = last;
        const CReportTable table = report.build(m_connection, context());
        QCOMPARE(table.titles, (QStringList{"Маршрутный индекс", "Исх Всего", "Вх Всего", "Исх СНГ и Балтия",
                                            "Вх СНГ и Балтия", "Исх Д.З.", "Вх Д.З."}));
        QCOMPARE(table.rows, reporttest::rowsOf(rows));
        // The total is marked by the kind of its row, and it must be the last one.
        for (int r = 0; r < table.rows.size(); ++r)
            QCOMPARE(table.rowKind(r), r + 1 == table.rows.size() ? CRowKind::Total : CRowKind::Data);
        // Asked on the connection that ran the build, since a temporary table cannot be seen from
        // another. That connection stays open, so the table would otherwise remain.
        QVERIFY(!reporttest::workingTableExists(m_connection, "sngresult"));  // dropped after the build
    }

    void onlyRusExport() {
        COnlyRusReport report;
        report.first = kMarch1;
        report.last = kMarch31;
        // Collects the statuses in the order in which the build reports them.
        QStringList announced;
        const CReportTable table =
            report.build(m_connection, context(), nullptr, [&](const QString& status) { announced << status; });
        // Eight directions and the total.
        QCOMPARE(table.rows.size(), 9);
        // The window shows each step as it starts.
        QCOMPARE(announced.size(), 7);
        QCOMPARE(announced.first(), QStringLiteral("Создание шапки статистики"));
        QCOMPARE(announced.last(), QStringLiteral("Формирование таблицы итога"));
        const CWorkbookReader book(exported(report, table, "onlyrus.ods"));
        QCOMPARE(book.text(2, 3), QStringLiteral("Статистика за период с 01.03.2024 по 31.03.2024"));
        // B..H take direct, inp, out, r_sng, s_sng, r_zabugor, s_zabugor.
        const QList<QStringList> expected = reporttest::rowsOf(
            "205094,3,3,2,1,0,0;205988,3,0,0,0,2,0;206-01,0,1,0,0,0,0;212-01,2,1,0,0,0,0;777-01,0,1,0,0,0,0;"
            "801-01,1,2,1,1,0,1;801-05,1,0,1,0,0,0;901-02,0,1,0,0,0,1;Итого,10,9,4,2,2,2");
        // The rows start at row 4 and column B. 205988 has out 0 and inp 3 in the grid, so its
        // cells C and D read 3 and 0.
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < COnlyRusReport::kColumns; ++c) QCOMPARE(book.text(4 + r, 2 + c), expected[r][c]);
        // The figures arrive as numbers, not as text that looks like them.
        QVERIFY(book.isNumber(4, 3));
        // Nine rows from row 4 end in row 12, so row 13 must be empty.
        QCOMPARE(book.text(13, 2), QString());
        QCOMPARE(book.text(4, 1), QString());
    }

    // ----------------------------------------------------------------- runner

    void commands_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("grouping");
        // No --group is given, so this row also fixes the default, months.
        QTest::newRow("inter2at") << "inter2at" << QStringList{"--date", "2024-05-01", "--to", "2024-06-30"} << "" << 0;
        QTest::newRow("inter2at by day")
            << "inter2at" << QStringList{"--date", "2024-05-01", "--to", "2024-06-30", "--group", "days"} << "" << 1;
        // An unknown grouping is refused with a message and does not fall back to months. The last
        // value of a refused row is not looked at.
        QTest::newRow("inter2at: bad grouping")
            << "inter2at" << QStringList{"--date", "2024-05-01", "--group", "weeks"}
            << "--group needs months, days or total" << 0;
        QTest::newRow("onlyrus") << "onlyrus" << QStringList{"--date", "2024-03-01", "--to", "2024-03-31"} << "" << 0;
        // The command refuses reversed dates, although the report itself would build with them and
        // give zeros.
        QTest::newRow("onlyrus: end before start")
            << "onlyrus" << QStringList{"--date", "2024-03-31", "--to", "2024-03-01"} << "--to is before --date" << 0;
    }
    void commands() {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(int, grouping);
        const std::unique_ptr<CReport> made = reporttest::madeByCommand(name, arguments, error);
        if (!made) return;  // refused as expected, or failed already
        // The type of the report made tells which of the two commands this is; this one has no
        // grouping to compare.
        if (const auto* onlyRus = dynamic_cast<const COnlyRusReport*>(made.get())) {
            QCOMPARE(onlyRus->first, kMarch1);
            QCOMPARE(onlyRus->last, kMarch31);
            return;
        }
        const auto* inter2At = dynamic_cast<const CInter2AtReport*>(made.get());
        QVERIFY(inter2At);
        QCOMPARE(static_cast<int>(inter2At->grouping), grouping);
        QCOMPARE(inter2At->first, kMay1);
        QCOMPARE(inter2At->last, kJune30);
    }

    // Two workstations building at once: each build's working tables are its own,
    // so a build that runs in the middle of another one, on tables of the same
    // names, neither breaks it nor changes its figures, nor gets other figures itself.
    void buildsAtOnceKeepTheirWorkingTables_data() {
        QTest::addColumn<std::shared_ptr<CReport>>("interrupted");
        QTest::addColumn<std::shared_ptr<CReport>>("between");
        // Each call makes a report of its own, so the two builds share no object, just the names
        // of their tables.
        auto onlyRus = [] {
            auto report = std::make_shared<COnlyRusReport>();
            report->first = kMarch1;
            report->last = kMarch31;
            return report;
        };
        // The conversion is needed: a value must have exactly the type of its column, and the
        // lambda returns a pointer to the derived class.
        QTest::newRow("two international") << std::shared_ptr<CReport>(onlyRus()) << std::shared_ptr<CReport>(onlyRus());
    }
    void buildsAtOnceKeepTheirWorkingTables() {
        QFETCH(std::shared_ptr<CReport>, interrupted);
        QFETCH(std::shared_ptr<CReport>, between);
        const QList<CStatement> statements = interrupted->statements(context());
        // Drops may follow the last select, so the middle is measured from that select and not
        // from the end of the list.
        int lastSelect = 0;
        for (int i = 0; i < statements.size(); ++i)
            if (statements[i].kind == CStatement::Kind::Select) lastSelect = i;
        // The interrupted build gets its own connection, as a second workstation would; the other
        // build runs on m_connection.
        CDbConnection first;
        first.params() = m_db.reportParams();
        first.open();
        // The undisturbed run gives the rows to compare with. It sends the whole list, drops
        // included, so the same connection can go through the list again.
        const QList<QStringList> alone = send(first, statements, 0, statements.size());
        QVERIFY(!alone.isEmpty());
        // Must be built before the first half is sent, or it would not be an undisturbed result.
        const CReportTable betweenAlone = between->build(m_connection, context());

        // Half of the way to the last select, so that select falls into the second half and its
        // rows are those compared below.
        const int half = lastSelect / 2;
        // Were the middle already a drop, the build would not be interrupted while it works with
        // its tables.
        QVERIFY(statements[half].kind != CStatement::Kind::Cleanup);
        send(first, statements, 0, half);
        // At this moment the first connection holds the tables of its unfinished build, and this
        // build makes and drops its own under the same names.
        const CReportTable betweenAtOnce = between->build(m_connection, context());
        // Goes on from the very statement where it stopped; it succeeds just when its tables are
        // still there and unchanged.
        QCOMPARE(send(first, statements, half, statements.size()), alone);
        QCOMPARE(betweenAtOnce.rows, betweenAlone.rows);
    }
};

QTEST_MAIN(TestInternationalLogic)
#include "test_international_logic.moc"
