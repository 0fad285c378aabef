// Every report on a database with the schema and no rows: a table without a failed
// step, or a message that names the empty list and where it is kept; never a
// statement that the server cannot even read.
#include "core/Session.h"
#include "framework/Registry.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDb.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace cks;

namespace {

// One row of the table that drives two tests: the check that no command is left out, and the run
// of each report. Arguments hold what the command line would have after the command name.
struct Case {
    const char* name;
    QStringList arguments;
    const char* refusal;  // what the message names, or nullptr for an empty table
};

// Compared with contains(), so the message may go on after these words, as it does to tell where
// the list is kept.
const char* const kOwnZones = "Список своих зон пуст";
const QStringList kDay{"--date", "2026-11-02"};

// Built on the first call and shared by both users. A new command of the runner needs a row here,
// or everyReportOfTheRunnerIsTried() fails.
const QList<Case>& cases() {
    static const QList<Case> list{
        {"planstat", {"--from", "2026-11-01", "--to", "2026-11-30"}, nullptr},
        {"daystat", kDay, kOwnZones},
        {"pindex", kDay, kOwnZones},
        {"breaks", kDay, nullptr},
        {"zonestat", {"--from", "2026-11-01", "--tab", "zones"}, kOwnZones},
        {"vzr", {"--period", "month", "--date", "2026-11-02"}, nullptr},
        {"grouping", {"--from", "2026-11-01"}, nullptr},
        {"slowed", {"--from", "2026-11-01"}, nullptr},
        {"other", kDay, nullptr},
        {"lux", kDay, nullptr},
        {"inter2at", kDay, nullptr},
        {"onlyrus", kDay, nullptr},
        {"index", kDay, nullptr},
        {"countries", kDay, nullptr},
        {"intl2", kDay, "У местной зоны не указана страна в таблице зон"},
        {"form4", kDay, nullptr},
        {"direxchange", kDay + QStringList{"--zone", "205"}, nullptr},
        {"transit", kDay, nullptr},
        {"typecat", kDay, nullptr},
    };
    return list;
}

}  // namespace

class TestEmptyDatabase : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("empty")};
    // Declared after m_db, so it is destroyed before it.
    CDbConnection m_connection;

private slots:
    void initTestCase() {
        // The parameters must be in place before open() uses them.
        m_connection.params() = m_db.reportParams();
        m_connection.open();
    }

    // Compares whole sorted lists, so a command without a case, a case without a command and a
    // name listed twice all fail.
    void everyReportOfTheRunnerIsTried() {
        QStringList tried, offered;
        for (const Case& c : cases()) tried << QString::fromLatin1(c.name);
        for (const CCommandReport& command : reporttest::commands().commands()) offered << command.name;
        tried.sort();
        offered.sort();
        QCOMPARE(tried, offered);
    }

    // The further tabs and modes are added here and not in cases(), where a second "lux" or
    // "index" would break the comparison of names above.
    void aReportOnAnEmptyDatabase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refusal");
        for (const Case& c : cases())
            QTest::newRow(c.name) << QString::fromLatin1(c.name) << c.arguments
                                  << (c.refusal ? QString::fromUtf8(c.refusal) : QString());
        // The same command with the zones tab must refuse; with directions it must give a table,
        // so the refusal is left empty.
        QTest::newRow("zonestat directions") << "zonestat" << QStringList{"--from", "2026-11-01", "--tab", "directions"}
                                             << QString();
        QTest::newRow("lux by directions") << "lux" << kDay + QStringList{"--mode", "directions"} << QString();
        QTest::newRow("index, manual grid") << "index" << kDay + QStringList{"--grid", "manual"} << QString();
        QTest::newRow("typecat out, reference")
            << "typecat" << kDay + QStringList{"--tab", "out", "--type", "reference"} << QString();
    }
    void aReportOnAnEmptyDatabase() {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QString, refusal);
        const std::unique_ptr<CReport> report = reporttest::madeByCommand(name, arguments, QString());
        QVERIFY(report);
        CQuery query(m_connection);
        CReportContext context = reporttest::reportContext(queryLocalZone(query));
        context.ownZones = queryOwnZoneList(query);
        try {
            // Matches "in ()" and "in ( )" but not "in (?)". The word boundary keeps a call such
            // as min() from matching.
            static const QRegularExpression emptyList(QStringLiteral("\\bin\\s*\\(\\s*\\)"));
            // The texts are looked at before build() runs them, so an empty list is shown with its
            // SQL. A refusal thrown here is caught below too.
            for (const CStatement& statement : report->statements(context))
                QVERIFY2(!emptyList.match(statement.sql).hasMatch(), qPrintable(statement.sql));
            const CReportTable table = report->build(m_connection, context);
            // Reached when nothing was thrown, which is wrong for a case that names a refusal.
            QVERIFY2(refusal.isEmpty(), "built without the list it needs");
            // A failed step is recorded in the table, not thrown, so it has to be asked for.
            // value(0) gives a default item on an empty list.
            QVERIFY2(table.failedSteps.isEmpty(), qPrintable(table.failedSteps.value(0).error));
        } catch (const CReferenceMissing& error) {
            // An empty refusal must be ruled out first: contains() is true for an empty string, so
            // the next check would pass.
            QVERIFY2(!refusal.isEmpty(), qPrintable(error.text()));
            QVERIFY2(error.text().contains(refusal), qPrintable(error.text()));
            QVERIFY2(error.text().contains("«") || error.text().contains("ведёт"), qPrintable(error.text()));
        }
    }

    // The runner says the same and ends with exit code 1, before any output is made.
    void theRunnerRefusesWithTheMessage() {
        QProcess runner;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CKSSTAT_PASSWORD", m_db.reportParams().password);
        // Reads as an empty file, so the run does not depend on settings kept on the machine.
        environment.insert("CKSSTAT_SETTINGS", "/dev/null");
        runner.setProcessEnvironment(environment);
        const QString csv = QDir::temp().filePath("cksstat-empty-daystat.csv");
        runner.start(QStringLiteral(CKS_RUNNER),
                     {"--host", "127.0.0.1", "--port", QString::number(CTestDb::port()), "--database", m_db.name(),
                      "daystat", "--date", "2026-11-02", "--csv", csv});
        // False if the process did not start or is still running after 30 seconds; the exit code
        // means something only after this.
        QVERIFY(runner.waitForFinished(30000));
        const QString err = QString::fromUtf8(runner.readAllStandardError());
        QCOMPARE(runner.exitCode(), 1);
        QVERIFY2(err.contains("Список своих зон пуст") && err.contains("«Своя зона»"), qPrintable(err));
        QVERIFY(!QFile::exists(csv));
    }
};

QTEST_MAIN(TestEmptyDatabase)
#include "test_emptydatabase.moc"
