/*
 * Builds a square table of telegram counts, one row and one column per area, with totals along the
 * right and bottom edges. The area list comes either from the caller or from a first select; the
 * empty table is laid out from it, and the pair select then fills the cells. The number of
 * statements depends on where the list comes from, so statements and readSelect must test `areas`
 * in the same way. Areas read by a build are kept in m_readAreas from its first select to its
 * second.
 */
#include "reports/areas/logic/TransitExchangeReport.h"

#include "framework/Sheet.h"

namespace cks {
namespace {

const QString kTotal = QStringLiteral("Всего");
constexpr int kColumnWidth = 48;

}  // namespace

const char* const CTransitExchangeReport::kTemplate = "Tranzit.xlt";

QString CTransitExchangeReport::areaListSql() {
    return QStringLiteral("select id,abbreviation,name from stat_area order by id ");
}

QList<CStatArea> CTransitExchangeReport::readAreas(CDbConnection& connection) {
    CQuery query(connection);
    query.setSql(areaListSql());
    query.open();
    QList<CStatArea> list;
    while (query.next()) list << CStatArea{query.value(0).toInt(), query.text(1)};
    return list;
}

// Row k and column k (from 1) are area k of the order; the last row and column the totals.
CReportTable CTransitExchangeReport::matrix(const QList<CStatArea>& areas) {
    CReportTable table;
    table.addColumn(QString(), kColumnWidth, CColumnFormat::Text);
    for (const CStatArea& area : areas) table.addColumn(area.abbreviation, kColumnWidth, CColumnFormat::Integer);
    table.addColumn(kTotal, kColumnWidth, CColumnFormat::Integer);
    // One cell per area plus the total: 3 areas give rows of 5 cells with the caption, and 4 such
    // rows.
    const QStringList empty(static_cast<qsizetype>(areas.size()) + 1);
    for (const CStatArea& area : areas) table.addRow(QStringList{area.abbreviation} + empty);
    table.addRow(QStringList{kTotal} + empty, CRowKind::Total);
    return table;
}

QList<CStatement> CTransitExchangeReport::statements(const CReportContext&) const {
    const CStatement pairs = areaPairSelect({{QStringLiteral("cnt"), QStringLiteral("count(*)")}}, type, period,
                                            QStringLiteral("`r_id_area`,`s_id_area`"));
    // Presence decides, not length: an empty list that was given also skips the area select, and
    // the pairs become select 0.
    if (areas) return {pairs};
    return {CStatement{CStatement::Kind::Select, areaListSql(), {}}, pairs};
}

CReportTable CTransitExchangeReport::layout(const CReportContext&) const {
    return areas ? matrix(*areas) : CReportTable();
}

// Pairs with a side outside `order` (area 0 among them) are left out; cells of
// pairs without traffic stay empty, the totals are written even when 0.
void CTransitExchangeReport::fillCounts(CQuery& rows, const QList<CStatArea>& order, CReportTable& table) const {
    // Gives the place in the order counted from 1, or 0 for an id that is not in it.
    const auto position = [&order](int id) {
        for (qsizetype k = 0; k < order.size(); ++k)
            if (order[k].id == id) return static_cast<int>(k) + 1;
        return 0;
    };
    while (rows.next()) {
        const int row = position(rows.value(0).toInt());
        const int column = position(rows.value(1).toInt());
        // The caption takes cell 0 of a row, so the column is used as it is while the row is
        // shifted by one. The cell is assigned, not added to, which relies on the grouping giving
        // one row per pair.
        if (row > 0 && column > 0) table.rows[row - 1][column] = rows.text(2);
    }
    const int n = static_cast<int>(order.size());
    qint64 grand = 0;
    // One pass sums column i and row i together, reading empty cells as 0. Rows {1, 2} and {3, 4}
    // give row totals 3 and 7, column totals 4 and 6, and 10 in the corner.
    for (int i = 1; i <= n; ++i) {
        qint64 columnTotal = 0, rowTotal = 0;
        for (int k = 1; k <= n; ++k) {
            columnTotal += table.rows[k - 1][i].toLongLong();
            rowTotal += table.rows[i - 1][k].toLongLong();
        }
        table.rows[n][i] = QString::number(columnTotal);
        table.rows[i - 1][n + 1] = QString::number(rowTotal);
        grand += columnTotal;
    }
    table.rows[n][n + 1] = QString::number(grand);
}

void CTransitExchangeReport::readSelect(int index, CQuery& rows, CReportTable& table) const {
    if (!areas && index == 0) {
        // Cleared first, or a second build would append its areas to those of the previous one.
        m_readAreas.clear();
        while (rows.next()) m_readAreas << CStatArea{rows.value(0).toInt(), rows.text(1)};
        table = matrix(m_readAreas);
        return;
    }
    fillCounts(rows, areas ? *areas : m_readAreas, table);
}

void CTransitExchangeReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    const QList<QStringList> grid = QList<QStringList>{table.titles} + table.rows;
    sheet.SelectSheet(1);
    sheet.PutRange(3, 2, false, grid, table.columnCount(), static_cast<int>(grid.size()));
}

}  // namespace cks
