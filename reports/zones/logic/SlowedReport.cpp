/*
 * Lists each channel of the channel table with its traffic and delayed telegrams, in blocks of one
 * algorithm and direction type closed by a sum row. The statements put the channels' attributes
 * into top_stat and each side's counts into a table of its own, then join the three by the
 * channel's text key. The rows arrive sorted by block, and readSelect depends on that order to
 * decide where an algorithm's name is shown.
 */
#include "reports/zones/logic/SlowedReport.h"

#include "framework/Sheet.h"
#include "reports/zones/logic/TlgSide.h"

#include <optional>
#include <utility>

namespace cks {
namespace {

// Counts per channel of one side over the period.
QString sideTable(const char* table, const CTlgSide& side, const char* count) {
    // The key is zone, direction, '/' and channel, and must be put together exactly as
    // top_stat.dir, because the tables are joined by its text. The key and the category counts
    // carry the side's letter (r_dir, r_a), but "slowed" does not, so the joined query has to name
    // its table. The count's name is quoted because OUT is a reserved word in MySQL.
    QString sql = QStringLiteral("create temporary table ") + QString::fromLatin1(table) + QStringLiteral(" select concat(") +
                  side("zone") + QStringLiteral(", ") + side("direct") + QStringLiteral(",'/',") + side("channel") +
                  QStringLiteral(") as ") + side("dir") + QStringLiteral(", count((t.category)) as `") +
                  QString::fromLatin1(count) + QStringLiteral("`, sum(if((is_slowed>0), 1, 0)) as slowed");
    // Whole categories only: "СМ" is delayed, but no "С".
    for (const auto& [category, column] : {std::pair{"А", "a"}, std::pair{"С", "c"}, std::pair{"П", "p"}})
        sql += QStringLiteral(", sum(if(t.category='") + QString::fromUtf8(category) +
               QStringLiteral("' and is_slowed>0, 1, 0)) as ") + side(column);
    // The first and last days are both included. Delayed telegrams of other categories enter
    // "slowed" alone, so it can exceed the sum of the three category columns.
    return sql + QStringLiteral(" from tlg as t where ") + side("date") +
           QStringLiteral(" between :from and :to and t.category!='Д' group by ") + side("dir");
}

}  // namespace

const char* const CSlowedReport::kTemplate = "SlowStat.xlt";

// The channel table leads the joins, so a channel without traffic is listed with zeros, and
// traffic whose key matches no channel is not listed. Each of the three tables has one row per
// key, so the joins repeat no channel and the block sums count nothing twice. Delays of both sides
// are added: 3 among the received and 2 among the sent give 5.
QList<CStatement> CSlowedReport::statements(const CReportContext&) const {
    const QStringList drops{QStringLiteral("drop temporary table if exists top_stat"),
                            QStringLiteral("drop temporary table if exists outtlgperiod"),
                            QStringLiteral("drop temporary table if exists inctlgperiod")};
    // The 999999 stands in for a missing algorithm or direction type, so such channels form blocks
    // of their own, sorted after the smaller ids.
    const QStringList work{
        QStringLiteral("create temporary table top_stat select if(at.id is null,999999,at.id) as id_alg,"
                       " if(dt.id is null,999999,dt.id) as id_dir, if(at.abr is null,'Не определено', at.abr) as alg,"
                       " if(dt.abr is null,'Не определено',dt.abr) as dir_type,"
                       " concat(c.zone, c.direct,'/', c.channel) as dir, c.ac_point as npoint, c.baud as baud"
                       " from channel as c left join direct as d on d.zone=c.zone and d.idx=c.direct"
                       " left join dir_type as dt on dt.id=d.type left join alg_type as at on at.id=d.algorithm"
                       " group by dir order by dir"),
        sideTable("outtlgperiod", kSentSide, "out"),
        sideTable("inctlgperiod", kReceivedSide, "inc"),
    };
    // A channel's counts: a side without traffic counts 0.
    const QString counts = QStringLiteral(
        " sum(if(inc is null,0,inc)) as inc, sum(if(`out` is null,0,`out`)) as `out`,"
        " sum(if(i.slowed is null,0,i.slowed)+if(o.slowed is null,0,o.slowed)) as slowed,"
        " sum(if(r_a is null,0,r_a)+if(s_a is null,0,s_a)) as a,"
        " sum(if(r_c is null,0,r_c)+if(s_c is null,0,s_c)) as c,"
        " sum(if(r_p is null,0,r_p)+if(s_p is null,0,s_p)) as p"
        " from top_stat as s left join inctlgperiod as i on s.dir=i.r_dir left join outtlgperiod as o on s.dir=o.s_dir");
    // The channels of each block, then its "Сумма". A block is one algorithm and
    // one direction type, so that its sum covers exactly the channels above it.
    const QString select =
        QStringLiteral("select s.id_alg, s.id_dir, 0 as part, s.alg, s.dir_type, s.dir, s.npoint, s.baud,") + counts +
        QStringLiteral(" group by s.dir"
                       " union all"
                       " select s.id_alg, s.id_dir, 1, 'Сумма', '', '', '', '',") +
        counts +
        QStringLiteral(" group by s.id_alg, s.id_dir"
                       " order by id_alg, id_dir, part, dir");
    // A single select returns channels and sums together; its part column tells them apart.
    return workingTableBuild(drops, work, {select}, {{QStringLiteral(":from"), first}, {QStringLiteral(":to"), last}});
}

// Eleven columns, as kColumns says: five that describe the channel, then six counts, in the order
// of the select from column 3 on.
CReportTable CSlowedReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QStringLiteral("Алгоритм"), 79, CColumnFormat::Text);
    for (const char* title : {"Статус", "ЭКН ЭНН", "Точки"})
        table.addColumn(QString::fromUtf8(title), 64, CColumnFormat::Text);
    for (const char* title : {"Скорость (БОД)", "Вх обмен", "Исх обмен", "Замедл (всего)", "Замедл А", "Замедл С",
                              "Замедл П"})
        table.addColumn(QString::fromUtf8(title), 64, CColumnFormat::Integer);
    return table;
}

