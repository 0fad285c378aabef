/*
 * Drives the zone statistics window through its own menu item, tabs, date fields and buttons,
 * against a database filled from a fixture. One main form is created before the tests and shared
 * by them; each test opens the window from it and closes it again, so the next starts with a fresh
 * one. A build runs in the background: a test clicks the button, waits for the end signal, then
 * reads grids, captions, buttons and log files. The global list of own zones is also shared, so a
 * test that changes it has to put it back.
 */
#include "core/Globals.h"
#include "core/Session.h"
#include "framework/Periods.h"
#include "reports/zones/Zonestat.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"

#include <QDateEdit>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;

namespace {

// The window opens on the previous month, so tests that need the fixture's figures set these dates
// first.
const QDate kFirst(2024, 5, 1), kLast(2024, 5, 31);

// A file that cannot be opened gives an empty array, so the counts of "Started" and "Stopped" then
// come out as 0 and the test fails.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The window "Зональная": its two tabs, each with its own run, caption, log and export.
class TestZoneStatWindows : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("zonestat_windows")};
    QTemporaryDir m_dir;
    std::unique_ptr<TMainForm> m_form;

    // The spy is set up before the click so that the end signal cannot be missed. The two checks
    // after the click need the build to be still going when click() returns; wait() then runs the
    // event loop for up to 20 seconds. A failed check leaves only this helper, and the calling
    // test goes on.
    static void run(TfrmZoneStat* window) {
        QSignalSpy ended(window, &TfrmZoneStat::buildEnded);
        window->btnExec->click();
        QVERIFY(window->isBuilding(window->Pages->currentIndex()));
        QVERIFY(!window->btnExec->isEnabled());
        QVERIFY(ended.wait(20000));
    }
    TfrmZoneStat* open() {
        m_form->menuItem("miZoneStat")->trigger();
        return frmZoneStat;
    }
    // Closing must also clear the global pointer, since open() returns whatever it holds.
    static void close(TfrmZoneStat* window) {
        reporttest::closeWindow(window);
        QVERIFY(!frmZoneStat);
    }

private slots:
    void initTestCase() {
        m_db.loadFixture("zones_fixture.sql");
        QVERIFY(m_dir.isValid());
        AppDir = m_dir.path() + QLatin1Char('/');  // the windows' step logs go beside the program
        m_form = reporttest::mainFormWithAllAreas(m_db);
        QCOMPARE(LocalZone, QStringLiteral("205"));
    }
    void cleanupTestCase() { m_form.reset(); }

    void windowOpensOnTheDirectionsTab() {
        TfrmZoneStat* w = open();
        QVERIFY(w);
        // Triggering the menu item again brings back the same window instead of adding a second
        // one to the MDI area.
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
        QCOMPARE(w->gridDirects->model()->columnCount(), 14);
        QCOMPARE(w->gridZones->model()->columnCount(), 18);
        w->Pages->setCurrentIndex(0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен обслуживаемой зоны"));
        QVERIFY(!w->btnExcel->isEnabled());

        // Each date pulls the other along so that the period never turns round.
        w->FromDate->setDate(w->ToDate->date().addDays(3));
        // If the end is 30 June, the start becomes 3 July and the end follows to 3 July. Setting
        // the end back to 31 May 2024 then pulls the start down to that day.
        QCOMPARE(w->ToDate->date(), w->FromDate->date());
        w->ToDate->setDate(QDate(2024, 5, 31));
        QCOMPARE(w->FromDate->date(), QDate(2024, 5, 31));
        close(w);
        QCOMPARE(open()->FromDate->date(), firstDayOfPreviousMonth());
        close(frmZoneStat);
    }

    void eachTabKeepsItsRunCaptionAndExport() {
        // Runs append to their logs, so old files are removed to make the counts of one below
        // hold.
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
        QCOMPARE(w->gridZones->model()->index(0, 1).data().toString(), QStringLiteral("4"));
        // The role holds combined flags, so only the right-align bit is tested.
        QVERIFY(w->gridZones->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

        w->Pages->setCurrentIndex(1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен направлений обслуживаемой зоны"));
        QVERIFY(!w->btnExcel->isEnabled());
        QCOMPARE(w->gridDirects->model()->rowCount(), 0);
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
        QCOMPARE(w->gridZones->model()->rowCount(), 4);

        // Two logs, each with its own run.
        for (const char* name : {"zonelog.txt", "dirlog.txt"}) {
            const QByteArray bytes = contents(logFolder() + QLatin1String(name));
            QCOMPARE(bytes.count("Started"), 1);
            QCOMPARE(bytes.count("Stopped"), 1);
            QVERIFY(bytes.endsWith("Stopped\n"));
        }
        // The log shows the start date changed after the zones run, so the second run read the
        // date fields anew.
        QVERIFY(contents(logFolder() + "dirlog.txt").contains("r_date>='2024-05-02'"));
        close(w);
    }

    void aFailedRunLeavesItsTabNotBuilt() {
        QStringList messages;
        reporttest::collectMessages(messages);
        const QStringList own = OwnZoneList;
        TfrmZoneStat* w = open();
        w->FromDate->setDate(kFirst);
        w->ToDate->setDate(kLast);
        w->Pages->setCurrentIndex(0);
        // A successful run comes first, so that the checks below show the failed one clearing four
        // rows and a ready flag.
        run(w);
        QVERIFY(w->btnExcel->isEnabled());
        OwnZoneList.clear();
        run(w);
        // The list and the message sink are restored before the checks, because a failing check
        // returns from the test at once.
        OwnZoneList = own;
        CMessages::setSink({});
        QCOMPARE(messages.size(), 1);
        // The window names the empty list and where it is kept.
        QVERIFY2(messages[0].startsWith("Ошибка выборки данных: Список своих зон пуст") &&
                     messages[0].contains("«Своя зона»"),
                 qPrintable(messages[0]));
        QCOMPARE(w->statusText(), QStringLiteral("Ошибка выборки данных"));
        QVERIFY(!w->TabReady[0]);
        QVERIFY(!w->btnExcel->isEnabled());
        QVERIFY(w->btnExec->isEnabled());
        QCOMPARE(w->gridZones->model()->rowCount(), 0);
        close(w);
    }
};

QTEST_MAIN(TestZoneStatWindows)
#include "test_zonestat_windows.moc"
