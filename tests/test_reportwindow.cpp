// The report window base: background builds, Cancel, status and failures, and
// the keys that build and cancel.
#include "framework/Periods.h"
#include "framework/Report.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"
#include "widgets/ReportWindow.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace cks;

namespace {

// A report of the statements it is given; every select adds its first column as rows.
class CScriptedReport : public CReport {
public:
    CScriptedReport(QList<CStatement> statements, QString title)
        : m_statements(std::move(statements)), m_title(std::move(title)) {}
    QString title() const override { return m_title; }
    QString templateName() const override { return QString(); }
    // The context is ignored, so the same script runs whatever session or period the window passes
    // in.
    QList<CStatement> statements(const CReportContext&) const override { return m_statements; }
    // One column, to match readSelect(), which adds rows of a single cell. A script whose selects
    // return more columns shows just the first.
    CReportTable layout(const CReportContext&) const override {
        CReportTable table;
        table.addColumn(QStringLiteral("Число"), 60, CColumnFormat::Integer);
        return table;
    }
    void exportTo(CSheet&, const CReportTable&, const CReportContext&) const override {}

protected:
    // The select's number is ignored, so the rows of several selects gather in one table in the
    // order the selects ran. kQuickSelect alone gives two rows, 42 and 43.
    void readSelect(int, CQuery& rows, CReportTable& table) const override {
        while (rows.next()) table.addRow({rows.text(0)});
    }

private:
    QList<CStatement> m_statements;
    QString m_title;
};

// A window over a period, August 2024 at first, whose built report's caption names it.
class CScriptedWindow : public CReportWindow {
public:
    CScriptedWindow(const CWindowContext& context, QList<CStatement> script)
        : CReportWindow(context, QStringLiteral("Проба")), statements(std::move(script)) {
        panel()->addLabel(QStringLiteral("с"));
        fromDate = panel()->addDate(QDate(2024, 8, 1));
        panel()->addLabel(QStringLiteral("по"));
        toDate = panel()->addDate(QDate(2024, 8, 31));
        buildButton = panel()->addButton(QStringLiteral("Сформировать"));
        exportButton = panel()->addButton(QStringLiteral("Печатать"));
        // Tells the base which buttons build and export. The key tests rely on this, since they
        // press keys and expect the build button to answer.
        setButtons(buildButton, exportButton, false);
        connect(buildButton, &QPushButton::clicked, this, &CScriptedWindow::build);
    }
    // Lets a test start a build without a click. The button's click comes through here too, so
    // both ways run the same code.
    void build() { startBuild(); }

