#pragma once
#include "framework/Sheet.h"

#include <QMap>
#include <QSet>

#include <utility>

// A workbook in memory for export tests without an office: what an export writes
// lands in cells (numeric texts included, as texts), inserted rows move the cells,
// borders and shading below them down as the office does, and every call is kept.
// Cells a template holds can be put in beforehand to see where they end up.
class CRecordingSheet : public cks::CSheet {
public:
    void SelectSheet(int n) override;
    void SetCell(int row, int column, const QString& text) override;
    void InsertRows(int row, int count) override;
    void PutRange(int row, int column, bool borders, const QList<QStringList>& values, int columnCount,
                  int rowCount) override;
    void SelectA1() override;
    void ShadeRows(const QList<int>& rows) override;
    void SaveAs(const QString& path) override;

    // A cell of the template, on sheet `sheet`.
    void preset(int sheet, int row, int column, const QString& text);

    QString text(int row, int column) const { return text(m_current, row, column); }
    QString text(int sheet, int row, int column) const;
    // The texts of `count` cells from (row, column) to the right.
    QStringList row(int row, int column, int count) const;
    bool bordered(int row, int column) const { return m_borders.contains({m_current, {row, column}}); }
    bool shaded(int row) const { return m_shaded.contains({m_current, row}); }
    int currentSheet() const { return m_current; }
    // Every call in order, e.g. "SelectSheet(1)", "InsertRows(6, 2)", "PutRange(5, 1, 3x13)".
    const QStringList& calls() const { return m_calls; }

private:
    using Cell = std::pair<int, std::pair<int, int>>;  // sheet, (row, column)
    int m_current = 1;
    QMap<Cell, QString> m_cells;
    QSet<Cell> m_borders;
    QSet<std::pair<int, int>> m_shaded;  // sheet, row
    QStringList m_calls;
};
