/*
 * Fills a table column by column and row by row, and writes it out as CSV text. Titles, cells and
 * footer all pass through csvLine(), which applies the dialect's decimal point and quoting. Titles
 * of several levels, split at "|", become several header lines. Titles, widths and formats are
 * parallel lists, as are rows, their kinds and their keys, so each group must grow together.
 */
#include "framework/ReportTable.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>

namespace cks {
namespace {

QString csvField(const QString& text, QChar separator) {
    // Whether a field needs quotes depends on the dialect: "a;b" is quoted when the separator is
    // ";" and left alone when it is ",".
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, otherwise the outer pair would be
    // doubled too.
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A cell that is a number with a fraction ("12.5", "-0.75") gets the dialect's
// decimal point; any other text (codes, dates, times) stays as it is.
QString numberField(const QString& text, QChar decimalPoint) {
    // The pattern covers the whole text and allows one point, so "15.08.2024" is left alone while
    // "-0.75" can become "-0,75".
    static const QRegularExpression fraction(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    if (decimalPoint == QLatin1Char('.') || !fraction.match(text).hasMatch()) return text;
    return QString(text).replace(QLatin1Char('.'), decimalPoint);
}

// Level `level` of every title; a band equal to its left neighbour's (same
// levels up to this one) is left empty, as the grid draws it once.
QStringList titleLine(const QList<QStringList>& levels, int level) {
    QStringList line;
    for (qsizetype c = 0; c < levels.size(); ++c) {
        const QStringList& own = levels[c];
        // For "A|x" and "A|y", level 0 gives "A" and an empty field, level 1 gives "x" and "y". A
        // title's last level is never left out, so equal neighbouring titles both show. The upper
        // levels are compared as well: the band "B" under "A" and under "C" is written twice.
        const bool sharedWithLeft = c > 0 && level < own.size() - 1 &&
                                    levels[c - 1].mid(0, level + 1) == own.mid(0, level + 1);
        line << (level < own.size() && !sharedWithLeft ? own[level] : QString());
    }
    return line;
}

}  // namespace

QByteArray csvLine(const QStringList& fields, const CCsvDialect& dialect, bool cells) {
    QStringList escaped;
    escaped.reserve(fields.size());
    // The decimal point is changed before quoting, so a comma put in by numberField() is still
    // quoted when the separator is a comma too.
    for (const QString& field : fields)
        escaped << csvField(cells ? numberField(field, dialect.decimalPoint) : field, dialect.separator);
    return (escaped.join(dialect.separator) + QStringLiteral("\r\n")).toUtf8();
}

Qt::Alignment alignmentOf(CColumnFormat format) {
    return (format == CColumnFormat::Integer ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void CReportTable::addColumn(const QString& title, int width, CColumnFormat format) {
    titles << title;
    widths << width;
    formats << format;
}

void CReportTable::addRow(const QStringList& cells, CRowKind kind, const QString& key) {
    rows << cells;
    rowKinds << kind;
    rowKeys << key;
}

// Rows added without a key are known by their first cell. A row out of range gives an empty text.
QString CReportTable::rowKey(int row) const {
    const QString key = rowKeys.value(row);
    return key.isEmpty() ? rows.value(row).value(0) : key;
}

CCsvDialect CCsvDialect::forSpreadsheet(const QLocale& locale) {
    CCsvDialect dialect;
    dialect.byteOrderMark = true;
    // Where the comma is the decimal point, the separator moves to ";", so "1,5" needs no quotes.
    if (locale.decimalPoint() == QLatin1String(",")) {
        dialect.separator = QLatin1Char(';');
        dialect.decimalPoint = QLatin1Char(',');
    }
    return dialect;
}

QByteArray csvText(const CReportTable& table, const CCsvDialect& dialect) {
    QByteArray csv = dialect.byteOrderMark ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
    QList<QStringList> levels;
    // The deepest title sets the number of header lines: "A|x" beside "B" makes two, the second
    // with an empty field under "B". Starting from 1 means a header line is written even for a
    // table without columns.
    qsizetype depth = 1;
    for (const QString& title : table.titles) {
        levels << title.split(QLatin1Char('|'));
        depth = std::max(depth, levels.back().size());
    }
    for (int level = 0; level < depth; ++level) csv += csvLine(titleLine(levels, level), dialect, false);
    for (const QStringList& row : table.rows) csv += csvLine(row, dialect);
    // The footer is treated as cells, so its fractions get the dialect's decimal point like those
    // of the rows.
    if (!table.footer.isEmpty()) csv += csvLine(table.footer, dialect);
    return csv;
}

}  // namespace cks
