#pragma once
#include "core/DbConnection.h"

#include <QStringList>

namespace cks {

// Runs a statement whose failure the caller does not need to know about: false
// when not connected or when the server rejects it; never throws.
bool execSql(CDbConnection& connection, const QString& sql, const CBindings& bindings = {});

// List, value and statement services on the one connection. Result sets are read
// through one utility query, so each call closes whatever that query held before.
class CQueryServices {
public:
    explicit CQueryServices(CDbConnection& connection);

    CDbConnection& connection() { return m_connection; }
    CQuery& utilityQuery() { return m_query; }

    // First column into keys, second into texts. A statement that fails to run
    // returns 0 and leaves both lists alone; a failure while reading rows throws.
    int fillLists(QStringList& keys, QStringList& texts, const QString& sql, bool clear,
                  const CBindings& bindings = {});
    int fillList(QStringList& list, const QString& sql, bool clear, const CBindings& bindings = {});
    // False when not connected or when the server rejects the statement; never throws.
    bool execSql(const QString& sql, const CBindings& bindings = {});
    // First column of the first row, "" without rows; the query stays open; throws.
    QString queryValue(const QString& sql, const CBindings& bindings = {});

private:
    bool tryOpen(const QString& sql, const CBindings& bindings);
    int readRows(const std::function<void()>& appendRow);

    CDbConnection& m_connection;
    CQuery m_query;
};

}  // namespace cks
