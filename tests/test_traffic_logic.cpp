/*
 * Checks the "Прочая" and "Люкс" reports without any window, following a report from its settings
 * to its statements, its built table and its workbook. Statements are looked at twice: with named
 * placeholders and separate bindings, and as the text sent, where the values are written in. The
 * printed form is then run against the same fixture and must give the figures of the build, which
 * ties the text to the results. The base suite supplies the connection, the context, the sent
 * texts and the export, and is opened once before the other slots.
 */
#include "reports/traffic/logic/LuxStatReport.h"
#include "reports/traffic/logic/OtherStatReport.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"

#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

// The figures below are those of tests/data/traffic_fixture.sql (June 2024,
// local zone 205), counted by hand from its ten telegrams T1 to T10.
namespace {

// The 10th is the usual start; an end on the same day or on the 11th chooses between the day and
// the period form.
const QDate kJune10(2024, 6, 10);
const QDate kJune11(2024, 6, 11);

// Stops the whole program on a refused code, so a mistyped code in a test cannot pass for an empty
// result.
COtherObject object(const QString& code) {
    const std::optional<COtherObject> parsed = parseOtherObject(code);
    if (!parsed) qFatal("refused: %s", qPrintable(code));
    return *parsed;
}

// Returns the first binding of that name. For a name that is not bound the result is an invalid
// QVariant, which reads as an empty string or a null date and so fails the comparisons below.
QVariant boundValue(const CStatement& statement, const QString& name) {
    for (const auto& [placeholder, value] : statement.bindings)
        if (placeholder == name) return value;
    return {};
}

// The statements of "Люкс" in the order a build sends them.
enum LuxStep { LuxSent = 6, LuxSeed, LuxReceived, LuxJoin, LuxSelect };

}  // namespace

// The slots lean on the inherited members: open() fills m_connection, and context(), sentTexts()
// and exported() serve the reports made in each slot.
class TestTrafficLogic : public reporttest::CReportSuite {
    Q_OBJECT

public:
    TestTrafficLogic() : CReportSuite(QStringLiteral("traffic_logic"), QStringLiteral("traffic_fixture.sql")) {}

private slots:
    // Opened here rather than in the constructor, because Qt Test skips the test functions when
    // initTestCase fails.
    void initTestCase() { open(); }

    // -------------------------------------------------------------- "Прочая"

    void objectCodes_data() {
        // Each refused row breaks one rule at a time: the length, a character at a given place, or
        // the channel's value.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("label");
        QTest::newRow("empty: the centre") << "" << true << "ЦКС-Ж";
        QTest::newRow("zone") << "244" << true << "244";
        // The label fills in "/00" for the channel that was not given.
        QTest::newRow("direction") << "141988" << true << "141988/00";
        QTest::newRow("direction with a dash") << "141-88" << true << "141-88/00";
        QTest::newRow("channel") << "141094/01" << true << "141094/01";
        // The label's own "/00" is not accepted as input: whoever wants the whole direction leaves
        // the channel out.
        QTest::newRow("channel 00") << "141094/00" << false << "";
        QTest::newRow("5 characters") << "14109" << false << "";
        QTest::newRow("7 characters") << "141094/" << false << "";
        QTest::newRow("8 characters") << "141094/0" << false << "";
        QTest::newRow("letter in the zone") << "24a" << false << "";
        QTest::newRow("dash in the zone") << "-41" << false << "";
        // Compare "141-88" above: the dash has one permitted place, the first character of the
        // direction.
        QTest::newRow("dash at position 5") << "1410-8" << false << "";
        QTest::newRow("no slash") << "141094-01" << false << "";
        QTest::newRow("letter in the channel") << "141094/0a" << false << "";
        QTest::newRow("quote") << "24'" << false << "";
        // It has the length of a full code with a channel, so it is the check of the single
        // characters that must stop it.
        QTest::newRow("SQL of the same length") << "1' or 1=1" << false << "";
        QTest::newRow("blank") << " " << false << "";
    }
    void objectCodes() {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        const std::optional<COtherObject> parsed = parseOtherObject(code);
        QCOMPARE(parsed.has_value(), accepted);
        // QTEST looks up the column "label" itself, which is why it is not fetched above.
        if (parsed) QTEST(parsed->label(), "label");
    }

