// Manual input: the editor pieces, the own-zone directory, the day's figures,
// the subscribers' contracts, and who may change what.
#include "core/Globals.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "input/Aboninp.h"
#include "input/Maninput.h"
#include "input/Zibzone.h"
#include "app/Main.h"
#include "tests/support/EditorTesting.h"
#include "tests/support/TestDb.h"
#include "widgets/DataGrid.h"
#include "widgets/EditTableModel.h"
#include "widgets/Messages.h"
#include "widgets/TableEditor.h"
#include "widgets/TableModel.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

using namespace cks;
using namespace editortest;

namespace {

// The seeded day whose four figures are all 0. The day after it is seeded with 4, 5, 6 and 7, and
// two days after it has no row, so kDay, kDay+1 and kDay+2 cover a zero day, a filled day and a
// missing one.
const QDate kDay(2024, 8, 30);

}  // namespace

// The tests share one temporary database, and init() puts back only zibzone, the message list and
// the reload counter. The rows of dstats and abonent are seeded once, so a test that changes them
// has to leave the seeded values behind, because later tests compare against them. Windows are
// built on the stack inside each test and do not outlive the database or the callbacks they were
// given.
class TestManualInput : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("manual")};
    // Text of every message caught by the sink since init(), in order. Tests compare the whole
    // list or its size, so an unexpected extra message fails them too.
    QStringList m_messages;
    int m_ownZoneReloads = 0;

    // The callback captures this test object, so a window built from the context must be gone
    // before the object is. Passing editorParams() or reportParams() decides which database
    // account the window works under.
    CWindowContext context(const CConnectionParams& params) {
        CWindowContext context;
        context.connection = params;
        context.session = [] { return CReportContext{QStringLiteral("205")}; };
        context.ownZonesChanged = [this] { ++m_ownZoneReloads; };
        return context;
    }
    // One string holds the whole set of keys in key order, for instance "205,212" after init(), so
    // a single comparison shows both missing and surplus rows.
    QString zones() const { return m_db.value("select group_concat(ind order by ind) from zibzone"); }

    // Saves run strict; the rest of the window's statements keep the connection's mode.
    static QString sessionMode(const CEditTableModel* model) {
        // The query has to run on the model's own connection: @@session.sql_mode belongs to one
        // session, and asking through m_db would not tell what the window's session is set to.
        QSqlQuery query(model->database());
        return query.exec("select @@session.sql_mode") && query.next() ? query.value(0).toString() : "?";
    }

    // Types a new own zone into the directory's cells; the last cell's editor stays open.
    static void typeNewZone(TfrmZibZone& window, const QString& ind, const QString& description) {
        // The row is read from the grid only after the Insert click, since the insert makes the
        // new row current. A failed QVERIFY in here returns from this helper alone; the calling
        // test is marked failed but still runs its next lines.
        click(window.DBNavigator1, CNavigatorButton::Insert);
        const int row = window.DBGridEh1->currentIndex().row();
        QVERIFY(typeInto(window.DBNavigator1, row, 0, ind));
        QVERIFY(typeInto(window.DBNavigator1, row, 1, description));
    }

