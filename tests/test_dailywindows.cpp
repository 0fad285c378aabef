#include "widgets/DataGrid.h"
#include "reports/daily/Daystat.h"
#include "core/Globals.h"
#include "app/Main.h"
#include "framework/Periods.h"
#include "reports/daily/Pindex.h"
#include "reports/daily/Planstat.h"
#include "widgets/ReportChart.h"
#include "framework/Registry.h"
#include "app/Logform.h"
#include "widgets/Messages.h"
#include "app/Catalog.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/WindowTesting.h"
#include "tests/support/TestDb.h"

#include <QChart>
#include <QCheckBox>
#include <QLineSeries>
#include <QDateEdit>
#include <QFile>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace cks;

class TestDailyWindows : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("dailywin")};
    std::unique_ptr<TMainForm> m_form;

    // The number of points of each line of the window's chart.
    static QList<int> chartPoints(TPlanStat* window) {
        QList<int> counts;
        for (QAbstractSeries* series : window->Chart->chart()->series())
            counts << static_cast<QLineSeries*>(series)->count();
        return counts;
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Clicks a build button and waits for the background build to end.
    static void build(CReportWindow* window, const std::function<void()>& click) {
        QSignalSpy ended(window, &CReportWindow::buildEnded);
        click();
        QVERIFY(window->isBuilding());
        QVERIFY(ended.wait(20000));
    }

private slots:
    void initTestCase() {
        m_db.loadFixture("daily_fixture.sql");
        AppDir = qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + '/';
        m_form = reporttest::mainFormWithAllAreas(m_db);
        QCOMPARE(LocalZone, QStringLiteral("205"));
    }
    void cleanupTestCase() { m_form.reset(); }

    void singleWindowWithFreshDefaultsAfterClosing() {
        m_form->menuItem("DayStatMenuItem")->trigger();
        TDayStat* first = DayStat;
        m_form->menuItem("DayStatMenuItem")->trigger();
        QCOMPARE(DayStat, first);
        QCOMPARE(m_form->mdiArea()->subWindowList().size(), 1);
        DayStat->TlgDate->setDate(QDate(2024, 8, 30));
        DayStat->close();
        flushDeletes();
        QVERIFY(!DayStat);
        m_form->menuItem("DayStatMenuItem")->trigger();
        QCOMPARE(DayStat->TlgDate->date(), yesterday());
        QVERIFY(!DayStat->ToDate->isEnabled());
        QCOMPARE(DayStat->RangeCheckBox->text(), QStringLiteral("по"));
        DayStat->close();
        flushDeletes();
    }

    void exchangeBuildAndInvalidation() {
        m_form->menuItem("Menu_pIndex")->trigger();
        TfrmpIndex* w = frmpIndex;
        w->RangeCheckBox->click();
        QVERIFY(w->ToDate->isEnabled());
        QCOMPARE(w->TlgDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        w->TlgDate->setDate(w->ToDate->date().addDays(3));  // later than the end: the end follows
        QCOMPARE(w->ToDate->date(), w->TlgDate->date());
        w->TlgDate->setDate(QDate(2024, 8, 30));
        w->ToDate->setDate(QDate(2024, 8, 30));
        build(w, [w] { w->ExecDayStatClick(); });
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен ЦКС-Ж за 30.08.2024 - 30.08.2024"));
        QVERIFY(!w->ExecDayStat->isEnabled());
        QVERIFY(w->Button_Excel->isEnabled());  // DayStat.xlt is in the program folder
        QCOMPARE(w->Grid->model()->index(0, 0).data().toString(), QStringLiteral("01 205001"));
        // Subtotal rows are set off; numbers sit on the right.
        QCOMPARE(w->Grid->model()->index(2, 0).data().toString(), QStringLiteral("01 205---"));
        QVERIFY(w->Grid->model()->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!w->Grid->model()->index(0, 0).data(Qt::FontRole).isValid());
        QVERIFY(w->Grid->model()->index(0, 4).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        w->RangeCheckBox->click();  // any change makes the report stale
        QVERIFY(w->ExecDayStat->isEnabled());
        QVERIFY(!w->Button_Excel->isEnabled());
        QCOMPARE(w->Grid->model()->rowCount(), 0);
        QCOMPARE(w->TlgDate->date(), yesterday());
        w->close();
        flushDeletes();
        QVERIFY(!frmpIndex);
    }

    void theStatusBarFollowsTheServer() {
        m_form->ZConnection.params().port = 1;  // windows opened now cannot reach the server
        CMessages::setSink([](QWidget*, QMessageBox::Icon, const QString&, const QString&,
                              QMessageBox::StandardButtons) { return QMessageBox::Ok; });
        m_form->menuItem("PlanStatMenuItem")->trigger();
        build(PlanStat, [] { PlanStat->ExecPlanStatClick(); });
        QVERIFY2(m_form->statusText(1).startsWith(QStringLiteral("Нет связи с БД")), qPrintable(m_form->statusText(1)));
        PlanStat->close();
        flushDeletes();
        m_form->ZConnection.params().port = CTestDb::port();
        m_form->menuItem("PlanStatMenuItem")->trigger();
        build(PlanStat, [] { PlanStat->ExecPlanStatClick(); });
        QVERIFY(m_form->statusText(1).startsWith(QStringLiteral("Подключен к БД")));
        PlanStat->close();
        flushDeletes();
        CMessages::setSink({});
    }

    void theTraceShowsWhatABuildSends() {
        m_form->SQL1Click();
        m_form->menuItem("PlanStatMenuItem")->trigger();
        build(PlanStat, [] { PlanStat->ExecPlanStatClick(); });
        QTRY_VERIFY(Form_Log->Memo->toPlainText().contains(QStringLiteral(" from  dstats where  date>=")));
        PlanStat->close();
        Form_Log->close();
        flushDeletes();
    }

    void planStatDatesAndFooter() {
        m_form->menuItem("PlanStatMenuItem")->trigger();
        TPlanStat* w = PlanStat;
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        w->FromDate->setDate(w->ToDate->date().addDays(1));
        QCOMPARE(w->ToDate->date(), w->FromDate->date());
        w->FromDate->setDate(QDate(2024, 8, 29));
        w->ToDate->setDate(QDate(2024, 8, 31));
        build(w, [w] { w->ExecPlanStatClick(); });
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика ЦКС-Ж с 29.08.2024 по 31.08.2024"));
        QCOMPARE(w->Grid->model()->rowCount(), 3);
        QCOMPARE(w->Grid->footerTexts().mid(0, 2), QStringList({"Итого", "216"}));
        QVERIFY(w->DoExcelButton->isEnabled());
        w->FromDate->setDate(QDate(2024, 8, 30));  // a change of dates keeps the export
        QVERIFY(w->DoExcelButton->isEnabled());

        // The chart beside the grid draws the same days; a new build empties it until it ends.
        QCOMPARE(w->Pages->count(), 2);
        QCOMPARE(w->Pages->tabText(0), QStringLiteral("Таблица"));
        QCOMPARE(w->Pages->tabText(1), QStringLiteral("График"));
        QCOMPARE(w->Pages->widget(1), w->Chart);
        QCOMPARE(chartPoints(w), QList<int>({3, 3}));
        QCOMPARE(w->Chart->chart()->title(), w->windowTitle());
        QSignalSpy ended(w, &CReportWindow::buildEnded);
        w->ExecPlanStatClick();
        QCOMPARE(chartPoints(w), QList<int>({0, 0}));
        QVERIFY(ended.wait(20000));
        QCOMPARE(chartPoints(w), QList<int>({2, 2}));
        w->close();
        flushDeletes();
        QVERIFY(!PlanStat);
    }
};

QTEST_MAIN(TestDailyWindows)
#include "test_dailywindows.moc"
