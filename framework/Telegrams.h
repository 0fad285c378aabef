#pragma once
#include "core/DbConnection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace cks {

// The telegrams behind a figure: rows of tlg (alias `t`), with the lookups the figure
// used, chosen by the figure's own conditions. The figure is their number, or the sum
// of one of their columns. A lookup joins at most one row to a telegram (else the
// telegrams would be counted twice); codes it finds may be shown beside them.
struct CTelegramSelection {
    QString lookups;          // after "from tlg as t": joins written whole
    QStringList conditions;   // and-ed
    CBindings bindings;       // the values the conditions and lookups name
    QString summed;           // empty: the figure counts telegrams; else the sum of this expression
    QString summedTitle;      // the title of that sum in the list, e.g. "Слов"
    QList<std::pair<QString, QString>> shownCodes;  // expression, title: codes the report looked up

    // Adds a condition with the values it names (a name already bound keeps its value).
    CTelegramSelection& where(const QString& condition, const CBindings& values = {});
    // The conditions as one where clause; "1" when there is none.
    QString whereClause() const;
    // The values a statement that holds `sql` needs.
    CBindings bindingsFor(const QString& sql) const;
};

// A figure a computed figure is made of: a cell of the same table, or telegrams of
// its own (a figure the table does not show), with its sign in the sum.
struct CFigurePart {
    QString label;
    int sign = 1;
    int row = -1;
    int column = -1;
    std::optional<CTelegramSelection> telegrams;
};

// Where the figure in a cell of a built report comes from.
struct CCellOrigin {
    enum class Kind {
        None,       // not a figure of telegrams (a text, a name), or not traced: `note` says why
        Telegrams,  // the telegrams of `telegrams`
        Figures,    // computed from `parts`; `partsAdd`: their signed sum, else `note` says how
        Stored,     // not from tlg: `note` says where from, `stored` reads those rows
    };
    Kind kind = Kind::None;
    QString note;
    CTelegramSelection telegrams;
    QList<CFigurePart> parts;
    bool partsAdd = true;
    QString stored;
    CBindings storedBindings;

    static CCellOrigin none(const QString& why = QString());
    static CCellOrigin of(CTelegramSelection telegrams);
    static CCellOrigin sumOf(QList<CFigurePart> parts, const QString& formula);
    static CCellOrigin storedIn(const QString& where, const QString& sql, const CBindings& bindings);
    bool countsTelegrams() const { return kind == Kind::Telegrams; }
};

// What the list of telegrams shows of each: the columns a statistician reads.
struct CTelegramColumn {
    QString expression;
    QString title;
};
QList<CTelegramColumn> telegramColumns(const CTelegramSelection& selection);

// How many telegrams a selection holds and the sum of its summed column (their number
// when it sums none), and how many distinct telegrams are among them.
struct CTelegramCount {
    qint64 rows = 0;
    qint64 figure = 0;
    qint64 distinct = 0;
};
QString telegramCountSql(const CTelegramSelection& selection);
CTelegramCount countTelegrams(CDbConnection& connection, const CTelegramSelection& selection);

// A page of the list in the order of the table's key: the first `pageSize` telegrams
// after the key `after` (from the start when it is null), or before `before` going back.
// Reading by key keeps every page as quick as the first, also deep into a million rows.
enum class CPageDirection { Forward, Backward };
QString telegramPageSql(const CTelegramSelection& selection, CPageDirection direction, int pageSize);
CBindings telegramPageBindings(const CTelegramSelection& selection, const QString& sql, const QVariant& key);

// Reads the telegrams page by page in the order of their key, each row as the list
// shows it (texts in the order of telegramColumns()); `take` gets every page and
// says whether to go on. Memory holds one page at a time, whatever the count.
void readTelegramPages(CDbConnection& connection, const CTelegramSelection& selection, int pageSize,
                       const std::function<bool(const QList<QStringList>& page)>& take);

// A figure as a number: an empty cell is 0; nullopt for a text that is no whole number.
std::optional<qint64> figureOf(const QString& cell);

}  // namespace cks
