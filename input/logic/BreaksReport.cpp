#include "input/logic/BreaksReport.h"

namespace cks {

const QStringList& CBreaksReport::typeItems() {
    static const QStringList items{QStringLiteral("Все"), QStringLiteral("Управл. (основная)"),
                                   QStringLiteral("Управл. (резерв)"), QStringLiteral("Телеграфный АС")};
    return items;
}

QList<CStatement> CBreaksReport::statements(const CReportContext&) const {
    // A period shows the whole stored time; a day needs only the time of day.
    QString sql = QStringLiteral("select ");
    sql += range ? QStringLiteral("time as 'Время'")
                 : QStringLiteral("concat(substring(time,9,2),':',substring(time,11,2),':',substring(time,13,2))"
                                  " as 'Время'");
    sql += QStringLiteral(", concat(unit_short_name, if(unit_num>0, concat(' N', unit_num), '')) as 'Модуль',"
                          " event_name as 'Событие', reason_name as 'Причина',"
                          " sec_to_time(duration) as 'Продолжительность'"
                          " from breaks, unit_type, event_type, reason_type where ");
    // The stored time is the text yyyymmddhhmmss: the bound days are written in that form.
    sql += range ? QStringLiteral("time >=date_format(:from, '%Y%m%d000000')"
                                  " and time <=date_format(:to, '%Y%m%d235959')")
                 : QStringLiteral("time like date_format(:from, '%Y%m%d%%')");
    // Any index but "Все", -1 too (a typed text that is no item): that one lists nothing.
    if (typeIndex != 0) sql += QStringLiteral(" and unit_type=:type");
    // Quoted as a string the alias would order by a constant on today's servers.
    sql += QStringLiteral(" and breaks.unit_id=unit_type.unit_id and breaks.event_id=event_type.event_id"
                          " and breaks.reason_id=reason_type.reason_id order by `Время`");
    // The build binds the values the text names.
    return {{CStatement::Kind::Select, sql,
             {{QStringLiteral(":from"), first},
              {QStringLiteral(":to"), last},
              {QStringLiteral(":type"), typeIndex - 1}}}};
}

CReportTable CBreaksReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QStringLiteral("Время"), range ? 95 : 60, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Модуль"), 90, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Событие"), 160, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Причина"), 160, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Продолжительность"), 100, CColumnFormat::Text);
    return table;
}

void CBreaksReport::readSelect(int, CQuery& rows, CReportTable& table) const {
    // sec_to_time() comes as text: a stop of a day or more reads "25:00:00", not as a time of day.
    while (rows.next()) {
        QStringList row;
        for (int c = 0; c < table.columnCount(); ++c) row << rows.text(c);
        table.addRow(row);
    }
}

}  // namespace cks
