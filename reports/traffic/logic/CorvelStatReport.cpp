#include "reports/traffic/logic/CorvelStatReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

namespace cks {
namespace {

const char* const kDrop = "drop temporary table if exists corvel_tlg";

// A row per sending, destination and transit country as they are labelled: a
// zone without a country counts under its own code, so two unknown codes, or one
// pair of countries with and without transit, are rows of their own. The period's
// telegrams are grouped by the three zones first (as t), so that each zone is
// looked up once per group, not per telegram; they are counted with count(if()),
// which costs the server less than a sum of ones and zeros.
const char* const kWorkingTable =
    "create temporary table corvel_tlg as select "
    "if (sc.country is null, t.source_cks, sc.country) as scountry, "
    "if (rc.country is null, t.dest_zone, rc.country) as rcountry, "
    "if (tz.country<>sz.country and tz.country<>rz.country, tc.country, 'Без транзита') as tcountry, "
    "sum(t.r_p) as r_p, sum(t.r_c) as r_c, sum(t.r_ps) as r_ps, sum(t.r_cs) as r_cs, sum(t.r_all) as r_all, "
    "sum(t.r_pw) as r_pw, sum(t.r_cw) as r_cw, sum(t.r_psw) as r_psw, sum(t.r_csw) as r_csw, "
    "sum(t.r_allw) as r_allw "
    "from (select left(netindex,3) as dest_zone, source_cks, s_zone, "
    "count(if(category='П' and is_serv=0, 1, null)) as r_p, count(if(category='С' and is_serv=0, 1, null)) as r_c, "
    "count(if(category='П' and is_serv=1, 1, null)) as r_ps, count(if(category='С' and is_serv=1, 1, null)) as r_cs, "
    "count(*) as r_all, "
    "sum(if(category='П' and is_serv=0, text_word, 0)) as r_pw, "
    "sum(if(category='С' and is_serv=0, text_word, 0)) as r_cw, "
    "sum(if(category='П' and is_serv=1, text_word, 0)) as r_psw, "
    "sum(if(category='С' and is_serv=1, text_word, 0)) as r_csw, "
    "sum(text_word) as r_allw "
    "from tlg where category!='Д' and r_date between :from and :to and concat(r_zone, r_direct)!='ЦКС-Ж' "
    "group by dest_zone, source_cks, s_zone) as t "
    "left join zone as rz on rz.zone=t.dest_zone left join zone as sz on sz.zone=t.source_cks "
    "left join zone as tz on tz.zone=t.s_zone left join country as rc on rc.id=rz.country "
    "left join country as sc on sc.id=sz.country left join country as tc on tc.id=tz.country "
    "group by `scountry`, `rcountry`, `tcountry`";

const char* const kResult =
    "select scountry, rcountry, tcountry, sum(r_p) as r_p, sum(r_c) as r_c, sum(r_ps) as r_ps, sum(r_cs) as r_cs, "
    "sum(r_all) as r_all, sum(r_pw) as r_pw, sum(r_cw) as r_cw, sum(r_psw) as r_psw, sum(r_csw) as r_csw, "
    "sum(r_allw) as r_allw from corvel_tlg group by `scountry`, `rcountry`, `tcountry` "
    "order by `scountry`, `rcountry`, `tcountry`";

}  // namespace

const char* const CCorvelStatReport::kTemplate = "CountryStat.xlt";

QString CCorvelStatReport::periodTitle() const {
    return QStringLiteral("Статистика по странам за период ") + shownPeriod(first, last);
}

QList<CCorvelStatReport::CStep> CCorvelStatReport::steps() const {
    return {{QStringLiteral("Выборка принятых телеграмм"), QString::fromUtf8(kWorkingTable),
             {{QStringLiteral(":from"), first}, {QStringLiteral(":to"), last}}},
            {QStringLiteral("Выборка результирующей таблицы"), QString::fromUtf8(kResult), {}}};
}

QList<CStatement> CCorvelStatReport::statements(const CReportContext&) const {
    // The result is read from the working table: a failure of either ends the build.
    return stepwiseBuild({QString::fromLatin1(kDrop)}, steps());
}

CReportTable CCorvelStatReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QStringLiteral("Государство отправитель"), 150, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Государство назначения"), 150, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Государство транзитное"), 150, CColumnFormat::Text);
    for (const char* band : {"Количество тлг|", "Количество слов|"})
        for (const char* kind : {"Обыкн", "Срочн", "Служ: П", "Служ: С", "Всего"})
            table.addColumn(QString::fromUtf8(band) + QString::fromUtf8(kind), 70, CColumnFormat::Integer);
    return table;
}

void CCorvelStatReport::readSelect(int index, CQuery& rows, CReportTable& table) const {
    if (index == 0) return;  // the working table: nothing to read
    while (rows.next()) {
        QStringList row(kColumns);
        for (int c = 0; c < kColumns; ++c) row[c] = rows.text(c);
        table.addRow(row);
    }
}

void CCorvelStatReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    sheet.SelectSheet(1);
    if (!table.rows.isEmpty())
        sheet.PutRange(5, 1, false, table.rows, kColumns, static_cast<int>(table.rows.size()));
    sheet.SetCell(1, 1, periodTitle());
}

}  // namespace cks
