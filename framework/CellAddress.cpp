/*
 * Gives rows and columns of a built table short text labels, and turns a label or a number given
 * by a person back into an index. Both directions build labels with the same helpers, so a text
 * offered in an error message can be given back as a name. A row's label depends on the whole
 * table, because the number of joined cells is worked out from all its rows. Separator rows get an
 * empty label: they keep their place in the numbering but cannot be chosen.
 */
#include "framework/CellAddress.h"

#include "framework/CommandArgs.h"

#include <QSet>

namespace cks {
namespace {

// How many columns from the left hold the rows' texts.
int leadingTextColumns(const CReportTable& table) {
    // Counting stops at the first column of another format: Text, Text, Integer, Text gives 2. A
    // table that starts with another format still gets 1, so a row has a cell to be named by.
    int count = 0;
    while (count < table.columnCount() && table.format(count) == CColumnFormat::Text) ++count;
    return std::max(count, 1);
}

QString joinedCells(const CReportTable& table, int row, int columns) {
    QStringList cells;
    for (int column = 0; column < columns; ++column) cells << table.rows[row].value(column).trimmed();
    return cells.join(QLatin1Char('/'));
}

// As many leading text columns as tell the rows apart, or all of them.
int labelColumns(const CReportTable& table) {
    const int leading = leadingTextColumns(table);
    // Tries the shortest label first. With the rows A/x, A/y and B/x, one column repeats "A", so
    // two are needed. The full width is not tested: it is the answer even when rows still share a
    // label, and find() then reports the ambiguity.
    for (int columns = 1; columns < leading; ++columns) {
        QSet<QString> seen;
        bool apart = true;
        for (int row = 0; row < table.rows.size() && apart; ++row) {
            // Separators take no label, so their cells must not count as repeats.
            if (table.rowKind(row) == CRowKind::Separator) continue;
            const QString label = joinedCells(table, row, columns);
            apart = !seen.contains(label);
            seen.insert(label);
        }
        if (apart) return columns;
    }
    return leading;
}

// The choices, one a line: the number and the text.
QString choices(const QStringList& labels) {
    QStringList lines;
    // The number is the position in the whole list, with gaps where labels are empty, so that it
    // matches what find() accepts.
    for (int i = 0; i < labels.size(); ++i)
        if (!labels[i].isEmpty()) lines << QStringLiteral("  ") + QString::number(i + 1) + QStringLiteral("  ") + labels[i];
    return lines.join(QLatin1Char('\n'));
}

// `one` and `several` name the thing: "Строки", "Строк".
int find(const QStringList& labels, const QString& name, const QString& one, const QString& several) {
    bool isNumber = false;
    const int number = name.toInt(&isNumber);
    // Text goes before number: with the labels "2" and "1", the name "2" gives index 0, not 1. A
    // number is tried only when no label matches, and one that points at an empty label is
    // refused.
    QList<int> matches;
    for (int i = 0; i < labels.size(); ++i)
        if (!labels[i].isEmpty() && labels[i] == name.trimmed()) matches << i;
    if (matches.size() == 1) return matches.first();
    if (matches.isEmpty() && isNumber && number >= 1 && number <= labels.size() && !labels[number - 1].isEmpty())
        return number - 1;
    const QString problem = matches.isEmpty()
                                ? one + QStringLiteral(" «") + name + QStringLiteral("» в отчёте нет")
                                : several + QStringLiteral(" «") + name + QStringLiteral("» в отчёте несколько");
    throw CUsageError{problem + QStringLiteral("; назовите номером или текстом одну из:\n") + choices(labels)};
}

}  // namespace

QString rowLabel(const CReportTable& table, int row) {
    if (table.rowKind(row) == CRowKind::Separator) return QString();
    return joinedCells(table, row, labelColumns(table));
}

QString columnLabel(const CReportTable& table, int column) {
    return table.titles.value(column).split(QLatin1Char('|')).join(QLatin1Char('/'));
}

int findRow(const CReportTable& table, const QString& name) {
    QStringList labels;
    const int columns = labelColumns(table);
    for (int row = 0; row < table.rows.size(); ++row)
        labels << (table.rowKind(row) == CRowKind::Separator ? QString() : joinedCells(table, row, columns));
    return find(labels, name, QStringLiteral("Строки"), QStringLiteral("Строк"));
}

int findColumn(const CReportTable& table, const QString& name) {
    QStringList labels;
    for (int column = 0; column < table.columnCount(); ++column) labels << columnLabel(table, column);
    return find(labels, name, QStringLiteral("Столбца"), QStringLiteral("Столбцов"));
}

}  // namespace cks
