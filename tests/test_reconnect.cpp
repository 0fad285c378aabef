// Connections to the primary lost under the program: the server restarted, a session
// killed or timed out, a commit whose answer never came. On a server of the test's own,
// which it stops and starts; a relay between the program and the server cuts a session
// at a chosen statement, as a failing network does.
#include "directories/Enum.h"
#include "directories/Trvzone.h"
#include "tests/support/CuttingRelay.h"
#include "tests/support/EditorTesting.h"
#include "tests/support/TestDb.h"
#include "widgets/DataGrid.h"
#include "widgets/EditTableModel.h"
#include "widgets/Messages.h"
#include "widgets/TableEditor.h"

#include <QSqlRecord>
#include <QtTest>

using namespace cks;
using namespace editortest;

class TestReconnect : public QObject {
    Q_OBJECT
    CTestServer m_server{QStringLiteral("reconnect")};
    CTestDb m_db{QStringLiteral("reconnect"), &m_server};
    QStringList m_messages;
    bool m_changeTold = false;

    CWindowContext context(const CConnectionParams& params) {
        CWindowContext context;
        context.connection = params;
        context.session = [] { return CReportContext{QStringLiteral("205")}; };
        context.primaryChanged = [this] { m_changeTold = true; };
        return context;
    }
    QString zones() const {
        return m_db.value("select group_concat(id_stat_zone, ':', name order by id_stat_zone) from stat_zone");
    }
    void killSessionsOf(const QString& user) const {
        const QString ids = m_db.value("select group_concat(id) from information_schema.processlist where user='" +
                                       user + "' and db='" + m_db.name() + "'");
        QVERIFY2(!ids.isEmpty(), "no session to kill");
        for (const QString& id : ids.split(','))
            m_db.exec("kill connection " + id);
    }
    // The name in the row the grid is on.
    static QString currentName(const CDirectoryWindow& window) {
        const int row = window.masterEditor()->grid()->currentIndex().row();
        return window.masterModel()->record(row).value("name").toString();
    }

private slots:
    void init() {
        m_messages.clear();
        m_changeTold = false;
        CMessages::setSink([this](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons buttons) {
            if (buttons.testFlag(QMessageBox::Yes)) return QMessageBox::Yes;  // a deletion asked about
            m_messages << text;
            return QMessageBox::Ok;
        });
        m_db.exec("delete from stat_zone; delete from stat_enum; delete from stat_group");
        m_db.exec("set session sql_mode='NO_AUTO_VALUE_ON_ZERO'");
        m_db.exec("insert into stat_zone values (0,'Транзит'),(1,'Северо-Запад'),(2,'Центр')");
        m_db.exec("insert into stat_enum values (1,'Филиал А'),(2,'Филиал Б')");
    }
    void cleanupTestCase() { CMessages::setSink({}); }

    // A read that finds its session gone is sent once more on a new one, prepared as
    // every session is; a change is never sent twice behind the caller's back: it fails,
    // and the next statement opens the connection anew.
    void theNextStatementOpensALostSessionAnew() {
        CDbConnection connection;
        connection.params() = m_db.editorParams();
        connection.setReopensWhenLost(true);
        int connects = 0;
        connection.setAfterConnect([&connects] { ++connects; });
        connection.open();
        m_db.exec("kill connection " + QString::number(connection.serverThreadId()));
        CQuery query(connection);
        query.setSql("select @@session.sql_mode, (select count(*) from stat_zone)");
        query.open();
        QVERIFY(query.next());
        QCOMPARE(query.text(0), QStringLiteral("NO_ENGINE_SUBSTITUTION"));
        QCOMPARE(query.text(1), QStringLiteral("3"));
        QCOMPARE(connects, 2);

        m_db.exec("kill connection " + QString::number(connection.serverThreadId()));
        const QString insert = "insert into stat_group(name) values ('Новая')";
        try {
            connection.execute(insert);
            QFAIL("a change was sent again on a new session");
        } catch (const CDbError& error) {
            QVERIFY2(isConnectionLost(error), qPrintable(error.text()));
        }
        QCOMPARE(m_db.value("select count(*) from stat_group"), QStringLiteral("0"));
        connection.execute(insert);
        QCOMPARE(m_db.value("select count(*) from stat_group"), QStringLiteral("1"));
        QCOMPARE(connects, 3);
    }

