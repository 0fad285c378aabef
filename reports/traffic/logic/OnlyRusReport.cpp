#include "reports/traffic/logic/OnlyRusReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

namespace cks {
namespace {

// The grid shows the counts as out, inp, s_sng, r_sng, s_zabugor, r_zabugor; the
// select and the workbook take them as inp, out, r_sng, s_sng, r_zabugor, s_zabugor.
const int kSelectToGrid[COnlyRusReport::kColumns] = {0, 2, 1, 4, 3, 6, 5};

// The total row last. The literal is converted to the table's character set: as
// it comes from the connection the server refuses the comparison in an ORDER BY.
const char* const kSelect =
    "select direct,inp,`out`,r_sng,s_sng,r_zabugor,s_zabugor from sngresult "
    "order by direct=convert('Итого' using cp1251), direct";

}  // namespace

const char* const COnlyRusReport::kTemplate = "SngStat.xlt";

QString COnlyRusReport::periodTitle() const {
    return QStringLiteral("Статистика за период ") + shownPeriod(first, last);
}

QStringList COnlyRusReport::drops() {
    QStringList list;
    for (const char* table : {"top_stat", "outsng", "inpsng", "outbaltic", "inpbaltic", "sngresult", "sum_sng",
                              "outbalticcountry", "inpbalticcountry", "top_stat_sng"})
        list << QStringLiteral("drop temporary table if exists ") + QString::fromLatin1(table);
    return list;
}

QList<COnlyRusReport::CStep> COnlyRusReport::steps() const {
    const QString sent = QStringLiteral("s_date between '") + first.toString(Qt::ISODate) + QStringLiteral("' and '") +
                         last.toString(Qt::ISODate) + QStringLiteral("'");
    const QString received = QStringLiteral("r_date between '") + first.toString(Qt::ISODate) +
                             QStringLiteral("' and '") + last.toString(Qt::ISODate) + QStringLiteral("'");
    // Only the route itself is left out here: other directions of zone 206 and
    // directions "-10" of other zones are ordinary ones.
    const QString notSentRoute = QStringLiteral(" and concat(s_zone, s_direct)<>'206-10' ");
    const QString notReceivedRoute = QStringLiteral(" and concat(r_zone, r_direct)<>'206-10' ");
    const QString sentRoute = QStringLiteral(" and s_zone='206' and s_direct='-10' ");
    const QString receivedRoute = QStringLiteral(" and r_zone='206' and r_direct='-10' ");
    // The country of the indexed destination, else of the network index.
    const QString indexZone = QStringLiteral(
        " left join zone as z on if (left(t.aind_index,3)<>'',z.zone=left(t.aind_index,3),z.zone=left(t.netindex,3))");
    const QString routeZone = QStringLiteral(" left join zone as z on z.zone=t.i_zone");
    return {
        {QStringLiteral("Создание шапки статистики"),
         QStringLiteral("create temporary table top_stat as select concat(c.zone, c.direct) as dir from channel as c "
                        "where concat(c.zone, c.direct)<>'206-10' group by dir order by dir")},
        {QStringLiteral("Выборка переданных телеграмм"),
         QStringLiteral("create temporary table outsng as select concat(s_zone, s_direct) as s_dir, count(*) as `out`, "
                        "sum(if(t.category='ПМ', 1, 0)) as s_zabugor, z.country from tlg as t "
                        "left join zone as z on z.zone=t.s_zone where ") +
             sent + QStringLiteral(" and t.category!='Д'") + notSentRoute + QStringLiteral("group by s_dir")},
        {QStringLiteral("Выборка переданных телеграмм СНГ и стран Балтии"),
         QStringLiteral("create temporary table outbaltic as select concat(s_zone, s_direct) as s_dir, "
                        "count(*) as s_sng, z.country from tlg as t") +
             indexZone + QStringLiteral(" where ") + sent + QStringLiteral(" and t.category not in ('Д','ПМ')") +
             notSentRoute + QStringLiteral("and z.country<>1 group by s_dir")},
        {QStringLiteral("Выборка переданных телеграмм 206-10"),
         QStringLiteral("insert into outsng (s_dir,`out`,s_zabugor,country) select concat(i_zone, i_direct) as s_dir, "
                        "count(*) as `out`, sum(if(t.category='ПМ', 1, 0)) as s_zabugor, "
                        "if(z.country>=1,z.country,'1') as country from tlg as t") +
             routeZone + QStringLiteral(" where ") + sent + QStringLiteral(" and t.category!='Д'") + sentRoute +
             QStringLiteral("group by concat(i_zone,i_direct)")},
        {QString(), QStringLiteral("insert into top_stat (dir) select s_dir as dir from outsng order by dir")},
        {QStringLiteral("Выборка переданных телеграмм 206-10 СНГ и стран Балтии"),
         QStringLiteral("insert into outbaltic (s_dir,s_sng,country) select concat(i_zone, i_direct) as s_dir, "
                        "count(*) as s_sng, if(z.country>=1,z.country,'1') as country from tlg as t") +
             routeZone + QStringLiteral(" where ") + sent + QStringLiteral(" and t.category not in ('Д','ПМ')") +
             sentRoute + QStringLiteral("and z.country <>1 group by concat(i_zone,i_direct)")},
        {QString(), QStringLiteral("insert into top_stat (dir) select s_dir as dir from outbaltic order by dir")},
        {QStringLiteral("Выборка принятых телеграмм"),
         QStringLiteral("create temporary table inpsng as select concat(r_zone, r_direct) as r_dir, count(*) as inp, "
                        "sum(if(t.category='ПМ', 1, 0)) as r_zabugor, z.country from tlg as t "
                        "left join zone as z on z.zone=t.r_zone where ") +
             received + QStringLiteral(" and t.category!='Д'") + notReceivedRoute + QStringLiteral("group by r_dir")},
        {QStringLiteral("Выборка принятых телеграмм СНГ и стран Балтии"),
         QStringLiteral("create temporary table inpbaltic as select concat(r_zone, r_direct) as r_dir, "
                        "count(*) as r_sng, z.country from tlg as t") +
             indexZone + QStringLiteral(" where ") + received + QStringLiteral(" and t.category not in ('Д','ПМ')") +
             notReceivedRoute + QStringLiteral("and z.country<>1 group by r_dir")},
        {QStringLiteral("Выборка принятых телеграмм 206-10"),
         QStringLiteral("insert into inpsng (r_dir,inp,r_zabugor,country) select concat(i_zone, i_direct) as r_dir, "
                        "count(*) as inp, sum(if(t.category='ПМ', 1, 0)) as r_zabugor, "
                        "if(z.country>=1,z.country,'1') as country from tlg as t") +
             routeZone + QStringLiteral(" where ") + received + QStringLiteral(" and t.category!='Д'") +
             receivedRoute + QStringLiteral("group by concat(i_zone,i_direct)")},
        {QString(), QStringLiteral("insert into top_stat (dir) select r_dir as dir from inpsng order by dir")},
        {QString(),
         QStringLiteral("insert into inpbaltic (r_dir,r_sng,country) select concat(i_zone, i_direct) as r_dir, "
                        "count(*) as r_sng, if(z.country>=1,z.country,'1') as country from tlg as t") +
             routeZone + QStringLiteral(" where ") + received + QStringLiteral(" and t.category not in ('Д','ПМ')") +
             receivedRoute + QStringLiteral("and z.country <>1 group by concat(i_zone,i_direct)")},
        {QString(), QStringLiteral("insert into top_stat (dir) select r_dir as dir from inpbaltic order by dir")},
        {QString(), QStringLiteral("create temporary table top_stat_sng as select dir from top_stat group by dir order by dir")},
        // A far end reached over the route may also be a direction of its own:
        // its two rows are added up, not one of them dropped.
        {QStringLiteral("Формирование результирующей таблицы"),
         QStringLiteral(
             "create temporary table sngresult as select s.dir as direct, ifnull(o.`out`,0) as `out`, "
             "ifnull(i.inp,0) as inp, ifnull(ob.s_sng,0) as s_sng, ifnull(ib.r_sng,0) as r_sng, "
             "ifnull(o.s_zabugor,0) as s_zabugor, ifnull(i.r_zabugor,0) as r_zabugor from top_stat_sng as s "
             "left join (select r_dir, sum(inp) as inp, sum(r_zabugor) as r_zabugor from inpsng group by r_dir) as i "
             "on s.dir=i.r_dir "
             "left join (select r_dir, sum(r_sng) as r_sng from inpbaltic group by r_dir) as ib on s.dir=ib.r_dir "
             "left join (select s_dir, sum(`out`) as `out`, sum(s_zabugor) as s_zabugor from outsng group by s_dir) as o "
             "on s.dir=o.s_dir "
             "left join (select s_dir, sum(s_sng) as s_sng from outbaltic group by s_dir) as ob on s.dir=ob.s_dir "
             "order by s.dir")},
        {QStringLiteral("Формирование таблицы итога"),
         QStringLiteral("create temporary table sum_sng as select 'Итого' as direct, sum(`out`) as `out`, sum(inp) as inp, "
                        "sum(s_sng) as s_sng, sum(r_sng) as r_sng, sum(s_zabugor) as s_zabugor, "
                        "sum(r_zabugor) as r_zabugor from sngresult")},
        {QString(), QStringLiteral("insert into sngresult (direct,`out`,inp,r_sng,s_sng,r_zabugor,s_zabugor) "
                                   "select direct,`out`,inp,r_sng,s_sng,r_zabugor,s_zabugor from sum_sng")},
    };
}

QList<CStatement> COnlyRusReport::statements(const CReportContext&) const {
    // The first failure ends the build, and the report is not shown.
    return stepwiseBuild(drops(), steps() << CBuildStep{QString(), QString::fromUtf8(kSelect), {}});
}

CReportTable COnlyRusReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QStringLiteral("Маршрутный индекс"), 110, CColumnFormat::Text);
    for (const char* title : {"Исх Всего", "Вх Всего", "Исх СНГ и Балтия", "Вх СНГ и Балтия", "Исх Д.З.", "Вх Д.З."})
        table.addColumn(QString::fromUtf8(title), 90, CColumnFormat::Integer);
    return table;
}

void COnlyRusReport::readSelect(int index, CQuery& rows, CReportTable& table) const {
    if (index < static_cast<int>(steps().size())) return;  // a building step: nothing to read
    while (rows.next()) {
        QStringList row(kColumns);
        for (int c = 0; c < kColumns; ++c) row[kSelectToGrid[c]] = rows.text(c);
        const bool total = row[0] == QStringLiteral("Итого");
        table.addRow(row, total ? CRowKind::Total : CRowKind::Data);
    }
}

void COnlyRusReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    QList<QStringList> values;
    for (const QStringList& row : table.rows) {
        QStringList cells(kColumns);
        for (int c = 0; c < kColumns; ++c) cells[c] = row.value(kSelectToGrid[c]);
        values << cells;
    }
    sheet.SelectSheet(1);
    sheet.SetCell(2, 3, periodTitle());
    if (!values.isEmpty()) sheet.PutRange(4, 2, false, values, kColumns, static_cast<int>(values.size()));
}

}  // namespace cks
