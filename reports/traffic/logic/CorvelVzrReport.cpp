#include "reports/traffic/logic/CorvelVzrReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

namespace cks {
namespace {

// Telegrams and words of category П and С, summed over the groups of inpkeys; with
// the international categories ПМ and СМ.
const char* const kPlainCounts =
    "sum(if(t.category='П', t.telegrams, 0)) as r_p, sum(if(t.category='П', t.words, 0)) as r_pw, "
    "sum(if(t.category='С', t.telegrams, 0)) as r_c, sum(if(t.category='С', t.words, 0)) as r_cw";
const char* const kInternationalCounts =
    "sum(if(t.category='ПМ', t.telegrams, 0)) as r_pz, sum(if(t.category='ПМ', t.words, 0)) as r_pzw, "
    "sum(if(t.category='СМ', t.telegrams, 0)) as r_cz, sum(if(t.category='СМ', t.words, 0)) as r_czw";

// Union and enterprise of each direction that `keys` (a select of the columns
// `zone` and `dir` from inpkeys as k) gives, 'Не определено' when not in the directory.
QString namesOf(const char* zone, const char* dir, const QString& keys) {
    return QStringLiteral("select if(se.name<>'',se.name,'Не определено') as name, "
                          "if(sd.name<>'',sd.name,'Не определено') as name_dir, concat(t.") +
           QLatin1String(zone) + QStringLiteral(", t.") + QLatin1String(dir) + QStringLiteral(") as r_dir from (") +
           keys + QStringLiteral(") as t left join stat_dir as sd on sd.zone=t.") + QLatin1String(zone) +
           QStringLiteral(" and sd.dir=t.") + QLatin1String(dir) +
           QStringLiteral(" left join stat_enum as se on se.id_stat_enum=sd.id_stat_enum");
}

// The result columns after name, name_dir and dir.
const char* const kResultCounts =
    "r_p, r_c, bal_r_p, bal_r_c, all_pmg, all_cmg, all_r_p, all_r_c, "
    "r_pw, r_cw, bal_r_pw, bal_r_cw, all_pmgw, all_cmgw, all_r_pw, all_r_cw";

}  // namespace

const char* const CCorvelVzrReport::kTemplate = "CountryStatVzr.xlt";

QString CCorvelVzrReport::periodTitle() const {
    return QStringLiteral("Статистика за период ") + shownPeriod(first, last);
}

QStringList CCorvelVzrReport::drops() {
    QStringList list;
    for (const char* table : {"inpkeys", "inpsng", "inpbaltic", "inpour", "top_stat", "fullcorvelvzrstat", "fullstat"})
        list << QStringLiteral("drop temporary table if exists ") + QString::fromLatin1(table);
    return list;
}

QList<CCorvelVzrReport::CStep> CCorvelVzrReport::steps(const CReportContext& context) const {
    // The statements share these values, each binds those it names.
    const CBindings values{{QStringLiteral(":from"), first},
                           {QStringLiteral(":to"), last},
                           {QStringLiteral(":zone"), context.localZone}};
    // Only the route itself is left out: other directions of zone 206 and
    // directions "-10" of other zones are ordinary ones.
    const QString notRoute = QStringLiteral(" and concat(t.r_zone, t.r_direct)<>'206-10'");
    const QString route = QStringLiteral(" and t.r_zone='206' and t.r_direct='-10'");
    const QString baseCountry = QStringLiteral("(select h.country from zone as h where h.zone=:zone)");
    const QString plainCounts = QString::fromUtf8(kPlainCounts);
    const QString counts = plainCounts + QStringLiteral(", ") + QString::fromUtf8(kInternationalCounts);
    const QString resultCounts = QString::fromLatin1(kResultCounts);
    QStringList sums;
    for (const QString& column : resultCounts.split(QStringLiteral(", ")))
        sums << QStringLiteral("ifnull(sum(") + column + QStringLiteral("),0)");
    const QString totals = sums.join(QStringLiteral(", "));
    return {
        // The home country is that of the local zone; without one the run stops here.
        {QStringLiteral("Вычисление базовой страны"),
         QStringLiteral("select c.country from zone as z join country as c on c.id=z.country where z.zone=:zone"),
         values},
        // The period's telegrams are read once: grouped by direction, far end, category
        // and the zone that tells the destination's country (the indexed destination's,
        // else the network index's), each step below sums the groups it needs.
        {QStringLiteral("Выборка принятых телеграмм"),
         QStringLiteral("create temporary table inpkeys as select r_zone, r_direct, i_zone, i_direct, category, "
                        "if(left(aind_index,3)<>'',left(aind_index,3),left(netindex,3)) as dest_zone, "
                        "count(*) as telegrams, sum(text_word) as words from tlg where r_date between :from and :to "
                        "group by r_zone, r_direct, i_zone, i_direct, category, dest_zone"),
         values},
        // The directions that received, and the far ends reached over the route,
        // so that the route's telegrams reach the total.
        {QStringLiteral("Создание шапки"),
         QStringLiteral("create temporary table top_stat as select min(k.name) as name, min(k.name_dir) as name_dir, "
                        "k.r_dir from (") +
             namesOf("r_zone", "r_direct", QStringLiteral("select distinct r_zone, r_direct from inpkeys")) +
             QStringLiteral(" union all ") +
             namesOf("i_zone", "i_direct",
                     QStringLiteral("select distinct i_zone, i_direct from inpkeys as t where t.i_zone is not null "
                                    "and t.i_direct is not null") +
                         route) +
             QStringLiteral(") as k group by k.r_dir"),
         {}},
        {QString(),
         QStringLiteral("create temporary table inpsng as select concat(t.r_zone, t.r_direct) as r_dir, ") + counts +
             QStringLiteral(" from inpkeys as t where t.category!='Д'") + notRoute + QStringLiteral(" group by `r_dir`"),
         {}},
        {QStringLiteral("Выборка принятых телеграмм СНГ и стран Балтии"),
         QStringLiteral("create temporary table inpbaltic as select concat(t.r_zone, t.r_direct) as r_dir, ") +
             plainCounts +
             QStringLiteral(" from inpkeys as t left join zone as z on z.zone=t.dest_zone where t.category not in "
                            "('Д','%М')") +
             notRoute + QStringLiteral(" and z.country<>") + baseCountry + QStringLiteral(" group by `r_dir`"),
         values},
        {QStringLiteral("Выборка принятых телеграмм 206-10"),
         QStringLiteral("insert into inpsng (r_dir, r_p, r_pw, r_c, r_cw, r_pz, r_pzw, r_cz, r_czw) "
                        "select concat(t.i_zone, t.i_direct) as r_dir, ") +
             counts + QStringLiteral(" from inpkeys as t where t.category!='Д'") + route +
             QStringLiteral(" group by concat(t.i_zone, t.i_direct)"),
         {}},
        {QStringLiteral("Выборка принятых телеграмм внутри страны"),
         QStringLiteral("create temporary table inpour as select concat(t.r_zone, t.r_direct) as r_dir, ") +
             plainCounts + QStringLiteral(" from inpkeys as t left join zone as z on z.zone=t.r_zone where t.category "
                                          "not in ('Д','%М')") +
             notRoute + QStringLiteral(" and z.country=") + baseCountry + QStringLiteral(" group by `r_dir`"),
         values},
        // A far end reached over the route may also be a direction of its own:
        // its two rows of inpsng are added up, so that it is listed once.
        {QStringLiteral("Выборка результирующей таблицы"),
         QStringLiteral(
             "create temporary table fullcorvelvzrstat as select name, name_dir, t.r_dir as dir, "
             "ifnull(o.r_p,0) as r_p, ifnull(o.r_c,0) as r_c, ifnull(b.r_p,0) as bal_r_p, ifnull(b.r_c,0) as bal_r_c, "
             "ifnull(s.r_pz,0) as all_pmg, ifnull(s.r_cz,0) as all_cmg, ifnull(s.r_p,0) as all_r_p, "
             "ifnull(s.r_c,0) as all_r_c, ifnull(o.r_pw,0) as r_pw, ifnull(o.r_cw,0) as r_cw, "
             "ifnull(b.r_pw,0) as bal_r_pw, ifnull(b.r_cw,0) as bal_r_cw, ifnull(s.r_pzw,0) as all_pmgw, "
             "ifnull(s.r_czw,0) as all_cmgw, ifnull(s.r_pw,0) as all_r_pw, ifnull(s.r_cw,0) as all_r_cw "
             "from top_stat as t left join inpbaltic as b on t.r_dir=b.r_dir "
             "left join (select r_dir, sum(r_p) as r_p, sum(r_pw) as r_pw, sum(r_c) as r_c, sum(r_cw) as r_cw, "
             "sum(r_pz) as r_pz, sum(r_pzw) as r_pzw, sum(r_cz) as r_cz, sum(r_czw) as r_czw "
             "from inpsng group by r_dir) as s on t.r_dir=s.r_dir "
             "left join inpour as o on t.r_dir=o.r_dir"),
         {}},
        {QString(), QStringLiteral("create temporary table fullstat as select * from fullcorvelvzrstat"), {}},
        // The total row is told by its empty direction; a period without
        // telegrams gives a total of zeros.
        {QString(),
         QStringLiteral("insert into fullstat (name, name_dir, dir, ") + resultCounts +
             QStringLiteral(") select 'Всего', ' ', '', ") + totals + QStringLiteral(" from fullcorvelvzrstat"),
         {}},
        {QString(),
         QStringLiteral("select name, name_dir, dir, ") + resultCounts +
             QStringLiteral(", dir='' as total from fullstat order by dir='', name, name_dir, dir"),
         {}},
    };
}

QList<CStatement> CCorvelVzrReport::statements(const CReportContext& context) const {
    return stepwiseBuild(drops(), steps(context));
}

CReportTable CCorvelVzrReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QStringLiteral("Объединение"), 150, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Предприятие связи"), 150, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Направление"), 80, CColumnFormat::Text);
    // The urgent home column of the telegrams is titled with a Latin "C", that of the words with a Cyrillic one.
    for (const char* kind : {"В/Р (П)", "В/Р (C)", "СНГ (П)", "СНГ (С)", "М (П)", "М (С)", "Всего (П)", "Всего (С)"})
        table.addColumn(QStringLiteral("Кол.  ВХОДЯЩИХ тлг|") + QString::fromUtf8(kind), 70, CColumnFormat::Integer);
    for (const char* kind : {"В/Р (П)", "В/Р (С)", "СНГ (П)", "СНГ (С)", "М (П)", "М (С)", "Всего (П)", "Всего (С)"})
        table.addColumn(QStringLiteral("  Кол.  ВХОДЯЩИХ слов|") + QString::fromUtf8(kind), 70, CColumnFormat::Integer);
    return table;
}

void CCorvelVzrReport::readSelect(int index, CQuery& rows, CReportTable& table) const {
    if (index == 0) {
        if (!rows.next() || rows.text(0).isEmpty())
            throw CReferenceMissing(QStringLiteral("У местной зоны не указана страна в таблице зон (zone), а отчёт "
                                                    "считает по ней. Таблицу зон ведёт коммутационная система."));
        return;
    }
    if (rows.columnCount() <= kColumns) return;  // a building step: nothing to read
    while (rows.next()) {
        QStringList row(kColumns);
        for (int c = 0; c < kColumns; ++c) row[c] = rows.text(c);
        table.addRow(row, rows.value(kColumns).toInt() ? CRowKind::Total : CRowKind::Data);
    }
}

void CCorvelVzrReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    const int n = static_cast<int>(table.rows.size());
    sheet.SelectSheet(1);
    if (n > 3) sheet.InsertRows(5, n - 3);
    if (n > 0) sheet.PutRange(5, 1, false, table.rows, kColumns, n);
    sheet.SetCell(1, 1, periodTitle());
}

}  // namespace cks
