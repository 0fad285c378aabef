/*
 * Runs the connection layer against a real test database: opening, session setup, bound and
 * written-in values, number formatting, tracing, error texts and account rights. m_db is the
 * administrator's side, which prepares and inspects tables, while the connections under test log
 * in with the report or editor account. One database serves the whole class, so a test that
 * depends on a table's content empties or fills it first. Tests that change the administrator's
 * session or lock a table must put that back before the next test runs.
 */
#include "core/DbConnection.h"
#include "core/Session.h"
#include "core/SqlText.h"
#include "tests/support/TestDb.h"

#include <QScopeGuard>
#include <QtTest>

using namespace cks;

class TestConnection : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("connection")};

    // The parameters must be in place before open, which takes no arguments and uses what the
    // connection holds. Tests that expect the opening itself to fail set the parameters and call
    // open themselves.
    void openAs(CDbConnection& connection, const CConnectionParams& params) {
        connection.params() = params;
        connection.open();
    }

private slots:
    void localZone_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("zone");
        // The fourth value, territory, marks the local zone. With no row marked 1 the answer is
        // the fallback 244, which is not among the inserted zones, so it cannot have come from the
        // table.
        QTest::newRow("no local row") << "('141','Москва',1,0),('205','Тверь',1,0)" << "244";
        QTest::newRow("local zone 205") << "('141','Москва',1,0),('205','Тверь',1,1)" << "205";
        QTest::newRow("empty table") << QString() << "244";
    }
    void localZone() {
        QFETCH(QString, rows);
        m_db.exec("delete from zone");
        // An empty list would leave "values" with nothing after it, which is a syntax error, so
        // the empty-table case stops at the delete.
        if (!rows.isEmpty()) m_db.exec("insert into zone(zone,town,country,territory) values " + rows);
        CDbConnection connection;
        openAs(connection, m_db.reportParams());
        CQuery query(connection);
        QTEST(queryLocalZone(query), "zone");
    }

    void ownZoneList() {
        CDbConnection connection;
        openAs(connection, m_db.reportParams());
        CQuery query(connection);
        // The administrator changes the table while the report account's query object stays the
        // same. The second call must therefore read the table again: first an empty list, then
        // both codes without their descriptions.
        m_db.exec("delete from zibzone");
        QCOMPARE(queryOwnZoneList(query), QStringList());
        m_db.exec("insert into zibzone(ind, description) values ('141','А'),('151','Б')");
        QCOMPARE(queryOwnZoneList(query), QStringList({"141", "151"}));
    }

    // A statement written with its values is what the server gets bound: the printed
    // text selects the same row as the bound one.
    void statementsWithTheirValuesWrittenIn() {
        CDbConnection connection;
        openAs(connection, m_db.reportParams());
        // :text is also the beginning of :text2. Replacing it as plain text would spoil the longer
        // name, leaving the first value followed by a stray 2.
        const QString sql = "select :text, :text2, :day, :count";
        // The first value holds a backslash, a quote and $1. It must be escaped for the server,
        // and must not be taken for a back reference if the text is put in by a pattern
        // replacement.
        const CBindings named{{":text", QStringLiteral("a\\1'$1")}, {":text2", QStringLiteral("b")},
                              {":day", QDate(2024, 8, 30)}, {":count", 7}};
        const QString written = sqlWithValues(connection, sql, named);
        // None of the four values contains a colon, so a colon left in the text means a
        // placeholder that was not replaced.
        QVERIFY2(!written.contains(':'), qPrintable(written));
        CQuery query(connection);
        query.setSql(written);
        query.open();
        QVERIFY(query.next());
        QCOMPARE(query.text(0), QStringLiteral("a\\1'$1"));
        QCOMPARE(query.text(1), QStringLiteral("b"));
        QCOMPARE(query.text(2), QStringLiteral("2024-08-30"));
        QCOMPARE(query.text(3), QStringLiteral("7"));
        // Bindings with empty names fill the question marks in order, and an invalid QVariant is
        // written as null.
        QCOMPARE(sqlWithValues(connection, "select ?, ?", {{"", 1}, {"", QVariant()}}), QStringLiteral("select 1, null"));
        // A placeholder has to match as a whole name: :tex is the beginning of :text, yet the
        // statement does not name it.
        QVERIFY(namesPlaceholder(sql, ":text") && !namesPlaceholder(sql, ":tex") && namesPlaceholder(sql, ":day"));
    }

    // Decimal sums come from the driver as doubles: whole ones are written whole, bound
    // or not, and fractions keep their digits.
    void numbersWrittenAsTheyAre() {
        CDbConnection connection;
        openAs(connection, m_db.reportParams());
        CQuery query(connection);
        // The first pass has no bindings. The second adds a condition that becomes 1=1, so the
        // same single row comes back through a statement with a bound value.
        for (const CBindings& bindings : {CBindings{}, CBindings{{":one", 1}}}) {
            query.setSql(QStringLiteral("select sum(1000000), cast(1200000 as decimal(23,0)), -cast(30000000 as decimal(23,0)),"
                                        " cast(2.5 as decimal(5,1)), 1e6/4, 7") +
                             (bindings.empty() ? QString() : QStringLiteral(" from dual where :one=1")),
                         bindings);
            query.open();
            QVERIFY(query.next());
            // Qt's default formatting of a double keeps six significant digits and would give
            // 1.2e+06 for 1200000. The quotient 1e6/4 must likewise appear as 250000, without
            // exponent or decimal point, while 2.5 keeps its fraction.
            const QStringList expected{"1000000", "1200000", "-30000000", "2.5", "250000", "7"};
            for (int c = 0; c < expected.size(); ++c) QCOMPARE(query.text(c), expected[c]);
        }
    }

    void sessionIsPreparedAndSpeaksUnicode() {
        CDbConnection connection;
        openAs(connection, m_db.editorParams());
        CQuery query(connection);
        query.setSql("select @@session.sql_mode");
        query.open();
        QVERIFY(query.next());
        // With that mode on, the server refuses a grouped select that names columns neither
        // grouped nor aggregated.
        QVERIFY(!query.text(0).contains("ONLY_FULL_GROUP_BY"));
        // Cyrillic crosses the Unicode connection into the cp1251 table and back.
        connection.execute("delete from stat_zone");
        connection.execute("insert into stat_zone(id_stat_zone, name) values (7, 'Зона ЦКС-Ж №1')");
        // The bytes are checked through the other session because a wrong conversion on writing
        // can be undone by the same wrong conversion on reading. The name has 13 characters and
        // must be stored as 13 bytes, shown as 26 hex digits.
        QCOMPARE(m_db.value("select hex(name) from stat_zone where id_stat_zone=7"),
                 QStringLiteral("C7EEEDE020D6CAD12DC620B931"));
        // The same text now travels as a bound value and comes back as a result, so both
        // directions are covered besides the literal in the insert.
        query.setSql("select name from stat_zone where name like :pattern");
        query.bindValue(":pattern", QStringLiteral("Зона%"));
        query.open();
        QVERIFY(query.next());
        QCOMPARE(query.text(0), QStringLiteral("Зона ЦКС-Ж №1"));
    }

    // Sessions read without row locks, unless the server logs statements as text and
    // could not replicate an "insert ... select" from InnoDB under READ COMMITTED.
    void readsTakeNoRowLocksWhereTheBinaryLogAllows_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("isolation");
        QTest::newRow("row log") << "ROW" << "READ-COMMITTED";
        // Under MIXED the server can switch to row events for a statement it cannot log as text,
        // so the lower isolation is expected here as well.
        QTest::newRow("mixed log") << "MIXED" << "READ-COMMITTED";
        QTest::newRow("statement log") << "STATEMENT" << "REPEATABLE-READ";
    }
    void readsTakeNoRowLocksWhereTheBinaryLogAllows() {
        QFETCH(QString, format);
        // The administrator's session, since only it may choose its own log format.
        m_db.exec("set session binlog_format='" + format + "', session tx_isolation='REPEATABLE-READ'");
        // The isolation was just set to REPEATABLE-READ, so a READ-COMMITTED answer can come only
        // from this setup text and not from a server default.
        m_db.exec(CDbConnection::sessionSetup());
        QTEST(m_db.value("select @@session.tx_isolation"), "isolation");
        m_db.exec("create temporary table picked (id int) engine=InnoDB");
        // This is the kind of statement the server refuses under READ COMMITTED with a statement
        // log, so it is run as well as reading the setting.
        m_db.exec("insert into picked select id_stat_zone from stat_zone");
        // The session lives on after this data row. The table must go because the next row creates
        // it under the same name, and the three settings return to their defaults for the tests
        // that follow.
        m_db.exec("drop temporary table picked; set session binlog_format=default, session tx_isolation=default,"
                  " session sql_mode=default");
    }

    void traceLinesWithAndWithoutError() {
        CDbConnection connection;
        QStringList lines;
        // The sink is set before opening, otherwise the Connect line would be missed and the
        // indexes below would shift.
        connection.setTraceSink([&](const CTraceEvent& e) { lines << formatTraceLine(e); });
        openAs(connection, m_db.reportParams());
        try {
            connection.execute("select * from no_such_table");
            QFAIL("a missing table must throw");
        } catch (const CDbError& error) {
            QCOMPARE(error.code(), QStringLiteral("1146"));
        }
        connection.close();
        const QRegularExpression stamp("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d cat: ");
        // The four lines are, in order, the connect, the session setup that open runs by itself,
        // the failing statement and the disconnect.
        QCOMPARE(lines.size(), 4);
        for (const QString& line : lines) QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line));
        QVERIFY(lines[0].contains(" cat: Connect, proto: mysql, msg: "));
        QVERIFY(!lines[0].contains("errcode"));
        QVERIFY(lines[1].endsWith(" cat: Execute, proto: mysql, msg: " + CDbConnection::sessionSetup()));
        QVERIFY2(lines[2].endsWith(QStringLiteral(" cat: Execute, proto: mysql, msg: select * from no_such_table, "
                                                  "errcode: 1146, error: Table '%1.no_such_table' doesn't exist")
                                       .arg(m_db.name())),
                 qPrintable(lines[2]));
        QVERIFY(lines[3].contains(" cat: Disconnect, "));
        QVERIFY(!lines.join('\n').contains(m_db.reportParams().password));
    }

    void failedConnectThrowsAndStaysClosed() {
        CDbConnection connection;
        QStringList lines;
        connection.setTraceSink([&](const CTraceEvent& e) { lines << formatTraceLine(e); });
        CConnectionParams params = m_db.reportParams();
        // Adding to the real password guarantees a wrong one, whatever the test account uses.
        params.password += "-wrong";
        connection.params() = params;
        QVERIFY_THROWS_EXCEPTION(CDbError, connection.open());
        QVERIFY(!connection.isOpen());
        // The refused connect is traced once, with its error. No session setup follows it, and no
        // disconnect, since nothing was opened.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains("errcode: 1045, error: Access denied"));
    }

    // What the client library and the server really answer, in the words a user reads.
    void failuresInPlainWords_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("unknown host") << "host" << 2005 << "Сервер БД не найден";
        // MariaDB's client library says 2002 for a refused port too, MySQL's 2003.
        QTest::newRow("nothing listens on the port") << "port" << 2002 << "Сервер БД не отвечает";
        QTest::newRow("no such local socket") << "socket" << 2002 << "Сервер БД не отвечает";
        QTest::newRow("wrong password") << "password" << 1045 << "имя пользователя или пароль";
        // The account has no rights on that name, so the server answers "access denied" (1044) and
        // does not reveal that the database is unknown.
        QTest::newRow("a database the account may not use") << "database" << 1044 << "Нет доступа к базе данных";
        QTest::newRow("missing table") << "table" << 1146 << "нет нужной таблицы";
        QTest::newRow("table locked by another session") << "lock" << 1205 << "Данные заняты другим пользователем";
        QTest::newRow("server slower than the read time-out") << "slow" << 2013 << "не ответил вовремя";
    }
    void failuresInPlainWords() {
        QFETCH(QString, failure);
        // Each case starts from working parameters and spoils one thing, either a parameter here
        // or the statement below, so the error code can be traced to that one cause.
        CConnectionParams params = m_db.reportParams();
        if (failure == "host") params.host = "no-such-host.invalid";
        if (failure == "port") params.port = 1;
        if (failure == "socket") params.socket = "/nonexistent/mysqld.sock";
        if (failure == "password") params.password += "-wrong";
        if (failure == "database") params.database = "t_no_such_database";
        if (failure == "slow") params.readTimeoutSeconds = 1;
        const QString statement = failure == "table" ? "select * from no_such_table"
                                  : failure == "lock" ? "select * from dstats"
                                  : failure == "slow" ? "select sleep(3)"
                                                      : "select 1";
        if (failure == "lock") m_db.exec("lock tables dstats write");
        // The QtTest macros leave the function early when a check fails, so the unlock is tied to
        // the scope. Without it a failed lock case would keep dstats locked for the following
        // tests.
        const auto unlock = qScopeGuard([&] {
            if (failure == "lock") m_db.exec("unlock tables");
        });
        CDbConnection connection;
        try {
            connection.params() = params;
            connection.open();
            // The server's default wait for a table lock is far longer than a test can last. One
            // second makes the lock case end with 1205.
            connection.execute("set session lock_wait_timeout=1");
            connection.execute(statement);
            QFAIL("no error");
        } catch (const CDbError& error) {
            QTEST(error.code().toInt(), "code");
            const QStringList lines = error.text().split('\n');
            QFETCH(QString, sentence);
            // The user's text has exactly two lines: the plain sentence first, then the server's
            // own words unchanged, which the next check compares.
            QVERIFY2(lines.size() == 2 && lines[0].contains(sentence), qPrintable(error.text()));
            QCOMPARE(lines[1], error.serverText());
            QVERIFY(!error.serverText().isEmpty());
        }
    }

    void accountsHaveLeastPrivilege() {
        // One known row is needed so that the final check can show which columns the editor
        // changed: s_full starts at 5 and has to stay 5.
        m_db.exec("delete from dstats; insert into dstats(date, r_tlf, s_full) values ('2024-08-30', 1, 5)");
        CDbConnection report, editor;
        openAs(report, m_db.reportParams());
        openAs(editor, m_db.editorParams());
        // Turns the exception into a value, so the same helper can assert both a refusal and a
        // permitted statement.
        const auto denied = [](CDbConnection& c, const QString& sql) {
            try {
                c.execute(sql);
            } catch (const CDbError&) {
                return true;
            }
            return false;
        };
        // Neither account may touch telegrams, zones, s_full or permanent tables, but both need
        // temporary tables to build reports. The name x can be used twice because a temporary
        // table belongs to its session.
        for (CDbConnection* c : {&report, &editor}) {
            QVERIFY(denied(*c, "delete from tlg"));
            QVERIFY(denied(*c, "update zone set town='x'"));
            QVERIFY(denied(*c, "update dstats set s_full=0"));
            QVERIFY(denied(*c, "create table x(a int)"));
            QVERIFY(!denied(*c, "create temporary table x(a int)"));
        }
        // The statistical areas decide how the area reports count: only the editor keeps them.
        QVERIFY(denied(report, "delete from stat_area_items_z"));
        QVERIFY(denied(report, "insert into stat_area(id, abbreviation) values (99, 'x')"));
        QVERIFY(!denied(editor, "delete from stat_area_items_z"));
        QVERIFY(denied(report, "delete from zibzone"));
        QVERIFY(denied(report, "update dstats set r_tlf=2"));
        QVERIFY(!denied(editor, "delete from zibzone"));
        QVERIFY(!denied(editor, "update dstats set r_tlf=2, s_serv=3, scheme=4, cript=5"));
        // The digits are the editor's 2, 3, 4 and 5 followed by the untouched s_full of 5. This
        // shows that the permitted update reached the row and the refused ones did not.
        QCOMPARE(m_db.value("select concat(r_tlf,s_serv,scheme,cript,s_full) from dstats"), QStringLiteral("23455"));
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "test_connection.moc"
