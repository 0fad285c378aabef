#include "core/Cp1251.h"
#include "core/QueryServices.h"
#include "framework/Registry.h"
#include "reports/zones/logic/ZoneStatReport.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

namespace {

// The month of the fixture, and a month without any traffic.
const QDate kFirst(2024, 5, 1), kLast(2024, 5, 31);
const QDate kQuietFirst(2024, 7, 1), kQuietLast(2024, 7, 31);

const QStringList kZoneNames{"Транзит и абоненты ЦКС", "Самарская", "Мурманская", "Смоленская"};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CZoneStatReport report(CZoneStatReport::Tab tab, const QDate& first, const QDate& last) {
    CZoneStatReport made(tab);
    made.first = first;
    made.last = last;
    return made;
}

QStringList column(const CReportTable& table, int c) {
    QStringList cells;
    for (const QStringList& row : table.rows) cells << row.value(c);
    return cells;
}

}  // namespace

// The served-zone report without its window: its figures, statements, step logs,
// runner command and the round trips of its two templates through the office.
class TestZoneStatLogic : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("zonestat_logic")};
    CDbConnection m_connection;
    QTemporaryDir m_dir;

    CReportContext context(const QStringList& own = {"205", "212"}, const QString& localZone = QStringLiteral("205")) {
        CReportContext session = reporttest::reportContext(localZone);
        session.ownZones = own;
        return session;
    }
    CReportTable build(CZoneStatReport::Tab tab, const QDate& first, const QDate& last,
                       const CReportContext& session) {
        return report(tab, first, last).build(m_connection, session);
    }

