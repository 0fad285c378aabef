#include "tests/support/TestDb.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

namespace {

QString dbDir() { return qEnvironmentVariable("CKSSTAT_TEST_DB_DIR"); }
QString repo() { return qEnvironmentVariable("CKSSTAT_REPO"); }

QString osUser() { return QString::fromLocal8Bit(getpwuid(geteuid())->pw_name); }

QString runDbScript(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("bash"),
                  QStringList{repo() + QStringLiteral("/scripts/db.sh")} + arguments +
                      QStringList{QStringLiteral("--dir"), dbDir()});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("db.sh %s failed: %s", qPrintable(arguments.join(' ')),
               process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The accounts' passwords live beside the test server's data.
QString secret(const QString& variable) {
    static const QString secrets = runDbScript({QStringLiteral("secrets")});
    for (const QString& line : secrets.split('\n')) {
        const QString prefix = QStringLiteral("export ") + variable + QLatin1Char('=');
        if (line.startsWith(prefix)) {
            QString value = line.mid(prefix.size());
            if (value.startsWith('\'') && value.endsWith('\'')) value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    qFatal("no %s in the test server's secrets", qPrintable(variable));
}

QSqlDatabase adminDb(const QString& database) {
    const QString name = QStringLiteral("admin-") + database;
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase("QMYSQL", name);
    if (db.isOpen()) return db;
    db.setUserName(osUser());
    db.setDatabaseName(database);
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + CTestDb::socketPath());
    if (!db.open()) qFatal("admin connection failed: %s", qPrintable(db.lastError().text()));
    return db;
}

}  // namespace

CTestDb::CTestDb(const QString& name) : m_name(QStringLiteral("t_") + name) {
    QSqlQuery(adminDb(QString())).exec(QStringLiteral("drop database if exists ") + m_name);
    runDbScript({QStringLiteral("create-db"), m_name});
}

CTestDb::~CTestDb() {
    QSqlDatabase::removeDatabase(QStringLiteral("admin-") + m_name);
    QSqlQuery(adminDb(QString())).exec(QStringLiteral("drop database if exists ") + m_name);
}

QString CTestDb::socketPath() { return dbDir() + QStringLiteral("/mysqld.sock"); }

QString CTestDb::caFile() { return dbDir() + QStringLiteral("/tls/ca.pem"); }

int CTestDb::port() { return CKS_TEST_DB_PORT; }

cks::CConnectionParams CTestDb::reportParams() const {
    cks::CConnectionParams params;
    params.host = QStringLiteral("127.0.0.1");
    params.port = port();
    params.database = m_name;
    params.user = QStringLiteral("veltstat");
    params.password = secret(QStringLiteral("CKSSTAT_PASSWORD"));
    return params;
}

cks::CConnectionParams CTestDb::editorParams() const {
    cks::CConnectionParams params = reportParams();
    params.user = secret(QStringLiteral("CKSSTAT_EDITOR_USER"));
    params.password = secret(QStringLiteral("CKSSTAT_EDITOR_PASSWORD"));
    return params;
}

void CTestDb::loadFixture(const QString& fileName) const {
    QFile fixture(repo() + QStringLiteral("/tests/data/") + fileName);
    if (!fixture.open(QIODevice::ReadOnly)) qFatal("no fixture %s", qPrintable(fixture.fileName()));
    exec(QString::fromUtf8(fixture.readAll()));
}

void CTestDb::exec(const QString& sql) const {
    QSqlQuery query(adminDb(m_name));
    if (!query.exec(sql)) qFatal("fixture failed: %s", qPrintable(query.lastError().text()));
    while (query.nextResult()) {}
}

QString CTestDb::value(const QString& sql) const {
    QSqlQuery query(adminDb(m_name));
    if (!query.exec(sql)) qFatal("query failed: %s", qPrintable(query.lastError().text()));
    return query.next() ? query.value(0).toString() : QString();
}
