/*
 * Runs the served-zone report, by zones and by directions, on a fixture database and checks it at
 * every stage: the built table, the bound statements, the step logs, the exported workbooks, the
 * runner's command and the window. Tables are built over one shared connection, and one main form
 * serves all the window tests; both are made once in initTestCase(). Whatever a test changes for
 * the others, such as a renamed table, the list of own zones or the message sink, it puts back. A
 * window is opened from the menu, run until its buildEnded signal and closed with its deferred
 * delete carried out.
 */
#include "core/Cp1251.h"
#include "core/Globals.h"
#include "core/Session.h"
#include "export/2excel.h"
#include "framework/Periods.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "reports/zones/logic/ZoneStatReport.h"
#include "reports/zones/Zonestat.h"
#include "app/Main.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/WindowTesting.h"
#include "tests/support/TestDb.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"

#include <QDateEdit>
#include <QFile>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

namespace {

// The month of the fixture, and a month without any traffic.
const QDate kFirst(2024, 5, 1), kLast(2024, 5, 31);
const QDate kQuietFirst(2024, 7, 1), kQuietLast(2024, 7, 31);

// In the order of the report's rows, so the index serves both as zone number and as row number in
// the tests below.
const QStringList kZoneNames{"Транзит и абоненты ЦКС", "Самарская", "Мурманская", "Смоленская"};

// A file that cannot be opened gives an empty array, the same as an empty file, so the callers
// look for expected text in it. Opened without text mode, which keeps line ends as they are on
// disk; the check for '\r' depends on that.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// CKSSTAT_TEMPLATE_DIR has to be set for the test run; without it the path would start at the root
// directory.
QString templatePath(const char* name) {
    return qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + QLatin1Char('/') + QLatin1String(name);
}

// The period is set through fields, not by the constructor, so both dates are filled in here
// before anything is built.
CZoneStatReport report(CZoneStatReport::Tab tab, const QDate& first, const QDate& last) {
    CZoneStatReport made(tab);
    made.first = first;
    made.last = last;
    return made;
}

// value() gives an empty string for a row that is too short, where an index would be out of range.
// The result is also used with indexOf() to find a row by its name.
QStringList column(const CReportTable& table, int c) {
    QStringList cells;
    for (const QStringList& row : table.rows) cells << row.value(c);
    return cells;
}

}  // namespace

// Members are destroyed in reverse order, so the test database, declared first, outlives the
// connection and the main form that use it.
class TestZoneStat : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("zonestat")};
    // The reports run on this connection, and the working tables are looked for on it too. Changes
    // to the fixture itself go through m_db.
    CDbConnection m_connection;
    // Takes the exported workbooks and, through AppDir, the step logs of the window runs. It is
    // removed together with its contents when the test object goes.
    QTemporaryDir m_dir;
    std::unique_ptr<TMainForm> m_form;

    // The defaults agree with the fixture: 205 is the local zone and also one of the two own
    // zones. Passing {} gives an empty list of own zones, not the default one.
    CReportContext context(const QStringList& own = {"205", "212"},
                           const QString& localZone = QStringLiteral("205")) {
        CReportContext session;
        session.localZone = localZone;
        session.ownZones = own;
        // The function keeps this object's pointer and quotes through the open connection, so a
        // context must be used while the test object lives and the connection is open.
        session.quote = [this](const QString& text) { return m_connection.quoted(text); };
        return session;
    }
    CReportTable build(CZoneStatReport::Tab tab, const QDate& first, const QDate& last,
                       const CReportContext& session) {
        return report(tab, first, last).build(m_connection, session);
    }
    // The window is destroyed through a posted event, which would otherwise wait for the event
    // loop; close() needs it gone at once.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Starts a build with the button and waits up to 20 seconds for its end. A failed check
    // returns from this helper alone: the test is marked as failed, but its next lines still run.
    static void run(TfrmZoneStat* window) {
        // Created before the click, so that the end signal cannot be missed however early it
        // comes.
        QSignalSpy ended(window, &TfrmZoneStat::buildEnded);
        window->btnExec->click();
        // Right after the click the build must still be going on, with the button disabled so that
        // a second one cannot be started over it.
        QVERIFY(window->isBuilding(window->Pages->currentIndex()));
        QVERIFY(!window->btnExec->isEnabled());
        QVERIFY(ended.wait(20000));
    }
    TfrmZoneStat* open() {
        // The same menu item opens the window or, if it is open already, gives back the existing
        // one, as windowOpensOnTheDirectionsTab() checks.
        m_form->menuItem("miZoneStat")->trigger();
        return frmZoneStat;
    }
    void close(TfrmZoneStat* window) {
        // Closing alone does not clear frmZoneStat in time; the deferred delete has to run first.
        // The check makes sure that the next open() starts with a new window.
        window->close();
        flushDeletes();
        QVERIFY(!frmZoneStat);
    }

