/*
 * Runs a report's statements in order on one connection and gathers their rows in one table. The
 * two list builders put the drops of working tables at both ends; build() hands each select to
 * readSelect() and lets other statements fail without stopping.
 */
#include "reports/Report.h"

#include "core/QueryServices.h"

namespace cks {
namespace {

// Without a flag a build cannot be cancelled.
bool raised(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

}  // namespace

// The drops also come first, so that a table left on the connection does not get in the way of the
// work.
QList<CStatement> workingTableBuild(const QStringList& drops, const QStringList& work, const QStringList& selects) {
    QList<CStatement> list;
    for (const QString& sql : drops) list << CStatement{CStatement::Kind::Cleanup, sql, {}};
    for (const QString& sql : work) list << CStatement{CStatement::Kind::Work, sql, {}};
    for (const QString& sql : selects) list << CStatement{CStatement::Kind::Select, sql, {}};
    for (const QString& sql : drops) list << CStatement{CStatement::Kind::Cleanup, sql, {}};
    return list;
}

// Each step is a Select, so its rows reach readSelect() and its failure ends the build, unlike
// that of a Work statement.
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

CReportTable CReport::build(CDbConnection& connection, const CReportContext& sessionContext,
                            const std::atomic<bool>* cancel,
                            const std::function<void(const QString&)>& announce) const {
    CReportContext context = sessionContext;
    // Set before layout() and statements(), which may call literal(); without it that throws.
    context.quote = [&connection](const QString& text) { return connection.quoted(text); };
    CReportTable table = layout(context);
    const QList<CStatement> steps = statements(context);
    CQuery query(connection);
    int selects = 0;
    qsizetype step = 0;
    try {
        for (; step < steps.size(); ++step) {
            if (raised(cancel)) throw CBuildCancelled();
            const CStatement& statement = steps[step];
            if (announce && !statement.status.isEmpty()) announce(statement.status);
            query.setSql(statement.sql, statement.bindings);
            if (statement.kind == CStatement::Kind::Select) {
                query.open();
                // Only selects are counted: in Cleanup, Work, Select, Select the last two get 0
                // and 1.
                readSelect(selects++, query, table);
                query.close();
                continue;
            }
            try {
                query.open();
                query.close();
            } catch (const CDbError& error) {
                if (raised(cancel) || isConnectionLost(error)) throw;
                // A failed Work statement is noted in the table and the build goes on; a failed
                // drop is passed over.
                if (statement.kind == CStatement::Kind::Work) table.failedSteps << CStepFailure{statement.sql, error.text()};
            }
        }
    } catch (const CDbError&) {
        // A query broken off by the cancel ends in a database error, which is reported as a cancel
        // instead.
        if (raised(cancel)) throw CBuildCancelled();
        // No working table may outlive the build on a connection that goes on.
        for (++step; step < steps.size(); ++step)
            if (steps[step].kind == CStatement::Kind::Cleanup) execSql(connection, steps[step].sql);
        throw;
    }
    return table;
}

}  // namespace cks
