/*
 * Runs the query helpers against a live database server: filling lists, fetching one value,
 * sending statements, and what each does on failure. initTestCase inserts two groups and opens the
 * connection that most slots share through m_services; no slot changes these rows, so the slots do
 * not depend on each other's data. The tests of a lost and of a closed connection make their own,
 * which keeps the shared one usable.
 */
#include "core/QueryServices.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace cks;

class TestServices : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("services")};
    CDbConnection m_connection;
    // Made once m_connection is open and deleted in cleanupTestCase, before the connection member
    // is destroyed.
    CQueryServices* m_services = nullptr;

private slots:
    void initTestCase() {
        m_db.exec("insert into stat_group(id_stat_group, name) values (1,'Север'),(2,'Юг')");
        m_connection.params() = m_db.reportParams();
        m_connection.open();
        m_services = new CQueryServices(m_connection);
    }
    void cleanupTestCase() { delete m_services; }

    void fillListsClearsOrAppends() {
        QStringList keys{"0"}, texts{"все"};
        const QString sql = "select id_stat_group, name from stat_group order by id_stat_group";
        // The result counts the rows added by this call, not the length of the lists: 2 here,
        // although each list now holds 3 entries.
        QCOMPARE(m_services->fillLists(keys, texts, sql, false), 2);
        QCOMPARE(keys, QStringList({"0", "1", "2"}));
        QCOMPARE(texts, QStringList({"все", "Север", "Юг"}));
        QCOMPARE(m_services->fillLists(keys, texts, sql, true), 2);
        QCOMPARE(texts, QStringList({"Север", "Юг"}));
    }

    void boundValuesReachTheServer() {
        QStringList keys, texts;
        QCOMPARE(m_services->fillLists(keys, texts, "select id_stat_group, name from stat_group where name=:name", true,
                                       {{":name", QStringLiteral("Юг")}}),
                 1);
        QCOMPARE(keys, QStringList{"2"});
        // A quote in a bound value is data, not SQL.
        QVERIFY(m_services->execSql("select count(*) from stat_group where name=:name", {{":name", "x' or '1'='1"}}));
        // Spliced into the text, this value would make the condition true for both groups and the
        // count 2. Bound, it matches no name.
        QCOMPARE(m_services->queryValue("select count(*) from stat_group where name=:name", {{":name", "x' or '1'='1"}}),
                 QStringLiteral("0"));
    }

    void aLostConnectionIsReopenedOnceOrExplained() {
        CDbConnection connection;
        connection.params() = m_db.reportParams();
        connection.setReopensWhenLost(true);
        connection.open();
        CQueryServices services(connection);
        // The kill goes through the other connection, so the tested one learns of its loss only
        // when it sends the next query.
        m_db.exec("kill " + QString::number(connection.serverThreadId()));
        QCOMPARE(services.queryValue("select 1"), QStringLiteral("1"));  // re-opened

        // The id is read again because the re-opened connection has a new server thread.
        m_db.exec("kill " + QString::number(connection.serverThreadId()));
        connection.params().port = 1;  // and now the server cannot be reached
        try {
            services.queryValue("select 1");
            QFAIL("a query on a lost connection succeeded");
        } catch (const CDbError& error) {
            QVERIFY2(!error.text().trimmed().isEmpty(), "the error says nothing");
        }
    }

    // Three outcomes differ: a refused statement or one without columns gives 0 and leaves the
    // lists alone even with clearing asked for, one column for two lists throws, and a valid
    // select without rows clears the list.
    void failuresReturnZeroAndKeepLists() {
        QStringList keys{"k"}, texts{"t"};
        QCOMPARE(m_services->fillLists(keys, texts, "select a, b from no_such_table", true), 0);
        QCOMPARE(m_services->fillLists(keys, texts, "do 1", true), 0);  // no columns
        QCOMPARE(keys, QStringList{"k"});
        QCOMPARE(texts, QStringList{"t"});
        QVERIFY_THROWS_EXCEPTION(CDbError, m_services->fillLists(keys, texts, "select name from stat_group", true));
        QStringList list{"x"};
        QCOMPARE(m_services->fillList(list, "select name from stat_group where 1=0", true), 0);
        QVERIFY(list.isEmpty());
    }

    void fillListBindsTypedValues() {
        QStringList list;
        const CBindings bindings{{":name", QStringLiteral("Юг' or '1'='1")}};
        QCOMPARE(m_services->fillList(list, "select name from stat_group where name=:name", true, bindings), 0);
        QCOMPARE(m_services->fillList(list, "select name from stat_group where name=:name", true,
                                      {{":name", QStringLiteral("Юг")}}), 1);
        QCOMPARE(list, QStringList{"Юг"});
    }

    void execSqlSwallowsErrors() {
        // A temporary table belongs to its session, so the later drop succeeds only if both
        // statements used the same connection.
        QVERIFY(m_services->execSql("create temporary table tmp_x(a int)"));
        QVERIFY(!m_services->execSql("creat table oops"));
        QVERIFY(m_services->execSql("drop temporary table tmp_x"));
        // The utility query's result survives a statement sent beside it.
        m_services->utilityQuery().setSql("select name from stat_group order by 1");
        m_services->utilityQuery().open();
        QVERIFY(m_services->execSql("do 1"));
        QVERIFY(m_services->utilityQuery().next());
        QCOMPARE(m_services->utilityQuery().text(0), QStringLiteral("Север"));
    }

    void execSqlWhileNotConnectedSendsNothing() {
        CDbConnection closed;
        int sent = 0;
        closed.setTraceSink([&](const CTraceEvent&) { ++sent; });
        CQueryServices services(closed);
        QVERIFY(!services.execSql("select 1"));
        QCOMPARE(sent, 0);
    }

    void queryValue() {
        QCOMPARE(m_services->queryValue("select name from stat_group where id_stat_group=2"), QStringLiteral("Юг"));
        // No row gives an empty string, while a failing statement throws, unlike in execSql.
        QCOMPARE(m_services->queryValue("select name from stat_group where 1=0"), QString());
        QCOMPARE(m_services->queryValue("select name from stat_group where id_stat_group=:id", {{":id", 1}}),
                 QStringLiteral("Север"));
        QVERIFY_THROWS_EXCEPTION(CDbError, m_services->queryValue("select nothing from nowhere"));
    }
};

QTEST_GUILESS_MAIN(TestServices)
#include "test_services.moc"
