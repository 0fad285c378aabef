#pragma once
#include "framework/Report.h"
#include "framework/StatAreas.h"

#include <memory>

namespace cks {

// The traffic of the direction whose other side has no statistical area, so
// that the area directory can be completed: sent to the direction ("in", by the
// incoming side) and received from it ("out", by the outgoing side). A table
// without rows has no heads either.
struct CUnclassifiedTraffic {
    CReportTable in;
    CReportTable out;
    bool built = false;  // set by the build that read both
};

// "Телеграфный обмен по направлению": the telegrams sent to one zone (or to its
// directions beginning with a text) and received from it in a period, per
// statistical area of the other side, and per country inside the areas made of
// countries. The server counts per area and country; the few rows are spread
// over the area list here. Export into "DirectEx.xlt".
class CDirExchangeReport : public CReport {
public:
    static const char* const kTemplate;  // "DirectEx.xlt"

    CAreaPeriod period{CAreaPeriod::Kind::Day, {}, {}};
    CAreaType type = CAreaType::Channels;
    QString zone;
    QString direction;  // the start of the direction codes; empty: the whole zone
    // Where a build leaves the side tables; none when only the main grid is wanted.
    std::shared_ptr<CUnclassifiedTraffic> unclassified;

    // What may be sent: a zone code is three characters; a direction text is up
    // to three digits or "-", as the direction codes are (so it holds no LIKE
    // wildcard).
    static bool isZoneCode(const QString& zone);
    static bool isDirectionStart(const QString& direction);
    // The zones to choose from (code, then code and town) and the direction
    // codes of the zone bound to the one placeholder.
    static QString zoneListSql();
    static QString directionListSql();

    QString title() const override { return QStringLiteral("Телеграфный обмен по направлению"); }
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    // The area list, the telegrams of each side, the two counts, the two side tables.
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // The whole grid, heads included, from B3 of the first sheet, without borders.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;

private:
    // A line of the grid: an area (country 0) or a country inside it.
    struct CEntry {
        int area = 0;
        QString abbreviation;
        int country = 0;
        QString countryName;
        qint64 counts[2] = {0, 0};  // to the direction, from it
    };

    CBindings values() const;
    CStatement sideTelegrams(const CAreaSide& other, const CAreaSide& zoneSide) const;
    CStatement countSelect(const CAreaSide& other) const;
    CStatement unclassifiedSelect(const CAreaSide& other) const;
    void readAreaList(CQuery& rows) const;
    void addCounts(CQuery& rows, int count) const;
    static CReportTable unclassifiedTable(CQuery& rows, const QString& indexHead);

    // The area list of the build under way: read by its first select, counted by the next two.
    mutable QList<CEntry> m_entries;
};

}  // namespace cks
