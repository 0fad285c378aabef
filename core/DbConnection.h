#pragma once
#include "core/DbErrors.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class QSqlError;

namespace cks {

// One event of the connection as the SQL trace shows it.
struct CTraceEvent {
    enum class Category { Connect, Disconnect, Transaction, Execute, Other };
    QDateTime time;
    Category category = Category::Other;
    QString protocol;
    QString message;
    QString errorCode;
    QString errorText;
};

// "yyyy-mm-dd hh:mm:ss cat: Execute, proto: mysql, msg: ..., errcode: ..., error: ..."
QString formatTraceLine(const CTraceEvent& event);

struct CConnectionParams {
    QString host;
    int port = 3306;
    QString socket;  // local socket; used instead of TCP when not empty
    QString database = QStringLiteral("velt");
    QString user = QStringLiteral("veltstat");
    QString password;
    int readTimeoutSeconds = 300;  // a server that stops answering ends the statement; 0: wait forever
    int connectTimeoutSeconds = 10;
    // Encryption. When it is required a server that offers none, or whose certificate
    // does not verify against tlsCaFile (the system's CAs when empty), is refused.
    bool requireTls = false;
    QString tlsCaFile;
    QString tlsCertFile;  // client certificate and key, for servers that ask for them
    QString tlsKeyFile;
    // Naming a certificate or key asks for encryption as much as requireTls does.
    bool tlsRequired() const {
        return requireTls || !tlsCaFile.isEmpty() || !tlsCertFile.isEmpty() || !tlsKeyFile.isEmpty();
    }
};

using CBindings = std::vector<std::pair<QString, QVariant>>;  // ":name" -> value; "" -> the next "?"

// The one database connection. Every statement sent on it, through execute() or a
// CQuery, reaches the trace sink while one is set.
class CDbConnection {
public:
    CDbConnection();
    ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    CConnectionParams& params() { return m_params; }
    const CConnectionParams& params() const { return m_params; }

    // The statement that prepares every session of the program: grouped selects behave
    // alike on MariaDB and MySQL 8 (no ONLY_FULL_GROUP_BY), and no strict mode.
    static const QString& sessionSetup();

    // Opens the connection, prepares the session, then runs the after-connect
    // handler; a failure of either throws, leaving the connection open.
    void open();
    void close();
    // Open, or found lost and opened anew by the next statement.
    bool isOpen() const;

    // Runs one statement that returns no rows to keep; throws CDbError.
    void execute(const QString& sql, const CBindings& bindings = {});

    // The text as an SQL string literal, quoted and escaped by the driver.
    QString quoted(const QString& text) const;
    // The server's id of this session, for KILL QUERY from another connection.
    qulonglong serverThreadId();
    // The cipher that encrypts this session; empty when it is not encrypted.
    QString tlsCipher();

    // A connection found lost (the server restarted, the session killed or timed out) is
    // opened anew by the next statement, its session prepared again and the after-connect
    // handler run; a statement that only reads, finding it lost, is sent once more on the
    // new session. Statements that change data or rely on the ones before them run in a
    // CDbWork. Not for sessions that keep other state (a build's temporary tables).
    void setReopensWhenLost(bool reopen) { m_reopensWhenLost = reopen; }
    bool reopensWhenLost() const { return m_reopensWhenLost; }
    // For statements sent past CQuery (a table model's select), as CQuery sends its own:
    // reopenIfLost() before (throws when the server cannot be reached), noteFailure() after
    // a failure, and the statement sent once more when mayResend() says so.
    void reopenIfLost();
    void noteFailure(const CDbError& error);
    bool mayResend(const QString& sql, const CDbError& error) const;

    void setAfterConnect(std::function<void()> handler) { m_afterConnect = std::move(handler); }
    // Code that committed a change on this connection says so with changed(), for
    // whoever needs to know when the change reaches a replica.
    void setAfterChange(std::function<void()> handler) { m_afterChange = std::move(handler); }
    void changed() const {
        if (m_afterChange) m_afterChange();
    }
    void setTraceSink(std::function<void(const CTraceEvent&)> sink) { m_traceSink = std::move(sink); }
    bool tracing() const { return static_cast<bool>(m_traceSink); }
    void trace(CTraceEvent::Category category, const QString& message,
               const QString& errorCode = QString(), const QString& errorText = QString());

    QSqlDatabase database() const;

private:
    QString m_name;
    CConnectionParams m_params;
    std::function<void()> m_afterConnect;
    std::function<void()> m_afterChange;
    std::function<void(const CTraceEvent&)> m_traceSink;
    bool m_reopensWhenLost = false;
    bool m_lost = false;  // to be opened anew by the next statement
    int m_workDepth = 0;  // CDbWork under way

    friend class CDbWork;
};

// Statements that change data or rely on the ones before them on the same session (a
// session mode, a transaction): none of them is sent again on a new session, and the
// work starts on a live one: a connection that reopens when lost and was lost while idle
// is opened anew first. Throws CDbError when the server cannot be reached.
class CDbWork {
public:
    explicit CDbWork(CDbConnection& connection);
    ~CDbWork();
    CDbWork(const CDbWork&) = delete;
    CDbWork& operator=(const CDbWork&) = delete;

private:
    CDbConnection& m_connection;
};

// A driver's error as the program reports it: in plain words where they are known.
CDbError dbError(const QSqlError& error);

// A statement on the connection and its result, read forward row by row.
class CQuery {
public:
    explicit CQuery(CDbConnection& connection);
    CDbConnection& connection() { return m_connection; }

    // Closes what the query held and takes a new statement with its bound values.
    void setSql(const QString& sql, const CBindings& bindings = {});
    const QString& sql() const { return m_sql; }
    void bindValue(const QString& name, const QVariant& value);

    void open();  // runs the statement; throws CDbError
    void close();
    bool isActive() const { return m_query.isActive(); }
    bool next() { return m_query.next(); }

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const { return m_query.value(column); }
    // The number the server gave the row the statement added (an AUTO_INCREMENT column).
    QVariant lastInsertId() const { return m_query.lastInsertId(); }
    // The value as the grids and CSV show it: a whole number is written whole also when
    // it comes as a double (the driver's way with decimal sums), never as "1e+06".
    QString text(int column) const;

private:
    void run();

    CDbConnection& m_connection;
    QSqlQuery m_query;
    QString m_sql;
    CBindings m_bindings;
};

}  // namespace cks
