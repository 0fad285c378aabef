#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace cks {

// The worksheet a report writes its export into: a workbook opened from the
// report's template. Rows and columns are counted from 1. The office's writer
// implements it, and so does the tests' recording sheet.
class CSheet {
public:
    virtual ~CSheet() = default;

    virtual void SelectSheet(int n) = 0;
    // Numeric texts are written as numbers, the rest as text.
    virtual void SetCell(int row, int column, const QString& text) = 0;
    // Inserts `count` rows above `row`, shifting down; nothing when count < 1.
    virtual void InsertRows(int row, int count) = 0;
    // values[r][c] goes to (row + r, column + c); borders draws every cell's edges.
    virtual void PutRange(int row, int column, bool borders, const QList<QStringList>& values, int columnCount,
                          int rowCount) = 0;
    virtual void SelectA1() = 0;
    // Shades whole rows with the palette's grey (colour index 15).
    virtual void ShadeRows(const QList<int>& rows) = 0;
    // Stores the workbook (.xlsx, .ods or .pdf by extension): the runner's output.
    virtual void SaveAs(const QString& path) = 0;
};

}  // namespace cks
