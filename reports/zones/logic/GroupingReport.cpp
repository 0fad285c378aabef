/*
 * Counts received and sent telegrams per direction in two temporary tables, joins them into
 * res_group, and reads that back as one row per group followed by the group's directions. The
 * column order of the final select, of layout and of readSelect is one contract: a column added to
 * one must be added to the others and to kColumns.
 */
#include "reports/zones/logic/GroupingReport.h"

#include "framework/Sheet.h"
#include "reports/zones/logic/TlgSide.h"

namespace cks {
namespace {

// One side's counts per direction code, with the direction's group and names.
QString sideTable(const char* table, const CTlgSide& side, const QString& counts) {
    // Both joins are left joins, so a direction missing from stat_dir or without a group is still
    // counted, under group '0' and "Не определено". A null compared with '' is not true, so null
    // and empty names take the same default. Both ends of the period are included, and telegrams
    // of category Д are left out.
    return QStringLiteral("create temporary table ") + QString::fromLatin1(table) +
           QStringLiteral(" select if(sg.name<>'',sg.name,'Не определено') as name,"
                          " if(sd.name<>'',sd.name,'Не определено') as name_dir,"
                          " if(sd.id_stat_group<>'',sd.id_stat_group,'0') as id,"
                          " concat(t1.") + side("zone") + QStringLiteral(", t1.") + side("direct") +
           QStringLiteral(") as ") + side("dir") + QStringLiteral(", ") + counts +
           QStringLiteral(" from tlg as t1 left join stat_dir as sd on sd.zone=t1.") + side("zone") +
           QStringLiteral(" and sd.dir=t1.") + side("direct") +
           QStringLiteral(" left join stat_group as sg on sg.id_stat_group=sd.id_stat_group where t1.") + side("date") +
           QStringLiteral(" between :from and :to and t1.category!='Д' group by ") + side("dir");
}

}  // namespace

const char* const CGroupingReport::kTemplate = "GroupStat.xlt";

// Example: a direction with 10 received, 4 sent and 1 of these delayed gets an exchange of 14 and
// 25 percent. The group's percentage is computed from its sums, not averaged: 1 delayed of 4 and 0
// of 16 give 1/20, so 5 percent and not 12.5.
QList<CStatement> CGroupingReport::statements(const CReportContext&) const {
    // Temporary tables last as long as the connection, so leftovers of a broken run would make the
    // create statements fail; "if exists" lets a first run pass.
    const QStringList drops{QStringLiteral("drop temporary table if exists incoming_group"),
                            QStringLiteral("drop temporary table if exists outgoing_group"),
                            QStringLiteral("drop temporary table if exists res_group")};
    // The order matters: res_group reads both side tables. In its second half the division needs
    // no check, since a direction appears in outgoing_group only with at least one telegram.
    const QStringList work{
        sideTable("incoming_group", kReceivedSide, QStringLiteral("count(*) as r_total")),
        sideTable("outgoing_group", kSentSide,
                  QStringLiteral("count(*) as s_total, sum(if(t1.is_slowed>0, 1, 0)) as s_slowed")),
        // Every direction with traffic: one that only sent in the period is listed
        // too, so that no sent telegram is missing from its group's sums.
        QStringLiteral(
            "create temporary table res_group"
            " select ig.id, if(ig.name<>'',ig.name,'Не определено') as name,"
            " if(ig.name_dir<>'',ig.name_dir,'Не определено') as name_dir, ig.r_dir, ig.r_total,"
            " if(og.s_total is null,0,og.s_total) as s_total,"
            " ig.r_total+if(og.s_total is null,0,og.s_total) as obmen,"
            " if(og.s_slowed is null,0,og.s_slowed) as s_slowed,"
            " if(og.s_total is null,0,(og.s_slowed/og.s_total)*100) as proc"
            " from incoming_group as ig left join outgoing_group as og on og.s_dir=ig.r_dir"
            " union all"
            " select og.id, if(og.name<>'',og.name,'Не определено'), if(og.name_dir<>'',og.name_dir,'Не определено'),"
            " og.s_dir, 0, og.s_total, og.s_total, og.s_slowed, (og.s_slowed/og.s_total)*100"
            " from outgoing_group as og left join incoming_group as ig on ig.r_dir=og.s_dir"
            " where ig.r_dir is null"),
    };
    // Each group's row, then its directions by code. The group id is text: "10"
    // comes before "2". A group that sent nothing has no percentage (0/0 is null).
    const QString select = QStringLiteral(
        "select id, 0 as part, name, 'Всего' as r_dir, sum(r_total) as r_toral, sum(s_total) as s_total,"
        " sum(obmen) as obmen, sum(s_slowed) as s_slowed, sum(s_slowed)/sum(s_total)*100 as proc"
        " from res_group group by id"
        " union all"
        " select id, 1, name_dir, r_dir, r_total, s_total, obmen, s_slowed, proc from res_group"
        " order by id, part, r_dir");
    // One select is passed, so readSelect has no need of its index.
    return workingTableBuild(drops, work, {select}, {{QStringLiteral(":from"), first}, {QStringLiteral(":to"), last}});
}

// Seven columns, as kColumns says, in the order in which readSelect fills a row.
CReportTable CGroupingReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QStringLiteral("Группа"), 92, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Направление"), 64, CColumnFormat::Text);
    for (const char* title : {"Вход", "Исход", "Обмен", "Замедл", "% замедл"})
        table.addColumn(QString::fromUtf8(title), 64, CColumnFormat::Integer);  // numbers on the right
    return table;
}

void CGroupingReport::readSelect(int, CQuery& rows, CReportTable& table) const {
    while (rows.next()) {
        // Columns 0 and 1, the group id and the part, serve sorting and the row kind and are not
        // shown. The name in column 2 is the group's on a "Всего" row and the direction's on the
        // others.
        QStringList row{rows.text(2), rows.text(3)};
        // Sums come as decimals: whole numbers are read as such, never as a double's text.
        for (int c = 4; c < 8; ++c) row << QString::number(rows.value(c).toLongLong());
        const QVariant percent = rows.value(8);
        // A null percentage leaves the cell empty, while a direction that only received shows 0,
        // set by the query. Ten significant digits without trailing zeros: 25.0000 becomes "25".
        row << (percent.isNull() ? QString() : QString::number(percent.toDouble(), 'g', 10));
        // Part 0 is the group's own row, part 1 a direction.
        table.addRow(row, rows.value(1).toInt() == 0 ? CRowKind::Subtotal : CRowKind::Data);
    }
}

void CGroupingReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    // The titles go in as the first row, so 12 table rows are written as 13.
    const QList<QStringList> grid = QList<QStringList>{table.titles} + table.rows;
    sheet.PutRange(3, 2, false, grid, kColumns, static_cast<int>(grid.size()));
}

}  // namespace cks
