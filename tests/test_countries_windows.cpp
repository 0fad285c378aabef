/*
 * Opens two country report windows through the main form's menu, runs each for a fixed month and
 * compares its table with the rows the report class builds for the same dates. The connection, the
 * form and the list of collected messages are set up once and shared by the tests. A test triggers
 * the menu item, reads the window from its global pointer, sets both dates, builds and closes the
 * window again. The failure test alters the shared database and puts it back before it checks
 * anything.
 */
#include "core/Globals.h"
#include "framework/Periods.h"
#include "reports/traffic/TrafficWindows.h"
#include "reports/traffic/logic/CorvelStatReport.h"
#include "reports/traffic/logic/CorvelVzrReport.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/Messages.h"
#include "widgets/PeriodReportWindow.h"

#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

using namespace cks;

// The windows on tests/data/countries_fixture.sql; the figures themselves are
// checked in test_countries_logic.cpp.
namespace {

const QDate kMarch1(2024, 3, 1);
const QDate kMarch31(2024, 3, 31);
const QDate kApril1(2024, 4, 1);
const QDate kApril30(2024, 4, 30);

}  // namespace

class TestCountriesWindows : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("countries_windows")};
    CDbConnection m_connection;
    std::unique_ptr<TMainForm> m_form;
    QStringList m_messages;

    // What the report builds by itself for the period, at the fixture's local zone 212.
    template <class Report>
    QList<QStringList> built(const QDate& first, const QDate& last) {
        Report report;
        report.first = first;
        report.last = last;
        // Runs the report directly on the test's own connection, with no window involved, so the
        // expected rows follow from the dates and the zone alone.
        return report.build(m_connection, reporttest::reportContext(QStringLiteral("212"))).rows;
    }

private slots:
    void initTestCase() {
        reporttest::openReporting(m_db, "countries_fixture.sql", m_connection);
        m_form = reporttest::mainFormWithAllAreas(m_db);
        reporttest::collectMessages(m_messages);
    }
    void cleanupTestCase() {
        // The sink is dropped before the form is destroyed, so messages during teardown no longer
        // go to m_messages.
        CMessages::setSink({});
        m_form.reset();
    }

    // ------------------------------------------------------------ "По странам"

    void countriesWindow() {
        m_form->menuItem("miCorveliaStat")->trigger();
        TPeriodStat* w = frmCorvelStat;
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика по странам"));
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        // Export stays disabled until a build has filled the table; after the build both buttons
        // must be enabled.
        QVERIFY(w->bExec->isEnabled() && !w->bExcel->isEnabled());
        QCOMPARE(w->table().titles.size(), CCorvelStatReport::kColumns);
        m_form->menuItem("miCorveliaStat")->trigger();
        QCOMPARE(frmCorvelStat, w);  // one window at a time

        w->FromDate->setDate(kMarch1);
        w->ToDate->setDate(kMarch31);
        reporttest::build(w, [w] { w->bExecClick(); });
        QCOMPARE(w->table().rows, built<CCorvelStatReport>(kMarch1, kMarch31));
        QCOMPARE(w->table().rows.size(), 5);
        // Reads the displayed grid as well, since table() alone would not show that the rows
        // reached the widget.
        QCOMPARE(reporttest::gridCell(w, 2, 7), QStringLiteral("5"));
        QVERIFY(w->bExcel->isEnabled() && w->bExec->isEnabled());
        reporttest::closeWindow(w);
        QVERIFY(!frmCorvelStat);
    }

    // ------------------------------------------------------ "Международная 2"

    void intl2Window() {
        m_form->menuItem("miCorvelVzr")->trigger();
        TPeriodStat* w = frmCorvelVzr;
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Международная статтистика 2"));
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        QVERIFY(w->bExec->isEnabled() && !w->bExcel->isEnabled());
        QCOMPARE(w->table().titles.size(), CCorvelVzrReport::kColumns);

        w->FromDate->setDate(kApril1);
        w->ToDate->setDate(kApril30);
        reporttest::build(w, [w] { w->bExecClick(); });
        QCOMPARE(w->table().rows, built<CCorvelVzrReport>(kApril1, kApril30));
        QCOMPARE(w->table().rows.size(), 8);
        QCOMPARE(reporttest::gridCell(w, 7, 0), QStringLiteral("Всего"));
        QVERIFY(w->bExcel->isEnabled() && w->bExec->isEnabled());
        reporttest::closeWindow(w);
        // Closing must null the global pointer: intl2Failure opens the same menu item and takes
        // its window from that pointer.
        QVERIFY(!frmCorvelVzr);
    }

    // The local zone without a country ends the run with the report's own caption.
    void intl2Failure() {
        // The list is shared by the whole class, so earlier messages are removed before this run's
        // are checked.
        m_messages.clear();
        m_db.exec("update zone set country=null where zone='212'");
        m_form->menuItem("miCorvelVzr")->trigger();
        TPeriodStat* w = frmCorvelVzr;
        QVERIFY(w);
        w->FromDate->setDate(kApril1);
        w->ToDate->setDate(kApril30);
        const bool done = reporttest::buildEnds(w, [w] { w->bExecClick(); });
        // The country is restored before the first check after the build, because a failing
        // QVERIFY returns from the function and would leave zone 212 without a country for later
        // tests.
        m_db.exec("update zone set country=1 where zone='212'");
        QVERIFY(done);
        reporttest::checkFailedBuild(w, m_messages, QStringLiteral("Ошибка выборки данных"), QStringLiteral("страна"));
        reporttest::closeWindow(w);
    }
};

QTEST_MAIN(TestCountriesWindows)
#include "test_countries_windows.moc"
