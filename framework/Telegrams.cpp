/*
 * Turns a selection of telegrams into SQL over tlg and runs it, either as one row of counts or as
 * pages of texts. Both statements are built from the same lookups and where clause, so the list
 * shows the telegrams that the count counted. Values travel apart from the text: each statement is
 * built first, then bindingsFor picks the values it names. Paging rests on t.id, which has to stay
 * the first selected column because the reader takes the next page's key from it.
 */
#include "framework/Telegrams.h"

#include "core/SqlText.h"

#include <QRegularExpression>

namespace cks {
namespace {

// A selection must not bind this name itself, since telegramPageBindings adds it on top of the
// selection's own values.
const QString kKey = QStringLiteral(":page_key");

// The columns every list shows, before the codes the report looked up.
const QList<CTelegramColumn>& commonColumns() {
    // New columns go after t.id, never before it. In the signs column each if gives null when it
    // does not apply, because concat_ws skips nulls: a repeated lux telegram reads "повтор люкс",
    // with no stray blanks.
    static const QList<CTelegramColumn> columns{
        {QStringLiteral("t.id"), QStringLiteral("№")},
        {QStringLiteral("t.r_date"), QStringLiteral("Принята")},
        {QStringLiteral("t.r_time"), QStringLiteral("Время приёма")},
        {QStringLiteral("concat(t.r_zone, t.r_direct, '/', t.r_channel)"), QStringLiteral("Канал приёма")},
        {QStringLiteral("t.s_date"), QStringLiteral("Передана")},
        {QStringLiteral("t.s_time"), QStringLiteral("Время передачи")},
        {QStringLiteral("concat(t.s_zone, t.s_direct, '/', t.s_channel)"), QStringLiteral("Канал передачи")},
        {QStringLiteral("t.nettype"), QStringLiteral("Сеть")},
        {QStringLiteral("t.netindex"), QStringLiteral("Индекс")},
        {QStringLiteral("t.category"), QStringLiteral("Категория")},
        {QStringLiteral(R"sql(concat_ws(' ',
            if(t.is_serv in (1, 2), 'служебная', null), if(t.is_serv >= 3, 'засыл', null),
            if(t.is_repeat, 'повтор', null), if(t.is_slowed, 'замедлена', null), if(t.lux, 'люкс', null),
            if(t.is_perevod, 'перевод', null), if(t.is_peregovor, 'переговоры', null)))sql"),
         QStringLiteral("Признаки")},
        {QStringLiteral("t.text_word"), QStringLiteral("Слов")},
        {QStringLiteral("t.summa"), QStringLiteral("Сумма")},
        {QStringLiteral("t.source_cks"), QStringLiteral("Из ЦКС")},
    };
    return columns;
}

}  // namespace

// Conditions pile up, but the first value bound to a name stays: after ":from" is bound to one
// day, a later call with another day under ":from" still compares with the first. Conditions that
// need different values need different names.
CTelegramSelection& CTelegramSelection::where(const QString& condition, const CBindings& values) {
    conditions << condition;
    for (const auto& value : values) {
        const bool bound = std::any_of(bindings.begin(), bindings.end(),
                                       [&](const auto& binding) { return binding.first == value.first; });
        if (!bound) bindings.push_back(value);
    }
    return *this;
}

// The brackets keep an "or" inside one condition from taking in its neighbours: "a or b" and "c"
// become "(a or b) and (c)". With no conditions the "1" keeps the statement valid when the page
// key test is appended with "and".
QString CTelegramSelection::whereClause() const {
    if (conditions.isEmpty()) return QStringLiteral("1");
    QStringList parts;
    for (const QString& condition : conditions) parts << QLatin1Char('(') + condition + QLatin1Char(')');
    return parts.join(QStringLiteral(" and "));
}

// Picks by the finished text, so a value that the statement does not name is left out.
CBindings CTelegramSelection::bindingsFor(const QString& sql) const {
    CBindings used;
    for (const auto& binding : bindings)
        if (namesPlaceholder(sql, binding.first)) used.push_back(binding);
    return used;
}

CCellOrigin CCellOrigin::none(const QString& why) {
    CCellOrigin origin;
    origin.note = why;
    return origin;
}

CCellOrigin CCellOrigin::of(CTelegramSelection telegrams) {
    CCellOrigin origin;
    origin.kind = Kind::Telegrams;
    origin.telegrams = std::move(telegrams);
    return origin;
}

// partsAdd keeps its default of true, so the caller must clear it when the formula is not a signed
// sum, such as a percentage; otherwise verification would add the parts up.
CCellOrigin CCellOrigin::sumOf(QList<CFigurePart> parts, const QString& formula) {
    CCellOrigin origin;
    origin.kind = Kind::Figures;
    origin.parts = std::move(parts);
    origin.note = formula;
    return origin;
}