    // Public so that a test can give the same window another script between two builds.
    // configuredReport() copies it, so a report already made keeps the script it got.
    QList<CStatement> statements;
    QDateEdit* fromDate;
    QDateEdit* toDate;
    QPushButton* buildButton;
    QPushButton* exportButton;

protected:
    // Makes a new report from the script and the two dates as they stand at the call. The title is
    // put together here, as in "Проба с 01.08.2024 по 31.08.2024", so moving a date afterwards
    // does not change a report that exists.
    std::shared_ptr<CReport> configuredReport() const override {
        return std::make_shared<CScriptedReport>(
            statements, QStringLiteral("Проба ") + shownPeriod(fromDate->date(), toDate->date()));
    }
};

// The line over a window's grid when a build found nothing; null before there is one.
QLabel* emptyNotice(const CScriptedWindow& w) {
    return w.Grid->viewport()->findChild<QLabel*>(QStringLiteral("EmptyNotice"));
}

// A window shown and active, its keys going where a user's would.
void showActive(CScriptedWindow& w) {
    w.resize(900, 400);
    w.show();
    // Shortcuts and keyboard focus work in an active window, so the key tests have to wait for
    // this and not merely for the window to be shown.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Twenty seconds is far beyond the waits of the tests, so a build that ends within one second
// ended because it was cancelled. slowQueriesRunning() finds this select by its opening words:
// change both together.
const CStatement kSlowSelect{CStatement::Kind::Select, QStringLiteral("select 7, sleep(:seconds)"),
                             {{QStringLiteral(":seconds"), 20}}};
const CStatement kQuickSelect{CStatement::Kind::Select, QStringLiteral("select 42 union all select 43"), {}};
// Nothing found, after a while.
const CStatement kEmptySelect{CStatement::Kind::Select, QStringLiteral("select 1 from dual where sleep(0.3) = 1"), {}};

}  // namespace

// Each test builds its own window on the shared test database and drives it through build(),
// clicks or keys. What the window says in message boxes and about the connection is collected in
// m_messages and m_states, which init() empties before every test.
class TestReportWindow : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("reportwindow")};
    QStringList m_messages;
    // One entry for each report of the connection's state: whether it is connected, and the text
    // that came with it.
    QList<std::pair<bool, QString>> m_states;

    CWindowContext context(const CConnectionParams& params) {
        CWindowContext context;
        context.connection = params;
        context.session = [] { return CReportContext{QStringLiteral("205")}; };
        // The callback writes into this test object, so a window must not outlive it. The tests
        // keep their windows as locals.
        context.connectionState = [this](bool connected, const QString& text) { m_states << std::pair{connected, text}; };
        return context;
    }
    std::unique_ptr<CScriptedWindow> window(QList<CStatement> statements) {
        return std::make_unique<CScriptedWindow>(context(m_db.reportParams()), std::move(statements));
    }
    // Sessions of the server still running the slow select.
    int slowQueriesRunning() const {
        // The pattern is tied to the start of the statement, so this query, which starts with
        // "select count", does not count itself. The count covers the whole server, which is why
        // the tests that start the slow select wait until it is gone before they end.
        return m_db.value("select count(*) from information_schema.processlist where info like 'select 7, sleep%'")
            .toInt();
    }
    // Asks every 20 ms and keeps the event loop turning meanwhile, so a cancel in progress can
    // finish. The time is looked at after a count that still found the select, so with none
    // running the answer is true at once, whatever the limit.
    bool slowQueryGoneWithin(int milliseconds) const {
        QElapsedTimer waited;
        waited.start();
        while (slowQueriesRunning() > 0) {
            if (waited.elapsed() > milliseconds) return false;
            QTest::qWait(20);
        }
        return true;
    }
    static void runToEnd(CScriptedWindow& w) {
        // The spy must exist before the build starts. Its wait() answers to signals that arrive
        // after it is called, so this helper relies on buildEnded coming through the event loop
        // and not from inside build().
        QSignalSpy ended(&w, &CReportWindow::buildEnded);
        w.build();
        QVERIFY(ended.wait(10000));
    }

