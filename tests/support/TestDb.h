#pragma once
#include "core/DbConnection.h"

#include <QString>

// A server of a test's own, in a folder beside the shared test server's and on a free
// port: for tests that stop it or cut its sessions, which the other tests must not
// suffer. Started when made, stopped when it goes.
class CTestServer {
public:
    explicit CTestServer(const QString& name);
    ~CTestServer();
    CTestServer(const CTestServer&) = delete;
    CTestServer& operator=(const CTestServer&) = delete;

    void start();
    void stop();
    const QString& dir() const { return m_dir; }
    int port() const { return m_port; }

private:
    QString m_dir;
    int m_port;
};

// A fresh database with the program's schema on the private test server (or on a
// server of the test's own), made for one test and dropped when the object goes.
class CTestDb {
public:
    explicit CTestDb(const QString& name, const CTestServer* server = nullptr);
    ~CTestDb();

    const QString& name() const { return m_name; }
    // Parameters of the reporting and the editor account for this database.
    cks::CConnectionParams reportParams() const;
    cks::CConnectionParams editorParams() const;
    // Fills the database from tests/data/<fileName>, as the administrator.
    void loadFixture(const QString& fileName) const;
    // Runs statements as the administrator (fixtures); ";"-separated is fine.
    void exec(const QString& sql) const;
    // First column of the first row, as the administrator.
    QString value(const QString& sql) const;

    // The shared test server's.
    static QString socketPath();
    // The CA that signed the test server's certificate.
    static QString caFile();
    static int port();

private:
    QString m_name;
    QString m_dir;  // the server's folder
    int m_port;
};
