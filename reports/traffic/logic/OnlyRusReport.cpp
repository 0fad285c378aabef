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

// The sent and the received telegrams are counted alike, each side in columns
// and working tables of its own: the statements below write the side's column
// prefix as {x} (s_date or r_date, s_dir or r_dir), its working tables of the
// telegrams per key, of all telegrams and of those exchanged with СНГ и Балтия as
// {keys}, {all} and {sng}, and its column of all telegrams as {count}.
struct CSide {
    bool sent;
    const char* prefix;
    const char* keys;
    const char* all;
    const char* sng;
    const char* count;
};

const CSide kSent{true, "s", "outkeys", "outsng", "outbaltic", "`out`"};
const CSide kReceived{false, "r", "inpkeys", "inpsng", "inpbaltic", "inp"};

struct CSideStep {
    const char* sentStatus;  // empty: goes on with the previous one
    const char* receivedStatus;
    const char* sql;
};

// The side's telegrams are read once, grouped by direction and by the zone that
// tells СНГ и Балтия; both tables are summed from those groups. Only the route
// itself stands for its far ends: other directions of zone 206 and directions
// "-10" of other zones are ordinary ones. СНГ и Балтия is told by the country of
// the indexed destination, else of the network index; over the route by that of
// the far end. Every key of {sng} is one of {all}, so top_stat takes those of {all}.
const CSideStep kSideSteps[] = {
    {"Выборка переданных телеграмм", "Выборка принятых телеграмм",
     "create temporary table {keys} as select if(concat({x}_zone, {x}_direct)='206-10', concat(i_zone, i_direct), "
     "concat({x}_zone, {x}_direct)) as {x}_dir, if(concat({x}_zone, {x}_direct)='206-10', i_zone, "
     "if(left(t.aind_index,3)<>'',left(t.aind_index,3),left(t.netindex,3))) as sng_zone, count(*) as {count}, "
     "count(if(t.category='ПМ', 1, null)) as {x}_zabugor from tlg as t where {x}_date between :from and :to "
     "and t.category!='Д' and concat({x}_zone, {x}_direct) is not null group by {x}_dir, sng_zone"},
    {"", "",
     "create temporary table {all} as select {x}_dir, sum({count}) as {count}, sum({x}_zabugor) as {x}_zabugor "
     "from {keys} group by {x}_dir"},
    {"Выборка переданных телеграмм СНГ и стран Балтии", "Выборка принятых телеграмм СНГ и стран Балтии",
     "create temporary table {sng} as select {x}_dir, sum({count}-{x}_zabugor) as {x}_sng from {keys} as k "
     "join zone as z on z.zone=k.sng_zone where z.country<>1 group by {x}_dir"},
    {"", "", "insert into top_stat (dir) select {x}_dir as dir from {all} order by dir"},
};

// The steps of one side; each binds the period where it names it.
QList<CBuildStep> sideSteps(const CSide& side, const CBindings& period) {
    QList<CBuildStep> steps;
    for (const CSideStep& step : kSideSteps) {
        const QString sql = QString::fromUtf8(step.sql)
                                .replace(QStringLiteral("{x}"), QLatin1String(side.prefix))
                                .replace(QStringLiteral("{keys}"), QLatin1String(side.keys))
                                .replace(QStringLiteral("{all}"), QLatin1String(side.all))
                                .replace(QStringLiteral("{sng}"), QLatin1String(side.sng))
                                .replace(QStringLiteral("{count}"), QLatin1String(side.count));
        steps << CBuildStep{QString::fromUtf8(side.sent ? step.sentStatus : step.receivedStatus), sql, period};
    }
    return steps;
}

}  // namespace

const char* const COnlyRusReport::kTemplate = "SngStat.xlt";

QString COnlyRusReport::periodTitle() const {
    return QStringLiteral("Статистика за период ") + shownPeriod(first, last);
}

QStringList COnlyRusReport::drops() {
    QStringList list;
    for (const char* table : {"top_stat", "outkeys", "inpkeys", "outsng", "inpsng", "outbaltic", "inpbaltic",
                              "sngresult", "sum_sng", "top_stat_sng"})
        list << QStringLiteral("drop temporary table if exists ") + QString::fromLatin1(table);
    return list;
}

QList<COnlyRusReport::CStep> COnlyRusReport::steps() const {
    const CBindings period{{QStringLiteral(":from"), first}, {QStringLiteral(":to"), last}};
    QList<CStep> steps{
        {QStringLiteral("Создание шапки статистики"),
         QStringLiteral("create temporary table top_stat as select concat(c.zone, c.direct) as dir from channel as c "
                        "where concat(c.zone, c.direct)<>'206-10' group by dir order by dir")}};
    steps << sideSteps(kSent, period) << sideSteps(kReceived, period);
    steps << QList<CStep>{
        {QString(), QStringLiteral("create temporary table top_stat_sng as select dir from top_stat group by dir order by dir")},
        // A far end reached over the route may also be a direction of its own: the
        // side tables hold its two groups added up, a row per direction.
        {QStringLiteral("Формирование результирующей таблицы"),
         QStringLiteral(
             "create temporary table sngresult as select s.dir as direct, ifnull(o.`out`,0) as `out`, "
             "ifnull(i.inp,0) as inp, ifnull(ob.s_sng,0) as s_sng, ifnull(ib.r_sng,0) as r_sng, "
             "ifnull(o.s_zabugor,0) as s_zabugor, ifnull(i.r_zabugor,0) as r_zabugor from top_stat_sng as s "
             "left join inpsng as i on s.dir=i.r_dir left join inpbaltic as ib on s.dir=ib.r_dir "
             "left join outsng as o on s.dir=o.s_dir left join outbaltic as ob on s.dir=ob.s_dir order by s.dir")},
        {QStringLiteral("Формирование таблицы итога"),
         QStringLiteral("create temporary table sum_sng as select 'Итого' as direct, sum(`out`) as `out`, sum(inp) as inp, "
                        "sum(s_sng) as s_sng, sum(r_sng) as r_sng, sum(s_zabugor) as s_zabugor, "
                        "sum(r_zabugor) as r_zabugor from sngresult")},
        {QString(), QStringLiteral("insert into sngresult (direct,`out`,inp,r_sng,s_sng,r_zabugor,s_zabugor) "
                                   "select direct,`out`,inp,r_sng,s_sng,r_zabugor,s_zabugor from sum_sng")},
    };
    return steps;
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
