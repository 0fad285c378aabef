// The lookups of the statistical-area directory: their rebuild from the items,
// in one transaction, by the library and by the runner, and who may change them.
#include "areas/logic/AreaLookupRebuild.h"
#include "tests/support/AreaItemsFixture.h"
#include "tests/support/TestDb.h"

#include <QProcess>
#include <QtTest>

using namespace cks;
using namespace areaitems;

// The rebuild is tried in two ways, as a library call on m_connection and as a separate runner
// process. The lookups are compared with fixed summaries: old values after a failure, rebuilt
// values after a success.
class TestAreaLookups : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("arealookups")};
    CDbConnection m_connection;

    QString value(const QString& sql) const { return m_db.value(sql); }
    // Starts the runner with a controlled environment and returns its exit code. A run that
    // crashes or takes more than 60 seconds gives -1, a value none of the tests expects. The error
    // output is handed back through err once the process has finished.
    int runRunner(const QStringList& arguments, QString* err) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CKSSTAT_PASSWORD", m_db.reportParams().password);
        environment.insert("CKSSTAT_EDITOR_PASSWORD", m_db.editorParams().password);
        // An empty settings file keeps the settings of the machine out of the result.
        environment.insert("CKSSTAT_SETTINGS", "/dev/null");
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CKS_RUNNER), arguments);
        if (!process.waitForFinished(60000)) return -1;
        *err = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private slots:
    void initTestCase() {
        m_db.loadFixture("areadir_fixture.sql");
        m_connection.params() = m_db.editorParams();
        m_connection.open();
    }
    void init() { reset(m_db); }

    void theRebuildFollowsThePrecedenceOfTheItems() {
        // run() returns the error text, so an empty string means success.
        QCOMPARE(CAreaLookupRebuild::run(m_connection), QString());
        QCOMPARE(value(kZoneSummary), kRebuiltZones);
        QCOMPARE(value(kDirectionSummary), kRebuiltDirections);
        QCOMPARE(value("select count(*) from stat_area_items_d"), QStringLiteral("201"));
        // The narrowest item wins. In zone 205 "1xx" belongs to area 1, "12x" to area 2 and "123"
        // to area 3: 205119 matches the first alone, 205120 also matches the second, and 205123
        // matches all three and goes to area 3.
        QCOMPARE(value("select group_concat(concat(a_direct,'=',id_area) order by a_direct) from stat_area_items_d "
                       "where a_net=1 and a_direct in ('205119','205120','205123','205129','205130')"),
                 QStringLiteral("205119=1,205120=2,205123=3,205129=2,205130=1"));
    }

    void aFailedRebuildLeavesTheOldTables() {
        m_db.exec(kFault);
        const QString error = CAreaLookupRebuild::run(m_connection);
        QVERIFY2(error.contains("fault at 205150"), qPrintable(error));
        // The deletes and the zone rows had run already: all of it is undone.
        QCOMPARE(value(kZoneSummary), kOldZones);
        QCOMPARE(value("select group_concat(a_direct) from stat_area_items_d"), QStringLiteral("999999"));
        // The connection is usable and the next rebuild complete.
        m_db.exec("drop trigger areadir_fault");
        QCOMPARE(CAreaLookupRebuild::run(m_connection), QString());
        QCOMPARE(value(kDirectionSummary), kRebuiltDirections);
    }

    void aReportReadingMeanwhileSeesTheOldTables() {
        // A snapshot taken before the rebuild keeps the old rows to its end: the rebuild
        // changes rows and never the tables themselves (the program's own sessions read
        // at READ COMMITTED, each statement the rows committed when it starts).
        CDbConnection report;
        // The reader needs a session of its own, since the snapshot belongs to one transaction on
        // one connection.
        report.params() = m_db.reportParams();
        report.open();
        // Must come before the transaction starts, because the level applies to transactions begun
        // afterwards. The snapshot is then taken at the start and not at the first read.
        report.execute("set session tx_isolation='REPEATABLE-READ'");
        report.execute("start transaction with consistent snapshot");
        CQuery query(report);
        query.setSql("select count(*) from stat_area_items_z");
        query.open();
        QVERIFY(query.next());
        QCOMPARE(query.text(0), QStringLiteral("1"));
        QCOMPARE(CAreaLookupRebuild::run(m_connection), QString());
        // Opening the query again runs the same statement a second time. The rebuild is committed
        // by now, yet this transaction still counts one row.
        query.open();
        QVERIFY(query.next());
        QCOMPARE(query.text(0), QStringLiteral("1"));
        // Ends the snapshot, so the next read finds the ten rebuilt rows.
        report.execute("commit");
        query.open();
        QVERIFY(query.next());
        QCOMPARE(query.text(0), QStringLiteral("10"));
    }

    void theRunnerCommandRebuildsOrSaysWhyNot() {
        const QStringList server{"--host", "127.0.0.1", "--port", QString::number(CTestDb::port()),
                                 "--database", m_db.name()};
        const QStringList command = server + QStringList{"--user", m_db.editorParams().user, "rebuild-area-lookups"};
        QString err;
        // The rebuild changes tables of the editor account: no editor named, no run.
        QCOMPARE(runRunner(server + QStringList{"rebuild-area-lookups"}, &err), 2);
        QVERIFY2(err.contains("editor account"), qPrintable(err));
        m_db.exec(kFault);
        QCOMPARE(runRunner(command, &err), 1);
        QVERIFY2(err.contains("rebuild-area-lookups failed: ") && err.contains("fault at 205150"), qPrintable(err));
        QCOMPARE(value(kZoneSummary), kOldZones);
        m_db.exec("drop trigger areadir_fault");
        QCOMPARE(runRunner(command + QStringList{"--csv", "-"}, &err), 2);  // no report options here
        QVERIFY2(err.contains("unknown option --csv"), qPrintable(err));
        QCOMPARE(runRunner(command, &err), 0);
        QCOMPARE(value(kZoneSummary), kRebuiltZones);
        QCOMPARE(value(kDirectionSummary), kRebuiltDirections);
    }

    void theReportingAccountOnlyReadsTheAreas() {
        CDbConnection reporting;
        reporting.params() = m_db.reportParams();
        reporting.open();
        // One insert, one update and one delete, spread over the items, the areas and a lookup
        // table. Each must be refused by the database server itself, not by the program.
        for (const char* change : {"insert into stat_area_items(rec_type, id_area, id_country) values ('C',1,4)",
                                   "update stat_area set name='x' where id=1", "delete from stat_area_items_z"}) {
            try {
                reporting.execute(QString::fromLatin1(change));
                // Reached only if the statement was accepted; the statement then becomes the
                // failure text.
                QFAIL(change);
            } catch (const CDbError& error) {
                QCOMPARE(error.code(), QStringLiteral("1142"));  // ER_TABLEACCESS_DENIED_ERROR
            }
        }
        QCOMPARE(value("select count(*) from stat_area_items").toInt(), 9);
        QCOMPARE(value(kZoneSummary), kOldZones);
    }
};

QTEST_MAIN(TestAreaLookups)
#include "test_arealookups.moc"
