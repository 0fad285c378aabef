// The statistical-area reports without a server: the shared pieces of their
// statements, each report's statements, the sorting of the grouped rows, the
// exports into a recording sheet and the runner's commands.
#include "framework/Registry.h"
#include "framework/StatAreas.h"
#include "reports/areas/logic/AreaArgs.h"
#include "reports/areas/logic/DirExchangeReport.h"
#include "reports/areas/logic/Form4Report.h"
#include "reports/areas/logic/TransitExchangeReport.h"
#include "reports/areas/logic/TypeAndCatReport.h"
#include "tests/support/AreasFixture.h"
#include "tests/support/RecordingSheet.h"
#include "tests/support/ReportTesting.h"

#include <QProcess>
#include <QtTest>

using namespace cks;
using namespace areasfixture;
using Kind = CAreaPeriod::Kind;
using Tab = CTypeAndCatReport::Tab;
using CAreaRow = CTypeAndCatReport::CAreaRow;

// Needed for these types to travel through the test data columns as QVariant.
Q_DECLARE_METATYPE(CAreaPeriod::Kind)
Q_DECLARE_METATYPE(CAreaType)
Q_DECLARE_METATYPE(QList<CTypeAndCatReport::CAreaRow>)

namespace {

// Blank parts are kept, so a line without a figure holds its place among the values.
QStringList lines(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(',')); }

// Bound values as "name=value", dates in ISO form.
QStringList named(const CBindings& bindings) {
    // The order of the bindings is kept, so comparing with a list checks names, values and their
    // order at once.
    QStringList list;
    for (const auto& [name, value] : bindings) {
        const bool date = value.metaType().id() == QMetaType::QDate;
        list << name + QLatin1Char('=') + (date ? value.toDate().toString(Qt::ISODate) : value.toString());
    }
    return list;
}

// The type stays at its default, which directionStatements() expects to be the lookup by channels.
CDirExchangeReport march212(const QString& direction) {
    CDirExchangeReport report;
    report.period = CAreaPeriod{Kind::Month, kMarch15, {}};
    report.zone = QStringLiteral("212");
    report.direction = direction;
    return report;
}

// A row of the select: `count` telegrams with `words` words from area `r` (net
// `rNet`) to area `s` (net `sNet`), each of its mark and kind counts `marks`.
CAreaRow areaRow(int r, int rNet, int s, int sNet, qint64 count, qint64 words, qint64 marks = 0) {
    CAreaRow row;
    row.recvArea = r;
    row.recvNet = rNet;
    row.sendArea = s;
    row.sendNet = sNet;
    row.count = count;
    row.words = words;
    // Domestic and international marks get the same number, so the row in which it turns up shows
    // which of the two sets the tables took.
    row.domesticMarks.fill(marks);
    row.internationalMarks.fill(marks);
    row.forwarded = marks;
    return row;
}

// "out 8: 1,0,1,0,1; in 6: 0,0,0,1,1" -> {tab, grid row, the five values}.
struct CExpected {
    Tab tab;
    // Counted from 1 like the rows of the form; the test subtracts 1 to index the grid.
    int row;
    // The five cells after the caption as valuesOf() joins them: ЦТ by telex, the rest of ЦТ, both
    // together, МП, total.
    QString values;
};
// Turns the short notation into cells to check. "out 8: 3,0,3,0,3" is cut at the colon, then "out
// 8" at the blank, giving the outgoing tab, row 8 and the text "3,0,3,0,3". Exactly one blank has
// to part the tab from the row number.
QList<CExpected> expectations(const QString& text) {
    QList<CExpected> list;
    // Items are trimmed one by one because the joined string literals have a blank after some
    // semicolons and none after others; an empty item after a last semicolon is skipped.
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = item.trimmed().split(QLatin1Char(':'));
        const QStringList where = parts[0].split(QLatin1Char(' '));
        list << CExpected{where[0] == QLatin1String("in") ? Tab::In : Tab::Out, where[1].toInt(),
                          parts[1].trimmed()};
    }
    return list;
}

// Leaves out the caption and joins the figures with commas, the form in which expectations are
// written.
QString valuesOf(const QStringList& cells) { return cells.mid(1).join(QLatin1Char(',')); }

}  // namespace

// Statements, layouts and grids are asked for with an empty context and no connection, so the
// figures come from rows written in the tests or from the fixture's constants. The one process
// started here is meant to stop at its arguments.
class TestStatAreasUnit : public QObject {
    Q_OBJECT

private slots:
    // ------------------------------------------------------- shared pieces

