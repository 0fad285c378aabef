/*
 * Counts international telegrams passed to AT subscribers with one SQL statement, fills a
 * two-column grid from it and writes that grid to a workbook. The grouping chosen on the report
 * drives the label expression, the grouping clause and the column heading alike. The select's
 * column order is also the order of the grid and of the sheet, so the three change together.
 */
#include "reports/traffic/logic/Inter2AtReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

namespace cks {

const char* const CInter2AtReport::kTemplate = "Inter2At.xlt";

QString CInter2AtReport::title() const {
    return QStringLiteral("Статистика МЖД телеграмм на сеть АТ за ") + shownDate(first) + QStringLiteral(" - ") +
           shownDate(last);
}

// Also names the column in select()'s group by and order by, so each text must equal the alias
// given there.
QString CInter2AtReport::breakdownTitle() const {
    switch (grouping) {
    case Grouping::Months: return QStringLiteral("Месяц");
    case Grouping::Days: return QStringLiteral("Дата");
    case Grouping::Total: break;
    }
    return QString();
}

QString CInter2AtReport::select() const {
    QString sql = QStringLiteral("select ");
    switch (grouping) {
    // Seven characters of yyyy-mm-dd keep the year: 2023-03 and 2024-03 stay separate rows, and
    // text order is date order.
    case Grouping::Months: sql += QStringLiteral("left(s_date, 7) as `Месяц`, "); break;
    case Grouping::Days: sql += QStringLiteral("left(s_date, 10) as `Дата`, "); break;
    // With no group by the count yields one row even when nothing matches, showing 0; the other
    // groupings then yield no rows.
    case Grouping::Total: sql += QStringLiteral("'Всего' as ` `, "); break;
    }
    // A source zone missing from `zone` has no country: such a telegram counts by its category alone.
    sql += QStringLiteral("count(*) as `Количество` from tlg left join zone on source_cks = zone where s_date>=:from "
                          "and s_date <=:to and sao_index is not null and (category like '%М' or country!=1) ");
    // The alias in backquotes: in quotes the server would group by a constant.
    if (grouping != Grouping::Total)
        sql += QStringLiteral("group by `") + breakdownTitle() + QStringLiteral("` order by `") + breakdownTitle() +
               QStringLiteral("`");
    return sql;
}

QList<CStatement> CInter2AtReport::statements(const CReportContext&) const {
    return {CStatement{CStatement::Kind::Select, select(),
                       {{QStringLiteral(":from"), first}, {QStringLiteral(":to"), last}}}};
}

CReportTable CInter2AtReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(breakdownTitle(), 90, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Количество"), 90, CColumnFormat::Integer);
    return table;
}

void CInter2AtReport::readSelect(int, CQuery& rows, CReportTable& table) const {
    while (rows.next()) table.addRow({rows.text(0), rows.text(1)});
}

void CInter2AtReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    const int n = static_cast<int>(table.rows.size());
    sheet.SelectSheet(1);
    // Five rows insert two at row 5, so the data fills rows 4 to 8.
    if (n > 3) sheet.InsertRows(5, n - 3);
    sheet.SelectA1();
    if (n > 0) sheet.PutRange(4, 1, false, table.rows, 2, n);
    sheet.SetCell(3, 1, breakdownTitle());
    sheet.SetCell(1, 1, title());
}

}  // namespace cks
