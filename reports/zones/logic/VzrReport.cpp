#include "reports/zones/logic/VzrReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

namespace cks {
namespace {

constexpr int kCounted = 5;  // total, А, С, П and Б, international: per side

// The counts of one side follow the direction's name, union id and code.
constexpr int kFirstCount = 3;

QString condition(const char* column, const CVzrPeriod& period) {
    const QString name = QString::fromLatin1(column);
    switch (period.kind) {
    case CVzrPeriod::Kind::Day:
        return name + QLatin1Char('=') + sqlDate(period.first);
    case CVzrPeriod::Kind::Month:
        return QStringLiteral("extract(year_month from ") + name + QStringLiteral(")=") +
               period.first.toString(QStringLiteral("yyyyMM"));
    case CVzrPeriod::Kind::Range:
        break;
    }
    return name + QStringLiteral(">=") + sqlDate(period.first) + QStringLiteral(" and ") + name +
           QStringLiteral(" <=") + sqlDate(period.last);
}

}  // namespace

const char* const CVzrReport::kTemplate = "VzrStat.xlt";

QString CVzrPeriod::receivedCondition() const { return condition("r_date", *this); }
QString CVzrPeriod::sentCondition() const { return condition("s_date", *this); }

QList<CStatement> CVzrReport::statements(const CReportContext&) const {
    const QString received =
        QStringLiteral("select sd.name, if(sd.id_stat_enum<>'',sd.id_stat_enum,'0') as id,"
                       " concat(t1.r_zone, t1.r_direct) as r_dir, count(*) as r_total,"
                       " sum(if(t1.category like 'А%', 1, 0)) as r_a, sum(if(t1.category like 'С%', 1, 0)) as r_c,"
                       " sum(if(t1.category like 'П%' or t1.category like 'Б%', 1, 0)) as r_p,"
                       " sum(if(r_zone.country is null or r_zone.country=1 or is_serv=1, 0, 1)) as r_foreign"
                       " from tlg as t1 left join stat_dir as sd on sd.zone=t1.r_zone and sd.dir=t1.r_direct"
                       " left join zone as r_zone on r_zone.zone=left(coalesce(t1.i_zone,t1.source_cks),3)"
                       " where ") +
        period.receivedCondition() +
        QStringLiteral(" and t1.category!='Д' and r_zone!='ЦКС' group by r_dir order by r_dir ");
    const QString sent =
        QStringLiteral("select sd.name,if(sd.id_stat_enum<>'',sd.id_stat_enum,'0') as id,"
                       " concat(t1.s_zone, t1.s_direct) as s_dir, count(*) as s_total,"
                       " sum(if(t1.category like 'А%', 1, 0)) as s_a, sum(if(t1.category like 'С%', 1, 0)) as s_c,"
                       " sum(if(t1.category like 'П%' or t1.category like 'Б%', 1, 0)) as s_p,"
                       " sum(if(s_zone.country is null or s_zone.country=1 or is_serv=1, 0, 1)) as s_foreign"
                       " from tlg as t1 left join stat_dir as sd on sd.zone=t1.s_zone and sd.dir=t1.s_direct"
                       " left join zone as s_zone on s_zone.zone=left(coalesce(t1.aind_index,t1.netindex),3)"
                       " where ") +
        period.sentCondition() +
        QStringLiteral(" and t1.category!='Д' and s_zone!='ЦКС' group by s_dir order by s_dir ");
    // Read on every build, so that the union directory's latest changes show.
    return {{CStatement::Kind::Select, QStringLiteral("select id_stat_enum as id, name from stat_enum"), {}},
            {CStatement::Kind::Select, received, {}},
            {CStatement::Kind::Select, sent, {}}};
}

CReportTable CVzrReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QStringLiteral("Объединение"), 120, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Направление"), 80, CColumnFormat::Text);
    for (const char* side : {"Вх", "Исх"}) {
        const QString prefix = QString::fromUtf8(side) + QLatin1Char(' ');
        table.addColumn(prefix + QStringLiteral("общий"), 64, CColumnFormat::Integer);
        for (const char* group : {"А", "С", "П", "МН"})
            table.addColumn(prefix + QString::fromUtf8(group), 40, CColumnFormat::Integer);
    }
    return table;
}

void CVzrReport::readSelect(int index, CQuery& rows, CReportTable& table) const {
    if (index == 0) {
        m_unions = {{0, QStringLiteral("не определено")}};
        m_directions.clear();
        while (rows.next()) m_unions << CUnion{rows.value(0).toInt(), rows.text(1)};
        return;
    }
    const int offset = index == 1 ? 0 : kCounted;  // received, then sent
    while (rows.next()) {
        const QString code = rows.text(2);
        auto [it, added] = m_directions.try_emplace(code);
        CDirection& direction = it->second;
        // A direction of both sides keeps the union and name of its received row.
        if (added) direction = {rows.value(1).toInt(), rows.text(0), {}};
        // Sums come as decimals: read as whole numbers, never as a double's text.
        for (int c = 0; c < kCounted; ++c) direction.counts[offset + c] = rows.value(kFirstCount + c).toLongLong();
    }
    if (index == 2) fill(table);
}

void CVzrReport::fill(CReportTable& table) const {
    // A direction whose union is gone from stat_enum is in no union: it stays
    // visible under "не определено" instead of counting in "Итого" alone.
    for (auto& [code, direction] : m_directions) {
        bool known = false;
        for (const CUnion& entry : m_unions) known = known || entry.id == direction.unionId;
        if (!known) direction.unionId = 0;
    }
    auto counted = [](const QStringList& lead, const CCounts& counts) {
        QStringList row = lead;
        for (qint64 value : counts) row << QString::number(value);
        return row;
    };
    CCounts totals{};
    for (const auto& [code, direction] : m_directions)
        for (size_t c = 0; c < totals.size(); ++c) totals[c] += direction.counts[c];
    for (const CUnion& entry : m_unions) {
        CCounts sums{};
        QList<QStringList> members;
        for (const auto& [code, direction] : m_directions) {
            if (direction.unionId != entry.id) continue;
            for (size_t c = 0; c < sums.size(); ++c) sums[c] += direction.counts[c];
            members << counted({direction.name, code}, direction.counts);
        }
        table.addRow(counted({entry.name, QStringLiteral("-")}, sums), CRowKind::Subtotal);
        for (const QStringList& row : members) table.addRow(row);
        table.addRow(QStringList(kColumns, QString()), CRowKind::Separator);
    }
    table.addRow(counted({QStringLiteral("Итого"), QString()}, totals), CRowKind::Total);
}

void CVzrReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    const QList<QStringList> grid = QList<QStringList>{table.titles} + table.rows;
    sheet.PutRange(3, 2, false, grid, kColumns, static_cast<int>(grid.size()));
}

}  // namespace cks
