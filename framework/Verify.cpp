/*
 * Checks a built report against its own account of where each figure comes from. verifyTable asks
 * the report for the origin of every cell in the rows and passes it to the check for that kind:
 * telegrams are counted again in the database, computed figures are added up from their parts, and
 * unexplained numbers are reported. Each check returns nothing when the cell agrees, or one
 * disagreement with the expected value and a reason.
 */
#include "framework/Verify.h"

#include "core/BackgroundJob.h"

namespace cks {
namespace {

QString number(qint64 value) { return QString::number(value); }

// A row shorter than the titles yields an empty cell, which counts as 0 and so agrees with a
// selection that finds nothing.
std::optional<CCellDisagreement> checkTelegrams(CDbConnection& connection, const CReportTable& table, int row,
                                                int column, const CTelegramSelection& telegrams) {
    const QString cell = table.rows[row].value(column);
    const CTelegramCount count = countTelegrams(connection, telegrams);
    // Tested before the figure, because a report built with the same lookup would repeat the error
    // and agree: 3 telegrams joined twice give 6 both in the cell and in the count.
    if (count.rows != count.distinct)
        return CCellDisagreement{row, column, cell, number(count.distinct),
                                 QStringLiteral("справочник подставил телеграмму не один раз")};
    const std::optional<qint64> figure = figureOf(cell);
    if (!figure) return CCellDisagreement{row, column, cell, number(count.figure), QStringLiteral("в клетке не число")};
    if (*figure != count.figure) return CCellDisagreement{row, column, cell, number(count.figure), QString()};
    return std::nullopt;
}

std::optional<CCellDisagreement> checkParts(CDbConnection& connection, const CReportTable& table, int row, int column,
                                            const CCellOrigin& origin) {
    // Parts that are not a signed sum cannot be recomputed here, so such a cell passes unchecked.
    if (!origin.partsAdd) return std::nullopt;
    const QString cell = table.rows[row].value(column);
    const std::optional<qint64> sum = partsValue(connection, table, origin);
    const std::optional<qint64> figure = figureOf(cell);
    if (!sum) return CCellDisagreement{row, column, cell, QString(), QStringLiteral("слагаемое не число")};
    if (!figure) return CCellDisagreement{row, column, cell, number(*sum), QStringLiteral("в клетке не число")};
    // The note holds the formula, which tells the reader what was added up.
    if (*figure != *sum) return CCellDisagreement{row, column, cell, number(*sum), origin.note};
    return std::nullopt;
}

// A figure that opens nothing must say why (a line number of a form, a percentage of
// figures not traced): a figure in a column of counts is taken to count telegrams.
std::optional<CCellDisagreement> checkUntraced(const CReportTable& table, int row, int column) {
    const QString cell = table.rows[row].value(column);
    // The blank test is needed on its own, since figureOf reads a blank cell as 0 and it would be
    // reported as an unexplained number.
    if (table.format(column) != CColumnFormat::Integer || cell.trimmed().isEmpty() || !figureOf(cell))
        return std::nullopt;
    return CCellDisagreement{row, column, cell, QString(), QStringLiteral("не сказано, из чего цифра")};
}

}  // namespace

// Parts of 10 with sign 1 and 3 with sign -1 give 7. A part's own telegrams take precedence over
// its row and column. One part that is not a whole number, or whose row is outside the table,
// leaves the whole sum without a value; no parts at all give 0.
std::optional<qint64> partsValue(CDbConnection& connection, const CReportTable& table, const CCellOrigin& origin) {
    qint64 sum = 0;
    for (const CFigurePart& part : origin.parts) {
        std::optional<qint64> value;
        if (part.telegrams)
            value = countTelegrams(connection, *part.telegrams).figure;
        else if (part.row >= 0 && part.row < table.rows.size())
            value = figureOf(table.rows[part.row].value(part.column));
        if (!value) return std::nullopt;
        sum += part.sign * *value;
    }
    return sum;
}

QList<CCellDisagreement> verifyTable(CDbConnection& connection, const CReport& report, const CReportContext& context,
                                     const CReportTable& table, const std::atomic<bool>* cancel,
                                     const std::function<void(int, int)>& progress) {
    QList<CCellDisagreement> disagreements;
    const int rows = static_cast<int>(table.rows.size());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            // Looked at before each cell, so a statement already running finishes first. The
            // exception drops the disagreements found so far.
            if (cancel && cancel->load()) throw CJobCancelled();
            const CCellOrigin origin = report.cellOrigin(context, table, row, column);
            std::optional<CCellDisagreement> problem;
            // Stored figures, and cells whose note says why they have no origin, match no branch
            // and are accepted as they are.
            if (origin.kind == CCellOrigin::Kind::Telegrams)
                problem = checkTelegrams(connection, table, row, column, origin.telegrams);
            else if (origin.kind == CCellOrigin::Kind::Figures)
                problem = checkParts(connection, table, row, column, origin);
            else if (origin.kind == CCellOrigin::Kind::None && origin.note.isEmpty())
                problem = checkUntraced(table, row, column);
            if (problem) disagreements << *problem;
        }
        if (progress) progress(row + 1, rows);
    }
    return disagreements;
}

}  // namespace cks
