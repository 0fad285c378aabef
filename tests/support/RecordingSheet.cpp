/*
 * Stands in for a real sheet: it keeps texts, borders and shaded rows in memory, keyed by sheet
 * number, and logs the calls in order as text. SelectSheet() sets the sheet that later writes and
 * insertions apply to. Tests can then check both the resulting cells and the sequence of calls
 * that led to them.
 */
#include "tests/support/RecordingSheet.h"

namespace {

template <class Key, class Shift>
QSet<Key> shifted(const QSet<Key>& keys, Shift shift) {
    QSet<Key> moved;
    for (const Key& key : keys) moved.insert(shift(key));
    return moved;
}

}  // namespace

void CRecordingSheet::SelectSheet(int n) {
    m_current = n;
    m_calls << QStringLiteral("SelectSheet(%1)").arg(n);
}

void CRecordingSheet::SetCell(int row, int column, const QString& text) {
    m_cells[{m_current, {row, column}}] = text;
    m_calls << QStringLiteral("SetCell(%1, %2)").arg(row).arg(column);
}

void CRecordingSheet::InsertRows(int row, int count) {
    // Logged before the count is checked, so a call with 0 rows shows in the log though it moves
    // nothing.
    m_calls << QStringLiteral("InsertRows(%1, %2)").arg(row).arg(count);
    if (count < 1) return;
    // Cells of the current sheet at or below the row move: with row 5 and count 2, row 5 becomes 7
    // and row 4 stays.
    auto down = [&](const Cell& cell) {
        return cell.first == m_current && cell.second.first >= row
                   ? Cell{cell.first, {cell.second.first + count, cell.second.second}}
                   : cell;
    };
    // Built as a new map, since moving entries in place could overwrite cells that have not moved
    // yet.
    QMap<Cell, QString> cells;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) cells[down(it.key())] = it.value();
    m_cells = cells;
    m_borders = shifted(m_borders, down);
    // Shading is kept as pairs of sheet and row, without a column, so it needs a shift of its own.
    m_shaded = shifted(m_shaded, [&](const std::pair<int, int>& shaded) {
        return shaded.first == m_current && shaded.second >= row ? std::pair{shaded.first, shaded.second + count}
                                                                 : shaded;
    });
}

void CRecordingSheet::PutRange(int row, int column, bool borders, const QList<QStringList>& values,
                               int columnCount, int rowCount) {
    // Logs the size as rows by columns: 3 rows of 4 columns at row 2, column 1 give "PutRange(2,
    // 1, 3x4, borders)".
    m_calls << QStringLiteral("PutRange(%1, %2, %3x%4%5)")
                   .arg(row)
                   .arg(column)
                   .arg(rowCount)
                   .arg(columnCount)
                   .arg(borders ? QStringLiteral(", borders") : QString());
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c) {
            const Cell cell{m_current, {row + r, column + c}};
            // Missing rows or values read as empty strings, so a short list still overwrites the
            // full range.
            m_cells[cell] = values.value(r).value(c);
            if (borders) m_borders.insert(cell);
        }
}

void CRecordingSheet::SelectA1() { m_calls << QStringLiteral("SelectA1()"); }

void CRecordingSheet::ShadeRows(const QList<int>& rows) {
    QStringList numbers;
    for (int row : rows) {
        m_shaded.insert({m_current, row});
        numbers << QString::number(row);
    }
    m_calls << QStringLiteral("ShadeRows(%1)").arg(numbers.join(QStringLiteral(", ")));
}

void CRecordingSheet::SaveAs(const QString& path) { m_calls << QStringLiteral("SaveAs(%1)").arg(path); }

void CRecordingSheet::preset(int sheet, int row, int column, const QString& text) {
    // Not logged, so content prepared by a test does not show up among the recorded calls.
    m_cells[{sheet, {row, column}}] = text;
}

QString CRecordingSheet::text(int sheet, int row, int column) const {
    return m_cells.value({sheet, {row, column}});
}

QStringList CRecordingSheet::row(int row, int column, int count) const {
    QStringList texts;
    for (int c = 0; c < count; ++c) texts << text(row, column + c);
    return texts;
}
