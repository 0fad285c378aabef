#include "reports/areas/logic/DirExchangeReport.h"

#include "framework/Sheet.h"

#include <QRegularExpression>

namespace cks {
namespace {

// Selects 1 and 2 make the working tables of the sides and read nothing.
enum Select { AreaList = 0, ToDirection = 3, FromDirection = 4, UnclassifiedIn = 5, UnclassifiedOut = 6 };

// The side tables mark a zone or an index zone as standing for all of its codes.
QString anyCodeOf(const QString& text) { return text + QStringLiteral("xxx"); }

// " group by `first`, `second` "
QString groupedBy(const QString& first, const QString& second) {
    return QStringLiteral(" group by `") + first + QStringLiteral("`, `") + second + QStringLiteral("` ");
}

// The working table of the telegrams whose other side is `other`.
QString telegramsOf(const CAreaSide& other) { return QStringLiteral("direx_") + other.prefix; }

}  // namespace

const char* const CDirExchangeReport::kTemplate = "DirectEx.xlt";

bool CDirExchangeReport::isZoneCode(const QString& zone) { return zone.size() == 3; }

bool CDirExchangeReport::isDirectionStart(const QString& direction) {
    static const QRegularExpression shape(QStringLiteral("^[0-9-]{0,3}$"));
    return shape.match(direction).hasMatch();
}

QString CDirExchangeReport::zoneListSql() {
    return QStringLiteral("select zone,concat(zone,' ',town) as name from zone  order by zone.zone");
}

QString CDirExchangeReport::directionListSql() {
    return QStringLiteral("select idx from direct where zone=? order by idx");
}

// The period, the zone and the start of the directions, each statement taking
// the ones it names.
CBindings CDirExchangeReport::values() const {
    CBindings values = period.values();
    values.emplace_back(QStringLiteral(":zone"), zone);
    values.emplace_back(QStringLiteral(":direct"), direction + QLatin1Char('%'));
    return values;
}

// The telegrams between the zone (on `zoneSide`) and the other side, in the
// period and the chosen directions, counted per lookup key of the other side:
// the side's count and its side table read them instead of the period twice.
// Sent as a select, so that its failure ends the build with its own error.
CStatement CDirExchangeReport::sideTelegrams(const CAreaSide& other, const CAreaSide& zoneSide) const {
    const QString directions =
        direction.isEmpty()
            ? QString()
            : QStringLiteral(" and tlg.") + zoneSide.column(QStringLiteral("direct")) + QStringLiteral(" like :direct");
    const QString keys = other.channelKeys + QLatin1Char(',') + other.indexKeys;
    return {CStatement::Kind::Select,
            QStringLiteral("create temporary table ") + telegramsOf(other) + QStringLiteral(" select ") + keys +
                QStringLiteral(", count(*) as cnt from tlg where r_channel>0 and s_channel>0 and ") +
                period.condition() + QStringLiteral(" and tlg.") + zoneSide.column(QStringLiteral("zone")) +
                QStringLiteral("=:zone") + directions + QStringLiteral(" group by ") + keys,
            values()};
}

// Counted by the area of the other side; the country is that of the other
// side's channel zone, whatever the type.
CStatement CDirExchangeReport::countSelect(const CAreaSide& other) const {
    const QString countries = other.prefix + QLatin1Char('z');
    const QString area = other.column(QStringLiteral("id_area"));
    const QString country = other.column(QStringLiteral("country"));
    return {CStatement::Kind::Select,
            QStringLiteral("select ") + other.area + QLatin1Char(' ') + area + QStringLiteral(",  coalesce(") +
                countries + QStringLiteral(".country,0) ") + country + QStringLiteral(",  sum(cnt) as cnt from ") +
                telegramsOf(other) + QStringLiteral(" as tlg left join zone ") + countries + QStringLiteral(" on ") +
                countries + QStringLiteral(".zone=") + other.column(QStringLiteral("zone")) + QLatin1Char(' ') +
                other.join(type) + groupedBy(area, country),
            {}};
}

// The traffic whose other side has no area, per zone of that side and its net
// and index zone.
CStatement CDirExchangeReport::unclassifiedSelect(const CAreaSide& other) const {
    const QString otherZone = other.column(QStringLiteral("zone"));
    const QString info = other.column(QStringLiteral("info_zone"));
    return {CStatement::Kind::Select,
            QStringLiteral("select ") + otherZone + QStringLiteral(", concat('0',") + other.indexNet +
                QStringLiteral(",' ',left(") + other.index + QStringLiteral(",3)) as ") + info +
                QStringLiteral(", sum(cnt) as cnt from ") + telegramsOf(other) + QStringLiteral(" as tlg ") +
                other.join(type) + QStringLiteral("where ") + other.area + QStringLiteral("=0 ") +
                groupedBy(otherZone, info),
            {}};
}

QList<CStatement> CDirExchangeReport::statements(const CReportContext&) const {
    const CStatement areaList{
        CStatement::Kind::Select,
        QStringLiteral("select sa.id, sai.id_country, name, abbreviation, country.country from stat_area sa "
                       "left join stat_area_items sai on sai.id_area=sa.id and sai.rec_type='C' and "
                       "sai.id_country>1 left join country on country.id=sai.id_country order by sa.id,country.country"),
        {}};
    // Sent to the zone: counted by the incoming side; received from it: by the outgoing side.
    const CAreaSide& in = incomingSide();
    const CAreaSide& out = outgoingSide();
    QList<CStatement> list;
    for (const CAreaSide* side : {&in, &out})
        list << CStatement{CStatement::Kind::Cleanup,
                           QStringLiteral("drop temporary table if exists ") + telegramsOf(*side), {}};
    const QList<CStatement> drops = list;
    list << areaList << sideTelegrams(in, out) << sideTelegrams(out, in) << countSelect(in) << countSelect(out)
         << unclassifiedSelect(in) << unclassifiedSelect(out) << drops;
    return list;
}

CReportTable CDirExchangeReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QStringLiteral("Направление"), 120, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Вх. от напр."), 80, CColumnFormat::Integer);
    table.addColumn(QStringLiteral("Исх. от напр."), 80, CColumnFormat::Integer);
    return table;
}

