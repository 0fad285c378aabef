#include "widgets/TableModel.h"

#include <QColor>
#include <QFont>

namespace cks {

namespace {
constexpr Qt::Alignment kTextAlignment = Qt::AlignLeft | Qt::AlignVCenter;
bool isSummary(CRowKind kind) { return kind == CRowKind::Subtotal || kind == CRowKind::Total; }
}  // namespace

void CTableModel::setTable(const QStringList& titles, const QList<QStringList>& rows) {
    beginResetModel();
    m_titles = titles;
    m_rows = rows;
    m_kinds.clear();
    endResetModel();
}

void CTableModel::setReportTable(const CReportTable& table) {
    beginResetModel();
    m_titles = table.titles;
    m_rows = table.rows;
    m_kinds = table.rowKinds;
    m_alignments.clear();
    for (int c = 0; c < table.columnCount(); ++c) m_alignments << alignmentOf(table.format(c));
    endResetModel();
}

void CTableModel::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_titles.size()) return;
    QStringList& cells = m_rows[row];
    while (cells.size() <= column) cells << QString();
    cells[column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

void CTableModel::setAlignment(int column, Qt::Alignment alignment) {
    if (column < 0) return;
    if (column >= m_alignments.size()) m_alignments.resize(column + 1, kTextAlignment);
    m_alignments[column] = alignment;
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
        return m_rows.at(index.row()).value(index.column());
    case Qt::TextAlignmentRole:
        return int(alignment(index.column()));  // the views read alignment as an int
    case Qt::FontRole:
        if (isSummary(m_kinds.value(index.row()))) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::BackgroundRole:
        switch (m_kinds.value(index.row())) {
        case CRowKind::Subtotal: return QColor(0xee, 0xee, 0xee);
        case CRowKind::Total: return QColor(0xdd, 0xe4, 0xee);
        default: return QVariant();
        }
    default:
        return QVariant();
    }
}

QVariant CTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace cks
