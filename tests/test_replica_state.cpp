// The reports server without a server: where reports read, GTID positions, how
// far behind the replica is from a series of readings, and its settings.
#include "app/SettingsDialog.h"
#include "core/ReportServer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;

namespace {

const QDateTime kStart(QDate(2024, 9, 2), QTime(14, 0, 0));

// A reading `seconds` after kStart; the replica answered and may not read its status.
CReplicaReading reading(int seconds, const QString& primary, const QString& replica) {
    CReplicaReading r;
    r.time = kStart.addSecs(seconds);
    r.primaryAnswered = true;
    r.primaryPosition = primary;
    r.replicaPosition = replica;
    return r;
}

// The same with the replication status the server tells.
CReplicaReading withStatus(CReplicaReading r, bool replicating, std::optional<qint64> secondsBehind) {
    r.statusReadable = true;
    r.replicating = replicating;
    r.secondsBehind = secondsBehind;
    return r;
}

}  // namespace

class TestReplicaState : public QObject {
    Q_OBJECT

private slots:
    void reportsReadOnTheReportsServerUnlessThePrimaryIsChosen() {
        CConnectionParams reporting;
        reporting.host = QStringLiteral("primary.site");
        reporting.database = QStringLiteral("velt");
        reporting.password = QStringLiteral("secret");
        CServerAddress reports;
        QVERIFY(!reportsServerParams(reporting, reports, false));  // none set: the primary

        reports.host = QStringLiteral("replica.site");
        reports.port = 3307;
        reports.requireTls = true;
        const std::optional<CConnectionParams> replica = reportsServerParams(reporting, reports, false);
        QVERIFY(replica);
        QCOMPARE(replica->host, reports.host);
        QCOMPARE(replica->port, 3307);
        QVERIFY(replica->requireTls);
        // The same account and database as on the primary.
        QCOMPARE(replica->user, QStringLiteral("veltstat"));
        QCOMPARE(replica->password, reporting.password);
        QCOMPARE(replica->database, reporting.database);
        QCOMPARE(reportsServerName(*replica), QStringLiteral("replica.site:3307"));
        reports.port = 3306;
        QCOMPARE(reportsServerName(*reportsServerParams(reporting, reports, false)), reports.host);

        QVERIFY(!reportsServerParams(reporting, reports, true));  // the primary chosen for this run
        reports.host.clear();
        reports.socket = QStringLiteral("/run/mysqld/replica.sock");
        QCOMPARE(reportsServerName(*reportsServerParams(reporting, reports, false)), reports.socket);
    }