CCellOrigin CCellOrigin::storedIn(const QString& where, const QString& sql, const CBindings& bindings) {
    CCellOrigin origin;
    origin.kind = Kind::Stored;
    origin.note = where;
    origin.stored = sql;
    origin.storedBindings = bindings;
    return origin;
}

QList<CTelegramColumn> telegramColumns(const CTelegramSelection& selection) {
    QList<CTelegramColumn> columns = commonColumns();
    for (const auto& [expression, title] : selection.shownCodes) columns << CTelegramColumn{expression, title};
    return columns;
}

// The order of the three results is what countTelegrams reads by position. The sum over no
// telegrams is null in SQL, hence ifnull. The first and last counts differ exactly when a lookup
// joined several rows to one telegram: 3 telegrams matched twice give 6 and 3.
QString telegramCountSql(const CTelegramSelection& selection) {
    const QString figure = selection.summed.isEmpty() ? QStringLiteral("count(*)")
                                                      : QStringLiteral("ifnull(sum(") + selection.summed +
                                                            QStringLiteral("), 0)");
    return QStringLiteral("select count(*), ") + figure + QStringLiteral(", count(distinct t.id) from tlg as t ") +
           selection.lookups + QStringLiteral(" where ") + selection.whereClause();
}

CTelegramCount countTelegrams(CDbConnection& connection, const CTelegramSelection& selection) {
    const QString sql = telegramCountSql(selection);
    CQuery query(connection);
    query.setSql(sql, selection.bindingsFor(sql));
    query.open();
    CTelegramCount count;
    if (query.next()) {
        count.rows = query.value(0).toLongLong();
        count.figure = query.value(1).toLongLong();
        count.distinct = query.value(2).toLongLong();
    }
    return count;
}

// Both comparisons are strict, so the telegram whose id is the key is not shown again. Going back,
// the order is descending to get the telegrams nearest the key: before id 100 with a page of 3 it
// may return 99, 98, 97, and the caller has to turn them round for display.
QString telegramPageSql(const CTelegramSelection& selection, CPageDirection direction, int pageSize) {
    QStringList expressions;
    for (const CTelegramColumn& column : telegramColumns(selection)) expressions << column.expression;
    const bool forward = direction == CPageDirection::Forward;
    return QStringLiteral("select ") + expressions.join(QStringLiteral(", ")) + QStringLiteral(" from tlg as t ") +
           selection.lookups + QStringLiteral(" where ") + selection.whereClause() +
           (forward ? QStringLiteral(" and t.id > ") : QStringLiteral(" and t.id < ")) + kKey +
           (forward ? QStringLiteral(" order by t.id limit ") : QStringLiteral(" order by t.id desc limit ")) +
           QString::number(pageSize);
}

CBindings telegramPageBindings(const CTelegramSelection& selection, const QString& sql, const QVariant& key) {
    CBindings bindings = selection.bindingsFor(sql);
    bindings.emplace_back(kKey, key);
    return bindings;
}

void readTelegramPages(CDbConnection& connection, const CTelegramSelection& selection, int pageSize,
                       const std::function<bool(const QList<QStringList>& page)>& take) {
    const QString sql = telegramPageSql(selection, CPageDirection::Forward, pageSize);
    CQuery query(connection);
    // Forward reading starts above 0, so it relies on ids being positive.
    QVariant key = 0;
    for (;;) {
        // The text is the same for every page; only the key changes, to the last id read.
        query.setSql(sql, telegramPageBindings(selection, sql, key));
        query.open();
        QList<QStringList> page;
        while (query.next()) {
            QStringList row;
            for (int column = 0; column < query.columnCount(); ++column) row << query.text(column);
            page << row;
            key = query.value(0);
        }
        // The rows are already copied into the page, so the query is closed before the receiver
        // runs.
        query.close();
        // A short page is the last one, which saves a further query. With pages of 500, 1200
        // telegrams end at the third page of 200, while 1000 need a third, empty read. The
        // receiver never gets an empty page, so it is not called at all when nothing is selected.
        if (page.isEmpty() || !take(page) || page.size() < pageSize) return;
    }
}

// Blanks around the digits are ignored: " 12 " gives 12 and a cell of blanks gives 0, but "12.5"
// and "1 234" give nullopt.
std::optional<qint64> figureOf(const QString& cell) {
    const QString text = cell.trimmed();
    if (text.isEmpty()) return 0;
    bool whole = false;
    const qint64 value = text.toLongLong(&whole);
    if (whole) return value;
    return std::nullopt;
}

}  // namespace cks
