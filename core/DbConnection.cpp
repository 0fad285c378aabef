#include "core/DbConnection.h"

#include <atomic>
#include <cmath>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace cks {
namespace {

const QString kProtocol = QStringLiteral("mysql");

QString categoryName(CTraceEvent::Category category) {
    switch (category) {
    case CTraceEvent::Category::Connect: return QStringLiteral("Connect");
    case CTraceEvent::Category::Disconnect: return QStringLiteral("Disconnect");
    case CTraceEvent::Category::Transaction: return QStringLiteral("Transaction");
    case CTraceEvent::Category::Execute: return QStringLiteral("Execute");
    case CTraceEvent::Category::Other: break;
    }
    return QStringLiteral("Other");
}

// The server's reason where there is one, else the driver's, never an empty text.
QString errorText(const QSqlError& error) {
    if (!error.databaseText().isEmpty()) return error.databaseText();
    if (!error.driverText().isEmpty()) return error.driverText();
    return QStringLiteral("Нет соединения с сервером БД");
}

// Where certificates are looked up when TLS is required and no CA file is named.
const QString kSystemCaFolder = QStringLiteral("/etc/ssl/certs");

// The driver's TLS options. The client library checks the server's certificate
// against the CA whenever one is named; it does not refuse a server without TLS:
// open() does.
QString tlsOptions(const CConnectionParams& params) {
    QString options;
    const std::pair<const char*, QString> files[] = {{"SSL_CA", params.tlsCaFile},
                                                     {"SSL_CERT", params.tlsCertFile},
                                                     {"SSL_KEY", params.tlsKeyFile}};
    for (const auto& [option, file] : files) {
        if (file.isEmpty()) continue;
        if (!QFileInfo(file).isReadable())
            throw CDbError(QStringLiteral("Файл для шифрованного соединения не найден или недоступен: ") + file,
                           QString::number(kTlsError));
        // The driver splits its options at ";" and trims the values.
        if (file.contains(QLatin1Char(';')) || file != file.trimmed())
            throw CDbError(QStringLiteral("Имя файла для шифрованного соединения не должно содержать «;» "
                                          "и пробелов по краям: ") + file,
                           QString::number(kTlsError));
        options += QLatin1Char(';') + QString::fromLatin1(option) + QLatin1Char('=') + file;
    }
    if (params.tlsRequired() && params.tlsCaFile.isEmpty())
        options += QStringLiteral(";SSL_CAPATH=") + kSystemCaFolder;
    return options;
}

// A failed TLS handshake in words a user understands: whose certificate failed.
CDbError tlsRefusal(const CConnectionParams& params, const QString& text) {
    const QString code = QString::number(kTlsError);
    const bool clientFiles = !params.tlsCertFile.isEmpty();
    const QString clientProblem =
        QStringLiteral("Шифрованное соединение не установлено: проверьте сертификат и ключ клиента.");
    if (clientFiles && (text.contains(params.tlsCertFile) || text.contains(params.tlsKeyFile)))
        return CDbError(withServerText(clientProblem, text), code, text);
    // The verification errors of the TLS library all speak of the certificate.
    if (text.contains(QLatin1String("certificate"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("verif"), Qt::CaseInsensitive))
        return CDbError(withServerText(QStringLiteral("Сертификат сервера не прошёл проверку."), text), code, text);
    if (clientFiles) return CDbError(withServerText(clientProblem, text), code, text);
    return CDbError::fromServer(code, text);
}

}  // namespace

QString formatTraceLine(const CTraceEvent& event) {
    QString line = event.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                   QStringLiteral(" cat: ") + categoryName(event.category);
    if (!event.protocol.isEmpty()) line += QStringLiteral(", proto: ") + event.protocol;
    line += QStringLiteral(", msg: ") + event.message;
    if (!event.errorCode.isEmpty() || !event.errorText.isEmpty())
        line += QStringLiteral(", errcode: ") + event.errorCode + QStringLiteral(", error: ") +
                event.errorText;
    return line;
}

CDbConnection::CDbConnection() {
    // Builds open connections on threads of their own: the name counter is shared.
    static std::atomic<int> created{0};
    m_name = QStringLiteral("cksstat-") + QString::number(++created);
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
}

CDbConnection::~CDbConnection() {
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase CDbConnection::database() const { return QSqlDatabase::database(m_name, false); }

// Reads take no row locks: at the server's usual REPEATABLE READ every
// "create ... select" and "insert ... select" from tlg would lock each row it reads,
// which costs a report a fifth of its time and holds up the switching system's writes
// (and a replica's applier). A server that logs statements as text cannot replicate
// such writes under READ COMMITTED, so there the session keeps its level.
const QString& CDbConnection::sessionSetup() {
    static const QString setup =
        QStringLiteral("set session sql_mode='NO_ENGINE_SUBSTITUTION', session tx_isolation="
                       "if(@@log_bin and @@session.binlog_format='STATEMENT', @@session.tx_isolation, 'READ-COMMITTED')");
    return setup;
}

void CDbConnection::open() {
    QSqlDatabase db = database();
    // The client library takes the socket only for "localhost": any other host means TCP.
    db.setHostName(m_params.socket.isEmpty() ? m_params.host : QStringLiteral("localhost"));
    db.setPort(m_params.port);
    db.setDatabaseName(m_params.database);
    db.setUserName(m_params.user);
    db.setPassword(m_params.password);
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=") + QString::number(m_params.connectTimeoutSeconds);
    if (m_params.readTimeoutSeconds > 0)
        options += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=") + QString::number(m_params.readTimeoutSeconds);
    if (!m_params.socket.isEmpty()) options += QStringLiteral(";UNIX_SOCKET=") + m_params.socket;
    const QString target = m_params.user + QLatin1Char('@') +
                           (m_params.socket.isEmpty() ? m_params.host : m_params.socket) +
                           QLatin1Char('/') + m_params.database;
    try {
        options += tlsOptions(m_params);
    } catch (const CDbError& error) {
        trace(CTraceEvent::Category::Connect, QStringLiteral("CONNECT TO ") + target, error.code(), error.text());
        throw;
    }
    db.setConnectOptions(options);

    if (!db.open()) {
        const QSqlError error = db.lastError();
        trace(CTraceEvent::Category::Connect, QStringLiteral("CONNECT TO ") + target,
              error.nativeErrorCode(), errorText(error));
        if (error.nativeErrorCode().toInt() == kTlsError) throw tlsRefusal(m_params, errorText(error));
        throw CDbError::fromServer(error.nativeErrorCode(), errorText(error));
    }
    trace(CTraceEvent::Category::Connect, QStringLiteral("CONNECT TO ") + target);
    if (m_params.tlsRequired() && tlsCipher().isEmpty()) {
        close();
        throw CDbError(QStringLiteral("Сервер не поддерживает шифрованное соединение (TLS), "
                                      "а настройки требуют его: соединение не установлено."),
                       QString::number(kTlsError));
    }
    execute(sessionSetup());
    if (m_afterConnect) m_afterConnect();
}

void CDbConnection::close() {
    m_lost = false;
    QSqlDatabase db = database();
    if (!db.isOpen()) return;
    db.close();
    trace(CTraceEvent::Category::Disconnect, QStringLiteral("DISCONNECT FROM ") + m_params.database);
}

bool CDbConnection::isOpen() const { return m_lost || database().isOpen(); }

void CDbConnection::reopenIfLost() {
    // Within a work the session it relies on is gone for good: its statements fail.
    if (!m_lost || m_workDepth > 0) return;
    m_lost = false;
    close();
    try {
        open();
    } catch (const CDbError&) {
        // A session that came up keeps serving, even when its after-connect reading failed.
        m_lost = !database().isOpen();
        throw;
    }
}

void CDbConnection::noteFailure(const CDbError& error) {
    if (m_reopensWhenLost && isConnectionLost(error)) m_lost = true;
}

bool CDbConnection::mayResend(const QString& sql, const CDbError& error) const {
    // Only a read: a change may have been done before its answer was lost.
    static const QRegularExpression read(QStringLiteral("^\\s*(select|show|with|describe|desc|explain)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return m_reopensWhenLost && m_workDepth == 0 && isConnectionLost(error) && read.match(sql).hasMatch();
}

CDbWork::CDbWork(CDbConnection& connection) : m_connection(connection) {
    if (connection.m_reopensWhenLost && connection.m_workDepth == 0) {
        // A session that died while idle says so only when asked: asked now, before the
        // work's first change, it is opened anew with nothing of the work sent yet.
        try {
            connection.execute(QStringLiteral("do 1"));
        } catch (const CDbError& error) {
            if (!isConnectionLost(error)) throw;
        }
        connection.reopenIfLost();
    }
    ++connection.m_workDepth;
}

CDbWork::~CDbWork() { --m_connection.m_workDepth; }

CDbError dbError(const QSqlError& error) { return CDbError::fromServer(error.nativeErrorCode(), errorText(error)); }

void CDbConnection::execute(const QString& sql, const CBindings& bindings) {
    CQuery query(*this);
    query.setSql(sql, bindings);
    query.open();
}

QString CDbConnection::quoted(const QString& text) const {
    QSqlField field(QString(), QMetaType(QMetaType::QString));
    field.setValue(text);
    const QSqlDatabase db = database();
    if (!db.isOpen() || !db.driver()) throw CDbError(QStringLiteral("Нет соединения с сервером БД"));
    return db.driver()->formatValue(field);
}

qulonglong CDbConnection::serverThreadId() {
    CQuery query(*this);
    query.setSql(QStringLiteral("select connection_id()"));
    query.open();
    return query.next() ? query.value(0).toULongLong() : 0;
}

QString CDbConnection::tlsCipher() {
    CQuery query(*this);
    query.setSql(QStringLiteral("show session status like 'Ssl_cipher'"));
    query.open();
    return query.next() ? query.text(1) : QString();
}

void CDbConnection::trace(CTraceEvent::Category category, const QString& message,
                          const QString& errorCode, const QString& errorText) {
    if (!m_traceSink) return;
    m_traceSink(CTraceEvent{QDateTime::currentDateTime(), category, kProtocol, message, errorCode,
                            errorText});
}

CQuery::CQuery(CDbConnection& connection) : m_connection(connection) {}

void CQuery::setSql(const QString& sql, const CBindings& bindings) {
    close();
    m_sql = sql;
    m_bindings = bindings;
}

void CQuery::bindValue(const QString& name, const QVariant& value) {
    m_bindings.emplace_back(name, value);
}

void CQuery::open() {
    try {
        run();
    } catch (const CDbError& error) {
        if (!m_connection.mayResend(m_sql, error)) throw;
        run();
    }
}

void CQuery::run() {
    close();
    m_connection.reopenIfLost();
    if (!m_connection.database().isOpen())
        throw CDbError(QStringLiteral("Нет соединения с сервером БД"), QString::number(kServerGone));
    m_query = QSqlQuery(m_connection.database());
    m_query.setForwardOnly(true);
    bool ok = false;
    if (m_bindings.empty()) {
        ok = m_query.exec(m_sql);
    } else if (m_query.prepare(m_sql)) {
        for (const auto& [name, value] : m_bindings) {
            if (name.isEmpty())
                m_query.addBindValue(value);  // a "?" placeholder, in order
            else
                m_query.bindValue(name, value);
        }
        ok = m_query.exec();
    }
    if (!ok) {
        const QSqlError error = m_query.lastError();
        m_connection.trace(CTraceEvent::Category::Execute, m_sql, error.nativeErrorCode(),
                           errorText(error));
        const CDbError failure = dbError(error);
        m_connection.noteFailure(failure);
        throw failure;
    }
    m_connection.trace(CTraceEvent::Category::Execute, m_sql);
}

void CQuery::close() {
    if (m_query.isActive()) m_query.finish();
    m_query = QSqlQuery();
}

int CQuery::columnCount() const { return m_query.record().count(); }

QString CQuery::columnName(int column) const { return m_query.record().fieldName(column); }

QString CQuery::text(int column) const {
    const QVariant value = m_query.value(column);
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // Doubles hold every whole number up to 2^53 exactly.
        if (std::trunc(number) == number && std::abs(number) < 9007199254740992.0)
            return QString::number(static_cast<qint64>(number));
    }
    return value.toString();
}

}  // namespace cks
