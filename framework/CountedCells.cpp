/*
 * Works out which data rows a row of a table stands for, and from that builds the selection of
 * telegrams behind a counted cell. A section is first filled through count(), one entry per
 * column. origin() then joins the shared selection, the column's conditions and the keys of the
 * rows added up, so data rows, subtotals and totals go the same way.
 */
#include "framework/CountedCells.h"

#include "framework/Report.h"

namespace cks {

QList<int> rowsAddedUp(const CReportTable& table, int row) {
    const CRowKind kind = table.rowKind(row);
    if (kind == CRowKind::Data) return {row};
    if (kind == CRowKind::Separator) return {};
    QList<int> rows;
    // Walks upwards and prepends, so the result is in table order. For Data, Data, Subtotal, Data,
    // Subtotal, Total, row 4 gives {3} and row 5 gives {0, 1, 3}: a total passes over subtotals
    // without adding them.
    for (int above = row - 1; above >= 0; --above) {
        const CRowKind before = table.rowKind(above);
        if (before == CRowKind::Separator || before == CRowKind::Total) break;
        if (before == CRowKind::Subtotal && kind == CRowKind::Subtotal) break;
        if (before == CRowKind::Data) rows.prepend(above);
    }
    return rows;
}

int sectionOf(const CReportTable& table, int row) {
    int section = 0;
    for (int above = 0; above < row; ++above)
        if (table.rowKind(above) == CRowKind::Separator) ++section;
    return section;
}

// Counting a column again replaces its earlier entry.
CCountedSection& CCountedSection::count(int column, CCountedColumn counted) {
    m_columns[column] = std::move(counted);
    return *this;
}

CCountedSection& CCountedSection::count(const QList<int>& columns, const CCountedColumn& counted) {
    for (const int column : columns) count(column, counted);
    return *this;
}

CCellOrigin CCountedSection::origin(const CReportTable& table, int row, int column) const {
    const auto found = m_columns.find(column);
    if (found == m_columns.end())
        return CCellOrigin::none(table.format(column) == CColumnFormat::Integer
                                     ? QStringLiteral("Этот раздел отчёта не считает телеграммы по этому столбцу.")
                                     : QString());
    const CCountedColumn& counted = found->second;
    // Works on a copy, so one section can answer for many cells without conditions piling up.
    CTelegramSelection telegrams = m_common;
    for (const QString& condition : counted.conditions) telegrams.where(condition);
    telegrams.summed = counted.summed;
    telegrams.summedTitle = counted.summedTitle;
    QStringList keys;
    for (const int added : rowsAddedUp(table, row)) keys << table.rowKey(added);
    // SQL has no empty "in ()" list, so no rows need a condition that is false for every telegram.
    if (keys.isEmpty()) {
        telegrams.where(QStringLiteral("false"));  // a total of no rows
    } else if (keys.size() == 1) {
        telegrams.where(counted.key + QStringLiteral(" = :row_key"), {{QStringLiteral(":row_key"), keys.first()}});
    } else {
        CBindings values;
        const QString list = boundList(QStringLiteral(":row_key"), keys, values);
        telegrams.where(counted.key + QStringLiteral(" in (") + list + QLatin1Char(')'), values);
    }
    return CCellOrigin::of(std::move(telegrams));
}

}  // namespace cks