    // The code's parts and the dates are bound; the sent text has them written in.
    void otherStatementsBindTheCode_data() {
        // Two texts for each row: one with placeholders as the statement holds it, one with the
        // values filled in.
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("dns");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("receivedSent");
        // A single day needs :from alone; :to appears in the period form.
        QTest::newRow("a day") << kJune10 << false
                               << "select count(*) from tlg where R_DATE=:from and R_ZONE=:zone and R_DIRECT=:direct"
                                  " and R_CHANNEL=:channel and category!='Д'"
                               << "select count(*) from tlg where R_DATE='2024-06-10' and R_ZONE='205' and "
                                  "R_DIRECT='094' and R_CHANNEL='01' and category!='Д'";
        // With withDns set, the condition on the category disappears from both texts.
        QTest::newRow("a period, +ДНС") << kJune11 << true
                                        << "select count(*) from tlg where R_DATE>=:from and R_DATE<=:to"
                                           " and R_ZONE=:zone and R_DIRECT=:direct and R_CHANNEL=:channel"
                                        << "select count(*) from tlg where R_DATE>='2024-06-10' and "
                                           "R_DATE<='2024-06-11' and R_ZONE='205' and R_DIRECT='094' and "
                                           "R_CHANNEL='01'";
    }
    void otherStatementsBindTheCode() {
        QFETCH(QDate, last);
        QFETCH(bool, dns);
        COtherStatReport report;
        report.first = kJune10;
        report.last = last;
        report.withDns = dns;
        report.objects = {object("205094/01")};
        const QList<CStatement> statements = report.statements(context());
        QCOMPARE(statements.size(), 3);
        QCOMPARE(statements[0].sql, QStringLiteral("select name from direct where zone=:zone and idx=:direct"));
        QTEST(statements[1].sql, "received");
        // The search is case-sensitive and the placeholders are in lower case, so just the column
        // prefixes change; :direct and the rest stay.
        QCOMPARE(statements[2].sql, QString(statements[1].sql).replace("R_", "S_"));
        for (const CStatement& statement : statements) {
            // Neither the zone nor the year may be in the text, which shows that both the code and
            // the dates are bound.
            QVERIFY(!statement.sql.contains("205") && !statement.sql.contains("2024"));
            QCOMPARE(boundValue(statement, ":zone").toString(), QStringLiteral("205"));
            // The start date is bound to all three statements, even to the name lookup, whose text
            // does not use it.
            QCOMPARE(boundValue(statement, ":from").toDate(), kJune10);
        }
        QCOMPARE(boundValue(statements[1], ":channel").toString(), QStringLiteral("01"));
        QCOMPARE(report.title(), last == kJune10 ? QStringLiteral("Статистика обмена за 10.06.2024")
                                                 : QStringLiteral("Статистика обмена с 10.06.2024 по 11.06.2024"));

        const QStringList sent = sentTexts(report);
        QCOMPARE(sent[0], QStringLiteral("select name from direct where zone='205' and idx='094'"));
        QTEST(sent[1], "receivedSent");
        // The filled-in values contain no "R_", so the same replacement works on the sent text.
        QCOMPARE(sent[2], QString(sent[1]).replace("R_", "S_"));
    }

    // The rows of earlier runs stay on top; a code not in the directories keeps its bare label.
    void otherKeepsEarlierRows() {
        COtherStatReport report;
        report.first = kJune10;
        report.last = kJune11;
        // Leaves one count column, which the kept row has to match: a label and one count.
        report.outgoing = false;
        report.keptRows = {{"ЦКС-Ж (весь ЦКС)", "7"}};
        report.objects = {object("212-01"), object("999")};
        const CReportTable table = report.build(m_connection, context());
        QCOMPARE(table.titles, QStringList({"", "Принято"}));
        // The kept row is passed through, not counted again. "212-01" gets its channel and its
        // directory name, while "999" has no name and counts 0.
        QCOMPARE(table.rows, QList<QStringList>({{"ЦКС-Ж (весь ЦКС)", "7"}, {"212-01/00 (ЦКС Самара)", "1"}, {"999", "0"}}));
        QVERIFY(table.failedSteps.isEmpty());
    }