private slots:
    void initTestCase() {
        // The order matters: the fixture is loaded before the connection is used, and AppDir is
        // set before the main form is made, so no window run can write its logs elsewhere.
        m_db.loadFixture("zones_fixture.sql");
        m_connection.params() = m_db.reportParams();
        m_connection.open();
        officetest::useTestOffice();
        QVERIFY(m_dir.isValid());
        AppDir = m_dir.path() + QLatin1Char('/');  // the windows' step logs go beside the program
        m_form = reporttest::mainFormWithAllAreas(m_db);
        // The windows use this global while the direct builds use context(), so both must name the
        // same zone for their results to agree.
        QCOMPARE(LocalZone, QStringLiteral("205"));
    }
    // Destroys the form while the database and the connection still exist, and before the test
    // object itself is taken apart.
    void cleanupTestCase() { m_form.reset(); }

    // Every zone and every direction is listed; 0 everywhere but in "230" (nothing
    // sent) and in "224" of zone 0 (the transit row has no "inter" then).
    void aPeriodWithoutTraffic() {
        const CReportTable zones = build(CZoneStatReport::Tab::Zones, kQuietFirst, kQuietLast, context());
        QVERIFY(zones.failedSteps.isEmpty());
        // The zone name and 17 counts, 18 columns in all. The column numbers used in the other
        // tests count from this list, with "Зона" as 0 and "210" as 1.
        QCOMPARE(zones.titles,
                 QStringList({"Зона", "210", "АВТОКСС", "ЗАСЫЛЫ", "ПОВТОРЫ", "221", "212", "Платн. МРК", "215", "216",
                              "217", "223", "224", "230", "230-беспл", "232", "ДЗ вх.", "ДЗ исх."}));
        QCOMPARE(column(zones, 0), kZoneNames);
        // Eleven zeros fill columns 1 to 11, "210" to "223". The six values added to them in each
        // expected row are columns 12 to 17, "224" to "ДЗ исх.".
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
        // Nine zeros fill columns 2 to 10, "210" to "217"; then come the empty "230", "230-беспл"
        // and "232". The first two columns, zone and direction, differ from row to row and are cut
        // off before comparing.
        const QStringList quiet = QStringList(9, "0") + QStringList{"", "0", "0"};
        for (const QStringList& row : directions.rows) QCOMPARE(row.mid(2), quiet);
        QCOMPARE(directions.rows[5].mid(0, 2), QStringList({"Смоленская", "243-01/00 Смоленск"}));
    }

    // Zone 2 sent three telegrams and received none: all three are "230-беспл".
    void sentWithoutReceivedKeepsItsFreeOfChargeCount() {
        const CReportTable zones = build(CZoneStatReport::Tab::Zones, kFirst, kLast, context());
        // Columns 13 to 15 are "230", "230-беспл" and "232". So with nothing received "230" still
        // shows its 3, and all 3 of them are counted as free of charge.
        QCOMPARE(zones.rows[2].mid(13, 3), QStringList({"3", "3", "2"}));
        const CReportTable directions = build(CZoneStatReport::Tab::Directions, kFirst, kLast, context());
        // The row is found by the direction's name, so the test does not depend on its place.
        // Column 11 is "230" here, as this table has a direction column but neither "Платн. МРК",
        // "223" nor "224".
        const QStringList murmansk = directions.rows[column(directions, 1).indexOf("141-01/00 Мурманск")];
        QCOMPARE(murmansk.mid(11), QStringList({"3", "3", "2"}));
    }

    // Without own zones the zone run refuses before it sends anything, naming the list
    // and where it is kept; the direction run does not use the list.
    void withoutOwnZonesTheZoneRunSaysSo() {
        try {
            // The build has to throw; coming back from it normally reaches QFAIL. An exception of
            // another type is not caught here and fails the test as well.
            build(CZoneStatReport::Tab::Zones, kFirst, kLast, context({}));
            QFAIL("the zone run went on without own zones");
        } catch (const CReferenceMissing& error) {
            QVERIFY2(error.text().contains("Список своих зон пуст") && error.text().contains("«Своя зона»"),
                     qPrintable(error.text()));
        }
        // None of the working tables may exist, which shows that the refusal came before the first
        // of them was created. It would also fail if an earlier run had left one behind.
        for (const char* table : {"tmp_r", "tmp_s", "tmp_zib", "tmp_trans", "tmp_dz_r", "tmp_dz_s"})
            QVERIFY2(!reporttest::workingTableExists(m_connection, table), table);
        const CReportTable directions = build(CZoneStatReport::Tab::Directions, kFirst, kLast, context({}));
        QVERIFY(directions.failedSteps.isEmpty());
        QCOMPARE(directions.rows.size(), 6);
        // A finished run leaves no working table either.
        QVERIFY(!reporttest::workingTableExists(m_connection, "tmp_r"));
    }

    // The local zone is read from the database: it reaches the statements as a bound value.
    void theLocalZoneIsABoundValue() {
        // The apostrophe is the point of this value: pasted into a statement as plain text it
        // would end the string early and break the SQL, so a run without failed steps shows that
        // it was not pasted.
        const CReportTable zones = build(CZoneStatReport::Tab::Zones, kFirst, kLast, context({"205", "212"}, "2'5"));
        QVERIFY(zones.failedSteps.isEmpty());
        // No subscribers and no automatic service of zone "2'5": zone 0 keeps T6 and T13 only.
        QCOMPARE(zones.rows[0].mid(1, 6), QStringList({"2", "0", "0", "0", "0", "2"}));
        QCOMPARE(zones.rows[1].value(2), QStringLiteral("0"));
        // value(6) takes the seventh statement of the run. If the list were shorter it would give
        // an empty statement, and the check of its text would fail.
        const CStatement received =
            report(CZoneStatReport::Tab::Zones, kFirst, kLast).statements(context({"205"}, "2'5")).value(6);
        QVERIFY2(received.sql.contains("t.netindex=:avtokss") && !received.sql.contains("2'5"),
                 qPrintable(received.sql));
        // The bound value is the local zone followed by 997, so "2'5" becomes "2'5997" with its
        // apostrophe unchanged.
        QVERIFY(std::find(received.bindings.begin(), received.bindings.end(),
                          std::pair<QString, QVariant>(":avtokss", "2'5997")) != received.bindings.end());
    }

    // The runner's --log-dir leaves the same step logs as the window: compared with logs
    // written by hand, time stamps masked. A second run appends its own block.
    void stepLogsAsWrittenByHand() {
        QTemporaryDir logs;
        // Runs the real command-line program as a separate process. The password goes through the
        // environment, and /dev/null as settings file keeps the settings of whoever runs the tests
        // out of it. The table itself is thrown away, since only the logs matter here.
        auto runner = [&](const char* tab) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("CKSSTAT_PASSWORD", m_db.reportParams().password);
            environment.insert("CKSSTAT_SETTINGS", "/dev/null");
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(CKS_RUNNER),
                          {"--host", "127.0.0.1", "--port", QString::number(CTestDb::port()), "--database", m_db.name(),
                           "zonestat", "--from", "2024-05-01", "--to", "2024-05-31", "--tab", tab, "--log-dir",
                           logs.path(), "--csv", "/dev/null"});
            // waitForFinished() is also false when the program could not be started. On a non-zero
            // exit code its error output becomes the failure text.
            QVERIFY(process.waitForFinished(30000));
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        };
        // The zone run is done twice with the other one in between, so that zonelog.txt must hold
        // two blocks and dirlog.txt just one.
        runner("zones");
        runner("directions");
        runner("zones");
        auto masked = [](const QString& path) {
            // A stamp counts only directly after a line feed and with a space behind it, so dates
            // inside the statements stay as they are. For example, "\n06.03 09:15:02.417 " becomes
            // "\nMM.DD hh:mm:ss.zzz ".
            static const QRegularExpression stamp(QStringLiteral("\\n\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d "));
            return fromCp1251(contents(path)).replace(stamp, QStringLiteral("\nMM.DD hh:mm:ss.zzz "));
        };
        // The expected logs are stored as UTF-8 while the runner writes code page 1251, so both
        // sides are turned into QString before they are compared. CKSSTAT_REPO must point to the
        // source tree.
        auto expected = [](const char* name) {
            return QString::fromUtf8(contents(qEnvironmentVariable("CKSSTAT_REPO") + "/tests/data/" + name));
        };
        const QString zoneRun = expected("zonelog-may-2024.txt");
        // Shows that the expected file was found and read, since contents() gives no error of its
        // own, and that this sample includes the update step.
        QVERIFY(zoneRun.contains("update tmp_r set total=total+2, serv=serv+1"));
        QCOMPARE(masked(logs.filePath("zonelog.txt")), zoneRun + zoneRun);
        QCOMPARE(masked(logs.filePath("dirlog.txt")), expected("dirlog-may-2024.txt"));

        // Code page 1251, line feeds only: "\n Выборка транзита \n", 'ПМ'.
        const QByteArray zoneBytes = contents(logs.filePath("zonelog.txt"));
        // Looks at the raw bytes, because masked() has already decoded the text and could not show
        // which encoding is on disk.
        QVERIFY(zoneBytes.contains("\n \xC2\xFB\xE1\xEE\xF0\xEA\xE0 \xF2\xF0\xE0\xED\xE7\xE8\xF2\xE0 \n"));
        QVERIFY(zoneBytes.contains("t.category='\xCF\xCC'"));
        QVERIFY(!zoneBytes.contains('\r'));
    }

    // In the window the status follows the steps; a run that fails at its result still
    // logs what it sent and closes its log. A quiet month: the direction run logs "Update"
    // with no update after it.
    void stepLogOfARunThatFailsOrFindsNoSubscribers() {
        QTemporaryDir logs;
        QStringList statuses;
        // With stat_zone out of the way, the working steps still run and the final select, which
        // needs the zone names, fails. That gives a run that breaks off at its very last step.
        m_db.exec("alter table stat_zone rename to stat_zone_away");
        QVERIFY_THROWS_EXCEPTION(CDbError, buildWithLog(report(CZoneStatReport::Tab::Zones, kFirst, kLast),
                                                        m_connection, context(), logs.filePath("zonelog.txt"), nullptr,
                                                        [&statuses](const QString& status) { statuses << status; }));
        // Put back at once, since the later tests read the zones from this table.
        m_db.exec("alter table stat_zone_away rename to stat_zone");
        const QString zoneLog = fromCp1251(contents(logs.filePath("zonelog.txt")));
        // The log must contain the statement that failed, so it is written even when there is no
        // result, and must still end with the closing line.
        QVERIFY2(zoneLog.contains(" Выборка результирующей таблицы \nselect z.name") && zoneLog.endsWith(" Stopped\n"),
                 qPrintable(zoneLog));
        // Several steps may report the same status. Only the first of equal ones is kept, which
        // leaves the order of the stages to compare.
        statuses.removeDuplicates();
        QCOMPARE(statuses, QStringList({"Очистка временных таблиц", "Выборка принятых телеграмм зоны МРК",
                                        "Выборка принятых телеграмм ДЗ", "Выборка исходящих телеграмм ДЗ",
                                        "Выборка принятых телеграмм", "Выборка телеграмм, присвоенных абонентам",
                                        "Выборка транзита", "Выборка переданных телеграмм",
                                        "Выборка результирующей таблицы"}));

        // Here no status function is passed; the log alone is checked.
        buildWithLog(report(CZoneStatReport::Tab::Directions, kQuietFirst, kQuietLast), m_connection, context(),
                     logs.filePath("dirlog.txt"));
        const QString dirLog = fromCp1251(contents(logs.filePath("dirlog.txt")));
        // "Update" is followed directly by an empty line and the next heading: without subscribers
        // in the month there is no update statement to log between them.
        QVERIFY2(dirLog.contains("rao_index is not null\nUpdate\n\nВыборка переданных телеграмм\n"), qPrintable(dirLog));
        QVERIFY(!dirLog.contains("update tmp_r"));
    }

    // Builds the table, writes it into the template and reads the stored file back with a separate
    // reader, so the check covers what is really in the workbook and not only the calls made.
    void zonesExportOneColumnPerZone() {
        const auto zones = report(CZoneStatReport::Tab::Zones, kFirst, kLast);
        const CReportTable table = zones.build(m_connection, context());
        const QString stored = m_dir.filePath("olbzone.ods");
        {
            // The inner block ends the life of the C2Excel object before the stored file is opened
            // for reading.
            C2Excel excel;
            excel.Connect();
            excel.OpenWorkbook(templatePath(CZoneStatReport::kZoneTemplate));
            zones.exportTo(excel, table, context());
            excel.SaveAs(stored);
        }
        CWorkbookReader book(stored);
        QCOMPARE(book.text(1, 1), QStringLiteral("Обмен обслуживаемой зоны с 01.05.2024 по 31.05.2024"));
        // The table is turned on its side: zone z goes to sheet column 3 + z and count f to sheet
        // row 4 + f. The + 1 skips the zone name. For zone 1 and f = 16, column 17 of the table,
        // "ДЗ исх.", lands in row 20, column 4.
        for (int z = 0; z < 4; ++z)
            for (int f = 0; f < 17; ++f) QCOMPARE(book.text(4 + f, 3 + z), table.rows[z][f + 1]);
        // The counts are strings in the table but must arrive as numbers in the sheet, or formulas
        // could not add them up.
        QVERIFY(book.isNumber(4, 3));
        QCOMPARE(book.text(4, 3), QStringLiteral("4"));    // zone 0, "210"
        QCOMPARE(book.text(20, 4), QStringLiteral("0"));   // zone 1, "ДЗ исх."
        QCOMPARE(book.text(16, 4), QString());             // zone 1 sent nothing: "230" empty
        QCOMPARE(book.text(3, 3), QString());              // zone names are the site's
        QCOMPARE(book.text(4, 2), QStringLiteral("210"));  // the template's labels stay
        QCOMPARE(book.text(4, 7), QString());              // no fifth zone
    }

    // Not turned round like the zone export: each direction is one sheet row from row 5 on. Six
    // directions against the template's room for three mean three inserted rows, so the data takes
    // rows 5 to 10.
    void directionsExportInsertsRowsBeyondThree() {
        const auto directions = report(CZoneStatReport::Tab::Directions, kFirst, kLast);
        const CReportTable table = directions.build(m_connection, context());
        QCOMPARE(table.rows.size(), 6);
        const QString stored = m_dir.filePath("olbdirect.ods");
        {
            C2Excel excel;
            excel.Connect();
            excel.OpenWorkbook(templatePath(CZoneStatReport::kDirectionTemplate));
            directions.exportTo(excel, table, context());
            excel.SaveAs(stored);
        }
        CWorkbookReader book(stored);
        QCOMPARE(book.text(1, 1), QStringLiteral("Обмен направлений обслуживаемой зоны с 01.05.2024 по 31.05.2024"));
        // The + 1 leaves out the zone column, so the direction's name comes first, followed by its
        // 12 counts. For example, r = 2 and f = 0 is the name in row 7, column 1.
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
        // Whether the command must accept the arguments. Where it is false, the tab is a mere
        // filler and is not compared.
        QTest::addColumn<bool>("usable");
        QTest::addColumn<int>("tab");
        QTest::newRow("zones") << QStringList{"--from", "2024-05-01", "--to", "2024-05-31", "--tab", "zones"} << true
                               << int(CZoneStatReport::Tab::Zones);
        // The options stand in another order and --to is left out, in which case the period is the
        // single day given by --from.
        QTest::newRow("directions, one day") << QStringList{"--tab", "directions", "--from", "2024-05-01"} << true
                                             << int(CZoneStatReport::Tab::Directions);
        QTest::newRow("no tab") << QStringList{"--from", "2024-05-01"} << false << 0;
        QTest::newRow("unknown tab") << QStringList{"--from", "2024-05-01", "--tab", "zone"} << false << 0;
        QTest::newRow("end before start") << QStringList{"--from", "2024-05-02", "--to", "2024-05-01", "--tab", "zones"}
                                          << false << 0;
        QTest::newRow("no start") << QStringList{"--tab", "zones"} << false << 0;
        // The folder for the logs has to exist already. QDir::tempPath() does; the next row names
        // one that does not and must be refused.
        QTest::newRow("log folder") << QStringList{"--from", "2024-05-01", "--tab", "zones", "--log-dir", QDir::tempPath()}
                                    << true << int(CZoneStatReport::Tab::Zones);
        QTest::newRow("missing log folder")
            << QStringList{"--from", "2024-05-01", "--tab", "zones", "--log-dir", "/no/such/folder"} << false << 0;
    }
    void runnerCommand() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, usable);
        QFETCH(int, tab);
        // A registry of its own, filled by registerReportAreas(), so the command is found by its
        // name as registered, together with its usage text and options.
        CRegistry registry;
        registerReportAreas(registry);
        const CCommandReport* command = registry.command("zonestat");
        QVERIFY(command);
        QCOMPARE(command->usage,
                 QStringLiteral("--from yyyy-mm-dd [--to yyyy-mm-dd] --tab zones|directions [--log-dir DIR]"));
        const CCommandArgs args(QStringList{"zonestat"} + arguments, command->flags);
        // Stands outside the try block: an option that the command does not declare would fail the
        // test instead of passing for an expected refusal.
        args.allowOnly(command->options);
        std::unique_ptr<CReport> made;
        try {
            made = command->make(args);
        } catch (const CUsageError&) {
            // A refusal is right only for the rows marked as not usable, and those end here. A bad
            // row that gets through without an exception is stopped by the opposite check after
            // the block.
            QVERIFY(!usable);
            return;
        }
        QVERIFY(usable);
        // The command hands back a plain CReport, so the cast both checks which report was made
        // and gives access to its tab and period.
        auto* zoneStat = dynamic_cast<CZoneStatReport*>(made.get());
        QVERIFY(zoneStat);
        QCOMPARE(int(zoneStat->tab()), tab);
        QCOMPARE(zoneStat->first, kFirst);
        QCOMPARE(zoneStat->last, arguments.contains("--to") ? kLast : kFirst);
    }

    void windowOpensOnTheDirectionsTab() {
        TfrmZoneStat* w = open();
        QVERIFY(w);
        // A second choice of the menu item must bring back the open window and not make another,
        // which the single subwindow confirms.
        QCOMPARE(open(), w);
        QCOMPARE(m_form->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(w->Pages->currentIndex(), 1);
        QCOMPARE(w->Pages->tabText(0), QStringLiteral("По зонам"));
        QCOMPARE(w->Pages->tabText(1), QStringLiteral("По направлениям"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен Тарвинской зоны"));
        QVERIFY(!w->btnExcel->isEnabled());
        QVERIFY(w->btnExec->isEnabled());
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        // The columns are there before anything has been built: 14 for directions and 18 for
        // zones, as in the report's own titles.
        QCOMPARE(w->gridDirects->model()->columnCount(), 14);
        QCOMPARE(w->gridZones->model()->columnCount(), 18);
        w->Pages->setCurrentIndex(0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен обслуживаемой зоны"));
        QVERIFY(!w->btnExcel->isEnabled());

        // Each date pulls the other along so that the period never turns round.
        w->FromDate->setDate(w->ToDate->date().addDays(3));
        QCOMPARE(w->ToDate->date(), w->FromDate->date());
        // By now the start lies in a later month, so this end date comes before it and must pull
        // it back to the same day.
        w->ToDate->setDate(QDate(2024, 5, 31));
        QCOMPARE(w->FromDate->date(), QDate(2024, 5, 31));
        close(w);
        // The dates set above are not remembered: a window opened anew starts with the previous
        // month again.
        QCOMPARE(open()->FromDate->date(), firstDayOfPreviousMonth());
        close(frmZoneStat);
    }

    void eachTabKeepsItsRunCaptionAndExport() {
        // Runs are appended to the logs, so old files are removed first; otherwise the count of
        // one "Started" in each would not hold.
        QFile::remove(logFolder() + "zonelog.txt");
        QFile::remove(logFolder() + "dirlog.txt");
        TfrmZoneStat* w = open();
        w->FromDate->setDate(kFirst);
        w->ToDate->setDate(kLast);
        w->Pages->setCurrentIndex(0);
        run(w);
        QVERIFY2(w->statusText().startsWith("Сформирован"), qPrintable(w->statusText()));
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен обслуживаемой зоны с 01.05.2024 по 31.05.2024"));
        QVERIFY(w->TabReady[0]);
        QVERIFY(w->btnExcel->isEnabled());
        QCOMPARE(w->gridZones->model()->rowCount(), 4);
        // Row 0, column 1 is "210" of zone 0, the same 4 that the exported workbook shows in row
        // 4, column 3.
        QCOMPARE(w->gridZones->model()->index(0, 1).data().toString(), QStringLiteral("4"));
        QVERIFY(w->gridZones->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

        // The other tab has not been built yet, so it shows a title without a period, an empty
        // grid and no export, although the first tab is ready.
        w->Pages->setCurrentIndex(1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен направлений обслуживаемой зоны"));
        QVERIFY(!w->btnExcel->isEnabled());
        QCOMPARE(w->gridDirects->model()->rowCount(), 0);
        // Going back restores the button and the title with its period, so both are kept for each
        // tab and not for the window as a whole.
        w->Pages->setCurrentIndex(0);
        QVERIFY(w->btnExcel->isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен обслуживаемой зоны с 01.05.2024 по 31.05.2024"));

        // A change of dates keeps what is built; the directions tab is built on its own.
        w->FromDate->setDate(QDate(2024, 5, 2));
        QVERIFY(w->btnExcel->isEnabled());
        w->Pages->setCurrentIndex(1);
        run(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен направлений обслуживаемой зоны с 02.05.2024 по 31.05.2024"));
        QVERIFY(w->btnExcel->isEnabled());
        QCOMPARE(w->gridDirects->model()->rowCount(), 6);
        // Building one tab must not empty the other one's grid.
        QCOMPARE(w->gridZones->model()->rowCount(), 4);

        // Two logs, each with its own run.
        for (const char* name : {"zonelog.txt", "dirlog.txt"}) {
            // One "Started" and one "Stopped" in each file show that a run is logged only in its
            // own tab's file and that its log was closed.
            const QByteArray bytes = contents(logFolder() + QLatin1String(name));
            QCOMPARE(bytes.count("Started"), 1);
            QCOMPARE(bytes.count("Stopped"), 1);
            QVERIFY(bytes.endsWith("Stopped\n"));
        }
        QVERIFY(contents(logFolder() + "dirlog.txt").contains("r_date>='2024-05-02'"));
        close(w);
    }

    void aFailedRunLeavesItsTabNotBuilt() {
        QStringList messages;
        // The sink refers to the local list, so it must be removed before this method returns. A
        // real box would wait for somebody to press its button.
        CMessages::setSink([&messages](QWidget*, QMessageBox::Icon, const QString& caption, const QString& text,
                                       QMessageBox::StandardButtons) {
            messages << caption + ": " + text;
            return QMessageBox::Ok;
        });
        const QStringList own = OwnZoneList;
        TfrmZoneStat* w = open();
        w->FromDate->setDate(kFirst);
        w->ToDate->setDate(kLast);
        w->Pages->setCurrentIndex(0);
        // The first run succeeds on purpose: the failed one after it then has a finished result to
        // take away, which is what the last checks look at.
        run(w);
        QVERIFY(w->btnExcel->isEnabled());
        // Emptied while the window is open, so the second run fails only if the window reads the
        // list at the start of each run.
        OwnZoneList.clear();
        run(w);
        // The list and the sink are restored before the first comparison, because a failed check
        // leaves the method at once and later tests would inherit the empty list.
        OwnZoneList = own;
        CMessages::setSink({});
        QCOMPARE(messages.size(), 1);
        // The window names the empty list and where it is kept.
        QVERIFY2(messages[0].startsWith("Ошибка выборки данных: Список своих зон пуст") &&
                     messages[0].contains("«Своя зона»"),
                 qPrintable(messages[0]));
        QCOMPARE(w->statusText(), QStringLiteral("Ошибка выборки данных"));
        // After the failure the tab counts as not built and its old rows are gone, so the earlier
        // figures cannot be exported as the result of this run. The start button is enabled again
        // for another try.
        QVERIFY(!w->TabReady[0]);
        QVERIFY(!w->btnExcel->isEnabled());
        QVERIFY(w->btnExec->isEnabled());
        QCOMPARE(w->gridZones->model()->rowCount(), 0);
        close(w);
    }
};

QTEST_MAIN(TestZoneStat)
#include "test_zonestat.moc"
