/*
 * Runs a report's statements in order over one connection and collects the rows of its selects in
 * a table. Small builders put together the usual lists of statements, with drops of working tables
 * before and after the work. build() carries the values read by one statement into the ones after
 * it, and decides by a statement's kind whether a failure is noted, ignored or ends the build.
 */
#include "framework/Report.h"

#include "core/QueryServices.h"
#include "core/SqlText.h"

namespace cks {
namespace {

bool raised(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

// The first row of a Values statement as named values; whole numbers as numbers,
// so that they are written into a logged statement as figures.
CBindings valuesOf(CQuery& query) {
    CBindings values;
    // No row means no values, so a later statement whose `runIf` names one of them is held back.
    if (!query.next()) return values;
    for (int c = 0; c < query.columnCount(); ++c) {
        const QVariant value = query.value(c);
        bool whole = false;
        // "12" becomes the number 12, while "12.5" and "A1" fail the conversion and keep the type
        // they were read with.
        const qlonglong number = value.toString().toLongLong(&whole);
        values.emplace_back(QLatin1Char(':') + query.columnName(c),
                            value.isNull() || !whole ? value : QVariant(number));
    }
    return values;
}

// The statement's "?" values, and the named ones of its own and of an earlier
// Values statement that its text names: a report may give all its statements
// one set of named values.
CBindings bindingsOf(const CStatement& statement, const CBindings& values) {
    // Unnamed values are matched to "?" by position, so they go first and in their own order.
    CBindings bindings;
    for (const auto& binding : statement.bindings)
        if (binding.first.isEmpty()) bindings.push_back(binding);
    for (const CBindings* set : {&statement.bindings, &values})
        for (const auto& binding : *set)
            if (!binding.first.isEmpty() && namesPlaceholder(statement.sql, binding.first)) bindings.push_back(binding);
    return bindings;
}

// `runIf` is compared with the full binding name, colon included. A value that is 0, null or not a
// number holds the statement back, and so does a name that is not among the values.
bool allowedToRun(const CStatement& statement, const CBindings& values) {
    if (statement.runIf.isEmpty()) return true;
    for (const auto& [name, value] : values)
        if (name == statement.runIf) return value.toLongLong() > 0;
    return false;
}

}  // namespace

// Every work and select statement is handed the whole of `values`; bindingsOf() later leaves out
// the names its text does not use.
QList<CStatement> workingTableBuild(const QStringList& drops, const QStringList& work, const QStringList& selects,
                                    const CBindings& values) {
    QList<CStatement> list;
    for (const QString& sql : drops) list << CStatement{CStatement::Kind::Cleanup, sql, {}};
    for (const QString& sql : work) list << CStatement{CStatement::Kind::Work, sql, values};
    for (const QString& sql : selects) list << CStatement{CStatement::Kind::Select, sql, values};
    for (const QString& sql : drops) list << CStatement{CStatement::Kind::Cleanup, sql, {}};
    return list;
}

// Since each step is a select, readSelect() is called for each one, also for a step that only
// fills a table, and its index equals the step's place in `steps`.
QList<CStatement> stepwiseBuild(const QStringList& drops, const QList<CBuildStep>& steps) {
    QList<CStatement> list;
    for (const QString& sql : drops) list << CStatement{CStatement::Kind::Cleanup, sql, {}};
    for (const CBuildStep& step : steps) list << CStatement{CStatement::Kind::Select, step.sql, step.bindings, step.status};
    for (const QString& sql : drops) list << CStatement{CStatement::Kind::Cleanup, sql, {}};
    return list;
}

QString CReportContext::ownZoneList(CBindings& values) const {
    if (ownZones.isEmpty())
        throw CReferenceMissing(QStringLiteral("Список своих зон пуст, а отчёт считает по нему. "
                                               "Список ведут в окне «Своя зона» (меню «Ввод»)."));
    return boundList(QStringLiteral(":own"), ownZones, values);
}

// The codes "A" and "B" under ":own" give ":own0,:own1" and two bindings added to those already
// there. Two lists in one statement therefore need different names. An empty list gives an empty
// text, which the caller must deal with before writing "in (...)".
QString boundList(const QString& name, const QStringList& values, CBindings& bindings) {
    QStringList placeholders;
    for (const QString& value : values) {
        placeholders << name + QString::number(placeholders.size());
        bindings.emplace_back(placeholders.last(), value);
    }
    return placeholders.join(QLatin1Char(','));
}

CCellOrigin CReport::cellOrigin(const CReportContext&, const CReportTable&, int, int) const {
    return CCellOrigin::none();
}

CReportTable CReport::build(CDbConnection& connection, const CReportContext& context,
                            const std::atomic<bool>* cancel,
                            const std::function<void(const QString&)>& announce,
                            const std::function<void(qsizetype, const QString&)>& sending) const {
    // Both calls stand before the try block: if one throws, no statement has been sent and there
    // is nothing to drop.
    CReportTable table = layout(context);
    const QList<CStatement> steps = statements(context);
    CQuery query(connection);
    CBindings values;  // of the last Values statement
    int selects = 0;
    // Declared outside the try block because the handler goes on from it. With drop, work, select,
    // drop and a failure at the select (index 2), only the drop at index 3 is still sent.
    qsizetype step = 0;
    try {
        for (; step < steps.size(); ++step) {
            if (raised(cancel)) throw CJobCancelled();
            const CStatement& statement = steps[step];
            if (announce && !statement.status.isEmpty()) announce(statement.status);
            // Held-back statements are still reported to `sending`, so its indexes stay in step
            // with statements().
            if (!allowedToRun(statement, values)) {
                if (sending) sending(step, QString());
                continue;
            }
            const CBindings bindings = bindingsOf(statement, values);
            if (sending) sending(step, sqlWithValues(connection, statement.sql, bindings));
            query.setSql(statement.sql, bindings);
            if (statement.kind == CStatement::Kind::Values) {
                query.open();
                // Replaces the earlier set as a whole: values of an earlier Values statement are
                // gone unless this one reads them again.
                values = valuesOf(query);
                query.close();
                continue;
            }
            if (statement.kind == CStatement::Kind::Select) {
                query.open();
                readSelect(selects++, query, table);
                query.close();
                continue;
            }
            try {
                query.open();
                query.close();
            } catch (const CDbError& error) {
                // A lost connection or a raised `cancel` is no failure of this one step, so it
                // goes to the outer handler. Other errors end here: those of Work are listed in
                // the table, those of Cleanup are dropped.
                if (raised(cancel) || isConnectionLost(error)) throw;
                if (statement.kind == CStatement::Kind::Work) table.failedSteps << CStepFailure{statement.sql, error.text()};
            }
        }
    } catch (const CDbError&) {
        // An error that arrives while `cancel` is raised counts as the cancellation, not as a
        // database failure, and the remaining drops are not sent.
        if (raised(cancel)) throw CJobCancelled();
        // No working table may outlive the build on a connection that goes on.
        for (++step; step < steps.size(); ++step)
            if (steps[step].kind == CStatement::Kind::Cleanup) execSql(connection, steps[step].sql);
        throw;
    }
    return table;
}

}  // namespace cks
