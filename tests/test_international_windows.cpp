/*
 * Drives both report windows through the main form: a menu item opens a window, its dates are set,
 * its button builds, and the grid, captions and buttons are checked. An open window is reached
 * through its global pointer, which must be null again once it is closed. The form, the database
 * and the list of messages are shared by the tests, so each closes its window and restores what it
 * changed. The build helpers wait for the end of a run, so the table is read after them.
 */
#include "core/Globals.h"
#include "framework/Periods.h"
#include "reports/traffic/Inter2at.h"
#include "reports/traffic/TrafficWindows.h"
#include "reports/traffic/logic/OnlyRusReport.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/Messages.h"
#include "widgets/PeriodReportWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

using namespace cks;

// The windows on tests/data/international_fixture.sql; the figures themselves
// are checked in test_international_logic.cpp.
namespace {

const QDate kMay1(2024, 5, 1);
const QDate kJune30(2024, 6, 30);
const QDate kMarch1(2024, 3, 1);
const QDate kMarch31(2024, 3, 31);

}  // namespace

class TestInternationalWindows : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("international_windows")};
    // Apart from the windows: builds the same report directly, to compare with what a window
    // shows.
    CDbConnection m_connection;
    std::unique_ptr<TMainForm> m_form;
    // Receives the texts of messages, so that a failure can be checked without a dialog to answer.
    QStringList m_messages;