    // Each side is one text with its own columns; both must read as the lookups
    // of their side, blanks included.
    void sides_data() {
        // The blanks at the ends of the pieces are part of the comparison: the statements are made
        // by joining the pieces, and a lost blank would run two words together.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const CAreaSide& in = incomingSide();
        const CAreaSide& out = outgoingSide();
        // The lookup by direction comes before the one by zone, so an entry for a direction
        // overrides that of its zone. Without either the area is 0, which the reports treat as no
        // area.
        QTest::newRow("incoming area") << in.area << " coalesce(r_d.id_area,r_z.id_area,0) ";
        QTest::newRow("outgoing area") << out.area << " coalesce(s_d.id_area,s_z.id_area,0) ";
        // A set as_at makes the net 2 whatever a_net says; otherwise a_net counts, and a telegram
        // found in neither table gets net 1.
        QTest::newRow("incoming net") << in.net
                                      << " if(coalesce(r_d.as_at,r_z.as_at,0),2,coalesce(r_d.a_net,r_z.a_net,1)) ";
        QTest::newRow("outgoing net") << out.net
                                      << " if(coalesce(s_d.as_at,s_z.as_at,0),2,coalesce(s_d.a_net,s_z.a_net,1)) ";
        // By the channels the net is folded to two values, 1 for anything up to 1 and 2 above. The
        // key of a direction is zone and direction put together, so zone 212 with direction -01
        // looks for "212-01". Left joins keep the telegrams without an entry.
        QTest::newRow("incoming by channel")
            << in.join(CAreaType::Channels)
            << "left join stat_area_items_z r_z on r_z.a_net=if(rao_net>1,2,1) and r_z.a_zone=tlg.r_zone left join "
               "stat_area_items_d r_d on r_d.a_net=if(rao_net>1,2,1) and r_d.a_direct=concat(tlg.r_zone,tlg.r_direct) ";
        QTest::newRow("outgoing by channel")
            << out.join(CAreaType::Channels)
            << "left join stat_area_items_z s_z on s_z.a_net=if(sao_net>1,2,1) and s_z.a_zone=tlg.s_zone left join "
               "stat_area_items_d s_d on s_d.a_net=if(sao_net>1,2,1) and s_d.a_direct=concat(tlg.s_zone,tlg.s_direct) ";
        // By the index the zone is its first three characters and the direction the whole of it:
        // 212001 looks for zone 212 and direction 212001. The net type is compared as stored,
        // without folding.
        QTest::newRow("incoming by index")
            << in.join(CAreaType::Reference)
            << "left join stat_area_items_z r_z on r_z.a_net=tlg.src_nettype and r_z.a_zone=left(src_index,3) "
               "left join stat_area_items_d r_d on r_d.a_net=tlg.src_nettype and r_d.a_direct=src_index ";
        // The outgoing side has its own columns, nettype and netindex; mixing them up with
        // src_nettype and src_index would look up the other end of the telegram.
        QTest::newRow("outgoing by index")
            << out.join(CAreaType::Reference)
            << "left join stat_area_items_z s_z on s_z.a_net=tlg.nettype and s_z.a_zone=left(netindex,3) left join "
               "stat_area_items_d s_d on s_d.a_net=tlg.nettype and s_d.a_direct=netindex ";
    }
    void sides() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // Dates go in bound; a month runs from its first day, whatever day is chosen.
    void periods_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QDate>("date1");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("day") << Kind::Day << kJan31 << "r_date=:from" << QStringList{":from=2024-01-31"};
        // The 31st is bound as the 1st. The end is open, before the same day of the next month, so
        // no month length is needed. Bound as it stands, the 31st plus a month would be cut to the
        // end of February and the period would be wrong.
        QTest::newRow("month of 31 January") << Kind::Month << kJan31
                                             << "r_date>=:from and r_date <:from + interval 1 month "
                                             << QStringList{":from=2024-01-01"};
        // Both ends of a range are included, and the dates go in exactly as chosen.
        QTest::newRow("range") << Kind::Range << kJan31 << "r_date>=:from and r_date <=:to"
                               << QStringList{":from=2024-01-31", ":to=2024-02-02"};
    }
    void periods() {
        QFETCH(Kind, kind);
        QFETCH(QDate, date1);
        // The second date is set for all three kinds, which shows that a day and a month do not
        // bind it.
        const CAreaPeriod period{kind, date1, QDate(2024, 2, 2)};
        QTEST(period.condition(), "condition");
        QTEST(named(period.values()), "values");
    }

    // ---------------------------------------------------------- statements

    // By the channels the telegrams are grouped by both sides' channel keys before
    // the lookups; by the indexes each telegram is looked up.
    void form4Statement_data() {
        QTest::addColumn<CAreaType>("type");
        QTest::addColumn<QString>("from");
        // Blanks at both ends belong to the text, since it is joined between other pieces. One
        // kind of telegram and channels of 0 or below on either side are left out.
        const QString day = " where category<>'Д' and r_date=:from and r_channel>0 and s_channel>0 ";
        // The inner select is named tlg again, so the join pieces written for the table also fit
        // its groups. As it returns counts already, the outer select has to sum them: a count(*)
        // there would count groups instead of telegrams.
        QTest::newRow("by channels")
            << CAreaType::Channels
            << "sum(cnt_serv) as cnt_serv, sum(cnt) as cnt from (select rao_net,r_zone,r_direct,sao_net,s_zone,s_direct, "
               "count(if(is_serv=1 or is_serv=4,1,null)) as cnt_serv, count(*) as cnt from tlg" +
                   day + "group by rao_net,r_zone,r_direct,sao_net,s_zone,s_direct) tlg " +
                   incomingSide().joinByChannel + outgoingSide().joinByChannel;
        // Here the joins come before the condition and the telegrams are counted directly. count()
        // skips nulls, so count(if(..., 1, null)) counts only the service telegrams, those with
        // is_serv 1 or 4.
        QTest::newRow("by reference data")
            << CAreaType::Reference
            << "count(if(is_serv=1 or is_serv=4,1,null)) as cnt_serv, count(*) as cnt from tlg " +
                   incomingSide().joinByIndex + outgoingSide().joinByIndex + day;
    }
    void form4Statement() {
        QFETCH(CAreaType, type);
        QFETCH(QString, from);
        CForm4Report report;
        report.period = {Kind::Day, kJan31, {}};
        report.type = type;
        const QList<CStatement> statements = report.statements({});
        QCOMPARE(statements.size(), 1);
        QCOMPARE(statements[0].kind, CStatement::Kind::Select);
        // The double blanks come from the area pieces, which bring a blank at each end; the text
        // is compared as it is sent.
        QCOMPARE(statements[0].sql,
                 "select  coalesce(r_d.id_area,r_z.id_area,0)  as r_id_area,  coalesce(s_d.id_area,s_z.id_area,0)  "
                 "as s_id_area, " +
                     from + "group by `r_id_area`,`s_id_area`");
        QCOMPARE(named(statements[0].bindings), QStringList{":from=2024-01-31"});
    }

    // The areas the window read need no select of their own.
    void transitStatements() {
        CTransitExchangeReport report;
        report.period = {Kind::Range, kJan31, QDate(2024, 2, 2)};
        report.type = CAreaType::Reference;
        // With `areas` unset the report needs two statements, the list of areas first and then the
        // traffic.
        const QList<CStatement> read = report.statements({});
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].sql, QStringLiteral("select id,abbreviation,name from stat_area order by id "));
        QCOMPARE(read[1].sql,
                 "select  coalesce(r_d.id_area,r_z.id_area,0)  as r_id_area,  coalesce(s_d.id_area,s_z.id_area,0)  "
                 "as s_id_area, count(*) as cnt from tlg " +
                     incomingSide().joinByIndex + outgoingSide().joinByIndex +
                     " where category<>'Д' and r_date>=:from and r_date <=:to and r_channel>0 and s_channel>0 "
                     "group by `r_id_area`,`s_id_area`");
        QCOMPARE(named(read[1].bindings), (QStringList{":from=2024-01-31", ":to=2024-02-02"}));
        // An empty list counts as given. It must not be taken for an unset one, or the report
        // would read the areas again.
        report.areas = QList<CStatArea>{};
        const QList<CStatement> given = report.statements({});
        QCOMPARE(given.size(), 1);
        // The text of the traffic statement does not depend on the areas.
        QCOMPARE(given[0].sql, read[1].sql);
    }

    void typeAndCatStatement_data() {
        QTest::addColumn<CAreaType>("type");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QStringList>("parts");
        // Only the beginning of the condition: the parts are searched for inside the statement, so
        // whatever follows it is left open.
        const QString day = " where category<>'Д' and r_date=:from and r_channel>0";
        // The inner select sums text_word into text_words for each group and the outer one sums
        // text_words again; the two names differ by one letter and are not interchangeable.
        QTest::newRow("by channels: the counts of the groups summed")
            << CAreaType::Channels << "sum(cnt) as cnt, sum(text_words) as text_words,"
            << QStringList{"from (select rao_net,r_zone,r_direct,sao_net,s_zone,s_direct, count(*) as cnt, "
                           "sum(text_word) as text_words,",
                           " from tlg" + day,
                           ") tlg " + incomingSide().joinByChannel + outgoingSide().joinByChannel};
        // No inner select here, so telegrams are counted and text_word is summed straight from
        // tlg.
        QTest::newRow("by reference data: the telegrams counted")
            << CAreaType::Reference << "count(*) as cnt, sum(text_word) as text_words,"
            << QStringList{"from tlg " + incomingSide().joinByIndex + outgoingSide().joinByIndex + day};
    }
    void typeAndCatStatement() {
        QFETCH(CAreaType, type);
        QFETCH(QString, counts);
        QFETCH(QStringList, parts);
        CTypeAndCatReport report;
        report.type = type;
        report.period = CAreaPeriod{Kind::Day, kSeptember15, kSeptember15};
        const QList<CStatement> statements = report.statements({});
        QCOMPARE(statements.size(), 1);
        // The statement is checked at its start, in its main parts and at its end. The other count
        // columns in between are not compared, so a change among them does not show here.
        QVERIFY2(statements[0].sql.startsWith(
                     "select  coalesce(r_d.id_area,r_z.id_area,0)  as r_id_area,  coalesce(s_d.id_area,s_z.id_area,0)  as "
                     "s_id_area,  if(coalesce(r_d.as_at,r_z.as_at,0),2,coalesce(r_d.a_net,r_z.a_net,1))  as r_net,  "
                     "if(coalesce(s_d.as_at,s_z.as_at,0),2,coalesce(s_d.a_net,s_z.a_net,1))  as s_net, " +
                     counts),
                 qPrintable(statements[0].sql));
        for (const QString& part : parts) QVERIFY2(statements[0].sql.contains(part), qPrintable(part));
        // Grouped by the aliases, not by constants.
        QVERIFY(statements[0].sql.endsWith("group by `r_id_area`,`r_net`,`s_id_area`,`s_net` "));
        QCOMPARE(named(statements[0].bindings), QStringList{":from=2022-09-15"});
    }

    // The zone and the direction text go in bound, the direction as the start of
    // a pattern; the statements of both directions are one text on either side.
    void directionStatements() {
        // Positions in the list: 0 and 1 drop the working tables, 2 reads the areas, 3 and 4 make
        // the tables, 5 and 6 count by area and country, 7 and 8 list the unclassified traffic, 9
        // and 10 drop the tables again.
        const QList<CStatement> statements = march212(QStringLiteral("1")).statements({});
        QCOMPARE(statements.size(), 11);
        const QStringList drops{"drop temporary table if exists direx_r", "drop temporary table if exists direx_s"};
        // The same drops stand at both ends: the first pair clears what an earlier run on the
        // connection may have left, which would make the "create" fail, and the last pair removes
        // the tables of this run.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(statements[i].kind, CStatement::Kind::Cleanup);
            QCOMPARE(statements[i].sql, drops[i]);
            QCOMPARE(statements[9 + i].sql, drops[i]);
        }
        QCOMPARE(statements[2].kind, CStatement::Kind::Select);  // the area list
        // Each side's telegrams of the period are read once, per lookup key.
        const QString month =
            " from tlg where r_channel>0 and s_channel>0 and r_date>=:from and r_date <:from + interval 1 month ";
        QCOMPARE(statements[3].kind, CStatement::Kind::Select);  // a failure ends the build with its own error
        // The sides cross over: direx_r holds the incoming side of telegrams whose outgoing side
        // is the chosen zone and direction. It keeps the channel keys as well as the index keys,
        // because the lookup may go by either and statement 7 shows the index even when the lookup
        // goes by channels.
        QCOMPARE(statements[3].sql,
                 "create temporary table direx_r select rao_net,r_zone,r_direct,src_nettype,src_index, count(*) as cnt" +
                     month +
                     " and tlg.s_zone=:zone and tlg.s_direct like :direct "
                     "group by rao_net,r_zone,r_direct,src_nettype,src_index");
        // The mirror image: outgoing keys of the telegrams whose incoming side is the chosen zone.
        QCOMPARE(statements[4].sql,
                 "create temporary table direx_s select sao_net,s_zone,s_direct,nettype,netindex, count(*) as cnt" +
                     month +
                     " and tlg.r_zone=:zone and tlg.r_direct like :direct "
                     "group by sao_net,s_zone,s_direct,nettype,netindex");
        // The working table is read under the name tlg so that the shared join pieces fit it. Its
        // rows are counts already, hence sum(cnt), and a zone without a country gives 0.
        QCOMPARE(statements[5].sql,
                 "select  coalesce(r_d.id_area,r_z.id_area,0)  r_id_area,  coalesce(rz.country,0) r_country,  "
                 "sum(cnt) as cnt from direx_r as tlg left join zone rz on rz.zone=r_zone " +
                     incomingSide().joinByChannel + " group by `r_id_area`, `r_country` ");
        QCOMPARE(statements[6].sql,
                 "select  coalesce(s_d.id_area,s_z.id_area,0)  s_id_area,  coalesce(sz.country,0) s_country,  "
                 "sum(cnt) as cnt from direx_s as tlg left join zone sz on sz.zone=s_zone " +
                     outgoingSide().joinByChannel + " group by `s_id_area`, `s_country` ");
        // Keeps only what found no area. The second column is built from the index even when the
        // lookup goes by channels: net type 1 and an index beginning with 777 give "01 777".
        QCOMPARE(statements[7].sql,
                 "select r_zone, concat('0',src_nettype,' ',left(src_index,3)) as r_info_zone, sum(cnt) as cnt "
                 "from direx_r as tlg " +
                     incomingSide().joinByChannel +
                     "where  coalesce(r_d.id_area,r_z.id_area,0) =0  group by `r_zone`, `r_info_zone` ");
        QCOMPARE(statements[8].sql,
                 "select s_zone, concat('0',nettype,' ',left(netindex,3)) as s_info_zone, sum(cnt) as cnt "
                 "from direx_s as tlg " +
                     outgoingSide().joinByChannel +
                     "where  coalesce(s_d.id_area,s_z.id_area,0) =0  group by `s_zone`, `s_info_zone` ");
        QVERIFY(statements[2].bindings.empty());
        // The zone appears in none of the texts from the creation of the tables to the last
        // select.
        for (int i = 3; i < 9; ++i) QVERIFY2(!statements[i].sql.contains("212"), qPrintable(statements[i].sql));
        // Only the two statements that make the tables are checked for the full set of values. The
        // direction "1" becomes the pattern "1%", which matches every direction beginning with 1.
        for (int i : {3, 4})
            QCOMPARE(named(statements[i].bindings), (QStringList{":from=2024-03-01", ":zone=212", ":direct=1%"}));
        // Without a direction text no direction condition is sent.
        for (const CStatement& statement : march212(QString()).statements({}))
            QVERIFY2(!statement.sql.contains(" like "), qPrintable(statement.sql));
        // By the indexes each side looks itself up by its index.
        CDirExchangeReport byIndex = march212(QString());
        // Only the lookups are checked for the other type: each select has to use the index join
        // of its own side.
        byIndex.type = CAreaType::Reference;
        const QList<CStatement> indexed = byIndex.statements({});
        QVERIFY(indexed[5].sql.contains(incomingSide().joinByIndex + " group by "));
        QVERIFY(indexed[6].sql.contains(outgoingSide().joinByIndex + " group by "));
    }

    // ----------------------------------------------------- sorting the rows

    // One row of the select at a time; the pair is (incoming area, outgoing area).
    void form4Classes_data() {
        // The cases take 1 and 2 as the own areas, 3 as one of the country, 10 and 11 as abroad
        // and 0 as no area.
        QTest::addColumn<int>("recv");
        QTest::addColumn<int>("send");
        QTest::addColumn<int>("service");
        QTest::addColumn<int>("count");
        // outgoing, outgoing service, outgoing international, transit, incoming,
        // incoming international, unclassified pairs
        QTest::addColumn<QList<qint64>>("sums");
        // Traffic between own areas counts on both sides, 5 as outgoing and 5 as incoming, while
        // its one service telegram shows only among the outgoing.
        QTest::newRow("own to own 1-2") << 1 << 2 << 1 << 5 << QList<qint64>{5, 1, 0, 0, 5, 0, 0};
        QTest::newRow("own to own 2-1") << 2 << 1 << 0 << 3 << QList<qint64>{3, 0, 0, 0, 3, 0, 0};
        QTest::newRow("own to own 1-1") << 1 << 1 << 0 << 2 << QList<qint64>{2, 0, 0, 0, 2, 0, 0};
        // All 7 are outgoing, but the 2 service telegrams are taken off the international figure:
        // 7 - 2 = 5.
        QTest::newRow("own to CIS, service not international") << 1 << 10 << 2 << 7 << QList<qint64>{7, 2, 5, 0, 0, 0, 0};
        QTest::newRow("own to far abroad") << 2 << 11 << 0 << 4 << QList<qint64>{4, 0, 4, 0, 0, 0, 0};
        // An own area on one side is enough: the 6 telegrams are outgoing although the other side
        // has no area, and they are not international.
        QTest::newRow("own to no area: outgoing") << 1 << 0 << 0 << 6 << QList<qint64>{6, 0, 0, 0, 0, 0, 0};
        QTest::newRow("country to own") << 3 << 1 << 1 << 4 << QList<qint64>{0, 0, 0, 0, 4, 0, 0};
        // The incoming side takes off service telegrams in the same way, 4 - 1 = 3 international
        // ones, but has no separate sum for them.
        QTest::newRow("abroad to own") << 11 << 2 << 1 << 4 << QList<qint64>{0, 0, 0, 0, 4, 3, 0};
        QTest::newRow("no area to own: incoming") << 0 << 1 << 0 << 2 << QList<qint64>{0, 0, 0, 0, 2, 0, 0};
        // Both areas are known and neither is own. The full 9 count, the service telegram
        // included.
        QTest::newRow("transit") << 3 << 10 << 1 << 9 << QList<qint64>{0, 0, 0, 9, 0, 0, 0};
        // This sum counts rows of the select, not telegrams: 1000 telegrams between the same two
        // areas add 1.
        QTest::newRow("no area to country: one pair") << 0 << 3 << 0 << 1000 << QList<qint64>{0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("abroad to no area: one pair") << 10 << 0 << 5 << 12 << QList<qint64>{0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("no area at all: one pair") << 0 << 0 << 0 << 3 << QList<qint64>{0, 0, 0, 0, 0, 0, 1};
    }
    void form4Classes() {
        QFETCH(int, recv);
        QFETCH(int, send);
        QFETCH(int, service);
        QFETCH(int, count);
        QFETCH(QList<qint64>, sums);
        CForm4Report::CCounts counts;
        counts.add(recv, send, service, count);
        // The order has to match the comment on the "sums" column, because the figures are
        // compared by position only.
        QCOMPARE((QList<qint64>{counts.outgoing, counts.outgoingService, counts.outgoingInternational, counts.transit,
                                counts.incoming, counts.incomingInternational, counts.unclassifiedPairs}),
                 sums);
    }

    // Each case gives rows of the select and the cells they have to produce, counted from 1. The
    // first area of a row decides the outgoing table and the second the incoming one; an own area
    // 1 goes to the ЦТ columns and area 2 to МП. Cells that are not listed are not checked.
    void typeAndCatClasses_data() {
        QTest::addColumn<QList<CAreaRow>>("rows");
        QTest::addColumn<QString>("expected");
        // The own side is telex, so the 3 telegrams land in the first column. Area 10 puts them
        // into row 8 and into the totals of rows 7 and 1. Row 13 is words per telegram, 30 / 3 =
        // 10.
        QTest::newRow("area 1 by telex to area 10: outgoing telex, international")
            << QList<CAreaRow>{areaRow(1, 2, 10, 1, 3, 30)}
            << "out 8: 3,0,3,0,3; out 7: 3,0,3,0,3; out 1: 3,0,3,0,3; out 2: 0,0,0,0,0; out 13: 10,0,10,0,10;"
               "in 8: 0,0,0,0,0; in 1: 0,0,0,0,0";
        // One row seen from both ends: for the outgoing table the own side is telex, which picks
        // the first column; for the incoming table the other side is telex, which picks row 6.
        QTest::newRow("area 1 by telex to area 2 net 1: outgoing МП row, incoming telex row")
            << QList<CAreaRow>{areaRow(1, 2, 2, 1, 1, 5)}
            << "out 4: 1,0,1,0,1; out 6: 0,0,0,0,0; in 6: 0,0,0,1,1; in 3: 0,0,0,0,0; in 4: 0,0,0,0,0";
        // The 2 telegrams from area 1 to area 2 are in the outgoing row 4 under ЦТ and in the
        // incoming row 3 under МП; the 1 going back is in the outgoing row 3 and the incoming row
        // 4. Row 1 adds them up to 3 in both tables.
        QTest::newRow("own to own, both nets 1: rows 3 and 4 of both tables, no РФ")
            << QList<CAreaRow>{areaRow(1, 1, 2, 1, 2, 0), areaRow(2, 1, 1, 1, 1, 0)}
            << "out 4: 0,2,2,0,2; out 3: 0,0,0,1,1; in 3: 0,0,0,2,2; in 4: 0,1,1,0,1;"
               "out 5: 0,0,0,0,0; in 5: 0,0,0,0,0; out 1: 0,2,2,1,3; in 1: 0,1,1,2,3";
        // The net of the other side is looked at before its area: both rows go to row 6, 1 under
        // ЦТ and 4 under МП, and rows 3 and 5 stay 0 although the areas are 1 and 3.
        QTest::newRow("other side telex, even in area 3: row 6; own side telex in the incoming table")
            << QList<CAreaRow>{areaRow(1, 1, 1, 2, 1, 0), areaRow(2, 1, 3, 2, 4, 0)}
            << "out 6: 0,1,1,4,5; out 3: 0,0,0,0,0; out 5: 0,0,0,0,0; in 3: 1,0,1,0,1";
        // The words of the telegrams without an area join the domestic sum but their number does
        // not join row 2: (8 + 2) words by 2 telegrams gives 5 in row 12. Their marks go to the
        // domestic rows 16 to 28, and row 32 counts the forwarded ones in either case.
        QTest::newRow("own to no area: row 10 and the domestic words and marks, not rows 1, 2, 7")
            << QList<CAreaRow>{areaRow(1, 1, 0, 1, 4, 8, 1), areaRow(1, 1, 3, 1, 2, 2)}
            << "out 10: 0,4,4,0,4; out 5: 0,2,2,0,2; out 2: 0,2,2,0,2; out 7: 0,0,0,0,0; out 1: 0,2,2,0,2;"
               "out 12: 0,5,5,0,5; out 16: 0,1,1,0,1; out 28: 0,1,1,0,1; out 30: 0,0,0,0,0; out 31: 0,0,0,0,0;"
               "out 32: 0,1,1,0,1; in 10: 0,0,0,0,0";
        // The 6 words go to the domestic sum, but row 2 is 0, and an average over no telegrams is
        // shown as 0. The marks land in rows 30 and 31, not in row 16.
        QTest::newRow("an area above 11: row 10, domestic words, international marks")
            << QList<CAreaRow>{areaRow(2, 1, 12, 1, 1, 6, 1)}
            << "out 10: 0,0,0,1,1; out 12: 0,0,0,0,0; out 13: 0,0,0,0,0; out 16: 0,0,0,0,0; out 30: 0,0,0,1,1;"
               "out 31: 0,0,0,1,1; out 32: 0,0,0,1,1";
        // Averages drop the fraction: 9 words by 2 telegrams give 4, 4 by 1 gives 4, and the total
        // is 13 by 3, again 4. With only international words, row 11 equals row 13.
        QTest::newRow("no domestic traffic: row 12 all 0, row 11 = row 13")
            << QList<CAreaRow>{areaRow(1, 1, 10, 1, 2, 9), areaRow(2, 1, 11, 1, 1, 4)}
            << "out 12: 0,0,0,0,0; out 13: 0,4,4,4,4; out 11: 0,4,4,4,4; out 7: 0,2,2,1,3";
        // ЦТ has 1 word by 1 telegram, which is 1, and МП 0 by 3, which is 0. The total would be 1
        // by 4, rounded down to 0, so the sum of the two averages, 1, is shown instead.
        QTest::newRow("average with a total of 0 shows ЦТ total + МП")
            << QList<CAreaRow>{areaRow(1, 1, 3, 1, 1, 1), areaRow(2, 1, 3, 1, 3, 0)}
            << "out 2: 0,1,1,3,4; out 12: 0,1,1,0,1; out 11: 0,1,1,0,1";
        // Neither end is an own area, so these rows add nothing to either table, neither their
        // words nor their marks.
        QTest::newRow("transit and unclassified pairs of other areas count nowhere")
            << QList<CAreaRow>{areaRow(3, 1, 10, 1, 5, 50, 1), areaRow(0, 1, 3, 1, 2, 7, 1)}
            << "out 1: 0,0,0,0,0; out 10: 0,0,0,0,0; out 18: 0,0,0,0,0; out 32: 0,0,0,0,0;"
               "in 1: 0,0,0,0,0; in 10: 0,0,0,0,0; in 18: 0,0,0,0,0";
    }
    void typeAndCatClasses() {
        QFETCH(QList<CAreaRow>, rows);
        QFETCH(QString, expected);
        CTypeAndCatReport::CTables tables;
        for (const CAreaRow& row : rows) tables.add(row);
        // Called once, after the last row and before the grids are read, because an average needs
        // the complete sums.
        tables.finish();
        const QList<QStringList> in = tables.grid(Tab::In);
        const QList<QStringList> out = tables.grid(Tab::Out);
        for (const CExpected& cell : expectations(expected)) {
            const QList<QStringList>& grid = cell.tab == Tab::In ? in : out;
            // QVERIFY2 and not QCOMPARE, so that a failure names the tab, the row and the values
            // found; one data row checks many cells.
            QVERIFY2(valuesOf(grid[cell.row - 1]) == cell.values,
                     qPrintable(QStringLiteral("%1 row %2: %3")
                                    .arg(cell.tab == Tab::In ? "in" : "out")
                                    .arg(cell.row)
                                    .arg(valuesOf(grid[cell.row - 1]))));
        }
        // The headings never get values.
        for (const QList<QStringList>* grid : {&in, &out})
            for (int row : {14, 15, 29}) QCOMPARE(valuesOf((*grid)[row - 1]), QStringLiteral(",,,,"));
    }

    // -------------------------------------------------------------- exports

    // Thousands of telegrams into C6:C14, line by line; the "в том числе" cell is
    // written empty and the unclassified pairs not at all.
    void form4Export_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("cells");
        // Ten figures go in and nine cells come out, each divided by 1000, for instance 34 as
        // 0.034. The tenth, 17, is the unclassified pairs.
        QTest::newRow("line by line") << lines("1234,,1200,5,34,70,70,999999,0,17")
                                      << lines("1.234,,1.200,0.005,0.034,0.070,0.070,999.999,0.000");
        // Text that is not wholly a number counts as 0, so "12a" gives 0.000 and not 0.012. A
        // blank gives 0.000 as well, except in the second line, which stays blank.
        QTest::newRow("not a number counts 0") << lines("x,,,1000,-,12a,7,1000000,1,2")
                                               << lines("0.000,,0.000,1.000,0.000,0.000,0.007,1000.000,0.001");
    }
    void form4Export() {
        QFETCH(QStringList, values);
        QFETCH(QStringList, cells);
        CForm4Report report;
        CReportTable table = report.layout({});
        for (int line = 0; line < CForm4Report::kLines; ++line) table.rows[line][CForm4Report::kValue] = values[line];
        CRecordingSheet sheet;
        // Stands for a line number already in the template, to show that the export leaves column
        // 2 alone.
        sheet.preset(1, 6, 2, QStringLiteral("210"));
        report.exportTo(sheet, table, {});
        // A single write of nine cells in one column, so nothing else on the sheet is touched.
        QCOMPARE(sheet.calls(), (QStringList{"SelectSheet(1)", "PutRange(6, 3, 9x1)"}));
        for (int r = 0; r < cells.size(); ++r) QCOMPARE(sheet.text(6 + r, 3), cells[r]);
        QCOMPARE(sheet.text(6, 2), QStringLiteral("210"));  // the template's line numbers stay
        QVERIFY(!sheet.bordered(6, 3));
    }

    // The whole grid, heads included, from B3 without borders.
    void directionExport() {
        const CDirExchangeReport report = march212(QString());
        CReportTable table = report.layout({});
        // The rows come from the fixture's text and the heads from layout(), so no build is
        // needed.
        table.rows = reporttest::rowsOf(kMarchByChannels);
        CRecordingSheet sheet;
        report.exportTo(sheet, table, {});
        // Eight rows are the heads and seven rows of figures.
        QCOMPARE(sheet.calls(), (QStringList{"SelectSheet(1)", "PutRange(3, 2, 8x3)"}));
        QCOMPARE(sheet.row(3, 2, 3), (QStringList{"Направление", "Вх. от напр.", "Исх. от напр."}));
        QCOMPARE(sheet.row(7, 2, 3), (QStringList{"СНГ", "4", "2"}));
        // The leading blank sets the country off under its group and has to reach the sheet.
        QCOMPARE(sheet.row(8, 2, 3), (QStringList{" Беларусь", "2", "1"}));
        QCOMPARE(sheet.row(10, 2, 3), (QStringList{"ДЗ", "1", "0"}));
        QVERIFY(!sheet.bordered(4, 2));
    }

    // Heads, counts, empty cells and totals, from B3 without borders.
    void transitExport() {
        CTransitExchangeReport report;
        // Two areas instead of the usual five, to show that the size follows the list: heads, two
        // areas and the total make four rows, and the columns grow the same way.
        report.areas = QList<CStatArea>{{1, QStringLiteral("ЦТ")}, {2, QStringLiteral("МП")}};
        CReportTable table = report.layout({});
        // A blank is a pair without traffic and has to stay blank on the sheet instead of turning
        // into 0. The totals agree both ways: 3 + 1 and 1 + 3 are 4.
        table.rows = reporttest::rowsOf("ЦТ,,3,3;МП,1,,1;Всего,1,3,4");
        CRecordingSheet sheet;
        report.exportTo(sheet, table, {});
        QCOMPARE(sheet.calls(), (QStringList{"SelectSheet(1)", "PutRange(3, 2, 4x4)"}));
        QCOMPARE(sheet.row(3, 2, 4), (QStringList{"", "ЦТ", "МП", "Всего"}));
        QCOMPARE(sheet.row(4, 2, 4), (QStringList{"ЦТ", "", "3", "3"}));
        QCOMPARE(sheet.row(6, 2, 4), (QStringList{"Всего", "1", "3", "4"}));
        QVERIFY(!sheet.bordered(4, 3));
    }

    // Both grids, captions included, to B5:G36 of sheet 1 (incoming) and sheet 2.
    void typeAndCatExport() {
        CTypeAndCatReport::CTables tables;
        // Outgoing from area 1 to area 3: 2 telegrams with 10 words.
        tables.add(areaRow(1, 1, 3, 1, 2, 10));
        // Incoming from area 10 to area 2: 1 telegram, which has to show under МП of the other
        // sheet.
        tables.add(areaRow(10, 1, 2, 1, 1, 4));
        tables.finish();
        CRecordingSheet sheet;
        CTypeAndCatReport::exportGrids(sheet, tables.grid(Tab::In), tables.grid(Tab::Out));
        // The 32 rows and 6 columns from row 5, column 2 on end at row 36, column 7. Sheet 2 is
        // selected last and stays current, so the reads below without a sheet number refer to it.
        QCOMPARE(sheet.calls(),
                 (QStringList{"SelectSheet(1)", "PutRange(5, 2, 32x6)", "SelectSheet(2)", "PutRange(5, 2, 32x6)"}));
        // Sheet 1: the incoming grid.
        QCOMPARE(sheet.text(1, 5, 2), QStringLiteral("1. Входящие телеграммы (всего)"));
        QCOMPARE(sheet.text(1, 5, 7), QStringLiteral("1"));
        // Sheet row 12 is row 8 of the grid, as the grid starts at row 5. The captions are in
        // column 2 and the values in 3 to 7, which puts МП into column 6.
        QCOMPARE(sheet.text(1, 12, 2), QStringLiteral("1.2.1. от стран СНГ и Балтии"));
        QCOMPARE(sheet.text(1, 12, 6), QStringLiteral("1"));  // МП
        // Sheet 2, the current one: the outgoing grid.
        QCOMPARE(sheet.row(5, 2, 6).first(), QStringLiteral("1. Исходящие телеграммы (всего)"));
        // Sheet row 9 is row 5 of the grid, the 2 telegrams to area 3.
        QCOMPARE(valuesOf(sheet.row(9, 2, 6)), QStringLiteral("0,2,2,0,2"));
        // Row 12 of the grid: 10 words by the 2 telegrams of row 2 give 5.
        QCOMPARE(valuesOf(sheet.row(16, 2, 6)), QStringLiteral("0,5,5,0,5"));  // words by row 2
        QCOMPARE(sheet.row(18, 3, 5), QStringList(5, QString()));            // a heading
        QCOMPARE(sheet.text(2, 36, 2), QStringLiteral("4. Исходящие с отметкой ДОСЫЛАЕТСЯ"));
        QVERIFY(!sheet.bordered(5, 3));
        // Before a build the captions go out without values.
        CRecordingSheet unbuilt;
        // The table passed in is empty and the captions still appear, so the cells come from the
        // report's own grids and not from that argument.
        CTypeAndCatReport().exportTo(unbuilt, {}, {});
        QCOMPARE(unbuilt.row(5, 2, 6), (QStringList{"1. Исходящие телеграммы (всего)", "", "", "", "", ""}));
        QCOMPARE(unbuilt.text(1, 5, 2), QStringLiteral("1. Входящие телеграммы (всего)"));
    }

    // ------------------------------------------------------------- runner

    void form4Command_data() {
        // An empty error means that the arguments are accepted. For a refused case the last three
        // columns are mere fillers: the test returns before it reads them.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QDate>("date2");
        QTest::addColumn<CAreaType>("type");
        // A month without --to still gets a second date, the same as the first.
        QTest::newRow("month by default") << QStringList{"--date", "2024-01-31"} << "" << Kind::Month << kJan31
                                          << CAreaType::Channels;
        QTest::newRow("day by reference data")
            << QStringList{"--period", "day", "--date", "2024-01-31", "--type", "reference"} << "" << Kind::Day
            << kJan31 << CAreaType::Reference;
        QTest::newRow("range") << QStringList{"--period", "range", "--date", "2024-01-31", "--to", "2024-02-02"} << ""
                               << Kind::Range << QDate(2024, 2, 2) << CAreaType::Channels;
        // The end of a range is never filled in from the start; leaving it out is an error.
        QTest::newRow("range without --to") << QStringList{"--period", "range", "--date", "2024-01-31"}
                                            << "--period range needs --to" << Kind::Range << QDate()
                                            << CAreaType::Channels;
        // A --to that would have no effect is refused and not silently ignored.
        QTest::newRow("--to with a month") << QStringList{"--date", "2024-01-01", "--to", "2024-01-31"}
                                           << "--to is for --period range only" << Kind::Month << QDate()
                                           << CAreaType::Channels;
        QTest::newRow("bad period") << QStringList{"--period", "week", "--date", "2024-01-31"}
                                    << "--period needs day, month or range" << Kind::Month << QDate()
                                    << CAreaType::Channels;
        QTest::newRow("bad type") << QStringList{"--date", "2024-01-31", "--type", "index"}
                                  << "--type needs channels or reference" << Kind::Month << QDate()
                                  << CAreaType::Channels;
        // The date has no default, unlike the period and the type.
        QTest::newRow("no date") << QStringList{"--period", "day"} << "--date needs a date as yyyy-mm-dd" << Kind::Day
                                 << QDate() << CAreaType::Channels;
    }
    void form4Command() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const CCommandReport* command = reporttest::commands().command("form4");
        QVERIFY(command);
        // The command takes exactly the options common to the area reports, without any of its
        // own.
        QCOMPARE(command->options, CAreaArgs::options());
        const std::unique_ptr<CReport> made = reporttest::madeByCommand("form4", arguments, error);
        if (!made) return;  // refused as expected, or failed already
        // The command returns the base class, so the cast also proves that the right report was
        // made; a different one gives null and fails the check.
        const auto* report = dynamic_cast<const CForm4Report*>(made.get());
        QVERIFY(report);
        QTEST(report->period.kind, "kind");
        // All accepted cases use the same start, which is why it has no column. It is kept as
        // given: moving it to the first of the month is left to the period's own values().
        QCOMPARE(report->period.date1, kJan31);
        QTEST(report->period.date2, "date2");
        QTEST(report->type, "type");
    }

    void exchangeCommands_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // The default period differs by command: a day here, a month for transit and form4.
        QTest::newRow("direxchange: a day by default")
            << "direxchange" << QStringList{"--date", "2024-03-05", "--zone", "212"} << "";
        // A "-" is allowed in a direction besides digits.
        QTest::newRow("direxchange: with a direction")
            << "direxchange" << QStringList{"--date", "2024-03-05", "--zone", "212", "--direct", "-0"} << "";
        QTest::newRow("direxchange: no zone")
            << "direxchange" << QStringList{"--date", "2024-03-05"} << "--zone needs a zone code of three characters";
        // The zone has to be exactly three characters long, so two and four are both refused.
        QTest::newRow("direxchange: short zone")
            << "direxchange" << QStringList{"--date", "2024-03-05", "--zone", "21"}
            << "--zone needs a zone code of three characters";
        QTest::newRow("direxchange: long zone")
            << "direxchange" << QStringList{"--date", "2024-03-05", "--zone", "2120"}
            << "--zone needs a zone code of three characters";
        // The direction is sent as the start of a LIKE pattern, in which "%" and "_" are wildcards
        // and would match more than was typed. The other two are too long and not a digit.
        for (const char* direct : {"1%", "1_", "1234", "1a"})
            QTest::addRow("direxchange: direction %s", direct)
                << "direxchange" << QStringList{"--date", "2024-03-05", "--zone", "212", "--direct", direct}
                << "--direct needs up to three digits or \"-\"";
        QTest::newRow("direxchange: --to without a range")
            << "direxchange" << QStringList{"--date", "2024-03-05", "--to", "2024-03-06", "--zone", "212"}
            << "--to is for --period range only";
        QTest::newRow("transit: a month by default") << "transit" << QStringList{"--date", "2024-03-05"} << "";
        QTest::newRow("transit: bad type") << "transit" << QStringList{"--date", "2024-03-05", "--type", "index"}
                                           << "--type needs channels or reference";
    }
    void exchangeCommands() {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const std::unique_ptr<CReport> made = reporttest::madeByCommand(name, arguments, error);
        if (!made) return;  // refused as expected, or failed already
        // The type of the report made tells the two commands apart, so one test serves both.
        if (const auto* direction = dynamic_cast<const CDirExchangeReport*>(made.get())) {
            QCOMPARE(direction->period.kind, Kind::Day);
            QCOMPARE(direction->zone, QStringLiteral("212"));
            // Without the option indexOf() gives -1 and the direction has to be empty; otherwise
            // the value is the argument right after it.
            const qsizetype at = arguments.indexOf("--direct");
            QCOMPARE(direction->direction, at < 0 ? QString() : arguments[at + 1]);
            return;
        }
        const auto* transit = dynamic_cast<const CTransitExchangeReport*>(made.get());
        QVERIFY(transit);
        QCOMPARE(transit->period.kind, Kind::Month);
        // Unset, not empty: this is what makes the build read the areas itself.
        QVERIFY(!transit->areas);
    }

    void typeAndCatRunnerErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("tab") << QStringList{"--date", "2022-09-15", "--tab", "both"} << "--tab needs in or out";
        QTest::newRow("period") << QStringList{"--period", "week", "--date", "2022-09-15"}
                                << "--period needs day, month or range";
        QTest::newRow("range without end") << QStringList{"--period", "range", "--date", "2022-09-15"}
                                           << "--period range needs --to";
        QTest::newRow("end without range") << QStringList{"--date", "2022-09-01", "--to", "2022-09-30"}
                                           << "--to is for --period range only";
        QTest::newRow("type") << QStringList{"--date", "2022-09-15", "--type", "index"}
                              << "--type needs channels or reference";
        // An option known to another report is refused here as well, so each report has its own
        // set.
        QTest::newRow("option of another report") << QStringList{"--date", "2022-09-15", "--group", "days"}
                                                  << "unknown option --group";
    }
    void typeAndCatRunnerErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The rest of the environment is inherited; only this variable is overridden, with a path
        // that reads as empty.
        environment.insert("CKSSTAT_SETTINGS", "/dev/null");
        process.setProcessEnvironment(environment);
        // Nothing listens on port 1: a run that connected would end with exit 1.
        process.start(QStringLiteral(CKS_RUNNER),
                      QStringList{"--host", "127.0.0.1", "--port", "1", "typecat"} + arguments + QStringList{"--csv", "-"});
        // False on a timeout and also if the program could not be started, so the exit code below
        // is that of a finished run.
        QVERIFY(process.waitForFinished(60000));
        // Exit code 2 stands for refused arguments, which shows that they are checked before any
        // connection is tried.
        QCOMPARE(process.exitCode(), 2);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // Searched for and not compared whole, as the error output may hold other lines too.
        QVERIFY2(err.contains(message), qPrintable(err));
    }
};

// The moc output for the class above has to be included after it, because the class exists in this
// .cpp only.
QTEST_MAIN(TestStatAreasUnit)
#include "test_statareas_unit.moc"
