#pragma once
#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <Qt>

namespace cks {

// What a row of a report is, so that views and exports set groups off without
// reading the texts.
enum class CRowKind { Data, Subtotal, Total, Separator };

// How the cells of a column read: texts on the left, whole numbers on the right,
// dates as dd.mm.yyyy.
enum class CColumnFormat { Text, Integer, Date };
Qt::Alignment alignmentOf(CColumnFormat format);

// A step of a build that failed while the build went on (its counts stay empty).
struct CStepFailure {
    QString sql;
    QString error;
};

// A report as its window shows it: column titles (levels separated by "|"),
// the rows of the grid with their kinds, and an optional footer row.
struct CReportTable {
    QStringList titles;
    QList<int> widths;
    QList<CColumnFormat> formats;  // a column without one is text
    QList<QStringList> rows;
    QList<CRowKind> rowKinds;  // parallel to rows, filled by addRow
    // The key of each row as the report's statements know it, where the grid shows it
    // otherwise (a name for a code); parallel to rows, empty: the row's first cell.
    QStringList rowKeys;
    QStringList footer;
    QList<CStepFailure> failedSteps;

    int columnCount() const { return static_cast<int>(titles.size()); }
    void addColumn(const QString& title, int width, CColumnFormat format);
    void addRow(const QStringList& cells, CRowKind kind = CRowKind::Data, const QString& key = QString());
    CRowKind rowKind(int row) const { return rowKinds.value(row, CRowKind::Data); }
    QString rowKey(int row) const;
    CColumnFormat format(int column) const { return formats.value(column, CColumnFormat::Text); }
};

// How a CSV file is written. The default is for programs: RFC 4180, UTF-8 without
// a byte order mark, commas, numbers as they are.
struct CCsvDialect {
    QChar separator = QLatin1Char(',');
    QChar decimalPoint = QLatin1Char('.');  // in the cells that are numbers with a fraction
    bool byteOrderMark = false;

    // What a spreadsheet of `locale` opens by a double-click: UTF-8 with a byte
    // order mark (else it reads the file in the locale's old code page), ";" where
    // the decimal point is a comma (as in Russian), and its decimal point.
    static CCsvDialect forSpreadsheet(const QLocale& locale);
};

// One line of CSV, ended by CR LF; `cells`: numbers written with the dialect's decimal
// point (not for titles).
QByteArray csvLine(const QStringList& fields, const CCsvDialect& dialect = {}, bool cells = true);

// The table as CSV: one title line per title level, the rows, then the footer. A
// title band shared by neighbouring columns is written once. A field holding the
// separator, a quote or a line break is quoted.
QByteArray csvText(const CReportTable& table, const CCsvDialect& dialect = {});

}  // namespace cks
