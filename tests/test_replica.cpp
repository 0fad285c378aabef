// Reports on a read replica of the test server (started by the db_replica fixture):
// they equal the primary's, a change on the primary reaches them, the lag and the
// changes not there yet are shown, editors keep saving on the primary, and a
// replica that is down or lost is asked about in the window (once for its outage,
// if the user likes) and ends the runner with 1 unless the primary may build.
#include "app/Catalog.h"
#include "app/Main.h"
#include "core/Globals.h"
#include "framework/Registry.h"
#include "input/Zibzone.h"
#include "reports/daily/Daystat.h"
#include "tests/support/EditorTesting.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

using namespace cks;

namespace {

const QString kReplicaHost = QStringLiteral("127.0.0.1");
// The replica runs beside the primary: messages name its port.
const QString kReplicaName = kReplicaHost + QLatin1Char(':') + QString::number(CKS_TEST_REPLICA_PORT);
const QString kReplicaStatus = QStringLiteral("Отчёты: ") + kReplicaName;
const QStringList kDayStat{"daystat", "--date", "2024-08-30"};
const QStringList kOnReplica{"--reports-host", kReplicaHost, "--reports-port", QString::number(CKS_TEST_REPLICA_PORT)};
const QStringList kOnPrimary{"--primary"};

// One more telegram of the fixture's day, in on 205094/01.
const QString kOneMoreTelegram = QStringLiteral(
    "insert into tlg(r_date, r_time, r_zone, r_direct, r_channel, s_date, s_zone, s_direct, s_channel, nettype, "
    "netindex, src_index, source_cks, category, is_slowed, waitsec) values ('2024-08-30','13:00:00','205','094',"
    "'01','2024-08-30','205','094','02',1,'205001','212001','212','П',0,10)");

struct Run {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

QString osUser() { return QString::fromLocal8Bit(getpwuid(geteuid())->pw_name); }

}  // namespace

class TestReplica : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("replica")};  // t_replica: the one database the replica takes
    QStringList m_messages;
    // The question whether to build on the primary, as the window asked it.
    struct Question {
        QString text;  // "caption: text"
        QStringList answers;
        bool busyBarShown = true;
        QString statusAsked;  // the window's status when asked, and a moment later
        QString statusLater;
    };
    enum Answer { kThisOnce, kWhileDown, kNo };
    QList<Question> m_questions;
    Answer m_answer = kNo;
    bool m_replicaDown = false;

    // A session of the replica's administrator, over its socket.
    static QSqlDatabase replicaAdmin(const QString& name) {
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                                       : QSqlDatabase::addDatabase("QMYSQL", name);
        if (!db.isOpen()) {
            db.setUserName(osUser());
            db.setConnectOptions(QStringLiteral("UNIX_SOCKET=" CKS_TEST_REPLICA_DIR "/mysqld.sock"));
            if (!db.open()) qFatal("replica admin connection failed: %s", qPrintable(db.lastError().text()));
        }
        return db;
    }

    // A statement on the replica as its administrator; the first column of its first row.
    static QString onReplica(const QString& sql, const QVariant& value = QVariant()) {
        QSqlQuery query(replicaAdmin("replica-admin"));
        query.prepare(sql);
        if (value.isValid()) query.addBindValue(value);
        if (!query.exec()) qFatal("on the replica: %s", qPrintable(query.lastError().text()));
        return query.next() ? query.value(0).toString() : QString();
    }

    // Waits until the replica has everything the primary has now.
    void waitForReplica() {
        const QString position = m_db.value("select @@gtid_binlog_pos");
        QCOMPARE(onReplica("select master_gtid_wait(?, 60)", position), QStringLiteral("0"));
    }

    void startRunner(QProcess& process, const QStringList& server, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CKSSTAT_PASSWORD", m_db.reportParams().password);
        environment.insert("CKSSTAT_SETTINGS", "/dev/null");
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CKS_RUNNER), QStringList{"--host", "127.0.0.1", "--port",
                                                             QString::number(CTestDb::port()), "--database",
                                                             m_db.name()} +
                                                      server + arguments + QStringList{"--csv", "-"});
    }

    static Run ended(QProcess& process) {
        if (!process.waitForFinished(60000)) return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                QString::fromUtf8(process.readAllStandardError())};
    }

    Run runner(const QStringList& server, const QStringList& arguments) {
        QProcess process;
        startRunner(process, server, arguments);
        return ended(process);
    }

    // The replica's server stopped, or started again (made anew from the primary).
    void setReplicaRunning(bool running) {
        if (running != m_replicaDown) return;
        // The administrator's sessions end with the server.
        for (const char* name : {"replica-admin", "replica-lock"})
            if (QSqlDatabase::contains(name)) QSqlDatabase::database(name, false).close();
        QProcess script;
        const QString db = qEnvironmentVariable("CKSSTAT_REPO") + "/scripts/db.sh";
        script.start("bash", running ? QStringList{db, "start-replica", "--dir", CKS_TEST_REPLICA_DIR, "--port",
                                                   QString::number(CKS_TEST_REPLICA_PORT), "--primary",
                                                   qEnvironmentVariable("CKSSTAT_TEST_DB_DIR"), "--db", m_db.name()}
                                     : QStringList{db, "stop", "--dir", CKS_TEST_REPLICA_DIR});
        QVERIFY2(script.waitForFinished(120000) && script.exitCode() == 0, script.readAllStandardError().constData());
        m_replicaDown = !running;
    }

    // The main window on the test database with the replica as its reports server,
    // watching it often; in editor mode with the editor account.
    std::unique_ptr<TMainForm> mainForm(bool editorMode = false) {
        CommandLine = editorMode ? QStringLiteral("-E") : QString();
        CAppSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = CTestDb::port();
        settings.database = m_db.name();
        settings.editorUser = m_db.editorParams().user;
        settings.reports.host = kReplicaHost;
        settings.reports.port = CKS_TEST_REPLICA_PORT;
        CRegistry registry;
        registerReportAreas(registry);
        auto form = std::make_unique<TMainForm>(
            settings, CStartCredentials{m_db.reportParams().password, settings.editorUser, m_db.editorParams().password},
            registry);
        form->replicaMonitor()->setInterval(300);
        return form;
    }

    // "По каналам" for the fixture's day, built; its status.
    QString buildDayStat(TMainForm& form) {
        form.menuItem("DayStatMenuItem")->trigger();
        DayStat->TlgDate->setDate(QDate(2024, 8, 30));
        if (!reporttest::buildEnds(DayStat, [] { DayStat->ExecDayStatClick(); })) return QStringLiteral("not ended");
        return DayStat->statusText();
    }

