/*
 * Runs statements and copies their results into string lists or a single value. The list fillers
 * go through tryOpen(), which turns a failed statement into false, and then readRows(), which
 * drains and closes the shared query. queryValue() lets the error through instead.
 */
#include "core/QueryServices.h"

namespace cks {

bool execSql(CDbConnection& connection, const QString& sql, const CBindings& bindings) {
    if (!connection.isOpen()) return false;
    try {
        connection.execute(sql, bindings);
    } catch (const CDbError&) {
        return false;
    }
    return true;
}

CQueryServices::CQueryServices(CDbConnection& connection)
    : m_connection(connection), m_query(connection) {}

bool CQueryServices::tryOpen(const QString& sql, const CBindings& bindings) {
    m_query.setSql(sql, bindings);
    try {
        m_query.open();
    } catch (const CDbError&) {
        return false;
    }
    // No columns means the statement ran but gave no result set, so there is nothing to read.
    if (m_query.columnCount() == 0) {
        m_query.close();
        return false;
    }
    return true;
}

int CQueryServices::readRows(const std::function<void()>& appendRow) {
    int count = 0;
    for (; m_query.next(); ++count) appendRow();
    m_query.close();
    // Counts the rows read now, not the list's length: two rows added to three kept entries return
    // 2.
    return count;
}

int CQueryServices::fillLists(QStringList& keys, QStringList& texts, const QString& sql,
                              bool clear, const CBindings& bindings) {
    if (!tryOpen(sql, bindings)) return 0;
    // Checked before clearing, so both lists are still intact when this throws.
    if (m_query.columnCount() < 2) {
        m_query.close();
        throw CDbError(QStringLiteral("List index out of bounds (1)"));
    }
    if (clear) {
        keys.clear();
        texts.clear();
    }
    return readRows([&] {
        keys.append(m_query.text(0));
        texts.append(m_query.text(1));
    });
}

int CQueryServices::fillList(QStringList& list, const QString& sql, bool clear,
                             const CBindings& bindings) {
    if (!tryOpen(sql, bindings)) return 0;
    if (clear) list.clear();
    return readRows([&] { list.append(m_query.text(0)); });
}

bool CQueryServices::execSql(const QString& sql, const CBindings& bindings) {
    // Qualified because the member of the same name hides the free function.
    return cks::execSql(m_connection, sql, bindings);
}

QString CQueryServices::queryValue(const QString& sql, const CBindings& bindings) {
    m_query.setSql(sql, bindings);
    m_query.open();
    // An empty string can mean no row or an empty value.
    return m_query.next() ? m_query.text(0) : QString();
}

}  // namespace cks
