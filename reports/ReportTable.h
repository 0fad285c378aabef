#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace cks {

// A report as its window shows it: column titles (levels separated by "|"),
// the rows of the grid (data, subtotal, total and separator rows alike) and an
// optional footer row.
struct CReportTable {
    QStringList titles;
    QList<int> widths;
    QList<QStringList> rows;
    QStringList footer;

    int columnCount() const { return static_cast<int>(titles.size()); }
};

// The table as CSV (RFC 4180, UTF-8): one title line per title level, the rows,
// then the footer. A title band shared by neighbouring columns is written once.
void writeCsv(QIODevice& device, const CReportTable& table);

}  // namespace cks