private slots:
    void initTestCase() {
        m_db.loadFixture("daily_fixture.sql");
        AppDir = qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + '/';
        CMessages::setSink([this](QWidget*, QMessageBox::Icon, const QString& caption, const QString& text,
                                  QMessageBox::StandardButtons buttons) {
            m_messages << caption + ": " + text;
            return QMessageBox::Ok;
        });
        CMessages::setChoiceSink(
            [this](QWidget* window, const QString& caption, const QString& text, const QStringList& answers) {
                Question question{caption + ": " + text, answers};
                const auto* busy = window->findChild<QProgressBar*>("BuildBusy");
                const auto* status = window->findChild<QLabel*>("BuildStatus");
                question.busyBarShown = !busy || !busy->isHidden();
                question.statusAsked = status ? status->text() : QString();
                QTest::qWait(300);  // a build's time still running behind the box would move meanwhile
                question.statusLater = status ? status->text() : QString();
                m_questions << question;
                return int(m_answer);
            });
        waitForReplica();
    }
    void init() {
        m_messages.clear();
        m_questions.clear();
    }
    // Replication running and caught up, whatever a test did to it.
    void cleanup() {
        CommandLine.clear();
        if (m_replicaDown) return;
        if (QSqlDatabase::contains("replica-lock")) QSqlDatabase::database("replica-lock").close();
        onReplica("start replica");
        waitForReplica();
    }

    void aReportOnTheReplicaEqualsThePrimarys_data() {
        QTest::addColumn<QStringList>("report");
        QTest::newRow("exchange by channel") << kDayStat;
        QTest::newRow("exchange by index") << QStringList{"pindex", "--date", "2024-08-30", "--to", "2024-08-31"};
        QTest::newRow("general statistics") << QStringList{"planstat", "--from", "2024-08-29", "--to", "2024-08-31"};
    }
    void aReportOnTheReplicaEqualsThePrimarys() {
        QFETCH(QStringList, report);
        const Run replica = runner(kOnReplica, report);
        const Run primary = runner(kOnPrimary, report);
        QVERIFY2(replica.exitCode == 0, qPrintable(replica.err));
        QVERIFY2(primary.exitCode == 0, qPrintable(primary.err));
        QVERIFY(replica.out.count('\n') > 2);
        QCOMPARE(replica.out, primary.out);
        QCOMPARE(replica.err, QString());  // caught up: nothing to say about the data
    }

    void aChangeOnThePrimaryReachesTheReplica() {
        onReplica("stop replica sql_thread");
        const Run before = runner(kOnReplica, kDayStat);
        m_db.exec(kOneMoreTelegram);
        const Run primary = runner(kOnPrimary, kDayStat);
        QCOMPARE(primary.exitCode, 0);
        QVERIFY(primary.out != before.out);
        // The runner reads the replica, which has not applied it yet, and says why.
        const Run stale = runner(kOnReplica, kDayStat);
        QCOMPARE(stale.out, before.out);
        QVERIFY2(stale.err.contains("reports server " + kReplicaName + ": репликация остановлена"), qPrintable(stale.err));

        onReplica("start replica sql_thread");
        waitForReplica();
        QCOMPARE(runner(kOnReplica, kDayStat).out, primary.out);
    }

    void theStatusBarShowsTheLagWhileReplicationIsStopped() {
        const auto form = mainForm();
        QTRY_COMPARE_WITH_TIMEOUT(form->statusText(2), kReplicaStatus, 10000);
        onReplica("stop replica sql_thread");
        m_db.exec(kOneMoreTelegram);
        QTRY_VERIFY_WITH_TIMEOUT(
            form->statusText(2).startsWith(kReplicaStatus + " — репликация остановлена, реплика отстаёт на "), 20000);
        onReplica("start replica sql_thread");
        QTRY_COMPARE_WITH_TIMEOUT(form->statusText(2), kReplicaStatus, 20000);
    }

    void aReportOnALaggingReplicaTellsTheTimeOfItsData() {
        // A change stamped ten minutes ago that the replica cannot apply while the table
        // is locked there: it is ten minutes behind, whatever other tests do meanwhile.
        QVERIFY(QSqlQuery(replicaAdmin("replica-lock")).exec("lock tables t_replica.tlg read"));
        m_db.exec("set timestamp = unix_timestamp() - 600; " + kOneMoreTelegram + "; set timestamp = default");
        const auto form = mainForm();
        QTRY_VERIFY_WITH_TIMEOUT(form->statusText(2).startsWith(kReplicaStatus + " — реплика отстаёт на 10 мин"),
                                 20000);
        const QString status = buildDayStat(*form);
        const QRegularExpression dated(
            QStringLiteral("^Сформирован за .*; данные реплики на (\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d) "
                           "\\(отстаёт на 10 мин"));
        const QRegularExpressionMatch match = dated.match(status);
        QVERIFY2(match.hasMatch(), qPrintable(status));
        const QDateTime dataTime = QDateTime::fromString(match.captured(1), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        QVERIFY(qAbs(dataTime.secsTo(QDateTime::currentDateTime().addSecs(-600))) < 60);
        reporttest::closeWindow(DayStat);
    }

    void editorsSaveOnThePrimaryAndTheReplicaFollows() {
        const auto form = mainForm(true);
        QTRY_COMPARE_WITH_TIMEOUT(form->statusText(2), kReplicaStatus, 10000);
        onReplica("stop replica sql_thread");
        form->menuItem("miZibZone")->trigger();
        QVERIFY(frmZibZone);
        editortest::click(frmZibZone->DBNavigator1, CNavigatorButton::Insert);
        const int row = frmZibZone->DBGridEh1->currentIndex().row();
        QVERIFY(editortest::typeInto(frmZibZone->DBNavigator1, row, 0, "999"));
        QVERIFY(editortest::typeInto(frmZibZone->DBNavigator1, row, 1, "Новая"));
        QVERIFY(frmZibZone->DBNavigator1->post());
        // Saved on the primary; the read-only replica has it only by replication.
        QCOMPARE(m_db.value("select description from zibzone where ind = '999'"), QStringLiteral("Новая"));
        QCOMPARE(onReplica("select count(*) from t_replica.zibzone where ind = '999'"), QStringLiteral("0"));
        const QString pending = QStringLiteral("последние изменения ещё не дошли до реплики");
        QTRY_VERIFY_WITH_TIMEOUT(form->statusText(2).endsWith(", " + pending), 10000);
        // A report built meanwhile reads the replica as the reporting account and says what it lacks.
        QVERIFY2(buildDayStat(*form).endsWith("; " + pending), qPrintable(DayStat->statusText()));
        reporttest::closeWindow(DayStat);

        onReplica("start replica sql_thread");
        QTRY_COMPARE_WITH_TIMEOUT(form->statusText(2), kReplicaStatus, 20000);
        QCOMPARE(onReplica("select description from t_replica.zibzone where ind = '999'"), QStringLiteral("Новая"));
        frmZibZone->close();
        m_db.exec("delete from zibzone where ind = '999'");
    }

    // The choice to build on the primary for an outage is not ended by a reading that
    // may have reached the replica before it went down.
    void theChoiceOfThePrimaryOutlastsAReadingBegunBeforeIt() {
        CConnectionParams replica = m_db.reportParams();
        replica.host = kReplicaHost;
        replica.port = CKS_TEST_REPLICA_PORT;
        CReplicaMonitor monitor(m_db.reportParams(), replica);  // its first reading is under way
        monitor.useThePrimaryUntilBack();
        QSignalSpy read(&monitor, &CReplicaMonitor::changed);
        QVERIFY(read.wait(10000));
        QVERIFY(monitor.state().reachable());
        QVERIFY(monitor.usesThePrimary());
        monitor.checkNow();
        QVERIFY(read.wait(10000));
        QVERIFY(!monitor.usesThePrimary());
    }

    void aReplicaLostDuringARunnersBuild_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");  // a pattern of standard error
        const QString lost = "Связь с сервером отчётов " + kReplicaName + " прервалась во время построения, отчёт ";
        QTest::newRow("ends the run")
            << QStringList() << 1
            << QRegularExpression::escape(lost + "не построен (--fallback-primary строит его по основному серверу).") +
                   "\n\\S";
        // One line, the server's own words at its end.
        const QString builtAnew =
            "^cksstat-report: " +
            QRegularExpression::escape(lost + "строится заново по основному серверу (--fallback-primary): ") +
            "\\S.*\n";
        QTest::newRow("builds anew on the primary with --fallback-primary")
            << QStringList{"--fallback-primary"} << 0 << builtAnew;
        // A client library may tell a killed encrypted connection as a TLS failure.
        QTest::newRow("builds anew on the primary over TLS")
            << QStringList{"--fallback-primary", "--tls", "--tls-ca", CTestDb::caFile()} << 0 << builtAnew;
    }
    void aReplicaLostDuringARunnersBuild() {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        // The replica lacks a telegram the primary has: the output tells where it was read.
        onReplica("stop replica sql_thread");
        m_db.exec(kOneMoreTelegram);
        const Run primary = runner(kOnPrimary, kDayStat);
        QVERIFY(primary.out != runner(kOnReplica, kDayStat).out);

        // The build waits on the replica behind this lock until its connection is killed there.
        QSqlQuery lock(replicaAdmin("replica-lock"));
        QVERIFY(lock.exec("lock tables t_replica.tlg write"));
        QProcess process;
        startRunner(process, kOnReplica + options, kDayStat);
        QString session;
        QTRY_VERIFY_WITH_TIMEOUT(!(session = onReplica("select id from information_schema.processlist where user = "
                                                       "'veltstat' and state like 'Waiting for table%'"))
                                      .isEmpty(),
                                 20000);
        onReplica("kill connection ?", session.toULongLong());
        QTRY_COMPARE_WITH_TIMEOUT(
            onReplica("select count(*) from information_schema.processlist where id = ?", session),
            QStringLiteral("0"), 10000);
        QVERIFY(lock.exec("unlock tables"));

        const Run run = ended(process);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        QCOMPARE(run.out, exitCode == 0 ? primary.out : QByteArray());  // built on the primary, or nothing
        QVERIFY2(run.err.contains(QRegularExpression(said, QRegularExpression::MultilineOption)), qPrintable(run.err));
    }

    // It stops the replica.
    void aReplicaThatIsDownIsAskedAbout() {
        setReplicaRunning(false);
        const QString down = "Сервер отчётов " + kReplicaName + " не отвечает";
        const Run refused = runner(kOnReplica, kDayStat);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY(refused.out.isEmpty());
        QVERIFY2(refused.err.contains(down + ", отчёт не построен (--fallback-primary"), qPrintable(refused.err));
        const Run fallback = runner(kOnReplica + QStringList{"--fallback-primary"}, kDayStat);
        QCOMPARE(fallback.exitCode, 0);
        QCOMPARE(fallback.out, runner(kOnPrimary, kDayStat).out);
        QVERIFY2(fallback.err.startsWith("cksstat-report: " + down + ", отчёт строится по основному серверу "
                                         "(--fallback-primary): "),
                 qPrintable(fallback.err));

        // The program starts at once and says the reports server does not answer.
        QElapsedTimer started;
        started.start();
        const auto form = mainForm();
        QVERIFY(started.elapsed() < 3000);
        QVERIFY(form->ZConnection.isOpen());
        QTRY_COMPARE_WITH_TIMEOUT(form->statusText(2), kReplicaStatus + " — нет связи", 10000);

        // A build asks before it goes to the primary; "no" leaves the report unbuilt,
        // and the window says which server failed, with the server's own words after it.
        m_answer = kNo;
        const QString problem = buildDayStat(*form);
        const QString sentence = down + ", отчёт не построен.";
        QVERIFY2(problem.startsWith(sentence + " ") && problem.size() > sentence.size() + 1 &&
                     !problem.contains("Сервер БД"),
                 qPrintable(problem));
        QCOMPARE(reporttest::gridCell(DayStat, 0, 0), QString());
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(m_questions.size(), 1);
        const Question& asked = m_questions[0];
        QVERIFY2(asked.text.startsWith("Сервер отчётов недоступен: " + sentence + "\n") &&
                     asked.text.endsWith("\n\nПостроить по основному серверу?"),
                 qPrintable(asked.text));
        QCOMPARE(asked.answers.size(), 3);
        QCOMPARE(asked.answers[kWhileDown],
                 QStringLiteral("&Строить по основному серверу, пока сервер отчётов недоступен"));
        // Behind the question nothing runs: no busy bar, no time going on, the problem shown.
        QVERIFY(!asked.busyBarShown);
        QCOMPARE(asked.statusLater, asked.statusAsked);
        QCOMPARE(asked.statusAsked, problem);

        // "Yes" builds on the primary this once, and says so; the next build asks again.
        m_answer = kThisOnce;
        for (int build = 1; build <= 2; ++build) {
            const QString status = buildDayStat(*form);
            QVERIFY2(status.endsWith("; построен по основному серверу"), qPrintable(status));
            QCOMPARE(m_questions.size(), 1 + build);
            QVERIFY(!reporttest::gridCell(DayStat, 0, 0).isEmpty());
        }
        reporttest::closeWindow(DayStat);
    }

    // The last: it stops the replica, starts it and stops it again.
    void anAnswerForTheOutageHoldsUntilTheReplicaAnswers() {
        setReplicaRunning(false);
        const auto form = mainForm();
        QTRY_COMPARE_WITH_TIMEOUT(form->statusText(2), kReplicaStatus + " — нет связи", 10000);
        m_answer = kWhileDown;
        const QString onPrimary = QStringLiteral("; построен по основному серверу");
        QVERIFY2(buildDayStat(*form).endsWith(onPrimary), qPrintable(DayStat->statusText()));
        QCOMPARE(form->statusText(2), QStringLiteral("Отчёты: основной сервер (сервер отчётов недоступен)"));
        // Builds of the outage read on the primary without a question.
        m_answer = kNo;
        QVERIFY2(buildDayStat(*form).endsWith(onPrimary), qPrintable(DayStat->statusText()));
        QCOMPARE(m_questions.size(), 1);
        const QList<QStringList> primaryRows = DayStat->table().rows;

        // The replica answers again: builds read there by themselves; there it lacks a telegram the primary has.
        setReplicaRunning(true);
        QTRY_COMPARE_WITH_TIMEOUT(form->statusText(2), kReplicaStatus, 20000);
        onReplica("stop replica sql_thread");
        m_db.exec(kOneMoreTelegram);
        const QString built = buildDayStat(*form);
        QVERIFY2(built.startsWith("Сформирован") && !built.contains(onPrimary), qPrintable(built));
        QCOMPARE(DayStat->table().rows, primaryRows);
        onReplica("start replica sql_thread");
        waitForReplica();
        buildDayStat(*form);
        QVERIFY(DayStat->table().rows != primaryRows);

        // A later outage is asked about anew.
        setReplicaRunning(false);
        QTRY_COMPARE_WITH_TIMEOUT(form->statusText(2), kReplicaStatus + " — нет связи", 10000);
        QVERIFY(buildDayStat(*form).startsWith("Сервер отчётов " + kReplicaName + " не отвечает"));
        QCOMPARE(m_questions.size(), 2);
        reporttest::closeWindow(DayStat);
    }
};

QTEST_MAIN(TestReplica)
#include "test_replica.moc"