    void gtidPositionsCoverEachOther_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("covers");
        QTest::newRow("same") << "0-1-10" << "0-1-10" << true;
        QTest::newRow("behind") << "0-1-9" << "0-1-10" << false;
        QTest::newRow("ahead") << "0-1-11" << "0-1-10" << true;
        QTest::newRow("another server's transaction later in the domain") << "0-2-12" << "0-1-10" << true;
        QTest::newRow("a domain more") << "0-1-10,1-1-5" << "0-1-10" << true;
        QTest::newRow("a domain missing") << "0-1-10" << "0-1-10,1-1-5" << false;
        QTest::newRow("behind in one domain") << "0-1-10,1-1-4" << "1-1-5,0-1-10" << false;
        QTest::newRow("nothing covers nothing") << "" << "" << true;
        QTest::newRow("nothing covers no transaction") << "" << "0-1-1" << false;
    }
    void gtidPositionsCoverEachOther() {
        QFETCH(QString, position);
        QFETCH(QString, other);
        QFETCH(bool, covers);
        QCOMPARE(CGtidPosition::parse(position).covers(CGtidPosition::parse(other)), covers);
    }

    void aReplicaThatHasThePrimarysPositionDoesNotLag() {
        CReplicaState state;
        QVERIFY(!state.known());
        QCOMPARE(replicaSummary(state), QString());
        state.take(reading(0, "0-1-10", "0-1-10"));
        QCOMPARE(state.lagSeconds(), std::optional<qint64>(0));
        QCOMPARE(replicaSummary(state), QString());
        QCOMPARE(replicaDataNote(state), QString());
        // A busy primary is a few transactions ahead at every reading, never for long.
        state.take(reading(5, "0-1-20", "0-1-18"));
        state.take(reading(10, "0-1-30", "0-1-25"));
        QCOMPARE(state.lagSeconds(), std::optional<qint64>(0));
    }

    void theLagCountsFromTheFirstTransactionTheReplicaMisses() {
        CReplicaState state;
        state.take(reading(0, "0-1-10", "0-1-10"));
        state.take(reading(10, "0-1-11", "0-1-10"));  // the primary moves on, the replica stays
        state.take(reading(20, "0-1-12", "0-1-10"));
        QCOMPARE(state.lagSeconds(), std::optional<qint64>(10));
        state.take(reading(30, "0-1-12", "0-1-11"));  // it has what the primary had at 10 s
        QCOMPARE(state.lagSeconds(), std::optional<qint64>(10));
        state.take(reading(95, "0-1-12", "0-1-11"));
        QCOMPARE(state.lagSeconds(), std::optional<qint64>(75));
        QCOMPARE(replicaSummary(state), QStringLiteral("реплика отстаёт на 1 мин 15 с"));
        QCOMPARE(state.dataTime(), kStart.addSecs(20));
        QCOMPARE(replicaDataNote(state),
                 QStringLiteral("данные реплики на 02.09.2024 14:00:20 (отстаёт на 1 мин 15 с)"));
        state.take(reading(100, "0-1-12", "0-1-12"));
        QCOMPARE(state.lagSeconds(), std::optional<qint64>(0));
        QVERIFY(!state.dataTime().isValid());
    }

    void theServersOwnFigureCountsWhereItIsLarger() {
        CReplicaState state;
        // Transactions stamped long ago, applied after a delay: the server knows better.
        state.take(withStatus(reading(0, "0-1-11", "0-1-10"), true, 300));
        QCOMPARE(state.lagSeconds(), std::optional<qint64>(300));
        QVERIFY(!state.replicationStopped());
        QCOMPARE(state.dataTime(), kStart.addSecs(-300));
        // Stopped: the server has no figure, the readings still have one.
        state.take(withStatus(reading(40, "0-1-11", "0-1-10"), false, std::nullopt));
        QCOMPARE(state.lagSeconds(), std::optional<qint64>(40));
        QVERIFY(state.replicationStopped());
        QCOMPARE(replicaSummary(state), QStringLiteral("репликация остановлена, реплика отстаёт на 40 с"));
        // Without the primary's position the server's figure is all there is.
        CReplicaState blind;
        CReplicaReading alone = withStatus(reading(0, QString(), "0-1-10"), true, 3);
        alone.primaryAnswered = false;
        blind.take(alone);
        QCOMPARE(blind.lagSeconds(), std::optional<qint64>(3));
        alone.secondsBehind.reset();
        alone.statusReadable = false;
        blind.take(alone);
        QCOMPARE(blind.lagSeconds(), std::nullopt);
        QCOMPARE(replicaSummary(blind), QString());
    }

    void aReplicaThatDoesNotAnswerIsSaidSo() {
        CReplicaState state;
        state.take(reading(0, "0-1-11", "0-1-10"));
        CReplicaReading down = reading(30, "0-1-12", QString());
        down.replicaError = QStringLiteral("Сервер БД не найден или не отвечает.");
        state.take(down);
        QVERIFY(state.known() && !state.reachable());
        QCOMPARE(state.lagSeconds(), std::nullopt);
        QCOMPARE(replicaSummary(state), QStringLiteral("нет связи"));
        QCOMPARE(replicaDataNote(state), QString());
        // Back again, it still misses what the primary had before it went and meanwhile.
        state.take(reading(90, "0-1-12", "0-1-11"));
        QCOMPARE(state.lagSeconds(), std::optional<qint64>(60));
    }

    void aChangeIsPendingUntilTheReplicaHasIt() {
        CReplicaState state;
        state.take(reading(0, "0-1-10", "0-1-10"));
        state.expectChange();
        QVERIFY(state.changePending());
        // A reading without the primary cannot tell what to wait for.
        CReplicaReading noPrimary = reading(1, QString(), "0-1-10");
        noPrimary.primaryAnswered = false;
        state.take(noPrimary);
        QVERIFY(state.changePending());
        state.take(reading(2, "0-1-11", "0-1-10"));
        QVERIFY(state.changePending());
        QCOMPARE(replicaSummary(state), QStringLiteral("последние изменения ещё не дошли до реплики"));
        QCOMPARE(replicaDataNote(state), QStringLiteral("последние изменения ещё не дошли до реплики"));
        state.take(reading(3, "0-1-14", "0-1-12"));  // later transactions of others are not waited for
        QVERIFY(!state.changePending());
        QCOMPARE(replicaSummary(state), QString());
        // A primary without a binary log has nothing to wait for.
        state.expectChange();
        state.take(reading(4, QString(), "0-1-12"));
        QVERIFY(!state.changePending());
    }

    void durationsInWords_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "0 с";
        QTest::newRow("seconds") << qint64(42) << "42 с";
        QTest::newRow("a minute") << qint64(60) << "1 мин";
        QTest::newRow("minutes and seconds") << qint64(303) << "5 мин 3 с";
        QTest::newRow("hours") << qint64(7530) << "2 ч 5 мин";
    }
    void durationsInWords() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(durationText(seconds), text);
    }

    void theReportsServerIsKeptInTheSettings() {
        QTemporaryDir dir;
        qputenv("CKSSTAT_SETTINGS", dir.filePath("cksstat.ini").toUtf8());
        CAppSettings stored;
        stored.host = QStringLiteral("primary.site");
        stored.reports.host = QStringLiteral("replica.site");
        stored.reports.port = 3307;
        stored.reports.requireTls = true;
        stored.reports.tlsCaFile = QStringLiteral("/etc/cksstat/ca.pem");
        // The dialog shows the reports server apart from the primary and gives it back as it was.
        TfrmSettings dialog(stored);
        auto* box = dialog.findChild<QGroupBox*>(QStringLiteral("ReportsServer"));
        QVERIFY(box);
        QCOMPARE(box->findChild<QLineEdit*>()->text(), QStringLiteral("replica.site"));
        QCOMPARE(box->findChild<QSpinBox*>()->value(), 3307);
        box->findChild<QLineEdit*>()->setText(QStringLiteral(" replica2.site "));
        dialog.settings().save();
        const CAppSettings loaded = CAppSettings::load();
        QCOMPARE(loaded.host, QStringLiteral("primary.site"));
        QCOMPARE(loaded.reports.host, QStringLiteral("replica2.site"));
        QCOMPARE(loaded.reports.port, 3307);
        QVERIFY(loaded.reports.requireTls);
        QCOMPARE(loaded.reports.tlsCaFile, stored.reports.tlsCaFile);
        QVERIFY(!loaded.requireTls);  // the primary's encryption is its own
        // Emptied, the reports server is gone and reports read on the primary again.
        TfrmSettings again(loaded);
        again.findChild<QGroupBox*>(QStringLiteral("ReportsServer"))->findChild<QLineEdit*>()->clear();
        again.settings().save();
        QVERIFY(!CAppSettings::load().reports.isSet());
    }
};

QTEST_MAIN(TestReplicaState)
#include "test_replica_state.moc"
