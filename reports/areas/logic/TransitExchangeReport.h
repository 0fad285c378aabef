#pragma once
#include "framework/Report.h"
#include "framework/StatAreas.h"

#include <optional>

namespace cks {

// An area of the statistical-area directory.
struct CStatArea {
    int id = 0;
    QString abbreviation;
};

// "Транзитный обмен": the telegrams of a period per pair of statistical areas,
// rows the area of the incoming side, columns that of the outgoing side, with
// row, column and grand totals. Sides without an area are counted nowhere.
// Export into "Tranzit.xlt".
class CTransitExchangeReport : public CReport {
public:
    static const char* const kTemplate;  // "Tranzit.xlt"

    CAreaPeriod period{CAreaPeriod::Kind::Month, {}, {}};
    CAreaType type = CAreaType::Channels;
    // The areas of the table as the window read them when it opened; none: the
    // build reads them first.
    std::optional<QList<CStatArea>> areas;

    // The areas in order of id.
    static QList<CStatArea> readAreas(CDbConnection& connection);

    QString title() const override { return QStringLiteral("Транзитный обмен"); }
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    // The heads and the row captions with empty cells (nothing before the areas are known).
    CReportTable layout(const CReportContext& context) const override;
    // The whole grid, heads and totals included, from B3 of the first sheet, without borders.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;

private:
    static CReportTable matrix(const QList<CStatArea>& areas);
    static QString areaListSql();
    void fillCounts(CQuery& rows, const QList<CStatArea>& order, CReportTable& table) const;

    // The areas a build read for itself (no `areas` given).
    mutable QList<CStatArea> m_readAreas;
};

}  // namespace cks