    // What --print-sql prints runs as it stands and counts what the build counts.
    void otherPrinted() {
        COtherStatReport report;
        report.first = kJune10;
        report.last = kJune11;
        // Covers the code's forms: the centre, a zone, a channel and a direction with a dash.
        report.objects = {object(""), object("205"), object("205094/01"), object("212-01")};
        const CReportTable table = report.build(m_connection, context());
        const QList<QList<QStringList>> printed =
            reporttest::printedSelects(m_connection, report.statements(context()));
        // Each object prints a name lookup, a received count and a sent count, in this order.
        QCOMPARE(printed.size(), 3 * report.objects.size());
        // Object i owns the results from 3 * i on: for i = 1 these are 3, 4 and 5, holding
        // "Тверь", 4 and 4.
        for (qsizetype i = 0; i < report.objects.size(); ++i) {
            // value(0) gives an empty result where a lookup found no row, so the comparison fails
            // instead of reading out of range.
            QCOMPARE(table.rows[i][0], report.objects[i].label() + " (" + printed[3 * i].value(0).value(0) + ")");
            QCOMPARE(printed[3 * i + 1], QList<QStringList>{{table.rows[i][1]}});
            QCOMPARE(printed[3 * i + 2], QList<QStringList>{{table.rows[i][2]}});
        }
        // A figure counted by hand, since the loop above would also pass if the build and the
        // printed text were wrong in the same way.
        QCOMPARE(table.rows[1], QStringList({"205 (Тверь)", "4", "4"}));
    }

    void otherExport() {
        COtherStatReport report;
        report.first = kJune10;
        report.last = kJune11;
        report.objects = {object(""), object("205")};
        const CReportTable table = report.build(m_connection, context());
        const CWorkbookReader book(exported(report, table, "other.ods"));
        QCOMPARE(book.text(1, 1), QStringLiteral("Статистика обмена с 10.06.2024 по 11.06.2024"));
        QCOMPARE(book.text(2, 1), QString());
        QCOMPARE(book.text(2, 2), QStringLiteral("Принято"));
        QCOMPARE(book.text(2, 3), QStringLiteral("Передано"));
        QCOMPARE(book.text(3, 1), QStringLiteral("ЦКС-Ж (весь ЦКС)"));
        QCOMPARE(book.text(4, 1), QStringLiteral("205 (Тверь)"));
        // Checked apart from the values, because toInt() below would accept a text cell as well.
        for (int row : {3, 4})
            for (int c : {2, 3}) QVERIFY(book.isNumber(row, c));
        QCOMPARE(book.text(3, 2).toInt(), 7);
        QCOMPARE(book.text(4, 3).toInt(), 4);
        // The cells just below the last row and just right of the last column must stay empty.
        QCOMPARE(book.text(5, 1), QString());
        QCOMPARE(book.text(3, 4), QString());
    }

    // ----------------------------------------------------------------- "Люкс"

