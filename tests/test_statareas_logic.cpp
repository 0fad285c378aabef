// The statistical-area reports on the fixture tests/data/areas_fixture.sql (its
// figures are counted by hand in its comments): their tables, their statements
// as --print-sql shows them, and one export per template through the office.
#include "core/SqlText.h"
#include "reports/areas/logic/DirExchangeReport.h"
#include "reports/areas/logic/Form4Report.h"
#include "reports/areas/logic/TransitExchangeReport.h"
#include "reports/areas/logic/TypeAndCatReport.h"
#include "tests/support/AreasFixture.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using namespace areasfixture;
using officetest::CWorkbookReader;
using Kind = CAreaPeriod::Kind;
using Tab = CTypeAndCatReport::Tab;

// Lets QVariant carry these types, which the test data columns and QFETCH rely on. The macro has
// to stand outside every namespace.
Q_DECLARE_METATYPE(CAreaPeriod::Kind)
Q_DECLARE_METATYPE(CAreaType)
Q_DECLARE_METATYPE(std::shared_ptr<cks::CReport>)

namespace {

// Empty parts are kept: "9,,8" gives three cells with a blank in the middle, which is how the line
// without a figure is written in the expected values.
QStringList lines(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(',')); }

// Column "Величина", rows 1 to 10 of the grid.
QStringList form4Values(const CReportTable& table) {
    QStringList values;
    // value() gives an empty string for a row that is too short, where operator[] would read out
    // of range.
    for (const QStringList& row : table.rows) values << row.value(CForm4Report::kValue);
    return values;
}

// Drops the caption in the first cell and joins the rest, so {"caption", "0", "2"} becomes "0,2"
// and figures can be compared without repeating the captions.
QString valuesOf(const QStringList& cells) { return cells.mid(1).join(QLatin1Char(',')); }

// The report by direction for zone 212 in March. An empty direction means the whole zone;
// otherwise the text is the start of the directions to take. The unclassified side tables are not
// attached here, so a test that wants them sets them itself.
CDirExchangeReport march212(const QString& direction, CAreaType type) {
    CDirExchangeReport report;
    report.period = CAreaPeriod{Kind::Month, kMarch15, {}};
    report.type = type;
    report.zone = QStringLiteral("212");
    report.direction = direction;
    return report;
}

// Makes a report and hands it out as its base class, the exact type of the "report" data column.
// Any report with `period` and `type` members fits.
template <class Report>
std::shared_ptr<CReport> configured(CAreaPeriod period, CAreaType type) {
    auto report = std::make_shared<Report>();
    report->period = period;
    report->type = type;
    return report;
}

}  // namespace

// The tests share one database and one connection. They only read the fixture, except for the test
// that renames a column of tlg and renames it back before it checks anything.
class TestStatAreasLogic : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("statareas_logic")};
    // Declared after m_db and therefore destroyed before it, so the connection does not outlive
    // the database it uses.
    CDbConnection m_connection;
    // Receives the exported workbooks and is deleted with its contents when the test object goes.
    QTemporaryDir m_dir;

    CReportContext context() { return reporttest::reportContext(); }
    // Runs a statement on the shared connection and returns its cells as text. The same connection
    // matters: temporary tables made by one call are visible only there. It also serves for
    // statements whose rows nobody looks at.
    QList<QStringList> rowsOf(const QString& sql, const CBindings& bindings) {
        CQuery query(m_connection);
        query.setSql(sql, bindings);
        query.open();
        QList<QStringList> rows;
        while (query.next()) {
            QStringList row;
            for (int c = 0; c < query.columnCount(); ++c) row << query.text(c);
            rows << row;
        }
        return rows;
    }
    // Builds the September report for one tab. The report is taken by reference because the caller
    // reads both tables from it afterwards with builtTable(); the type is left as the caller set
    // it.
    CReportTable buildTypeAndCat(CTypeAndCatReport& report, Tab tab) {
        report.period = CAreaPeriod{Kind::Month, kSeptember15, kSeptember15};
        report.tab = tab;
        return report.build(m_connection, context());
    }

