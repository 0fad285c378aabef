#include "reports/zones/logic/VzrReport.h"

#include "framework/Sheet.h"

namespace cks {
namespace {

constexpr int kCounted = 5;  // total, А, С, П and Б, international: per side

// The counts of one side follow the direction's name, union id and code.
constexpr int kFirstCount = 3;

// The directions' counts of one side, ordered by direction code. International:
// the country of the zone of `countryIndex`; a service telegram of kind 1 is not.
// The period's telegrams are grouped by direction and that zone first (as t1), so
// that each direction and zone is looked up once, not each telegram; they are
// counted with count(if()), which costs the server less than a sum of ones and zeros.
QString sideCounts(const CTlgSide& side, const char* countryIndex, const CVzrPeriod& period) {
    const QString zone = side("zone");  // the zone table's alias is the side's column name
    const QString direct = side("direct");
    return QStringLiteral("select sd.name, if(sd.id_stat_enum<>'',sd.id_stat_enum,'0') as id, concat(t1.") + zone +
           QStringLiteral(", t1.") + direct + QStringLiteral(") as ") + side("dir") +
           QStringLiteral(", sum(t1.telegrams) as ") + side("total") + QStringLiteral(", sum(t1.a) as ") + side("a") +
           QStringLiteral(", sum(t1.c) as ") + side("c") + QStringLiteral(", sum(t1.p) as ") + side("p") +
           QStringLiteral(", sum(if(") + zone + QStringLiteral(".country is null or ") + zone +
           QStringLiteral(".country=1, 0, t1.not_service)) as ") + side("foreign") + QStringLiteral(" from (select ") +
           zone + QStringLiteral(", ") + direct + QStringLiteral(", left(") + QString::fromLatin1(countryIndex) +
           QStringLiteral(",3) as country_zone, count(*) as telegrams, count(if(category like 'А%', 1, null)) as a, "
                          "count(if(category like 'С%', 1, null)) as c, "
                          "count(if(category like 'П%' or category like 'Б%', 1, null)) as p, "
                          "count(if(is_serv<>1, 1, null)) as not_service from tlg where ") +
           period.condition(side) + QStringLiteral(" and category!='Д' and ") + zone +
           QStringLiteral("!='ЦКС' group by ") + zone + QStringLiteral(", ") + direct +
           QStringLiteral(", country_zone) as t1 left join stat_dir as sd on sd.zone=t1.") + zone +
           QStringLiteral(" and sd.dir=t1.") + direct + QStringLiteral(" left join zone as ") + zone +
           QStringLiteral(" on ") + zone + QStringLiteral(".zone=t1.country_zone group by ") + side("dir") +
           QStringLiteral(" order by ") + side("dir") + QLatin1Char(' ');
}

}  // namespace

const char* const CVzrReport::kTemplate = "VzrStat.xlt";

QString CVzrPeriod::condition(const CTlgSide& side) const {
    const QString date = side("date");
    switch (kind) {
    case Kind::Day: return date + QStringLiteral("=:from");
    // From the month's first day (bound), so that the date's index finds the month.
    case Kind::Month: return date + QStringLiteral(">=:from and ") + date + QStringLiteral(" <:from + interval 1 month");
    case Kind::Range: break;
    }
    return date + QStringLiteral(">=:from and ") + date + QStringLiteral(" <=:to");
}

CBindings CVzrPeriod::values() const {
    const QDate from = kind == Kind::Month ? QDate(first.year(), first.month(), 1) : first;
    return {{QStringLiteral(":from"), from}, {QStringLiteral(":to"), last}};
}

QList<CStatement> CVzrReport::statements(const CReportContext&) const {
    const CBindings values = period.values();
    // Read on every build, so that the union directory's latest changes show.
    return {{CStatement::Kind::Select, QStringLiteral("select id_stat_enum as id, name from stat_enum"), {}},
            {CStatement::Kind::Select, sideCounts(kReceivedSide, "coalesce(i_zone,source_cks)", period), values},
            {CStatement::Kind::Select, sideCounts(kSentSide, "coalesce(aind_index,netindex)", period), values}};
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