private slots:
    void init() {
        m_messages.clear();
        m_states.clear();
        // Takes the place of the real message boxes, which would wait for a user and hang the
        // test. The text is kept and the answer is Ok straight away.
        CMessages::setSink([this](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons) {
            m_messages << text;
            return QMessageBox::Ok;
        });
    }
    // The sink holds a pointer to this object, so it is taken out before the object goes.
    void cleanupTestCase() { CMessages::setSink({}); }

    void slowBuildKeepsTheWindowLiveAndCancelStopsTheServer() {
        auto w = window({kQuickSelect});
        runToEnd(*w);
        QCOMPARE(w->Grid->model()->rowCount(), 2);

        auto slow = window({kSlowSelect});
        QSignalSpy ended(slow.get(), &CReportWindow::buildEnded);
        slow->build();
        QVERIFY(slow->isBuilding());
        // This window is never shown, so isVisible() would be false for its children.
        // isVisibleTo() asks whether the button would be seen if the window were.
        QVERIFY(slow->cancelButton()->isVisibleTo(slow.get()));
        QVERIFY(slow->statusText().startsWith(QStringLiteral("Формирование")));

        // The event loop keeps turning while the server works.
        qint64 longestGap = 0;
        // The timer should fire every 10 ms, and restart() gives the time since the last tick. If
        // the window's thread were held up for 500 ms, one tick would come that much late and
        // longestGap would be about 500, over the limit of 100.
        QElapsedTimer sinceTick, running;
        QTimer ticker;
        ticker.setInterval(10);
        connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
        });
        sinceTick.start();
        running.start();
        ticker.start();
        while (running.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ticker.stop();
        QVERIFY2(longestGap < 100, qPrintable(QString::number(longestGap)));
        // Proves that the server was at work during those 600 ms; without a running select the
        // short gaps would say nothing.
        QCOMPARE(slowQueriesRunning(), 1);

        QElapsedTimer cancelling;
        cancelling.start();
        QTest::mouseClick(slow->cancelButton(), Qt::LeftButton);
        // The signal may already have come during the click. wait() would then wait for a second
        // one in vain, so the count is asked first.
        QVERIFY(ended.count() == 1 || ended.wait(1000));
        QVERIFY(cancelling.elapsed() < 1000);
        QVERIFY(!slow->isBuilding());
        QCOMPARE(slow->statusText(), QStringLiteral("Отменено"));
        QCOMPARE(slow->Grid->model()->rowCount(), 0);  // no partial table
        QVERIFY(slow->buildButton->isEnabled());
        // "Отменено" in the window is not enough: the select must be gone from the server too,
        // where it could otherwise sleep on for the rest of its 20 seconds.
        QVERIFY(slowQueryGoneWithin(1000));
        // Nothing the thread still delivers reaches the window.
        QTest::qWait(200);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(slow->Grid->model()->rowCount(), 0);
        QVERIFY(m_messages.isEmpty());
    }

    void closingMidBuildCancelsIt() {
        auto w = window({kSlowSelect});
        w->build();
        // Closing before the select has reached the server would prove nothing, as the count would
        // be 0 from the start.
        QTRY_COMPARE_WITH_TIMEOUT(slowQueriesRunning(), 1, 5000);
        // Destroying the window is the closing meant here: the build has to be cancelled on that
        // path without a call of cancelBuild().
        w.reset();
        QVERIFY(slowQueryGoneWithin(1000));
    }

    void aNewBuildClearsTheOldTableAtOnce() {
        auto w = window({kQuickSelect});
        runToEnd(*w);
        QCOMPARE(w->Grid->model()->rowCount(), 2);
        w->statements = {kSlowSelect};
        w->build();
        // Checked right after build(), with no turn of the event loop between, so the old rows
        // must go inside the call and not when the first answer arrives.
        QCOMPARE(w->Grid->model()->rowCount(), 0);
        QVERIFY(w->table().rows.isEmpty());
        w->cancelBuild();
        QVERIFY(slowQueryGoneWithin(3000));
    }

    // A sorted table is the user's view of one build: the next comes in the report's order.
    void aBuildComesInItsOwnOrderAndTheGridsMenuRunsTheExport() {
        // The three orders differ for these values: the report gives 9, 100, 10, sorting by number
        // gives 9, 10, 100, and sorting as text would give 10, 100, 9. So the checks below can
        // tell which order is shown.
        auto w = window(
            {{CStatement::Kind::Select, QStringLiteral("select 9 union all select 100 union all select 10"), {}}});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        runToEnd(*w);
        const auto numbers = [&w] {
            QStringList texts;
            const QAbstractItemModel* rows = w->Grid->model();
            for (int r = 0; r < rows->rowCount(); ++r) texts << rows->index(r, 0).data().toString();
            return texts;
        };
        QHeaderView* titles = w->Grid->horizontalHeader();
        // The middle of the title, away from its edges, where a press would take hold of the
        // column's width instead of sorting.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, {titles->sectionSize(0) / 2, titles->height() / 2});
        QCOMPARE(numbers(), QStringList({"9", "10", "100"}));
        runToEnd(*w);
        QCOMPARE(numbers(), QStringList({"9", "100", "10"}));
        QVERIFY(!titles->isSortIndicatorShown());

        // No template: the window offers no export, nor does its grid.
        QVERIFY(!w->exportButton->isEnabled());
        QVERIFY(reporttest::chooseFromContextMenu(w->Grid->viewport(), {5, 5}, QString()).contains("(Экспорт в Calc)"));
        // Enabled by hand so that the menu's entry can be chosen. The choice has to arrive as one
        // click of the button, so the menu follows whatever the button does.
        w->exportButton->setEnabled(true);
        QSignalSpy exported(w->exportButton, &QPushButton::clicked);
        reporttest::chooseFromContextMenu(w->Grid->viewport(), {5, 5}, QStringLiteral("Экспорт в Calc"));
        QCOMPARE(exported.count(), 1);
    }

    void aFailedStepIsShownAndTheBuildGoesOn() {
        // A failed Work step and a failed Select are told differently: the step's error goes to
        // the status text and the later select still fills the table, while a failed select brings
        // a message box, as the next test shows.
        auto w = window({{CStatement::Kind::Work, QStringLiteral("insert into no_such_table values (1)"), {}},
                         kQuickSelect});
        runToEnd(*w);
        QCOMPARE(w->Grid->model()->rowCount(), 2);
        QVERIFY2(w->statusText().contains(QStringLiteral("no_such_table")), qPrintable(w->statusText()));
        QVERIFY(m_messages.isEmpty());
    }

    void aFailedSelectShowsTheServersText() {
        auto w = window({{CStatement::Kind::Select, QStringLiteral("select * from no_such_table"), {}}});
        runToEnd(*w);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("no_such_table")));
        QCOMPARE(w->Grid->model()->rowCount(), 0);
        QVERIFY(w->buildButton->isEnabled());
        QCOMPARE(m_states.size(), 1);
        QVERIFY(m_states[0].first);  // the server answered
    }

    // Cancel and the busy bar stand before the status text: the steps' texts of
    // different lengths move neither.
    void cancelStaysInPlaceWhileTheTextChanges() {
        // Two steps of 0.4 seconds with a long and a short text. The loop below looks about every
        // 20 ms, so it has time to see both.
        auto w = window({{CStatement::Kind::Work, QStringLiteral("do sleep(0.4)"), {},
                          QStringLiteral("Отбор телеграмм по каналам и направлениям обслуживаемой зоны")},
                         {CStatement::Kind::Work, QStringLiteral("do sleep(0.4)"), {}, QStringLiteral("Итоги")},
                         kQuickSelect});
        showActive(*w);
        auto* busy = w->findChild<QProgressBar*>(QStringLiteral("BuildBusy"));
        QVERIFY(busy && !busy->isVisible());
        QSignalSpy ended(w.get(), &CReportWindow::buildEnded);
        w->build();
        QTRY_VERIFY(w->cancelButton()->isVisible() && busy->isVisible());
        QTest::qWait(50);  // laid out with Cancel shown
        const QPoint cancelAt = w->cancelButton()->mapTo(w.get(), QPoint());
        const QPoint busyAt = busy->mapTo(w.get(), QPoint());
        QSet<QString> steps;
        while (ended.isEmpty()) {
            // The text is cut at the ellipsis, so whatever follows it does not make the same step
            // count twice.
            steps << w->statusText().section(QStringLiteral("…"), 0, 0);
            QCOMPARE(w->cancelButton()->mapTo(w.get(), QPoint()), cancelAt);
            QCOMPARE(busy->mapTo(w.get(), QPoint()), busyAt);
            QTest::qWait(20);
        }
        // With a single text seen, the unmoved positions would prove nothing.
        QVERIFY2(steps.size() >= 2, qPrintable(QStringList(steps.values()).join(" | ")));
        QVERIFY(!w->cancelButton()->isVisible() && !busy->isVisible());
    }

    // The caption names a period only over a report built for it.
    void aFailedOrCancelledBuildNamesNoPeriod() {
        auto w = window({kQuickSelect});
        runToEnd(*w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Проба с 01.08.2024 по 31.08.2024"));
        w->statements = {{CStatement::Kind::Select, QStringLiteral("select * from no_such_table"), {}}};
        runToEnd(*w);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Проба"));

        w->statements = {kSlowSelect};
        w->build();
        // The running build already names its period in the caption; cancelling takes it back to
        // the bare title.
        QCOMPARE(w->windowTitle(), QStringLiteral("Проба с 01.08.2024 по 31.08.2024"));
        QSignalSpy ended(w.get(), &CReportWindow::buildEnded);
        w->cancelBuild();
        QVERIFY(ended.count() == 1 || ended.wait(1000));
        QCOMPARE(w->windowTitle(), QStringLiteral("Проба"));
        QVERIFY(slowQueryGoneWithin(1000));
    }

    // "Нет данных за период …" over the grid, with the period the build was started
    // with, also when the dates changed meanwhile; counts of nothing but 0 (or 0.0)
    // are nothing found either, and a table with a count takes the line away.
    void aBuildThatFindsNothingSaysSo() {
        // sleep(0.3) returns 0, so the select's condition is false and no row comes. The pause
        // leaves time to change the date while the build runs.
        auto w = window({kEmptySelect});
        showActive(*w);
        QSignalSpy ended(w.get(), &CReportWindow::buildEnded);
        w->build();
        // The notice of this build must still start at 01.08.2024. July shows up in the notice of
        // a later build, which is started with it.
        w->fromDate->setDate(QDate(2024, 7, 1));
        QVERIFY(ended.wait(10000));
        QLabel* notice = emptyNotice(*w);
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Нет данных за период с 01.08.2024 по 31.08.2024"));
        const QRect rows = w->Grid->viewport()->rect();
        QVERIFY(rows.contains(notice->geometry()));
        // Whole pixels: centring an odd width in an even one may be off by one.
        QVERIFY(qAbs(notice->geometry().center().x() - rows.center().x()) <= 1);

        w->statements = {kQuickSelect};
        runToEnd(*w);
        QVERIFY(!notice->isVisible());
        w->statements = {{CStatement::Kind::Select, QStringLiteral("select 0"), {}}};
        runToEnd(*w);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Нет данных за период с 01.07.2024 по 31.08.2024"));
        w->statements = {{CStatement::Kind::Select, QStringLiteral("select '0.0'"), {}}};  // a share of nothing
        runToEnd(*w);
        QVERIFY(notice->isVisible());
        w->build();  // a new build: the old answer goes
        QVERIFY(!notice->isVisible());
        // Lets the last build end before the window is destroyed. A spy made after build() is in
        // time, since the end comes through the event loop.
        QVERIFY(QSignalSpy(w.get(), &CReportWindow::buildEnded).wait(10000));
    }

    // F5, Ctrl+Enter (both Enter keys) and Enter in a date press the build button.
    void keysThatBuild_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("inTheDate");
        QTest::newRow("F5 in the grid") << int(Qt::Key_F5) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        // Qt has two codes for the two keys, Key_Return for the main one and Key_Enter for the
        // keypad, which also carries the keypad modifier. A shortcut for one does not cover the
        // other.
        QTest::newRow("Ctrl+keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier) << false;
        QTest::newRow("Enter in the date") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
        QTest::newRow("F5 in the date") << int(Qt::Key_F5) << Qt::KeyboardModifiers() << true;
    }
    void keysThatBuild() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, inTheDate);
        auto w = window({kQuickSelect});
        showActive(*w);
        QWidget* focus = inTheDate ? static_cast<QWidget*>(w->toDate) : w->Grid;
        focus->setFocus();
        QSignalSpy ended(w.get(), &CReportWindow::buildEnded);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        // keyClick() delivers the key before it returns, so the build must have started by now.
        QVERIFY(w->isBuilding());
        QVERIFY(ended.wait(10000));
        QCOMPARE(w->Grid->model()->rowCount(), 2);
        // A disabled build button is not pressed by a key either.
        w->buildButton->setEnabled(false);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        QVERIFY(!w->isBuilding());
    }

    void escapeCancelsARunningBuild() {
        auto w = window({kSlowSelect});
        showActive(*w);
        w->fromDate->setFocus();
        // With no build running, Escape must leave the status empty and not write "Отменено".
        QTest::keyClick(w->fromDate, Qt::Key_Escape);  // nothing to cancel
        QVERIFY(w->statusText().isEmpty());
        QSignalSpy ended(w.get(), &CReportWindow::buildEnded);
        QTest::keyClick(w->fromDate, Qt::Key_F5);
        QTRY_COMPARE_WITH_TIMEOUT(slowQueriesRunning(), 1, 5000);
        QTest::keyClick(w->fromDate, Qt::Key_Escape);
        QVERIFY(ended.count() == 1 || ended.wait(1000));
        QCOMPARE(w->statusText(), QStringLiteral("Отменено"));
        QVERIFY(slowQueryGoneWithin(1000));
    }

    void anUnreachableServerIsTold() {
        CConnectionParams params = m_db.reportParams();
        params.port = 1;  // nothing listens there
        CScriptedWindow w(context(params), {kQuickSelect});
        runToEnd(w);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(!m_messages[0].isEmpty());
        // One report of the state, and it says not connected. A select that the server refuses
        // gives true instead, since there the server did answer.
        QCOMPARE(m_states.size(), 1);
        QVERIFY(!m_states[0].first);
    }
};

QTEST_MAIN(TestReportWindow)
#include "test_reportwindow.moc"