private slots:
    void initTestCase() { reporttest::openReporting(m_db, "areas_fixture.sql", m_connection); }

    // ------------------------------------------------------------ Форма №4

    // The same telegrams give other figures by the indexes than by the channels;
    // 224 repeats 223 and 212 is 210 less 221 either way.
    void form4Counts_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QDate>("date1");
        QTest::addColumn<QDate>("date2");
        QTest::addColumn<CAreaType>("type");
        QTest::addColumn<QStringList>("values");
        // The last day of the month is chosen on purpose: the figures have to cover January from
        // its first day, not start at the 31st.
        QTest::newRow("month of 31 January by channels")
            << Kind::Month << kJan31 << QDate() << CAreaType::Channels << form4JanuaryByChannels();
        // The ten figures show the relations named above: the third, 8, is the first, 9, less the
        // fifth, 1, and the sixth and seventh are both 2. The second is blank.
        QTest::newRow("month of 31 January by reference data")
            << Kind::Month << kJan31 << QDate() << CAreaType::Reference << lines("9,,8,2,1,2,2,3,1,2");
        // Without traffic every counted line shows 0 and the second line stays blank; no line is
        // dropped.
        QTest::newRow("a day without traffic")
            << Kind::Day << QDate(2024, 1, 2) << QDate() << CAreaType::Channels << lines("0,,0,0,0,0,0,0,0,0");
        // The two limits are not swapped: no date is both on or after the 31st and on or before
        // the 1st, so the build succeeds with zeros.
        QTest::newRow("a start after the end")
            << Kind::Range << QDate(2024, 1, 31) << QDate(2024, 1, 1) << CAreaType::Channels
            << lines("0,,0,0,0,0,0,0,0,0");
    }
    void form4Counts() {
        QFETCH(Kind, kind);
        QFETCH(QDate, date1);
        QFETCH(QDate, date2);
        QFETCH(CAreaType, type);
        QFETCH(QStringList, values);
        CForm4Report report;
        report.period = {kind, date1, date2};
        report.type = type;
        const CReportTable table = report.build(m_connection, context());
        QCOMPARE(table.titles, (QStringList{"Показатель", "№ строки", "Величина"}));
        QCOMPARE(table.rows.size(), CForm4Report::kLines);
        QCOMPARE(table.rows[1], (QStringList{"  в том числе", "", ""}));
        // The tenth line has no number of its own. It is also the line the export leaves out, as
        // form4Workbook() checks.
        QCOMPARE(table.rows[9][1], QStringLiteral("---"));
        QCOMPARE(form4Values(table), values);
        QVERIFY(table.failedSteps.isEmpty());
    }

    // ---------------------------------------------- exchange by direction

    // The direction's traffic whose other side has no area is in the side tables
    // only; a table without rows gets no heads.
    void unclassifiedSideTables_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<CAreaType>("type");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("whole zone") << "" << CAreaType::Channels << QDate() << kMarchUnclassifiedIn
                                    << kMarchUnclassifiedOut;
        // The start "1" narrows only the outgoing side here: the incoming rows are the same as for
        // the whole zone. The second cell, "01 777xxx", joins a 0, the net type and the beginning
        // of the index.
        QTest::newRow("directions beginning with 1")
            << "1" << CAreaType::Channels << QDate() << kMarchUnclassifiedIn << "777xxx,01 777xxx,1";
        QTest::newRow("by the indexes") << "" << CAreaType::Reference << QDate() << kMarchUnclassifiedIn
                                        << kMarchUnclassifiedOut;
        QTest::newRow("a day without any") << "" << CAreaType::Channels << kMarch5 << "" << "";
    }
    void unclassifiedSideTables() {
        QFETCH(QString, direction);
        QFETCH(CAreaType, type);
        QFETCH(QDate, day);
        QFETCH(QString, in);
        QFETCH(QString, out);
        CDirExchangeReport report = march212(direction, type);
        // An invalid day keeps the month that march212() set.
        if (day.isValid()) report.period = CAreaPeriod{Kind::Day, day, {}};
        // build() fills this shared object besides returning the main table, which is of no
        // interest here and is dropped.
        report.unclassified = std::make_shared<CUnclassifiedTraffic>();
        report.build(m_connection, context());
        // Tells a build that found nothing from one that never ran: on the day without any such
        // traffic rows and heads are empty, but `built` is still set.
        QVERIFY(report.unclassified->built);
        QCOMPARE(report.unclassified->in.rows, reporttest::rowsOf(in));
        QCOMPARE(report.unclassified->out.rows, reporttest::rowsOf(out));
        QCOMPARE(report.unclassified->in.titles,
                 in.isEmpty() ? QStringList() : QStringList({"Зона", "Исх з.", "К-во"}));
        QCOMPARE(report.unclassified->out.titles,
                 out.isEmpty() ? QStringList() : QStringList({"Зона", "Инд", "К-во"}));
    }

    // A side's working table that cannot be made ends the build with the server's
    // own reason, not with the missing table of the selects after it, and leaves
    // no working table behind.
    void aSideTableThatFailsEndsTheBuildWithItsOwnError() {
        // Renaming the column makes the creation of direx_r fail, as its select reads src_index.
        // The change is real and not part of a transaction, so it has to be reversed below.
        m_db.exec("alter table tlg change src_index src_index_away varchar(6)");
        QString error;
        try {
            march212(QString(), CAreaType::Channels).build(m_connection, context());
        } catch (const CDbError& failure) {
            // If nothing is thrown, `error` stays empty and the check for the column name below
            // fails.
            error = failure.text();
        }
        // Restored before the checks, because a failing QVERIFY2 leaves the function and the later
        // tests would then miss the column. The statement repeats "not null", which the first one
        // dropped.
        m_db.exec("alter table tlg change src_index_away src_index varchar(6) not null");
        QVERIFY2(error.contains("src_index"), qPrintable(error));
        // Looked up on the connection that ran the build, since a temporary table is seen by its
        // own connection only and would survive there into the next build.
        for (const char* table : {"direx_r", "direx_s"})
            QVERIFY2(!reporttest::workingTableExists(m_connection, table), table);
    }

    // ---------------------------------------------------- transit exchange

    void transitCounts_data() {
        QTest::addColumn<CAreaType>("type");
        QTest::addColumn<QString>("rows");
        QTest::newRow("by channels") << CAreaType::Channels << kTransitByChannels;
        // Rows are parted by ";" and cells by ",". A pair without traffic is blank while a total
        // is 0. The last column adds up the rows, 1 + 1 + 5 + 5 + 0 = 12, and the last row gives
        // the same 1 + 0 + 8 + 3 + 0.
        QTest::newRow("by the indexes") << CAreaType::Reference
                                        << "ЦТ,,,1,,,1;МП,,,1,,,1;РФ,1,,1,3,,5;СНГ,,,5,,,5;ДЗ,,,,,,0;Всего,1,0,8,3,0,12";
    }
    // Areas given (the window's) or read by the build (the runner's) give one table.
    void transitCounts() {
        QFETCH(CAreaType, type);
        QFETCH(QString, rows);
        CTransitExchangeReport report;
        report.period = CAreaPeriod{Kind::Month, kMarch15, {}};
        report.type = type;
        // The areas are still unset here, so this build reads them itself.
        const CReportTable read = report.build(m_connection, context());
        report.areas = CTransitExchangeReport::readAreas(m_connection);
        // With the areas given only the traffic statement is left.
        QCOMPARE(report.statements(context()).size(), 1);
        const CReportTable given = report.build(m_connection, context());
        for (const CReportTable& table : {read, given}) {
            QCOMPARE(table.titles, kTransitHeads);
            QCOMPARE(table.rows, reporttest::rowsOf(rows));
            // Five areas come first, so index 5 is the grand total.
            QCOMPARE(table.rowKind(5), CRowKind::Total);
        }
    }

    // No areas: the two heads and a grand total of 0, whatever the traffic.
    void transitWithoutAreas() {
        // A database of its own without areas. The one telegram lies in the chosen month, which
        // shows that the 0 comes from the missing areas and not from missing traffic.
        const CTestDb empty(QStringLiteral("statareas_no_areas"));
        empty.exec(
            "insert into tlg(r_date, r_time, r_zone, r_direct, r_channel, s_date, s_zone, s_direct, s_channel, "
            "netindex, src_index, source_cks, category) values ('2024-03-05','08:00:00','205','988','01',"
            "'2024-03-05','212','-01','01','212001','205001','205','П')");
        CDbConnection connection;
        connection.params() = empty.reportParams();
        connection.open();
        CTransitExchangeReport report;
        report.period = CAreaPeriod{Kind::Month, kMarch5, {}};
        const CReportTable table = report.build(connection, context());
        QCOMPARE(table.titles, (QStringList{"", "Всего"}));
        QCOMPARE(table.rows, reporttest::rowsOf("Всего,0"));
        report.areas = CTransitExchangeReport::readAreas(connection);
        // Before a build the total is blank; only build() writes the 0.
        QCOMPARE(report.layout(context()).rows, reporttest::rowsOf("Всего,"));
    }

    // ------------------------------------------- kinds and categories

    // By the indexes only U10's sender lies elsewhere (801009: area 10, not 3).
    void typeAndCatByReferenceData() {
        CTypeAndCatReport report;
        report.type = CAreaType::Reference;
        // The returned tab does not matter: one build fills both tables, and the checks read them
        // through builtTable().
        buildTypeAndCat(report, Tab::Out);
        QCOMPARE(valuesOf(report.builtTable(Tab::Out).rows[0]), QString::fromUtf8(kSeptemberOutgoingTotal));
        const QList<QStringList> in = report.builtTable(Tab::In).rows;
        // Indexes count from 0, so in[4] is row 5 and in[7] is row 8. The five values are ЦТ by
        // telex, the rest of ЦТ, their sum, МП and the total, for instance 1 + 2 = 3 and 3 + 1 = 4
        // in "1,2,3,1,4".
        QCOMPARE(valuesOf(in[4]), QStringLiteral("0,0,0,0,0"));
        QCOMPARE(valuesOf(in[7]), QStringLiteral("0,2,2,0,2"));
        QCOMPARE(valuesOf(in[1]), QStringLiteral("1,2,3,1,4"));
        QCOMPARE(valuesOf(in[6]), QStringLiteral("0,2,2,1,3"));
    }

    void typeAndCatOneBuildFillsBothTables() {
        CTypeAndCatReport report;
        const CReportTable shown = buildTypeAndCat(report, Tab::Out);
        QCOMPARE(shown.rows, report.builtTable(Tab::Out).rows);
        QCOMPARE(shown.rows[1][0], QStringLiteral("1.1. .Исходящие внутренние"));
        QCOMPARE(valuesOf(shown.rows[0]), QString::fromUtf8(kSeptemberOutgoingTotal));
        const CReportTable in = report.builtTable(Tab::In);
        QCOMPARE(in.rows[9][0], QStringLiteral("1.3. Исходящие не классифицированные"));
        QCOMPARE(valuesOf(in.rows[0]), QString::fromUtf8(kSeptemberIncomingTotal));
        // Row 13 holds average words per telegram, so its total of 20 lies between 30 and 11
        // instead of adding them.
        QCOMPARE(valuesOf(in.rows[12]), QStringLiteral("0,30,30,11,20"));
    }

    // ------------------------------------------------------- --print-sql

    // A statement printed with its values written in runs as it stands and reads
    // what the bound statement reads.
    void printedStatementsRun_data() {
        QTest::addColumn<std::shared_ptr<CReport>>("report");
        const CAreaPeriod january{Kind::Month, kJan31, {}};
        QTest::newRow("form4, a month") << configured<CForm4Report>(january, CAreaType::Channels);
        QTest::newRow("form4, a range by the indexes")
            << configured<CForm4Report>({Kind::Range, QDate(2023, 12, 31), kJan31}, CAreaType::Reference);
        auto direction = std::make_shared<CDirExchangeReport>(march212(QStringLiteral("1"), CAreaType::Channels));
        // The cast is needed: a test data row accepts only the exact type of its column, and a
        // pointer to the derived report would be refused.
        QTest::newRow("direxchange, directions beginning with 1") << std::shared_ptr<CReport>(direction);
        auto zone = std::make_shared<CDirExchangeReport>(march212(QString(), CAreaType::Reference));
        zone->period = CAreaPeriod{Kind::Day, kMarch5, {}};
        QTest::newRow("direxchange, a day by the indexes") << std::shared_ptr<CReport>(zone);
        QTest::newRow("transit")
            << configured<CTransitExchangeReport>({Kind::Month, kMarch15, {}}, CAreaType::Channels);
        QTest::newRow("typecat") << configured<CTypeAndCatReport>({Kind::Month, kSeptember15, {}}, CAreaType::Channels);
    }
    void printedStatementsRun() {
        QFETCH(std::shared_ptr<CReport>, report);
        // Counts the rows of all selects together. Two empty results are equal too, so without the
        // final check a report that reads nothing would pass.
        qsizetype read = 0;
        for (const CStatement& statement : report->statements(context())) {
            // A statement may carry values that its text does not mention; only those it names are
            // bound.
            CBindings named;
            for (const auto& binding : statement.bindings)
                if (namesPlaceholder(statement.sql, binding.first)) named.push_back(binding);
            const QString printed = sqlWithValues(m_connection, statement.sql, statement.bindings);
            // A colon left over means a placeholder that got no value.
            QVERIFY2(!printed.contains(QLatin1Char(':')), qPrintable(printed));
            // A working table is made once, by its printed text; the selects after it read it.
            if (statement.kind == CStatement::Kind::Cleanup || statement.sql.startsWith(QStringLiteral("create "))) {
                // Run once only, since a second "create" would fail on the existing table. The
                // statements keep their order, so the selects find the tables and the last drops
                // remove them.
                rowsOf(printed, {});
                continue;
            }
            const QList<QStringList> rows = rowsOf(statement.sql, named);
            QCOMPARE(rowsOf(printed, {}), rows);
            read += rows.size();
        }
        QVERIFY(read > 0);
    }

    // -------------------------------------------- through the office

    // Thousands of telegrams into C6:C14, as the template shows them.
    void form4Workbook() {
        CForm4Report report;
        // layout() gives the captions without figures and without a query, so the numbers can be
        // chosen freely.
        CReportTable table = report.layout(context());
        const QStringList values = lines("1234,,1200,5,34,70,70,999999,0,17");
        for (int line = 0; line < CForm4Report::kLines; ++line) table.rows[line][CForm4Report::kValue] = values[line];
        const CWorkbookReader book(reporttest::exported(report, table, context(), m_dir, "form4.ods"));
        // With three decimals.
        const QStringList expected = lines("1.234,,1.200,0.005,0.034,0.070,0.070,999.999,0.000");
        for (int r = 0; r < expected.size(); ++r) {
            QCOMPARE(book.text(6 + r, 3), expected[r]);
            // The second line stays an empty cell, hence no number there.
            QCOMPARE(book.isNumber(6 + r, 3), r != 1);
        }
        QCOMPARE(book.text(15, 3), QString());
        QCOMPARE(book.text(6, 2), QStringLiteral("210"));  // the template's line numbers stay
    }

    // The whole grid, heads included, from B3 without borders.
    void directionWorkbook() {
        const CDirExchangeReport report = march212(QString(), CAreaType::Channels);
        const CReportTable table = report.build(m_connection, context());
        const CWorkbookReader book(reporttest::exported(report, table, context(), m_dir, "directex.ods"));
        // Heads and rows are compared as one grid: row r, column c of it lies in sheet row 3 + r,
        // column 2 + c, both counted from 1.
        const QList<QStringList> grid = QList<QStringList>{table.titles} + reporttest::rowsOf(kMarchByChannels);
        for (int r = 0; r < grid.size(); ++r)
            for (int c = 0; c < 3; ++c) QCOMPARE(book.text(3 + r, 2 + c), grid[r][c]);
        QVERIFY(book.isNumber(4, 3));
        QVERIFY(book.hasNoBorders(4, 2));
        // The first row below the grid and the first column to its right have to be empty.
        QCOMPARE(book.text(3 + grid.size(), 2), QString());
        QCOMPARE(book.text(3, 5), QString());
    }

    // With five areas the grid is seven by seven: heads, areas and grand total downwards,
    // captions, areas and totals across. It takes B3:H9, so the grand total is in row 9, column 8,
    // and row 10 is empty.
    void transitWorkbook() {
        CTransitExchangeReport report;
        report.period = CAreaPeriod{Kind::Month, kMarch15, {}};
        const CReportTable table = report.build(m_connection, context());
        const CWorkbookReader book(reporttest::exported(report, table, context(), m_dir, "tranzit.ods"));
        const QList<QStringList> grid = QList<QStringList>{kTransitHeads} + reporttest::rowsOf(kTransitByChannels);
        for (int r = 0; r < grid.size(); ++r)
            for (int c = 0; c < grid[r].size(); ++c) QCOMPARE(book.text(3 + r, 2 + c), grid[r][c]);
        QVERIFY(book.isNumber(9, 8));  // the grand total
        QVERIFY(book.hasNoBorders(4, 3));
        QCOMPARE(book.text(10, 2), QString());
    }

    void typeAndCatWorkbook() {
        CTypeAndCatReport report;
        // Built for the incoming tab, yet the export has to fill both sheets from this one build.
        const CReportTable table = buildTypeAndCat(report, Tab::In);
        CWorkbookReader book(reporttest::exported(report, table, context(), m_dir, "typeandcat.ods"));
        for (Tab tab : {Tab::In, Tab::Out}) {
            book.selectSheet(tab == Tab::In ? 1 : 2);
            const QList<QStringList> rows = report.builtTable(tab).rows;
            for (int r = 0; r < CTypeAndCatReport::kRows; ++r)
                for (int c = 0; c < CTypeAndCatReport::kColumns; ++c)
                    QCOMPARE(book.text(5 + r, 2 + c), rows[r][c]);
            QVERIFY(book.isNumber(5, 3));
            // The 32 rows start at row 5 and end at row 36, so 37 is the first one below.
            QCOMPARE(book.text(37, 2), QString());
        }
        book.selectSheet(2);
        QCOMPARE(book.text(5, 2), QStringLiteral("1. Исходящие телеграммы (всего)"));
        // Column 7 is the last of the six columns from B on, the total of the row.
        QCOMPARE(book.text(5, 7), QStringLiteral("8"));
    }
};

QTEST_MAIN(TestStatAreasLogic)
#include "test_statareas_logic.moc"