void CSlowedReport::readSelect(int, CQuery& rows, CReportTable& table) const {
    // The algorithm's name opens a block only when the previous block was of another algorithm.
    std::optional<qint64> previousAlgorithm;
    // Example: algorithm 1 has two direction types. Its name stands on the first row of the first
    // block; the sum row then stores 1 as the previous algorithm, so the second block starts with
    // an empty cell. The first row of algorithm 2 shows a name again.
    bool blockOpen = false;
    while (rows.next()) {
        const qint64 algorithm = rows.value(0).toLongLong();
        const bool sum = rows.value(2).toInt() != 0;
        QStringList row;
        if (sum) {
            // Five cells, one label and four empty ones, keep the counts under the same columns as
            // in a channel's row.
            row << QStringLiteral("Сумма") << QString() << QString() << QString() << QString();
            previousAlgorithm = algorithm;
            blockOpen = false;
        } else {
            // An empty optional differs from every number, so the very first row gets its name.
            row << (!blockOpen && previousAlgorithm != algorithm ? rows.text(3) : QString());
            for (int c = 4; c < 8; ++c) row << rows.text(c);
            blockOpen = true;
        }
        // Sums come as decimals: read as whole numbers, never as a double's text.
        for (int c = 8; c < 14; ++c) row << QString::number(rows.value(c).toLongLong());
        table.addRow(row, sum ? CRowKind::Subtotal : CRowKind::Data);
    }
}

void CSlowedReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    // The height passed on is that of the grid with its title row, one more than the table's rows.
    const QList<QStringList> grid = QList<QStringList>{table.titles} + table.rows;
    sheet.PutRange(3, 2, false, grid, kColumns, static_cast<int>(grid.size()));
}

}  // namespace cks
