#include "reports/traffic/logic/CorvelStatReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

namespace cks {
namespace {

const char* const kDrop = "drop temporary table if exists corvel_tlg";

// A row per sending, destination and transit country as they are labelled: a
// zone without a country counts under its own code, so two unknown codes, or one
// pair of countries with and without transit, are rows of their own.
const char* const kWorkingTable =
    "create temporary table corvel_tlg as select "
    "if (sc.country is null, t.source_cks, sc.country) as scountry, "
    "if (rc.country is null, left(t.netindex,3), rc.country) as rcountry, "
    "if (tz.country<>sz.country and tz.country<>rz.country, tc.country, 'Без транзита') as tcountry, "
    "sum(if(t.category='П' and is_serv=0, 1, 0)) as r_p, sum(if(t.category='С' and is_serv=0, 1, 0)) as r_c, "
    "sum(if(t.category='П' and is_serv=1, 1, 0)) as r_ps, sum(if(t.category='С' and is_serv=1, 1, 0)) as r_cs, "
    "count(*) as r_all, "
    "sum(if(t.category='П' and is_serv=0, t.text_word, 0)) as r_pw, "
    "sum(if(t.category='С' and is_serv=0, t.text_word, 0)) as r_cw, "
    "sum(if(t.category='П' and is_serv=1, t.text_word, 0)) as r_psw, "
    "sum(if(t.category='С' and is_serv=1, t.text_word, 0)) as r_csw, "
    "sum(t.text_word) as r_allw "
    "from tlg as t left join zone as rz on rz.zone=left(t.netindex,3) left join zone as sz on sz.zone=t.source_cks "
    "left join zone as tz on tz.zone=t.s_zone left join country as rc on rc.id=rz.country "
    "left join country as sc on sc.id=sz.country left join country as tc on tc.id=tz.country "
    "where category!='Д' and r_date between :from and :to and concat(t.r_zone, t.r_direct)!='ЦКС-Ж' "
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
