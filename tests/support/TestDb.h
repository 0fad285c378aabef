#pragma once
#include "core/DbConnection.h"

#include <QString>

// A fresh database with the program's schema on the private test server, made
// for one test and dropped when the object goes.
class CTestDb {
public:
    explicit CTestDb(const QString& name);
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

    static QString socketPath();
    // The CA that signed the test server's certificate.
    static QString caFile();
    static int port();

private:
    QString m_name;
};
