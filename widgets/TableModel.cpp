/*
 * Keeps a report's texts in memory and serves them to Qt's views, with row kinds and column
 * alignments in lists of their own beside the rows. An empty list of kinds means plain data rows,
 * and a missing alignment means left. Loading replaces the contents in one reset, while sort()
 * really reorders the rows, moving their kinds and the views' persistent indexes along with them.
 */
#include "widgets/TableModel.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QLocale>

#include <algorithm>

namespace cks {

namespace {
constexpr Qt::Alignment kTextAlignment = Qt::AlignLeft | Qt::AlignVCenter;
bool isSummary(CRowKind kind) { return kind == CRowKind::Subtotal || kind == CRowKind::Total; }

// What a cell is sorted by: blanks first, then numbers, dates and texts, each in its own order.
struct CSortKey {
    // comesBefore() compares these values directly, so their order here is the order of the kinds
    // in a sorted column.
    enum Kind { Blank, Number, Date, Text } kind = Blank;
    double number = 0;
    QString text;
};

// A number is tried before a date: "12.05" sorts as a number, while "01.02.2024" is none and is
// read as a date. Dates become Julian days, so 01.02.2024 lies 31 above 01.01.2024.
CSortKey sortKey(const QString& cell) {
    const QString trimmed = cell.trimmed();
    if (trimmed.isEmpty()) return {};
    bool isNumber = false;
    const double number = QLocale::c().toDouble(trimmed, &isNumber);
    if (isNumber) return {CSortKey::Number, number, {}};
    const QDate date = QDate::fromString(trimmed, QStringLiteral("dd.MM.yyyy"));
    if (date.isValid()) return {CSortKey::Date, double(date.toJulianDay()), {}};
    return {CSortKey::Text, 0, trimmed};
}

bool comesBefore(const CSortKey& a, const CSortKey& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.kind == CSortKey::Text) return QString::localeAwareCompare(a.text, b.text) < 0;
    return a.number < b.number;
}

}  // namespace

void CTableModel::setTable(const QStringList& titles, const QList<QStringList>& rows) {
    beginResetModel();
    m_titles = titles;
    m_rows = rows;
    // Kinds left from an earlier report would otherwise mark rows of the new table as its
    // subtotals and totals.
    m_kinds.clear();
    endResetModel();
}

void CTableModel::setReportTable(const CReportTable& table) {
    beginResetModel();
    m_titles = table.titles;
    m_rows = table.rows;
    m_kinds = table.rowKinds;
    // Alignments set earlier through setAlignment() are dropped here, unlike in setTable().
    m_alignments.clear();
    for (int c = 0; c < table.columnCount(); ++c) m_alignments << alignmentOf(table.format(c));
    endResetModel();
}

// A cell outside the table is ignored. A short row is filled up first: setting column 2 of a row
// holding only "a" makes it "a", "", and the new text.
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
    // An alignment may be set before any table is loaded; then there are no cells to announce as
    // changed.
    if (column < columnCount() && !m_rows.isEmpty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

Qt::Alignment CTableModel::alignment(int column) const {
    return m_alignments.value(column, kTextAlignment);
}

// An empty list of kinds passes, so a table loaded by setTable() is sortable.
bool CTableModel::sortable() const {
    return std::all_of(m_kinds.cbegin(), m_kinds.cend(),
                       [](CRowKind kind) { return kind == CRowKind::Data || kind == CRowKind::Total; });
}

void CTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount() || !sortable()) return;
    QList<int> data, totals;
    // Keys are worked out once per row and found by the row's old number; the entries of totals
    // stay blank and are not read.
    QList<CSortKey> keys(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row) {
        if (rowKind(row) == CRowKind::Total) {
            totals << row;
            continue;
        }
        data << row;
        keys[row] = sortKey(m_rows.at(row).value(column));
    }
    // Stable both ways: rows of equal value keep the order they had.
    std::stable_sort(data.begin(), data.end(), [&](int a, int b) {
        // Descending order swaps the arguments. Negating the result instead would put equal rows
        // before each other, which stable_sort() does not allow.
        return order == Qt::AscendingOrder ? comesBefore(keys.at(a), keys.at(b)) : comesBefore(keys.at(b), keys.at(a));
    });
    const QList<int> oldRows = data + totals;  // the row that comes to each place

    // Must precede the change and the reading of persistentIndexList(), because views and
    // selection models may store their indexes in answer to it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<QStringList> rows;
    QList<CRowKind> kinds;
    // The inverse of oldRows, needed to move the indexes. For rows c, a, b and a total, oldRows is
    // 1, 2, 0, 3 and newRow is 2, 0, 1, 3: old row 0 is now at place 2.
    QList<int> newRow(m_rows.size());
    for (int place = 0; place < oldRows.size(); ++place) {
        rows << m_rows.at(oldRows.at(place));
        kinds << rowKind(oldRows.at(place));
        newRow[oldRows.at(place)] = place;
    }
    m_rows = rows;
    if (!m_kinds.isEmpty()) m_kinds = kinds;
    // The current cell and the selection go with their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before) after << this->index(newRow.at(index.row()), index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// A table's cells have no children, so a valid parent has no rows, nor columns below.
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
        // value() gives an empty text where a row is shorter than the titles.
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

// A title of several levels is returned whole, with its "|". Row headers come from the base class,
// which numbers them from 1.
QVariant CTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace cks
