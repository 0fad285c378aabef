#pragma once
#include "framework/ReportTable.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace cks {

// Read-only table of ready-made texts: report results of any size load in one reset
// and cost one string per cell.
class CTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Titles may hold several levels separated by "|"; a row may be shorter than the titles.
    void setTable(const QStringList& titles, const QList<QStringList>& rows);
    // A report's table: its rows, row kinds (subtotals and totals are set off) and column alignments.
    void setReportTable(const CReportTable& table);
    // Changes one cell of a shown table.
    void setCell(int row, int column, const QString& text);
    // Kept across setTable, so a report sets it once; text columns stay left-aligned.
    void setAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment alignment(int column) const;

    const QStringList& titles() const { return m_titles; }
    const QList<QStringList>& rows() const { return m_rows; }
    CRowKind rowKind(int row) const { return m_kinds.value(row, CRowKind::Data); }
    // Plain data rows, with totals at most: subtotal blocks and separators keep their order.
    bool sortable() const;
    // Data rows by the value of a column (numbers as numbers, dd.mm.yyyy dates as dates,
    // texts in the user's alphabet); totals stay last. Does nothing to a table that is not sortable.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titles;
    QList<QStringList> m_rows;
    QList<CRowKind> m_kinds;
    QList<Qt::Alignment> m_alignments;
};

}  // namespace cks
