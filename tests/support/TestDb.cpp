/*
 * Makes and drops the databases the tests run on, and starts and stops servers of a test's own.
 * Servers, schemas and passwords are handled by scripts/db.sh, while fixtures, single values and
 * drops go over administrator connections on the server's socket. Those connections stay in Qt's
 * registry under a name made of database and server folder, so later calls find them again and a
 * stopping server can close its own. Most failures in this setup end the test program through
 * qFatal, as no test could go on without its database.
 */
#include "tests/support/TestDb.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString dbDir() { return qEnvironmentVariable("CKSSTAT_TEST_DB_DIR"); }
QString repo() { return qEnvironmentVariable("CKSSTAT_REPO"); }

QString osUser() { return QString::fromLocal8Bit(getpwuid(geteuid())->pw_name); }

// Waits up to two minutes, since starting a server or creating a schema takes time. `dir` tells
// the script which server is meant.
QString runDbScript(const QStringList& arguments, const QString& dir) {
    QProcess process;
    process.start(QStringLiteral("bash"), QStringList{repo() + QStringLiteral("/scripts/db.sh")} + arguments +
                                              QStringList{QStringLiteral("--dir"), dir});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("db.sh %s failed: %s", qPrintable(arguments.join(' ')),
               process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The accounts' passwords live beside each server's data.
QString secret(const QString& variable, const QString& dir) {
    // The script runs once for each server folder and its output is kept. A line such as export
    // NAME='abc' gives abc: the prefix goes first, then a pair of single quotes if there is one.
    static QHash<QString, QString> secrets;
    if (!secrets.contains(dir)) secrets.insert(dir, runDbScript({QStringLiteral("secrets")}, dir));
    for (const QString& line : secrets.value(dir).split('\n')) {
        const QString prefix = QStringLiteral("export ") + variable + QLatin1Char('=');
        if (line.startsWith(prefix)) {
            QString value = line.mid(prefix.size());
            if (value.startsWith('\'') && value.endsWith('\'')) value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    qFatal("no %s in the test server's secrets", qPrintable(variable));
}

// The administrator's connections are named by database and server folder.
QString adminName(const QString& database, const QString& dir) {
    // The folder stands at the end after "@", which is how CTestServer::stop() finds the sessions
    // of its server.
    return QStringLiteral("admin-") + database + QLatin1Char('@') + dir;
}

QSqlDatabase adminDb(const QString& database, const QString& dir) {
    const QString name = adminName(database, dir);
    // The false keeps Qt from opening the connection by itself. One that was closed by stop() is
    // found here again, set up anew and reopened.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase("QMYSQL", name);
    if (db.isOpen()) return db;
    db.setUserName(osUser());
    db.setDatabaseName(database);
    // The login goes over the server's socket under the name of the system user running the tests,
    // and no password is set.
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + dir + QStringLiteral("/mysqld.sock"));
    if (!db.open()) qFatal("admin connection failed: %s", qPrintable(db.lastError().text()));
    return db;
}

// The zeroed address asks for port 0, for which the system picks a free port; getsockname() then
// tells which. The probe is closed so that the server can take that port.
int freePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        qFatal("no free port");
    close(probe);
    return ntohs(address.sin_port);
}

}  // namespace

CTestServer::CTestServer(const QString& name)
    : m_dir(dbDir() + QLatin1Char('-') + name), m_port(freePort()) {
    stop();  // one left by a run that broke off would keep its old port
    start();
}

CTestServer::~CTestServer() { stop(); }

// The port was chosen once in the constructor, so a server that is stopped and started again is
// reached with the same parameters.
void CTestServer::start() {
    runDbScript({QStringLiteral("start"), QStringLiteral("--port"), QString::number(m_port)}, m_dir);
}

void CTestServer::stop() {
    // The administrator's sessions end with the server: made anew when next needed.
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.endsWith(QLatin1Char('@') + m_dir)) QSqlDatabase::database(name, false).close();
    runDbScript({QStringLiteral("stop")}, m_dir);
}

CTestDb::CTestDb(const QString& name, const CTestServer* server)
    : m_name(QStringLiteral("t_") + name),
      m_dir(server ? server->dir() : dbDir()),
      m_port(server ? server->port() : port()) {
    // Clears away a database of the same name left by an earlier run. The connection names no
    // database, because the one to be dropped may not exist.
    QSqlQuery(adminDb(QString(), m_dir)).exec(QStringLiteral("drop database if exists ") + m_name);
    runDbScript({QStringLiteral("create-db"), m_name}, m_dir);
}

CTestDb::~CTestDb() {
    // The connection to this database is taken out of the registry first; the drop goes over the
    // one without a database. That needs a running server, and adminDb() aborts if it cannot
    // connect, so a CTestServer has to outlive its databases and be running when they go.
    QSqlDatabase::removeDatabase(adminName(m_name, m_dir));
    QSqlQuery(adminDb(QString(), m_dir)).exec(QStringLiteral("drop database if exists ") + m_name);
}

QString CTestDb::socketPath() { return dbDir() + QStringLiteral("/mysqld.sock"); }

QString CTestDb::caFile() { return dbDir() + QStringLiteral("/tls/ca.pem"); }

int CTestDb::port() { return CKS_TEST_DB_PORT; }

cks::CConnectionParams CTestDb::reportParams() const {
    cks::CConnectionParams params;
    params.host = QStringLiteral("127.0.0.1");
    params.port = m_port;
    params.database = m_name;
    params.user = QStringLiteral("veltstat");
    params.password = secret(QStringLiteral("CKSSTAT_PASSWORD"), m_dir);
    return params;
}

cks::CConnectionParams CTestDb::editorParams() const {
    // Host, port and database are those of the reporting account; only the login differs.
    cks::CConnectionParams params = reportParams();
    params.user = secret(QStringLiteral("CKSSTAT_EDITOR_USER"), m_dir);
    params.password = secret(QStringLiteral("CKSSTAT_EDITOR_PASSWORD"), m_dir);
    return params;
}

void CTestDb::loadFixture(const QString& fileName) const {
    QFile fixture(repo() + QStringLiteral("/tests/data/") + fileName);
    if (!fixture.open(QIODevice::ReadOnly)) qFatal("no fixture %s", qPrintable(fixture.fileName()));
    // The whole file goes to the server in one call, so it may hold many statements.
    exec(QString::fromUtf8(fixture.readAll()));
}

void CTestDb::exec(const QString& sql) const {
    QSqlQuery query(adminDb(m_name, m_dir));
    if (!query.exec(sql)) qFatal("fixture failed: %s", qPrintable(query.lastError().text()));
    // Goes through the results of the further statements, so that none is left waiting when the
    // connection is used next.
    while (query.nextResult()) {}
}

QString CTestDb::value(const QString& sql) const {
    QSqlQuery query(adminDb(m_name, m_dir));
    if (!query.exec(sql)) qFatal("query failed: %s", qPrintable(query.lastError().text()));
    // No row and a null both come out as an empty text.
    return query.next() ? query.value(0).toString() : QString();
}
