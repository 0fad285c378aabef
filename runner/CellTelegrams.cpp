/*
 * Turns one cell of a built report into a CSV of the telegrams behind it, and prints the cells
 * whose figure the telegrams do not confirm. The request is cut out of the command line first;
 * once the report is built, its names are resolved against the table and the report is asked where
 * the cell comes from. That origin picks the path: telegrams are read in pages, a stored figure
 * runs its own statement, and other cells end in a CUsageError that explains them. Both writing
 * paths send titles, then rows, through one CSV target that has to be finished.
 */
#include "runner/CellTelegrams.h"

#include "core/WholeFile.h"
#include "framework/CellAddress.h"
#include "framework/CommandArgs.h"
#include "framework/Verify.h"

#include <cstdio>

#include <unistd.h>

namespace cks {
namespace {

// The lines of one page are joined into one block before they are written, so this also limits how
// much CSV text is held at a time.
constexpr int kPageSize = 5000;

// The CSV goes to standard output as it comes, or to a file that takes the place
// of an earlier one only once it is whole.
class CCsvTarget {
public:
    // For "-" m_file stays empty, and that is what append and finish test to choose standard
    // output.
    explicit CCsvTarget(const QString& target) : m_target(target) {
        if (target != QLatin1String("-")) m_file.emplace(target);
    }
    void append(const QByteArray& bytes) {
        if (m_file)
            m_file->append(bytes);
        else
            writeAllTo(STDOUT_FILENO, bytes, QStringLiteral("стандартный вывод"));
    }
    // An exception while rows are read skips this call, so the staged file is not committed. Rows
    // sent to standard output are already out by then.
    void finish() {
        if (m_file) m_file->commit();
    }

private:
    QString m_target;
    std::optional<CStagedFile> m_file;
};

void writeTelegrams(CDbConnection& connection, const CTelegramSelection& telegrams, const QString& target) {
    CCsvTarget csv(target);
    QStringList titles;
    for (const CTelegramColumn& column : telegramColumns(telegrams)) titles << column.title;
    csv.append(csvLine(titles, {}, false));
    readTelegramPages(connection, telegrams, kPageSize, [&](const QList<QStringList>& page) {
        QByteArray lines;
        for (const QStringList& row : page) lines += csvLine(row);
        csv.append(lines);
        return true;
    });
    csv.finish();
}

void writeStoredRows(CDbConnection& connection, const CCellOrigin& origin, const QString& target) {
    CQuery query(connection);
    query.setSql(origin.stored, origin.storedBindings);
    // Opened before the CSV target is made, so a statement that fails leaves nothing written, not
    // even titles.
    query.open();
    CCsvTarget csv(target);
    QStringList titles;
    for (int column = 0; column < query.columnCount(); ++column) titles << query.columnName(column);
    csv.append(csvLine(titles, {}, false));
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < query.columnCount(); ++column) row << query.text(column);
        csv.append(csvLine(row));
    }
    csv.finish();
}

// The figures a computed cell is made of, one a line, as a person can ask for them.
QString partsList(const CReportTable& table, const CCellOrigin& origin) {
    QStringList lines;
    for (const CFigurePart& part : origin.parts) {
        QString line = QStringLiteral("  ") + (part.sign < 0 ? QStringLiteral("− ") : QStringLiteral("+ ")) + part.label;
        // A negative row means the part is no cell of this table: it gets its sign and label only,
        // and must not be used as an index.
        if (part.row >= 0)
            line += QStringLiteral(" = ") + table.rows[part.row].value(part.column) + QStringLiteral(" (строка «") +
                    rowLabel(table, part.row) + QStringLiteral("», столбец «") + columnLabel(table, part.column) +
                    QStringLiteral("»)");
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Takes the first "--telegrams" only. From "R --telegrams 3 2 --csv -" it returns row "3" and
// column "2" and leaves "R --csv -".
std::optional<CCellRequest> takeCellRequest(QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--telegrams"));
    if (at < 0) return std::nullopt;
    // A word that starts with "--" counts as missing, so "--telegrams 5 --csv -" is refused
    // instead of taking "--csv" for the column.
    const auto isValue = [&](qsizetype i) { return i < arguments.size() && !arguments[i].startsWith(QLatin1String("--")); };
    if (!isValue(at + 1) || !isValue(at + 2))
        throw CUsageError{QStringLiteral("--telegrams needs a row and a column: --telegrams ROW COLUMN")};
    CCellRequest request{arguments[at + 1], arguments[at + 2]};
    arguments.remove(at, 3);
    return request;
}

void writeCellTelegrams(CDbConnection& connection, const CReport& report, const CReportContext& context,
                        const CReportTable& table, const CCellRequest& request, const QString& target) {
    const int row = findRow(table, request.row);
    const int column = findColumn(table, request.column);
    const CCellOrigin origin = report.cellOrigin(context, table, row, column);
    const QString cell = QStringLiteral("Клетка «") + rowLabel(table, row) + QStringLiteral("», «") +
                         columnLabel(table, column) + QStringLiteral("»");
    switch (origin.kind) {
    case CCellOrigin::Kind::Telegrams: writeTelegrams(connection, origin.telegrams, target); return;
    case CCellOrigin::Kind::Stored:
        // The note goes to standard error so that it cannot mix with a CSV on standard output.
        std::fprintf(stderr, "cksstat-report: %s: %s\n", qPrintable(cell), qPrintable(origin.note));
        writeStoredRows(connection, origin, target);
        return;
    case CCellOrigin::Kind::Figures:
        throw CUsageError{cell + QStringLiteral(" вычислена из других цифр (") + origin.note +
                          QStringLiteral("); телеграммы есть у каждой из них:\n") + partsList(table, origin)};
    case CCellOrigin::Kind::None:
        throw CUsageError{cell + QStringLiteral(" не считает телеграммы") +
                          (origin.note.isEmpty() ? QString() : QStringLiteral(": ") + origin.note)};
    }
}

int verifyAndPrint(CDbConnection& connection, const CReport& report, const CReportContext& context,
                   const CReportTable& table, const QString& name) {
    // verifyTable does the comparing; the loop below only words each disagreement, for example
    // "row | column: в отчёте «12», по телеграммам 11".
    const QList<CCellDisagreement> disagreements = verifyTable(connection, report, context, table);
    for (const CCellDisagreement& problem : disagreements) {
        QString line = (name.isEmpty() ? QString() : name + QStringLiteral(": ")) + rowLabel(table, problem.row) +
                       QStringLiteral(" | ") + columnLabel(table, problem.column) + QStringLiteral(": в отчёте «") +
                       problem.figure + QStringLiteral("», по телеграммам ") + problem.found;
        if (!problem.why.isEmpty()) line += QStringLiteral(" (") + problem.why + QLatin1Char(')');
        std::printf("%s\n", qPrintable(line));
    }
    return static_cast<int>(disagreements.size());
}

}  // namespace cks