    // Edit, type, the connection goes; "post" saves once it can, and what was typed is never lost.
    void anEditorSavesAfterItsConnectionWasLost_data() {
        QTest::addColumn<QString>("loss");
        QTest::newRow("server restarted meanwhile") << "restart";
        QTest::newRow("session killed") << "kill";
        QTest::newRow("session timed out") << "timeout";
    }
    void anEditorSavesAfterItsConnectionWasLost() {
        QFETCH(QString, loss);
        if (loss == "timeout") m_db.exec("set global wait_timeout=2");  // for the window's session
        TfrmTrvZone window(context(m_db.editorParams()));
        if (loss == "timeout") m_db.exec("set global wait_timeout=default");
        window.show();
        CTableEditor* editor = window.masterEditor();
        editor->grid()->setCurrentIndex(window.masterModel()->index(1, 1));
        click(editor, CNavigatorButton::Edit);
        QVERIFY(typeInto(editor, 1, 1, "Северо-Запад-2"));
        if (loss == "restart") {
            m_server.stop();
            click(editor, CNavigatorButton::Post);
            QCOMPARE(m_messages.size(), 1);
            const QStringList lines = m_messages[0].split('\n');
            QCOMPARE(lines.size(), 2);
            QCOMPARE(lines[0], QStringLiteral("Нет связи с сервером БД: изменения не сохранены."));
            QCOMPARE(editor->state(), CTableEditor::State::Edit);
            QCOMPARE(window.masterModel()->index(1, 1).data().toString(), QStringLiteral("Северо-Запад-2"));
            m_messages.clear();
            m_server.start();
        } else if (loss == "kill") {
            killSessionsOf(m_db.editorParams().user);
        } else {
            QTest::qWait(3000);
        }
        click(editor, CNavigatorButton::Post);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QCOMPARE(editor->state(), CTableEditor::State::Browse);
        QCOMPARE(zones(), QStringLiteral("0:Транзит,1:Северо-Запад-2,2:Центр"));
        QCOMPARE(currentName(window), QStringLiteral("Северо-Запад-2"));  // read back
        QVERIFY(m_changeTold);  // the new session still tells of its changes
    }

    // A new union (its number the server's, its name not unique) is written exactly once,
    // and a deletion done once, whatever became of the commit: the rows read back decide.
    void aCommitWhoseAnswerWasLostIsDoneOnce_data() {
        QTest::addColumn<bool>("deletion");  // else a new union
        QTest::addColumn<QString>("statement");  // where the session is cut
        QTest::addColumn<bool>("serverAnswered");
        QTest::addColumn<bool>("away");  // the server stays out of reach after the cut
        QTest::newRow("committed, the answer lost") << false << "commit" << true << false;
        QTest::newRow("the commit never reached the server") << false << "commit" << false << false;
        QTest::newRow("lost before the commit") << false << "start transaction" << false << false;
        QTest::newRow("committed, then the server away") << false << "commit" << true << true;
        QTest::newRow("not committed, then the server away") << false << "commit" << false << true;
        QTest::newRow("deletion committed, then the server away") << true << "commit" << true << true;
        QTest::newRow("deletion not committed, then the server away") << true << "commit" << false << true;
    }
    void aCommitWhoseAnswerWasLostIsDoneOnce() {
        QFETCH(bool, deletion);
        QFETCH(QString, statement);
        QFETCH(bool, serverAnswered);
        QFETCH(bool, away);
        CCuttingRelay relay(m_server.port());
        CConnectionParams params = m_db.editorParams();
        params.port = relay.port();
        TfrmEnum window(context(params));
        window.show();
        CTableEditor* editor = window.masterEditor();
        const int row = deletion ? 1 : 2;  // "Филиал Б", or the new one after both
        editor->grid()->setCurrentIndex(window.masterModel()->index(row - 1, 1));
        if (!deletion) {
            click(editor, CNavigatorButton::Insert);
            QVERIFY(typeInto(editor, row, 1, "Филиал В"));
        }
        relay.cutAt(statement,
                    serverAnswered ? CCuttingRelay::Cut::AfterTheServerAnswered : CCuttingRelay::Cut::BeforeTheServer,
                    away);
        if (deletion) {
            editor->grid()->setCurrentIndex(window.masterModel()->index(row, 1));
            click(editor, CNavigatorButton::Delete);
        } else {
            click(editor, CNavigatorButton::Post);
        }
        QVERIFY(relay.hasCut());
        if (away) {
            QCOMPARE(m_messages.size(), 1);
            QVERIFY2(m_messages[0].startsWith("Связь с сервером БД прервалась во время сохранения, и пока неизвестно"),
                     qPrintable(m_messages[0]));
            // The change stays as it was, waiting for the answer: nothing can be typed meanwhile.
            QCOMPARE(window.masterModel()->change(row),
                     deletion ? CEditTableModel::Change::Delete : CEditTableModel::Change::Insert);
            QVERIFY(!typeInto(editor, row, 1, "Филиал Г"));
            m_messages.clear();
            relay.open();
            click(editor, CNavigatorButton::Post);
        }
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QCOMPARE(m_db.value("select group_concat(name order by name) from stat_enum"),
                 deletion ? QStringLiteral("Филиал А") : QStringLiteral("Филиал А,Филиал Б,Филиал В"));
        QCOMPARE(editor->state(), CTableEditor::State::Browse);
        QCOMPARE(currentName(window), deletion ? QStringLiteral("Филиал А") : QStringLiteral("Филиал В"));
        QVERIFY(m_changeTold);
    }
};

QTEST_MAIN(TestReconnect)
#include "test_reconnect.moc"
