/*
 * Serves a table of strings to Qt views, from titles and rows that setTable() replaces as a whole.
 * Alignments are kept apart, by column, so they outlast a new table and may be set before it.
 */
#include "TableModel.h"

namespace cks {

namespace {
constexpr Qt::Alignment kTextAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

void CTableModel::setTable(const QStringList& titles, const QList<QStringList>& rows) {
    beginResetModel();
    m_titles = titles;
    m_rows = rows;
    endResetModel();
}

void CTableModel::setAlignment(int column, Qt::Alignment alignment) {
    if (column < 0) return;
    // Columns skipped over get the default: setting column 3 first makes four entries, with 0 to 2
    // at kTextAlignment.
    if (column >= m_alignments.size()) m_alignments.resize(column + 1, kTextAlignment);
    m_alignments[column] = alignment;
    // Without rows or the column itself there is no valid cell to name in the signal.
    if (column < columnCount() && !m_rows.isEmpty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

Qt::Alignment CTableModel::alignment(int column) const {
    return m_alignments.value(column, kTextAlignment);
}

int CTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant CTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // A row shorter than the titles gives an empty string for its lacking cells.
        return m_rows.at(index.row()).value(index.column());
    case Qt::TextAlignmentRole:
        return int(alignment(index.column()));  // the views read alignment as an int
    default:
        return QVariant();
    }
}

QVariant CTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace cks