private slots:
    void initTestCase() {
        reporttest::openReporting(m_db, "international_fixture.sql", m_connection);
        m_form = reporttest::mainFormWithAllAreas(m_db);
        reporttest::collectMessages(m_messages);
    }
    void cleanupTestCase() {
        // The sink goes first, as it writes into m_messages, which belongs to this object.
        CMessages::setSink({});
        m_form.reset();
    }

    // ------------------------------------------------------------ "МЖД на АТ"

    void inter2AtDefaultStart_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        // The start is the first day of the month three months back. With the end on the last day
        // of the previous month that makes three whole months: on 20 January 2025, from 1 October
        // to 31 December 2024.
        QTest::newRow("January") << QDate(2025, 1, 20) << QDate(2024, 10, 1);
        // The last day of a long month must not spill over into another month.
        QTest::newRow("March") << QDate(2025, 3, 31) << QDate(2024, 12, 1);
        QTest::newRow("April") << QDate(2025, 4, 1) << QDate(2025, 1, 1);
        QTest::newRow("December") << QDate(2025, 12, 15) << QDate(2025, 9, 1);
    }
    void inter2AtDefaultStart() {
        QFETCH(QDate, today);
        QTEST(TInter2AtStat::defaultStart(today), "start");
    }

    void inter2AtWindow() {
        m_form->menuItem("Inter2At")->trigger();
        TInter2AtStat* w = Inter2AtStat;
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика МЖД телеграмм на сеть АТ"));
        QCOMPARE(w->GroupComboBox->currentIndex(), 0);
        QCOMPARE(w->GroupComboBox->count(), 3);
        QCOMPARE(w->FromDate->date(), TInter2AtStat::defaultStart(QDate::currentDate()));
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        QVERIFY(w->ExecButton->isEnabled() && !w->PrintButton->isEnabled());

        // The dates keep each other in order.
        w->ToDate->setDate(kJune30);
        // A start set past the end takes the end along, from 30 June to 2 July.
        w->FromDate->setDate(QDate(2024, 7, 2));
        QCOMPARE(w->ToDate->date(), QDate(2024, 7, 2));
        // The other way round, an end set before the start pulls the start back to 30 June.
        w->ToDate->setDate(kJune30);
        QCOMPARE(w->FromDate->date(), kJune30);

        w->FromDate->setDate(kMay1);
        w->GroupComboBox->setCurrentIndex(1);
        reporttest::build(w, [w] { w->ExecButtonClick(); });
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика МЖД телеграмм на сеть АТ за 01.05.2024 - 30.06.2024"));
        QCOMPARE(w->table().rows.size(), 4);
        // Grid rows count from 0: 15 May, 20 May, then 1 June with its 2 telegrams.
        QCOMPARE(reporttest::gridCell(w, 2, 0), QStringLiteral("2024-06-01"));
        QCOMPARE(reporttest::gridCell(w, 2, 1), QStringLiteral("2"));
        QVERIFY(w->PrintButton->isEnabled() && w->ExecButton->isEnabled());

        // Changing the inputs keeps the report shown and its export.
        w->GroupComboBox->setCurrentIndex(2);
        w->FromDate->setDate(QDate(2024, 6, 1));
        QVERIFY(w->PrintButton->isEnabled());
        QCOMPARE(w->table().rows.size(), 4);
        reporttest::build(w, [w] { w->ExecButtonClick(); });
        // Built anew, the table follows the inputs: June alone has 3 of the 5 telegrams.
        QCOMPARE(w->table().rows, reporttest::rowsOf("Всего,3"));
        QCOMPARE(w->table().titles.value(0), QString());
        reporttest::closeWindow(w);
        QVERIFY(!Inter2AtStat);
    }

    // ---------------------------------------------------------- "Международная"

    void onlyRusWindow() {
        m_form->menuItem("onlyrus")->trigger();
        TPeriodStat* w = frmOnlyRus;
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Международная статистика"));
        QCOMPARE(w->bExec->objectName(), QStringLiteral("bExeceute"));
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        QVERIFY(w->bExec->isEnabled() && !w->bExcel->isEnabled());
        QCOMPARE(w->table().titles.size(), COnlyRusReport::kColumns);

        // The dates are taken as they are, in any order.
        w->ToDate->setDate(kMarch1);
        // Unlike in the window above, neither date moves the other, so the start stays after the
        // end.
        w->FromDate->setDate(kMarch31);
        QCOMPARE(w->ToDate->date(), kMarch1);
        reporttest::build(w, [w] { w->bExecClick(); });
        // A reversed period finds nothing, which leaves the five directions that are always listed
        // and the total in row 5.
        QCOMPARE(w->table().rows.size(), 6);
        QCOMPARE(reporttest::gridCell(w, 5, 0), QStringLiteral("Итого"));

        w->FromDate->setDate(kMarch1);
        w->ToDate->setDate(kMarch31);
        reporttest::build(w, [w] { w->bExecClick(); });
        QCOMPARE(w->windowTitle(), QStringLiteral("Международная статистика с 01.03.2024 по 31.03.2024"));
        COnlyRusReport march;
        march.first = kMarch1;
        march.last = kMarch31;
        // The window must show exactly what the report gives when built without it.
        QCOMPARE(w->table().rows, march.build(m_connection, reporttest::reportContext()).rows);
        QCOMPARE(w->table().rows.size(), 9);
        QCOMPARE(reporttest::gridCell(w, 5, 1), QStringLiteral("2"));  // 801-01 "Исх Всего"
        QVERIFY(w->bExcel->isEnabled() && w->bExec->isEnabled());
        reporttest::closeWindow(w);
        QVERIFY(!frmOnlyRus);
    }

    // A step that fails ends the run with the report's own caption; nothing is shown.
    void onlyRusFailure() {
        // Messages of earlier tests must not be taken for those of this failure.
        m_messages.clear();
        // The build reads channel, so with the table renamed one of its steps fails in the
        // database.
        m_db.exec("rename table channel to channel_away");
        m_form->menuItem("onlyrus")->trigger();
        TPeriodStat* w = frmOnlyRus;
        QVERIFY(w);
        w->FromDate->setDate(kMarch1);
        w->ToDate->setDate(kMarch31);
        const bool done = reporttest::buildEnds(w, [w] { w->bExecClick(); });
        // Renamed back before the check of the result, because a failed QVERIFY leaves the test at
        // once and the tables would stay renamed.
        m_db.exec("rename table channel_away to channel");
        QVERIFY(done);
        // The message must carry the caption of this report and name the table that was not found.
        reporttest::checkFailedBuild(w, m_messages, QStringLiteral("Ошибка выборки данных"), QStringLiteral("channel"));
        reporttest::closeWindow(w);
    }
};

QTEST_MAIN(TestInternationalWindows)
#include "test_international_windows.moc"