// Each area gets a line; an area with countries (other than the home country,
// which the select leaves out) gets its own line first, then one per country.
void CDirExchangeReport::readAreaList(CQuery& rows) const {
    m_entries.clear();
    int lastWithCountries = 0;
    while (rows.next()) {
        CEntry entry;
        entry.area = rows.value(0).toInt();
        entry.abbreviation = rows.text(3);
        const int country = rows.value(1).toInt();
        if (country > 0 && entry.area != lastWithCountries) {
            m_entries << entry;
            lastWithCountries = entry.area;
        }
        entry.country = country;
        entry.countryName = rows.text(4);
        m_entries << entry;
    }
}

// A row (area, country, telegrams) counts in the area's own line and in the
// line of its country.
void CDirExchangeReport::addCounts(CQuery& rows, int count) const {
    while (rows.next()) {
        const int area = rows.value(0).toInt();
        const int country = rows.value(1).toInt();
        const qint64 telegrams = rows.value(2).toLongLong();
        for (CEntry& entry : m_entries)
            if (entry.area == area && (entry.country == 0 || entry.country == country)) entry.counts[count] += telegrams;
    }
}

CReportTable CDirExchangeReport::unclassifiedTable(CQuery& rows, const QString& indexHead) {
    CReportTable table;
    while (rows.next()) {
        if (table.titles.isEmpty()) {
            table.addColumn(QStringLiteral("Зона"), 40, CColumnFormat::Text);
            table.addColumn(indexHead, 60, CColumnFormat::Text);
            table.addColumn(QStringLiteral("К-во"), 30, CColumnFormat::Integer);
        }
        table.addRow({anyCodeOf(rows.text(0)), anyCodeOf(rows.text(1)), rows.text(2)});
    }
    return table;
}

void CDirExchangeReport::readSelect(int index, CQuery& rows, CReportTable& table) const {
    switch (index) {
    case AreaList:
        readAreaList(rows);
        return;
    case ToDirection:
        addCounts(rows, 0);
        return;
    case FromDirection:
        addCounts(rows, 1);
        for (const CEntry& entry : m_entries)
            table.addRow({entry.country == 0 ? entry.abbreviation : QLatin1Char(' ') + entry.countryName,
                          QString::number(entry.counts[0]), QString::number(entry.counts[1])});
        m_entries.clear();
        return;
    case UnclassifiedIn: {
        CReportTable in = unclassifiedTable(rows, QStringLiteral("Исх з."));
        if (unclassified) unclassified->in = std::move(in);
        return;
    }
    case UnclassifiedOut: {
        CReportTable out = unclassifiedTable(rows, QStringLiteral("Инд"));
        if (unclassified) {
            unclassified->out = std::move(out);
            unclassified->built = true;
        }
        return;
    }
    }
}

void CDirExchangeReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    const QList<QStringList> grid = QList<QStringList>{table.titles} + table.rows;
    sheet.SelectSheet(1);
    sheet.PutRange(3, 2, false, grid, table.columnCount(), static_cast<int>(grid.size()));
}

}  // namespace cks