private slots:
    void initTestCase() {
        reporttest::openReporting(m_db, "zones_fixture.sql", m_connection);
        QVERIFY(m_dir.isValid());
    }

    // Every zone and every direction is listed; 0 everywhere but in "230" (nothing
    // sent) and in "224" of zone 0 (the transit row has no "inter" then).
    void aPeriodWithoutTraffic() {
        const CReportTable zones = build(CZoneStatReport::Tab::Zones, kQuietFirst, kQuietLast, context());
        QVERIFY(zones.failedSteps.isEmpty());
        QCOMPARE(zones.titles,
                 QStringList({"Зона", "210", "АВТОКСС", "ЗАСЫЛЫ", "ПОВТОРЫ", "221", "212", "Платн. МРК", "215", "216",
                              "217", "223", "224", "230", "230-беспл", "232", "ДЗ вх.", "ДЗ исх."}));
        QCOMPARE(column(zones, 0), kZoneNames);
        const QStringList zeros = QStringList(11, "0");
        // "224" and "230" of zone 0; "230" alone of the others.
        const QStringList zoneZero = QStringList{kZoneNames[0]} + zeros + QStringList{"", "", "0", "0", "0", "0"};
        QCOMPARE(zones.rows[0], zoneZero);
        for (int z = 1; z < 4; ++z) {
            const QStringList other = QStringList{kZoneNames[z]} + zeros + QStringList{"0", "", "0", "0", "0", "0"};
            QCOMPARE(zones.rows[z], other);
        }

        const CReportTable directions = build(CZoneStatReport::Tab::Directions, kQuietFirst, kQuietLast, context());
        QVERIFY(directions.failedSteps.isEmpty());
        QCOMPARE(directions.titles, QStringList({"Зона", "Направление", "210", "АВТОКСС", "ЗАСЫЛЫ", "ПОВТОРЫ", "221",
                                                 "212", "215", "216", "217", "230", "230-беспл", "232"}));
        QCOMPARE(directions.rows.size(), 6);
        const QStringList quiet = QStringList(9, "0") + QStringList{"", "0", "0"};
        for (const QStringList& row : directions.rows) QCOMPARE(row.mid(2), quiet);
        QCOMPARE(directions.rows[5].mid(0, 2), QStringList({"Смоленская", "243-01/00 Смоленск"}));
    }

    // Zone 2 sent three telegrams and received none: all three are "230-беспл".
    void sentWithoutReceivedKeepsItsFreeOfChargeCount() {
        const CReportTable zones = build(CZoneStatReport::Tab::Zones, kFirst, kLast, context());
        QCOMPARE(zones.rows[2].mid(13, 3), QStringList({"3", "3", "2"}));
        const CReportTable directions = build(CZoneStatReport::Tab::Directions, kFirst, kLast, context());
        const QStringList murmansk = directions.rows[column(directions, 1).indexOf("141-01/00 Мурманск")];
        QCOMPARE(murmansk.mid(11), QStringList({"3", "3", "2"}));
    }

    // Without own zones the zone run refuses before it sends anything, naming the list
    // and where it is kept; the direction run does not use the list.
    void withoutOwnZonesTheZoneRunSaysSo() {
        try {
            build(CZoneStatReport::Tab::Zones, kFirst, kLast, context({}));
            QFAIL("the zone run went on without own zones");
        } catch (const CReferenceMissing& error) {
            QVERIFY2(error.text().contains("Список своих зон пуст") && error.text().contains("«Своя зона»"),
                     qPrintable(error.text()));
        }
        for (const char* table : {"tmp_r", "tmp_s", "tmp_zib", "tmp_trans", "tmp_dz_r", "tmp_dz_s"})
            QVERIFY2(!reporttest::workingTableExists(m_connection, table), table);
        const CReportTable directions = build(CZoneStatReport::Tab::Directions, kFirst, kLast, context({}));
        QVERIFY(directions.failedSteps.isEmpty());
        QCOMPARE(directions.rows.size(), 6);
        QVERIFY(!reporttest::workingTableExists(m_connection, "tmp_r"));
    }

    // The local zone is read from the database: it reaches the statements as a bound value.
    void theLocalZoneIsABoundValue() {
        const CReportTable zones = build(CZoneStatReport::Tab::Zones, kFirst, kLast, context({"205", "212"}, "2'5"));
        QVERIFY(zones.failedSteps.isEmpty());
        // No subscribers and no automatic service of zone "2'5": zone 0 keeps T6 and T13 only.
        QCOMPARE(zones.rows[0].mid(1, 6), QStringList({"2", "0", "0", "0", "0", "2"}));
        QCOMPARE(zones.rows[1].value(2), QStringLiteral("0"));
        const CStatement received =
            report(CZoneStatReport::Tab::Zones, kFirst, kLast).statements(context({"205"}, "2'5")).value(6);
        QVERIFY2(received.sql.contains("t.netindex=:avtokss") && !received.sql.contains("2'5"),
                 qPrintable(received.sql));
        QVERIFY(std::find(received.bindings.begin(), received.bindings.end(),
                          std::pair<QString, QVariant>(":avtokss", "2'5997")) != received.bindings.end());
    }

    // What --print-sql prints runs in the mariadb client and gives the build's rows;
    // only the subscribers' update waits for the figures of the select before it
    // (printed as a comment), so that the rows it adds to are left out.
    void printedStatementsRunInTheClient_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("keyColumn");  // of the row the subscribers' update adds to
        QTest::addColumn<QString>("updated");
        QTest::newRow("zones") << "zones" << 0 << kZoneNames[0];
        QTest::newRow("directions") << "directions" << 1 << "205-02/00 Абоненты ЦКС";
    }
    void printedStatementsRunInTheClient() {
        QFETCH(QString, tab);
        QFETCH(int, keyColumn);
        QFETCH(QString, updated);
        const auto results = reporttest::clientResultsOfPrintedSql(
            QStringLiteral(CKS_RUNNER), m_db, {"zonestat", "--from", "2024-05-01", "--to", "2024-05-31", "--tab", tab});
        const CReportTable table = build(tab == "zones" ? CZoneStatReport::Tab::Zones : CZoneStatReport::Tab::Directions,
                                         kFirst, kLast, context());
        QCOMPARE(results.size(), 2);  // the subscribers' figures, the result
        QCOMPARE(results[0], QList<QStringList>({{"2", "1", "1", "1", "1"}}));
        QCOMPARE(results[1].size(), table.rows.size());
        int compared = 0;
        for (int r = 0; r < table.rows.size(); ++r) {
            if (table.rows[r][keyColumn] == updated) continue;
            QCOMPARE(results[1][r], table.rows[r]);
            ++compared;
        }
        QCOMPARE(compared, table.rows.size() - 1);
    }

    // The runner's --log-dir leaves the same step logs as the window: compared with logs
    // written by hand, time stamps masked. A second run appends its own block.
    void stepLogsAsWrittenByHand() {
        QTemporaryDir logs;
        for (const char* tab : {"zones", "directions", "zones"})
            reporttest::runnerOutput(QStringLiteral(CKS_RUNNER), m_db,
                                     {"zonestat", "--from", "2024-05-01", "--to", "2024-05-31", "--tab", tab,
                                      "--log-dir", logs.path(), "--csv", "/dev/null"});
        auto masked = [](const QString& path) {
            static const QRegularExpression stamp(QStringLiteral("\\n\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d "));
            return fromCp1251(contents(path)).replace(stamp, QStringLiteral("\nMM.DD hh:mm:ss.zzz "));
        };
        auto expected = [](const char* name) {
            return QString::fromUtf8(contents(qEnvironmentVariable("CKSSTAT_REPO") + "/tests/data/" + name));
        };
        const QString zoneRun = expected("zonelog-may-2024.txt");
        QVERIFY(zoneRun.contains("update tmp_r set total=total+2, serv=serv+1"));
        QCOMPARE(masked(logs.filePath("zonelog.txt")), zoneRun + zoneRun);
        QCOMPARE(masked(logs.filePath("dirlog.txt")), expected("dirlog-may-2024.txt"));

        // Code page 1251, line feeds only: "\n Выборка транзита \n", 'ПМ'.
        const QByteArray zoneBytes = contents(logs.filePath("zonelog.txt"));
        QVERIFY(zoneBytes.contains("\n \xC2\xFB\xE1\xEE\xF0\xEA\xE0 \xF2\xF0\xE0\xED\xE7\xE8\xF2\xE0 \n"));
        QVERIFY(zoneBytes.contains("t.category='\xCF\xCC'"));
        QVERIFY(!zoneBytes.contains('\r'));
    }

    // The status follows the steps; a run that fails at its result still logs what it
    // sent and closes its log. A quiet month: the direction run logs "Update" with no
    // update after it.
    void stepLogOfARunThatFailsOrFindsNoSubscribers() {
        QTemporaryDir logs;
        QStringList statuses;
        m_db.exec("alter table stat_zone rename to stat_zone_away");
        QVERIFY_THROWS_EXCEPTION(CDbError, buildWithLog(report(CZoneStatReport::Tab::Zones, kFirst, kLast),
                                                        m_connection, context(), logs.filePath("zonelog.txt"), nullptr,
                                                        [&statuses](const QString& status) { statuses << status; }));
        m_db.exec("alter table stat_zone_away rename to stat_zone");
        const QString zoneLog = fromCp1251(contents(logs.filePath("zonelog.txt")));
        QVERIFY2(zoneLog.contains(" Выборка результирующей таблицы \nselect z.name") && zoneLog.endsWith(" Stopped\n"),
                 qPrintable(zoneLog));
        statuses.removeDuplicates();
        QCOMPARE(statuses, QStringList({"Очистка временных таблиц", "Выборка принятых телеграмм зоны МРК",
                                        "Выборка принятых телеграмм ДЗ", "Выборка исходящих телеграмм ДЗ",
                                        "Выборка принятых телеграмм", "Выборка телеграмм, присвоенных абонентам",
                                        "Выборка транзита", "Выборка переданных телеграмм",
                                        "Выборка результирующей таблицы"}));

        buildWithLog(report(CZoneStatReport::Tab::Directions, kQuietFirst, kQuietLast), m_connection, context(),
                     logs.filePath("dirlog.txt"));
        const QString dirLog = fromCp1251(contents(logs.filePath("dirlog.txt")));
        QVERIFY2(dirLog.contains("rao_index is not null\nUpdate\n\nВыборка переданных телеграмм\n"), qPrintable(dirLog));
        QVERIFY(!dirLog.contains("update tmp_r"));
    }

    // A run reads tlg without locking it: a writer that holds the month's telegrams
    // holds up no step.
    void aRunWaitsForNoWriterOfTlg_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("zones") << int(CZoneStatReport::Tab::Zones);
        QTest::newRow("directions") << int(CZoneStatReport::Tab::Directions);
    }
    void aRunWaitsForNoWriterOfTlg() {
        QFETCH(int, tab);
        const auto run = report(CZoneStatReport::Tab(tab), kFirst, kLast);
        CQueryServices session(m_connection);
        session.execSql("set session innodb_lock_wait_timeout = 1");
        CDbConnection writer;
        writer.params() = m_db.reportParams();
        writer.open();
        writer.execute("begin");
        writer.execute("select id from tlg for update");
        CReportTable table;
        try {
            table = run.build(m_connection, context());
        } catch (const CDbError& error) {
            QFAIL(qPrintable(error.text()));
        }
        writer.execute("rollback");
        session.execSql("set session innodb_lock_wait_timeout = default");
        QVERIFY2(table.failedSteps.isEmpty(), qPrintable(table.failedSteps.value(0).error));
        QCOMPARE(table.rows.size(), tab == int(CZoneStatReport::Tab::Zones) ? 4 : 6);
    }

    // The template's own labels stay beside the zones' columns.
    void zonesExportOneColumnPerZone() {
        const auto zones = report(CZoneStatReport::Tab::Zones, kFirst, kLast);
        const CReportTable table = zones.build(m_connection, context());
        const CWorkbookReader book(reporttest::exported(zones, table, context(), m_dir, "olbzone.ods"));
        QCOMPARE(book.text(1, 1), QStringLiteral("Обмен обслуживаемой зоны с 01.05.2024 по 31.05.2024"));
        for (int z = 0; z < 4; ++z)
            for (int f = 0; f < 17; ++f) QCOMPARE(book.text(4 + f, 3 + z), table.rows[z][f + 1]);
        QVERIFY(book.isNumber(4, 3));
        QCOMPARE(book.text(4, 3), QStringLiteral("4"));    // zone 0, "210"
        QCOMPARE(book.text(20, 4), QStringLiteral("0"));   // zone 1, "ДЗ исх."
        QCOMPARE(book.text(16, 4), QString());             // zone 1 sent nothing: "230" empty
        QCOMPARE(book.text(3, 3), QString());              // zone names are the site's
        QCOMPARE(book.text(4, 2), QStringLiteral("210"));  // the template's labels stay
        QCOMPARE(book.text(4, 7), QString());              // no fifth zone
    }

    // The rows inserted for directions beyond three carry the template's borders.
    void directionsExportInsertsRowsBeyondThree() {
        const auto directions = report(CZoneStatReport::Tab::Directions, kFirst, kLast);
        const CReportTable table = directions.build(m_connection, context());
        QCOMPARE(table.rows.size(), 6);
        const CWorkbookReader book(reporttest::exported(directions, table, context(), m_dir, "olbdirect.ods"));
        QCOMPARE(book.text(1, 1), QStringLiteral("Обмен направлений обслуживаемой зоны с 01.05.2024 по 31.05.2024"));
        for (int r = 0; r < 6; ++r)
            for (int f = 0; f < 13; ++f) QCOMPARE(book.text(5 + r, 1 + f), table.rows[r][f + 1]);
        QCOMPARE(book.text(7, 1), QStringLiteral("212-01/00 Самара"));
        QVERIFY(book.isNumber(7, 2));
        // Three rows were inserted inside the template's three: the bordered block reaches row 10 only.
        QVERIFY(book.hasAllBorders(9, 1));
        QVERIFY(book.hasAllBorders(10, 13));
        QVERIFY(book.hasNoBorders(11, 1));
        QCOMPARE(book.text(5, 14), QString());  // nothing beyond the 13 columns
    }

    void runnerCommand_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<int>("tab");
        QTest::newRow("zones") << QStringList{"--from", "2024-05-01", "--to", "2024-05-31", "--tab", "zones"} << true
                               << int(CZoneStatReport::Tab::Zones);
        QTest::newRow("directions, one day") << QStringList{"--tab", "directions", "--from", "2024-05-01"} << true
                                             << int(CZoneStatReport::Tab::Directions);
        QTest::newRow("no tab") << QStringList{"--from", "2024-05-01"} << false << 0;
        QTest::newRow("unknown tab") << QStringList{"--from", "2024-05-01", "--tab", "zone"} << false << 0;
        QTest::newRow("end before start") << QStringList{"--from", "2024-05-02", "--to", "2024-05-01", "--tab", "zones"}
                                          << false << 0;
        QTest::newRow("no start") << QStringList{"--tab", "zones"} << false << 0;
        QTest::newRow("log folder") << QStringList{"--from", "2024-05-01", "--tab", "zones", "--log-dir", QDir::tempPath()}
                                    << true << int(CZoneStatReport::Tab::Zones);
        QTest::newRow("missing log folder")
            << QStringList{"--from", "2024-05-01", "--tab", "zones", "--log-dir", "/no/such/folder"} << false << 0;
    }
    void runnerCommand() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, usable);
        QFETCH(int, tab);
        const CCommandReport* command = reporttest::commands().command("zonestat");
        QVERIFY(command);
        QCOMPARE(command->usage,
                 QStringLiteral("--from yyyy-mm-dd [--to yyyy-mm-dd] --tab zones|directions [--log-dir DIR]"));
        const CCommandArgs args(QStringList{"zonestat"} + arguments, command->flags);
        args.allowOnly(command->options);
        std::unique_ptr<CReport> made;
        try {
            made = command->make(args);
        } catch (const CUsageError&) {
            QVERIFY(!usable);
            return;
        }
        QVERIFY(usable);
        auto* zoneStat = dynamic_cast<CZoneStatReport*>(made.get());
        QVERIFY(zoneStat);
        QCOMPARE(int(zoneStat->tab()), tab);
        QCOMPARE(zoneStat->first, kFirst);
        QCOMPARE(zoneStat->last, arguments.contains("--to") ? kLast : kFirst);
    }
};

QTEST_MAIN(TestZoneStatLogic)
#include "test_zonestat_logic.moc"
