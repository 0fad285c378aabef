#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// "Индексация": how incoming telegrams were indexed over a period. The automatic
// grid has a row per destination index (telegrams from channels with automatic
// indexing: indexed automatically, how fast, dropped to manual indexing); the
// manual grid a row per manual indexing place (handled, resolved, dropped, how
// long). One build reads both; export of both into "IndStat.xlt".
class CIndexReport : public CReport {
public:
    static const char* const kTemplate;  // "IndStat.xlt"
    enum class Grid { Auto, Manual };

    QDate first;
    QDate last;  // an end before the start gives empty grids
    Grid grid = Grid::Auto;  // the grid build() returns; otherGrid() holds the other one

    QString title() const override { return QStringLiteral("Индексация"); }
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override { return gridLayout(grid); }
    static CReportTable gridLayout(Grid which);
    // The grid build() did not return, as the last build read it.
    const CReportTable& otherGrid() const { return m_other; }
    // Both grids of the build, as exportGrids() writes them.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;
    // The manual places from row 9 (rows inserted there beyond three), then the
    // automatic rows inserted and written from row 5; footers are not written.
    void exportGrids(CSheet& sheet, const CReportTable& automatic, const CReportTable& manual) const;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;

private:
    // One build reads both selects; a report object is built by one build at a time.
    mutable CReportTable m_other;
};

}  // namespace cks
