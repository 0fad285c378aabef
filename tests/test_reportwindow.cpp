// The report window base: background builds, Cancel, status and failures.
#include "framework/Report.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"
#include "widgets/ReportWindow.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace cks;

namespace {

// A report of the statements it is given; every select adds its first column as rows.
class CScriptedReport : public CReport {
public:
    explicit CScriptedReport(QList<CStatement> statements) : m_statements(std::move(statements)) {}
    QString title() const override { return QStringLiteral("Проба"); }
    QString templateName() const override { return QString(); }
    QList<CStatement> statements(const CReportContext&) const override { return m_statements; }
    CReportTable layout(const CReportContext&) const override {
        CReportTable table;
        table.addColumn(QStringLiteral("Число"), 60, CColumnFormat::Integer);
        return table;
    }
    void exportTo(CSheet&, const CReportTable&, const CReportContext&) const override {}

protected:
    void readSelect(int, CQuery& rows, CReportTable& table) const override {
        while (rows.next()) table.addRow({rows.text(0)});
    }

private:
    QList<CStatement> m_statements;
};

class CScriptedWindow : public CReportWindow {
public:
    CScriptedWindow(const CWindowContext& context, QList<CStatement> script)
        : CReportWindow(context, QStringLiteral("Проба")), statements(std::move(script)) {
        buildButton = panel()->addButton(QStringLiteral("Сформировать"));
        exportButton = panel()->addButton(QStringLiteral("Печатать"));
        setButtons(buildButton, exportButton, false);
    }
    void build() { startBuild(); }

    QList<CStatement> statements;
    QPushButton* buildButton;
    QPushButton* exportButton;

protected:
    std::shared_ptr<CReport> configuredReport() const override {
        return std::make_shared<CScriptedReport>(statements);
    }
};

const CStatement kSlowSelect{CStatement::Kind::Select, QStringLiteral("select 7, sleep(:seconds)"),
                             {{QStringLiteral(":seconds"), 20}}};
const CStatement kQuickSelect{CStatement::Kind::Select, QStringLiteral("select 42 union all select 43"), {}};

}  // namespace

class TestReportWindow : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("reportwindow")};
    QStringList m_messages;
    QList<std::pair<bool, QString>> m_states;

    CWindowContext context(const CConnectionParams& params) {
        CWindowContext context;
        context.connection = params;
        context.session = [] { return CReportContext{QStringLiteral("205")}; };
        context.connectionState = [this](bool connected, const QString& text) { m_states << std::pair{connected, text}; };
        return context;
    }
    std::unique_ptr<CScriptedWindow> window(QList<CStatement> statements) {
        return std::make_unique<CScriptedWindow>(context(m_db.reportParams()), std::move(statements));
    }
    // Sessions of the server still running the slow select.
    int slowQueriesRunning() const {
        return m_db.value("select count(*) from information_schema.processlist where info like 'select 7, sleep%'")
            .toInt();
    }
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
        QSignalSpy ended(&w, &CReportWindow::buildEnded);
        w.build();
        QVERIFY(ended.wait(10000));
    }

private slots:
    void init() {
        m_messages.clear();
        m_states.clear();
        CMessages::setSink([this](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons) {
            m_messages << text;
            return QMessageBox::Ok;
        });
    }
    void cleanupTestCase() { CMessages::setSink({}); }

    void slowBuildKeepsTheWindowLiveAndCancelStopsTheServer() {
        auto w = window({kQuickSelect});
        runToEnd(*w);
        QCOMPARE(w->Grid->model()->rowCount(), 2);

        auto slow = window({kSlowSelect});
        QSignalSpy ended(slow.get(), &CReportWindow::buildEnded);
        slow->build();
        QVERIFY(slow->isBuilding());
        QVERIFY(slow->cancelButton()->isVisibleTo(slow.get()));
        QVERIFY(slow->statusText().startsWith(QStringLiteral("Формирование")));

        // The event loop keeps turning while the server works.
        qint64 longestGap = 0;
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
        QCOMPARE(slowQueriesRunning(), 1);

        QElapsedTimer cancelling;
        cancelling.start();
        QTest::mouseClick(slow->cancelButton(), Qt::LeftButton);
        QVERIFY(ended.count() == 1 || ended.wait(1000));
        QVERIFY(cancelling.elapsed() < 1000);
        QVERIFY(!slow->isBuilding());
        QCOMPARE(slow->statusText(), QStringLiteral("Отменено"));
        QCOMPARE(slow->Grid->model()->rowCount(), 0);  // no partial table
        QVERIFY(slow->buildButton->isEnabled());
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
        QTRY_COMPARE_WITH_TIMEOUT(slowQueriesRunning(), 1, 5000);
        w.reset();
        QVERIFY(slowQueryGoneWithin(1000));
    }

    void aNewBuildClearsTheOldTableAtOnce() {
        auto w = window({kQuickSelect});
        runToEnd(*w);
        QCOMPARE(w->Grid->model()->rowCount(), 2);
        w->statements = {kSlowSelect};
        w->build();
        QCOMPARE(w->Grid->model()->rowCount(), 0);
        QVERIFY(w->table().rows.isEmpty());
        w->cancelBuild();
        QVERIFY(slowQueryGoneWithin(3000));
    }

    // A sorted table is the user's view of one build: the next comes in the report's order.
    void aBuildComesInItsOwnOrderAndTheGridsMenuRunsTheExport() {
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
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, {titles->sectionSize(0) / 2, titles->height() / 2});
        QCOMPARE(numbers(), QStringList({"9", "10", "100"}));
        runToEnd(*w);
        QCOMPARE(numbers(), QStringList({"9", "100", "10"}));
        QVERIFY(!titles->isSortIndicatorShown());

        // No template: the window offers no export, nor does its grid.
        QVERIFY(!w->exportButton->isEnabled());
        QVERIFY(reporttest::chooseFromContextMenu(w->Grid->viewport(), {5, 5}, QString()).contains("(Экспорт в Calc)"));
        w->exportButton->setEnabled(true);
        QSignalSpy exported(w->exportButton, &QPushButton::clicked);
        reporttest::chooseFromContextMenu(w->Grid->viewport(), {5, 5}, QStringLiteral("Экспорт в Calc"));
        QCOMPARE(exported.count(), 1);
    }

    void aFailedStepIsShownAndTheBuildGoesOn() {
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

    void anUnreachableServerIsTold() {
        CConnectionParams params = m_db.reportParams();
        params.port = 1;  // nothing listens there
        CScriptedWindow w(context(params), {kQuickSelect});
        runToEnd(w);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(!m_messages[0].isEmpty());
        QCOMPARE(m_states.size(), 1);
        QVERIFY(!m_states[0].first);
    }
};

QTEST_MAIN(TestReportWindow)
#include "test_reportwindow.moc"