    // Both sides' counts are written once: the side gives the key, the zone of the
    // country split and the conditions; the dates and the local zone are bound.
    void luxStatements_data() {
        // The key is a pattern: %1 becomes s for the sent side and r for the received one. arg()
        // fills both places in the concat form.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("sent");
        QTest::newRow("local zone, a day") << 0 << kJune10 << kJune10 << "concat(%1_zone, %1_direct)"
                                           << "r_date='2024-06-10' and r_zone='205'"
                                           << "s_date='2024-06-10' and s_zone='205' and category!='Д'";
        // Here the key is the zone alone, so all the directions of a zone fall into one row.
        QTest::newRow("all zones, a period")
            << 1 << kJune10 << kJune11 << "%1_zone"
            << "r_date>='2024-06-10' and r_date <='2024-06-11' and r_zone!='ЦКС'"
            << "s_date>='2024-06-10' and s_date <='2024-06-11' and category!='Д'";
        QTest::newRow("all directions, a day") << 2 << kJune11 << kJune11 << "concat(%1_zone, %1_direct)"
                                               << "r_date='2024-06-11' and r_zone!='ЦКС'"
                                               << "s_date='2024-06-11' and category!='Д'";
    }
    void luxStatements() {
        QFETCH(int, mode);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, key);
        QFETCH(QString, received);
        QFETCH(QString, sent);
        CLuxStatReport report;
        report.mode = CLuxStatReport::Mode(mode);
        report.first = first;
        report.last = last;
        // The placeholders are checked on the unsent form; the offending statement is printed on
        // failure.
        for (const CStatement& statement : report.statements(context()))
            QVERIFY2(!statement.sql.contains("2024") && !statement.sql.contains("205"), qPrintable(statement.sql));
        const QStringList texts = sentTexts(report);
        // LuxSent is 6, so six statements come before this one. The start and the end are compared
        // and the long run of sums between them is not.
        QVERIFY2(texts[LuxSent].startsWith("insert tmp_tlg_out select dir, sum(if(lux=0 "), qPrintable(texts[LuxSent]));
        // The inner query counts by key, country zone and lux; the outer one adds these groups up
        // by key. The left join keeps groups whose country zone is not in the zone table.
        QVERIFY2(texts[LuxSent].endsWith(" as i_lux3 from (select " + key.arg('s') +
                                         " as dir, source_cks as country_zone, lux, count(*) as n from tlg where " +
                                         sent +
                                         " group by dir, country_zone, lux) as g left join zone on zone=country_zone "
                                         "group by dir"),
                 qPrintable(texts[LuxSent]));
        // Seeding the received table with the keys of the sent one gives a row to keys that have
        // sent traffic alone. The REPLACE that follows then puts in the received counts, which is
        // why it has to come after.
        QCOMPARE(texts[LuxSeed], QStringLiteral("insert tmp_tlg_in(dir) select dir from tmp_tlg_out"));
        // The received statement is derived from the sent one, so the replacements list all that
        // may differ: the target, the conditions, the key's side and the source of the country
        // zone, here the first three characters of netindex.
        QCOMPARE(texts[LuxReceived], QString(texts[LuxSent])
                                         .replace("insert tmp_tlg_out", "replace tmp_tlg_in")
                                         .replace(sent, received)
                                         .replace(key.arg('s'), key.arg('r'))
                                         .replace("source_cks as", "left(netindex, 3) as"));
        QVERIFY(texts[LuxJoin].startsWith("insert tmp_tlg select t0.dir, t0.rf_lux0"));
        // This ordering fixes the order of the rows that luxPrinted relies on.
        QVERIFY(texts[LuxSelect].endsWith(" from tmp_tlg order by dir"));
    }

    void luxEmptyPeriod() {
        CLuxStatReport report;
        report.mode = CLuxStatReport::Mode::AllDirections;
        // A day after the fixture's June telegrams, so both sides count nothing.
        report.first = report.last = QDate(2024, 7, 1);
        const CReportTable table = report.build(m_connection, context());
        QVERIFY(table.rows.isEmpty());
        QVERIFY(table.failedSteps.isEmpty());
        // The sums row is complete without any rows: the label and four times three zeros with a
        // blank after them.
        QCOMPARE(table.footer, QStringList({"Всего:", "0", "0", "0", "", "0", "0", "0", "", "0", "0", "0", "", "0", "0",
                                            "0", ""}));
        for (const char* name : {"tmp_tlg_in", "tmp_tlg_out", "tmp_tlg"})
            QVERIFY(!reporttest::workingTableExists(m_connection, name));
    }

    // What --print-sql prints runs as it stands and gives the rows of the build.
    void luxPrinted_data() {
        // The expected keys are in the order of the rows, so the sorting is checked as well.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("keys");
        QTest::newRow("local zone") << 0 << "205094,205901,205988";
        QTest::newRow("all zones") << 1 << "205,212,777,801";
        // The first three keys are those of the local zone; the first three characters of all six
        // give the four zones of the row above.
        QTest::newRow("all directions") << 2 << "205094,205901,205988,212-01,777-01,801-01";
    }
    void luxPrinted() {
        QFETCH(int, mode);
        QFETCH(QString, keys);
        CLuxStatReport report;
        report.mode = CLuxStatReport::Mode(mode);
        report.first = kJune10;
        report.last = kJune11;
        const CReportTable table = report.build(m_connection, context());
        const QList<QList<QStringList>> printed =
            reporttest::printedSelects(m_connection, report.statements(context()));
        // The build needs many statements, but just the last one returns rows; the inserts before
        // it fill the tables it reads.
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0], table.rows);
        QStringList dirs;
        for (const QStringList& row : table.rows) dirs << row[0];
        QCOMPARE(dirs.join(','), keys);
    }

    // Four zones stretch the template's three rows by one; its sums follow them.
    void luxExport() {
        CLuxStatReport report;
        report.mode = CLuxStatReport::Mode::AllZones;
        report.first = kJune10;
        report.last = kJune11;
        const CReportTable table = report.build(m_connection, context());
        // One row more than the template holds, so its sums move from row 9 to row 10.
        QCOMPARE(table.rows.size(), 4);
        const CWorkbookReader book(exported(report, table, "lux.ods"));
        QCOMPARE(book.text(1, 1), QStringLiteral("Обмен ЛЮКС за 10.06.2024 - 11.06.2024 по всем зонам"));
        QCOMPARE(book.text(5, 2), QStringLiteral("Не ЛЮКС"));  // the template's heads stay
        // The cells are compared as text from row 6, column 1 on, which also shows that blank
        // cells of the table stay blank.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < CLuxStatReport::kColumns; ++c) QCOMPARE(book.text(6 + r, 1 + c), table.rows[r][c]);
        QVERIFY(book.isNumber(6, 2));
        // The sums of "РФ вх 1" and "Исх РФ 0" as counted by hand; none under ЛЮКС/В.
        QCOMPARE(book.text(10, 1), QStringLiteral("Всего:"));
        QCOMPARE(book.text(10, 3), QStringLiteral("2"));
        QCOMPARE(book.text(10, 10), QStringLiteral("2"));
        // A column without counts gets no sum, not a zero.
        QCOMPARE(book.text(10, 5), QString());
        QCOMPARE(book.text(11, 1), QString());
    }

    // ----------------------------------------------------------------- runner

    void commands_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("other") << "other" << QStringList{"--date", "2024-06-10", "--objects", "all,205"} << "";
        QTest::newRow("other: bad code") << "other" << QStringList{"--date", "2024-06-10", "--objects", "205,20'"}
                                         << "--objects: bad code \"20'\"";
        // No codes are given here: the refusal is about switching off both sides.
        QTest::newRow("other: nothing to count")
            << "other" << QStringList{"--date", "2024-06-10", "--no-in", "--no-out"}
            << "--no-in and --no-out leave nothing to count";
        QTest::newRow("lux") << "lux" << QStringList{"--date", "2024-06-10", "--mode", "zones"} << "";
        // "all" is a good value for --objects but not for --mode.
        QTest::newRow("lux: bad mode") << "lux" << QStringList{"--date", "2024-06-10", "--mode", "all"}
                                       << "--mode needs zone, zones or directions";
    }
    void commands() {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // The expected error goes in with the arguments, so the comparison with it happens inside
        // this call.
        const std::unique_ptr<CReport> made = reporttest::madeByCommand(name, arguments, error);
        if (!made) return;  // refused as expected, or failed already
        // The type of the report made decides which checks apply; one that is neither kind fails
        // at the QVERIFY below.
        if (const auto* other = dynamic_cast<const COtherStatReport*>(made.get())) {
            QCOMPARE(other->objects.size(), 2);
            // The list "all,205" keeps its order, so the zone is the second object.
            QCOMPARE(other->objects[1].zone, QStringLiteral("205"));
        } else {
            const auto* lux = dynamic_cast<const CLuxStatReport*>(made.get());
            QVERIFY(lux);
            QCOMPARE(lux->mode, CLuxStatReport::Mode::AllZones);
            // Without an end date of its own, the report ends on the day given by --date.
            QCOMPARE(lux->last, kJune10);
        }
    }
};

QTEST_MAIN(TestTrafficLogic)
#include "test_traffic_logic.moc"