private slots:
    void initTestCase() {
        m_db.exec("insert into dstats(date, r_tlf, s_serv, scheme, cript) values "
                  "('2024-08-30', 0, 0, 0, 0), ('2024-08-31', 4, 5, 6, 7)");
        // Two subscribers start with 141 and one with 244, enough to show a block of two, a
        // separator and a second block. Contract 0 is the value the window shows as an empty cell.
        m_db.exec("insert into abonent(ind, sign, dogovor) values "
                  "('141001', 'МОСКВА-1', 0), ('141002', 'МОСКВА-2', 77), ('244001', 'ТАРВИН', 5)");
        // Texts are collected here and answered at once, so a test does not stop at a dialog that
        // nobody would close.
        CMessages::setSink([this](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons buttons) {
            m_messages << text;
            // A question offering Yes is always agreed to, which is what lets the deletion test go
            // through; everything else gets Ok.
            return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
    }
    // Qt Test calls this before each test and again before each data row, so every row starts from
    // the same two zones.
    void init() {
        m_messages.clear();
        m_ownZoneReloads = 0;
        m_db.exec("delete from zibzone");
        m_db.exec("insert into zibzone(ind, description) values ('205', 'Своя'), ('212', 'Соседняя')");
    }
    // The sink captured this object, so it is dropped before the object goes away.
    void cleanupTestCase() { CMessages::setSink({}); }

    void theDirectoryEditsOnlyAfterEditOrInsert() {
        TfrmZibZone window(context(m_db.editorParams()));
        window.show();
        QCOMPARE(window.tZibZone->rowCount(), 2);
        QCOMPARE(window.DBGridEh1->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!window.DBNavigator1->button(CNavigatorButton::Post)->isEnabled());
        // Browsing, a cell opens no editor and keys change nothing.
        QVERIFY(!typeInto(window.DBNavigator1, 0, 1, "Тарвинская"));
        // The keys go to the grid itself, not to a cell editor, to show that typing over a
        // selected cell does not start an edit either.
        typeKeys(window.DBGridEh1, "Тарвинская");
        QVERIFY(!window.tZibZone->isDirty());
        click(window.DBNavigator1, CNavigatorButton::Edit);
        QVERIFY(window.DBGridEh1->editTriggers() != QAbstractItemView::NoEditTriggers);
        QVERIFY(window.DBNavigator1->button(CNavigatorButton::Post)->isEnabled());
        QVERIFY(typeInto(window.DBNavigator1, 0, 1, "Тарвинская"));
        click(window.DBNavigator1, CNavigatorButton::Cancel);
        QVERIFY(!window.DBGridEh1->openEditor());
        // Both places are checked after the cancel: the table was never written, and the model has
        // gone back to the stored text.
        QCOMPARE(m_db.value("select description from zibzone where ind='205'"), QStringLiteral("Своя"));
        QCOMPARE(window.tZibZone->index(0, 1).data().toString(), QStringLiteral("Своя"));
        // Nor do keys after the cancel reach a later save.
        typeKeys(window.DBGridEh1, "Тарвинская");
        // Nothing is typed between Edit and Post, so if the keys sent after the cancel had been
        // kept anywhere, this save would write them.
        click(window.DBNavigator1, CNavigatorButton::Edit);
        click(window.DBNavigator1, CNavigatorButton::Post);
        // Key and description are joined without a separator, giving "205Своя" and "212Соседняя",
        // so a change in either column of either row shows.
        QCOMPARE(m_db.value("select group_concat(ind, description order by ind) from zibzone"),
                 QStringLiteral("205Своя,212Соседняя"));
    }

    void aSavedZoneReachesTheOwnZoneList() {
        TfrmZibZone window(context(m_db.editorParams()));
        window.show();
        typeNewZone(window, "300", "Новая");
        // The description's cell editor is still open at this point, so the post also has to deal
        // with a cell that is being typed in.
        QVERIFY(window.DBNavigator1->post());
        QCOMPARE(zones(), QStringLiteral("205,212,300"));
        // Exactly one notification is expected for one save. The window reports through
        // ownZonesChanged, and the counter stands in for the list's owner.
        QCOMPARE(m_ownZoneReloads, 1);
        QCOMPARE(window.DBNavigator1->state(), CTableEditor::State::Browse);
        QVERIFY(m_messages.isEmpty());
        // Read after the save and on the same connection, so a strict mode switched on for the
        // save and left on would be seen here.
        QVERIFY2(!sessionMode(window.tZibZone).contains("STRICT"), qPrintable(sessionMode(window.tZibZone)));
    }

    // Typing stops at a column's length, so values too long come past the cell
    // editors (as a program would set them); the save still refuses them.
    void badInputGetsAMessageAndWritesNothing_data() {
        QTest::addColumn<QString>("ind");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty key") << "" << "Без кода" << true << "Не заполнено поле «ИНД»";
        // The key 212 is one of the two rows that init() inserts.
        QTest::newRow("duplicate key") << "212" << "Ещё раз" << true << "Код 212 в поле «ИНД» уже есть";
        QTest::newRow("key too long") << "2050" << "Длинный" << false << "Поле «ИНД»: ровно 3 символа";
        QTest::newRow("key too short") << "30" << "Короткий" << true << "Поле «ИНД»: ровно 3 символа";
        // 101 characters is one more than the column takes. The expected text is only the start of
        // the message, which is why the test compares with startsWith.
        QTest::newRow("name too long") << "301" << QString(101, 'x') << false << "Поле «Наименование»: не более 100";
    }
    void badInputGetsAMessageAndWritesNothing() {
        QFETCH(QString, ind);
        QFETCH(QString, description);
        QFETCH(bool, typed);
        QFETCH(QString, message);
        TfrmZibZone window(context(m_db.editorParams()));
        window.show();
        if (typed) {
            typeNewZone(window, ind, description);
        } else {
            // A cell editor opened by the insert is discarded before the values are set; otherwise
            // its own text could be committed over them during the post.
            window.DBNavigator1->insert();
            window.DBGridEh1->discardOpenEditor();
            const int row = window.DBGridEh1->currentIndex().row();
            QVERIFY(window.tZibZone->setData(window.tZibZone->index(row, 0), ind));
            QVERIFY(window.tZibZone->setData(window.tZibZone->index(row, 1), description));
        }
        QVERIFY(!window.DBNavigator1->post());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].startsWith(message), qPrintable(m_messages[0]));
        // The refused row exists only in the model: the table keeps its two keys while the
        // navigator stays in Insert, ready for a correction.
        QCOMPARE(zones(), QStringLiteral("205,212"));
        // What was typed is still there, still being edited, with no cell editor left open.
        QCOMPARE(window.DBNavigator1->state(), CTableEditor::State::Insert);
        QVERIFY(!window.DBGridEh1->openEditor());
        const int row = window.DBGridEh1->currentIndex().row();
        QCOMPARE(window.tZibZone->index(row, 1).data().toString(), description);
    }

    // What no rule of the editor says, the table's definition or the server does,
    // and nothing is cut or replaced.
    void aValueTheTableCannotHoldIsRefusedByName_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("clientRule");
        QTest::addColumn<QString>("message");
        QTest::newRow("a character outside the code page")
            << "Кафе café" << true << "Поле «Наименование»: в значении символы, которых нет в кодировке таблицы";
        QTest::newRow("too long, with no rule of the editor")
            << QString(101, 'x') << false << "Поле «Наименование»: не более 100 символов";
    }
    void aValueTheTableCannotHoldIsRefusedByName() {
        QFETCH(QString, description);
        QFETCH(bool, clientRule);
        QFETCH(QString, message);
        TfrmZibZone window(context(m_db.editorParams()));
        window.show();
        // Leaves a rule for the key alone. With no rule about the description's length, the 101
        // characters have to be stopped by the table's definition or the server, and the message
        // must still name the field.
        if (!clientRule) window.tZibZone->setRules({{"ind", "ИНД", true, true, 3, 3}});
        // The description is first typed empty and its editor dropped, so the value set below is
        // the one the post sees.
        typeNewZone(window, "301", "");
        window.DBGridEh1->discardOpenEditor();
        // Past the cell editor, which would stop at the column's length.
        QVERIFY(window.tZibZone->setData(window.tZibZone->index(window.DBGridEh1->currentIndex().row(), 1), description));
        QVERIFY(!window.DBNavigator1->post());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].startsWith(message), qPrintable(m_messages[0]));
        QCOMPARE(zones(), QStringLiteral("205,212"));
        QCOMPARE(window.DBNavigator1->state(), CTableEditor::State::Insert);
        // The full value must still be in the cell, neither shortened to the column's length nor
        // with characters replaced.
        QCOMPARE(window.tZibZone->index(window.DBGridEh1->currentIndex().row(), 1).data().toString(), description);
        QVERIFY2(!sessionMode(window.tZibZone).contains("STRICT"), qPrintable(sessionMode(window.tZibZone)));
    }

    // Two pending changes are sent in one save, an update of row 0 and an insert of row 2. The
    // second fails, so the first must be undone in the table yet kept in the model for another
    // try.
    void aRefusedSaveKeepsEveryEditAndTheNextSaveWritesThemAll() {
        TfrmZibZone window(context(m_db.editorParams()));
        window.show();
        window.DBGridEh1->setCurrentIndex(window.tZibZone->index(0, 1));
        window.DBNavigator1->edit();
        window.tZibZone->setData(window.tZibZone->index(0, 1), "Тарвинская");  // written first
        // Moves off the edited row before inserting, so the edit of row 0 is already pending when
        // the new row is added.
        window.DBGridEh1->setCurrentIndex(window.tZibZone->index(1, 0));
        window.DBNavigator1->insert();
        // The seeded rows are 0 and 1, so the new one comes at the end as row 2.
        QCOMPARE(window.DBGridEh1->currentIndex().row(), 2);
        window.tZibZone->setData(window.tZibZone->index(2, 0), "777");
        // Inserted behind the window's back after it has loaded its rows. The model does not know
        // this key, so the refusal comes from the server and is worded differently from the
        // editor's own "Код … уже есть".
        m_db.exec("insert into zibzone values ('777', 'с другого места')");  // the server now refuses "777"
        QVERIFY(!window.DBNavigator1->post());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].startsWith("Такая запись уже есть"), qPrintable(m_messages[0]));
        QCOMPARE(m_db.value("select description from zibzone where ind='205'"), QStringLiteral("Своя"));  // rolled back
        QCOMPARE(window.tZibZone->index(0, 1).data().toString(), QStringLiteral("Тарвинская"));  // still typed

        // Only the clashing key is changed. Row 0 is not typed again, so its new description can
        // reach the table only if the failed save left it marked as changed.
        window.tZibZone->setData(window.tZibZone->index(2, 0), "778");
        QVERIFY(window.DBNavigator1->post());
        QCOMPARE(m_db.value("select description from zibzone where ind='205'"), QStringLiteral("Тарвинская"));
        // 777 is the row inserted from outside; 778 is the window's.
        QCOMPARE(zones(), QStringLiteral("205,212,777,778"));
    }

    // The window's session killed while the row was typed: the post opens a new one and saves.
    void aLostConnectionIsOpenedAnewAndTheTypingSaved() {
        TfrmZibZone window(context(m_db.editorParams()));
        window.show();
        typeNewZone(window, "300", "Новая");
        // Sessions are found by the editor account's name and this database, because the window
        // does not show its connection id. The ids come back as one comma-separated string, and
        // SkipEmptyParts keeps an empty result from producing a bare "kill".
        const QString sessions = m_db.value(
            "select group_concat(id) from information_schema.processlist where user='" + m_db.editorParams().user +
            "' and db='" + m_db.name() + "'");
        for (const QString& id : sessions.split(',', Qt::SkipEmptyParts)) m_db.exec("kill " + id);
        QVERIFY(window.DBNavigator1->post());
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QCOMPARE(window.DBNavigator1->state(), CTableEditor::State::Browse);
        // The current row must still be the new one after reconnecting, not just be present in the
        // table.
        QCOMPARE(window.tZibZone->index(window.DBGridEh1->currentIndex().row(), 0).data().toString(),
                 QStringLiteral("300"));
        QCOMPARE(zones(), QStringLiteral("205,212,300"));
    }

    void deletingAskesAndSavesAtOnce() {
        TfrmZibZone window(context(m_db.editorParams()));
        window.show();
        window.DBGridEh1->setCurrentIndex(window.tZibZone->index(1, 0));
        window.DBNavigator1->remove();
        // Row 1 is zone 212. Comparing the whole list also proves that there was one question and
        // no further message.
        QCOMPARE(m_messages, QStringList{"Удалить запись «212, Соседняя»?"});
        // No post() was called: the removal itself wrote to the table once the sink had answered
        // Yes.
        QCOMPARE(zones(), QStringLiteral("205"));
    }

    void theMainWindowsOwnZoneListFollowsASave() {
        CAppSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = CTestDb::port();
        settings.database = m_db.name();
        settings.editorUser = m_db.editorParams().user;
        // CommandLine is a global, so it is set before the form is constructed and cleared right
        // after, keeping the value from reaching anything that runs later.
        CommandLine = QStringLiteral("-E");
        CRegistry registry;
        registerReportAreas(registry);
        TMainForm form(settings, {QString(), m_db.editorParams().user, m_db.editorParams().password}, registry);
        CommandLine.clear();
        // The global list is filled by the time the constructor returns, before any menu item is
        // used.
        QCOMPARE(OwnZoneList, QStringList({"205", "212"}));
        form.menuItem("miZibZone")->trigger();
        QVERIFY(frmZibZone && frmZibZone->isVisible());
        QVERIFY(!qobject_cast<QMdiSubWindow*>(frmZibZone));  // a window of its own
        typeNewZone(*frmZibZone, "300", "Новая");
        QVERIFY(frmZibZone->DBNavigator1->post());
        // Here the main window supplies the callback instead of context(), so this checks the real
        // path from a save to the global list.
        QCOMPARE(OwnZoneList, QStringList({"205", "212", "300"}));
        frmZibZone->close();  // only hidden: the same window comes back
        TfrmZibZone* hidden = frmZibZone;
        form.menuItem("miZibZone")->trigger();
        // The same pointer means that closing did not destroy the window and the menu item did not
        // build a second one.
        QCOMPARE(frmZibZone, hidden);
    }

    void theDaysFiguresLoadAndLock() {
        TManualInput window(context(m_db.editorParams()));
        // Setting the date is enough to load the figures. The first and last fields are checked
        // against the seeded 4 and 7.
        window.InpDate->setDate(kDay.addDays(1));
        QCOMPARE(window.RTlfEdit->text(), QStringLiteral("4"));
        QCOMPARE(window.RCriptEdit->text(), QStringLiteral("7"));
        QVERIFY(window.ExecButton->isEnabled());
        // The fields must be emptied as well as locked, or the previous day's figures would stay
        // on view under the new date.
        window.InpDate->setDate(kDay.addDays(2));  // no row for that day
        QVERIFY(window.RTlfEdit->text().isEmpty());
        QVERIFY(!window.RTlfEdit->isEnabled());
        QVERIFY(!window.ExecButton->isEnabled());
        QCOMPARE(window.RTlfEdit->maxLength(), 6);
        QCOMPARE(window.SServEdit->maxLength(), 6);
    }

    void aBadFigureWritesNothing_data() {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("letters after digits") << "12a";
        QTest::newRow("negative") << "-3";
        QTest::newRow("empty") << "";
        QTest::newRow("too large for the column") << "99999999999";
    }
    void aBadFigureWritesNothing() {
        QFETCH(QString, scheme);
        TManualInput window(context(m_db.editorParams()));
        window.InpDate->setDate(kDay);
        // A valid figure is put in another field, so the test also shows that one bad field holds
        // back the good ones.
        window.RTlfEdit->setText("1");
        window.RSchemeEdit->setText(scheme);
        window.show();
        // QApplication::focusWidget() returns null while no window of the program is active, so
        // the focus check below needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.ExecButtonClick();
        QCOMPARE(m_messages, QStringList{"Неверное значение поля «Принято циркуляров»"});
        QCOMPARE(QApplication::focusWidget(), window.RSchemeEdit);
        // Both columns are still 0, and concat joins them as "00"; had the valid 1 been written,
        // this would read "10".
        QCOMPARE(m_db.value("select concat(r_tlf, scheme) from dstats where date='2024-08-30'"), QStringLiteral("00"));
        QCOMPARE(window.InpDate->date(), kDay);
        QCOMPARE(window.RSchemeEdit->text(), scheme);  // kept as typed
    }

    void savingWritesTheDayAndMovesOn() {
        TManualInput window(context(m_db.editorParams()));
        window.InpDate->setDate(kDay);
        QCOMPARE(window.RTlfEdit->text(), QStringLiteral("0"));
        window.RTlfEdit->setText("11");
        window.SServEdit->setText("12");
        window.RSchemeEdit->setText("13");
        // The leading space is deliberate: the figure is accepted and stored as 14.
        window.RCriptEdit->setText(" 14");
        window.ExecButtonClick();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_db.value("select concat_ws(',', r_tlf, s_serv, scheme, cript) from dstats where date='2024-08-30'"),
                 QStringLiteral("11,12,13,14"));
        QCOMPARE(window.InpDate->date(), kDay.addDays(1));
        QCOMPARE(window.RTlfEdit->text(), QStringLiteral("4"));  // the next day's figures at once
        // Puts the seeded zeros back, since init() does not touch dstats and a later test expects
        // r_tlf to be 0 for this day.
        m_db.exec("update dstats set r_tlf=0, s_serv=0, scheme=0, cript=0 where date='2024-08-30'");
    }

    void subscribersComeInBlocksPerZone() {
        TAbonentInput window(context(m_db.editorParams()));
        const auto* rows = qobject_cast<CTableModel*>(window.Grid->model());
        // Contract 0 appears as an empty string and 77 as text. The row of empty strings parts the
        // 141 block from the 244 block and counts as a grid row, so 244001 is row 3.
        QCOMPARE(rows->rows(), QList<QStringList>({{"141001", "МОСКВА-1", ""},
                                                   {"141002", "МОСКВА-2", "77"},
                                                   {"", "", ""},
                                                   {"244001", "ТАРВИН", "5"}}));
        QVERIFY(!window.Grid->sortable());  // the blocks stay
        window.GridSelectCell(2);  // the separator
        QVERIFY(!window.DogovorEdit->isEnabled());
        window.GridSelectCell(1);
        QCOMPARE(window.IndLabel->text(), QStringLiteral("141002"));
        QCOMPARE(window.DogovorEdit->text(), QStringLiteral("77"));
        QVERIFY(window.DogovorEdit->isEnabled());
        // Selecting a row fills the contract field without enabling the button; it takes typing to
        // do that.
        QVERIFY(!window.ExecuteButton->isEnabled());
    }

    // The list takes the window's width, its columns shared out over it; the fields stay beside it.
    void theSubscriberListFillsTheWindow() {
        TAbonentInput window(context(m_db.editorParams()));
        window.resize(1200, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CDataGrid* grid = window.Grid;
        // With a window 1200 wide, the grid must be wider than 800.
        QVERIFY2(grid->width() > window.width() * 2 / 3, qPrintable(QString::number(grid->width())));
        // Column widths settle only after the layout has handled its resize events, so the
        // comparison is retried instead of made once.
        QTRY_COMPARE(grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2), grid->viewport()->width());
        QVERIFY(window.DogovorEdit->isVisible());
        // Maps the field's right edge into window coordinates, to prove that the wide grid has not
        // pushed it out of sight.
        QVERIFY(window.DogovorEdit->mapTo(&window, QPoint(window.DogovorEdit->width(), 0)).x() <= window.width());
    }

    void aContractIsSetClearedOrRefused() {
        TAbonentInput window(context(m_db.editorParams()));
        const auto* rows = qobject_cast<CTableModel*>(window.Grid->model());
        window.GridSelectCell(0);
        // Real key presses are used because the button reacts to typing. This subscriber's
        // contract is 0, so the field starts empty and ends as exactly "123".
        QTest::keyClicks(window.DogovorEdit, "123");
        QVERIFY(window.ExecuteButton->isEnabled());
        window.ExecuteButtonClick();
        QCOMPARE(m_db.value("select dogovor from abonent where ind='141001'"), QStringLiteral("123"));
        QCOMPARE(rows->rows()[0][2], QStringLiteral("123"));
        // A save locks the field again, so every following step has to select its row anew.
        QVERIFY(!window.DogovorEdit->isEnabled());

        window.GridSelectCell(0);
        window.DogovorEdit->clear();
        QTest::keyClicks(window.DogovorEdit, " ");  // an empty contract: none
        window.ExecuteButtonClick();
        // No contract is stored as 0 and shown as an empty cell. This also returns the row to its
        // seeded value, which the reporting account's test relies on.
        QCOMPARE(m_db.value("select dogovor from abonent where ind='141001'"), QStringLiteral("0"));
        QCOMPARE(rows->rows()[0][2], QString());

        // Covers negative numbers and trailing letters. Messages are cleared and the row
        // reselected on each pass, so every value has to produce its own single message and leave
        // the stored 5 alone.
        for (const char* bad : {"-5", "-1", "12x"}) {
            m_messages.clear();
            window.GridSelectCell(3);
            window.DogovorEdit->clear();
            QTest::keyClicks(window.DogovorEdit, bad);
            window.ExecuteButtonClick();
            QCOMPARE(m_messages, QStringList{"Неверное значение поля «Договор»"});
            QCOMPARE(m_db.value("select dogovor from abonent where ind='244001'"), QStringLiteral("5"));
            QVERIFY(!window.ExecuteButton->isEnabled());
        }
    }

    void theReportingAccountIsRefusedInPlainWords() {
        // The reporting account can open all three windows and read their data; it is the write
        // that the server turns down.
        const CWindowContext reporting = context(m_db.reportParams());
        const QString refused = QStringLiteral("Нет права изменять эти данные");
        {
            // Each window has its own block, so it is closed before the next one opens.
            TfrmZibZone window(reporting);
            window.show();
            typeNewZone(window, "300", "Новая");
            QVERIFY(!window.DBNavigator1->post());
            QCOMPARE(window.DBNavigator1->state(), CTableEditor::State::Insert);  // the row is still there
        }
        {
            TManualInput window(reporting);
            window.InpDate->setDate(kDay);
            window.RTlfEdit->setText("9");
            window.ExecButtonClick();
            QCOMPARE(window.InpDate->date(), kDay);  // not saved: the day stays
        }
        {
            TAbonentInput window(reporting);
            window.GridSelectCell(0);
            QTest::keyClicks(window.DogovorEdit, "9");
            window.ExecuteButtonClick();
        }
        // One message per window; a second message from any of them would break the count.
        QCOMPARE(m_messages.size(), 3);
        for (const QString& message : m_messages) QVERIFY2(message.startsWith(refused), qPrintable(message));
        QCOMPARE(zones(), QStringLiteral("205,212"));
        QCOMPARE(m_db.value("select r_tlf from dstats where date='2024-08-30'"), QStringLiteral("0"));
        QCOMPARE(m_db.value("select dogovor from abonent where ind='141001'"), QStringLiteral("0"));
    }

    void theEditorAccountChangesOnlyWhatItKeeps() {
        CDbConnection editor;
        editor.params() = m_db.editorParams();
        editor.open();
        // Assigning the column to itself leaves the data as it was but still needs the right to
        // update it, so the statement succeeds only if the account has that right.
        editor.execute("update dstats set cript=cript where date='2024-08-30'");  // one of the four
        // The first statement targets the same table and row as the allowed one but another
        // column, so the right has to be given by column and not for the whole table.
        for (const char* forbidden : {"update dstats set s_full=1 where date='2024-08-30'",
                                      "delete from tlg", "update breaks set duration=0"}) {
            try {
                editor.execute(forbidden);
                // Reached only if the server accepted the statement; the statement's text then
                // serves as the failure message.
                QFAIL(forbidden);
            } catch (const CDbError& error) {
                // The error passes through plainChangeError and must come out with the same
                // opening words that the windows show to a user without rights.
                QVERIFY2(plainChangeError(error).startsWith("Нет права изменять эти данные"), forbidden);
            }
        }
    }
};

// Supplies main() with the application object that the widgets need. The class with Q_OBJECT is
// declared in a .cpp, so its generated moc code has to be included after it.
QTEST_MAIN(TestManualInput)
#include "test_manualinput.moc"
