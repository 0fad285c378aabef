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
    if (!query.next()) return values;
    for (int c = 0; c < query.columnCount(); ++c) {
        const QVariant value = query.value(c);
        bool whole = false;
        const qlonglong number = value.toString().toLongLong(&whole);
        values.emplace_back(QLatin1Char(':') + query.columnName(c),
                            value.isNull() || !whole ? value : QVariant(number));
    }
    return values;
}

// The statement's own bindings and the earlier values its text names.
CBindings bindingsOf(const CStatement& statement, const CBindings& values) {
    CBindings bindings = statement.bindings;
    for (const auto& value : values)
        if (statement.sql.contains(value.first)) bindings.push_back(value);
    return bindings;
}

bool allowedToRun(const CStatement& statement, const CBindings& values) {
    if (statement.runIf.isEmpty()) return true;
    for (const auto& [name, value] : values)
        if (name == statement.runIf) return value.toLongLong() > 0;
    return false;
}

}  // namespace

QList<CStatement> workingTableBuild(const QStringList& drops, const QStringList& work, const QStringList& selects) {
    QList<CStatement> list;
    for (const QString& sql : drops) list << CStatement{CStatement::Kind::Cleanup, sql, {}};
    for (const QString& sql : work) list << CStatement{CStatement::Kind::Work, sql, {}};
    for (const QString& sql : selects) list << CStatement{CStatement::Kind::Select, sql, {}};
    for (const QString& sql : drops) list << CStatement{CStatement::Kind::Cleanup, sql, {}};
    return list;
}

QList<CStatement> stepwiseBuild(const QStringList& drops, const QList<CBuildStep>& steps) {
    QList<CStatement> list;
    for (const QString& sql : drops) list << CStatement{CStatement::Kind::Cleanup, sql, {}};
    for (const CBuildStep& step : steps) list << CStatement{CStatement::Kind::Select, step.sql, step.bindings, step.status};
    for (const QString& sql : drops) list << CStatement{CStatement::Kind::Cleanup, sql, {}};
    return list;
}

QString CReportContext::literal(const QString& text) const {
    if (!quote) throw CDbError(QStringLiteral("Нет соединения с сервером БД"));
    return quote(text);
}

QString CReportContext::ownZones() const {
    if (ownZoneList.isEmpty())
        throw CReferenceMissing(QStringLiteral("Список своих зон пуст, а отчёт считает по нему. "
                                               "Список ведут в окне «Своя зона» (меню «Ввод»)."));
    return ownZoneList;
}

CReportTable CReport::build(CDbConnection& connection, const CReportContext& sessionContext,
                            const std::atomic<bool>* cancel,
                            const std::function<void(const QString&)>& announce,
                            const std::function<void(qsizetype, const QString&)>& sending) const {
    CReportContext context = sessionContext;
    context.quote = [&connection](const QString& text) { return connection.quoted(text); };
    CReportTable table = layout(context);
    const QList<CStatement> steps = statements(context);
    CQuery query(connection);
    CBindings values;  // of the last Values statement
    int selects = 0;
    qsizetype step = 0;
    try {
        for (; step < steps.size(); ++step) {
            if (raised(cancel)) throw CJobCancelled();
            const CStatement& statement = steps[step];
            if (announce && !statement.status.isEmpty()) announce(statement.status);
            if (!allowedToRun(statement, values)) {
                if (sending) sending(step, QString());
                continue;
            }
            const CBindings bindings = bindingsOf(statement, values);
            if (sending) sending(step, sqlWithValues(connection, statement.sql, bindings));
            query.setSql(statement.sql, bindings);
            if (statement.kind == CStatement::Kind::Values) {
                query.open();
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
                if (raised(cancel) || isConnectionLost(error)) throw;
                if (statement.kind == CStatement::Kind::Work) table.failedSteps << CStepFailure{statement.sql, error.text()};
            }
        }
    } catch (const CDbError&) {
        if (raised(cancel)) throw CJobCancelled();
        // No working table may outlive the build on a connection that goes on.
        for (++step; step < steps.size(); ++step)
            if (steps[step].kind == CStatement::Kind::Cleanup) execSql(connection, steps[step].sql);
        throw;
    }
    return table;
}

}  // namespace cks
