// The directories of served zones, unions and groups: master and directions.
#include "directories/Enum.h"
#include "directories/Groups.h"
#include "directories/Trvzone.h"
#include "tests/support/EditorTesting.h"
#include "tests/support/TestDb.h"
#include "widgets/DataGrid.h"
#include "widgets/EditTableModel.h"
#include "widgets/Messages.h"
#include "widgets/TableEditor.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

using namespace cks;
using namespace editortest;

namespace {

// The directions a directory shows, as "zone/dir" in their order.
QStringList shown(const CDirectoryWindow& window) {
    QStringList rows;
    const CEditTableModel* model = window.directionModel();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->record(row).value("zone").toString() + '/' + model->record(row).value("dir").toString();
    return rows;
}

int rowOf(const CEditTableModel* model, const QString& field, const QVariant& value) {
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->record(row).value(field) == value) return row;
    return -1;
}

void select(CTableEditor* editor, int row, int column = 0) {
    editor->grid()->setCurrentIndex(editor->model()->index(row, column));
}

// What the cell editor open in the grid holds.
QString typedText(CTableEditor* editor) {
    auto* cell = qobject_cast<QLineEdit*>(editor->grid()->openEditor());
    return cell ? cell->text() : QStringLiteral("(no editor)");
}

// The red frame of a refused save: shown exactly over the cell.
bool framed(CTableEditor* editor, const QModelIndex& cell) {
    const auto* frame = editor->grid()->viewport()->findChild<QWidget*>(QStringLiteral("FaultFrame"));
    return editor->faultyCell() == cell && frame && frame->isVisible() &&
           frame->geometry() == editor->grid()->visualRect(cell);
}

}  // namespace

class TestDirectories : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("directories")};
    QStringList m_messages;

    CWindowContext context() {
        CWindowContext context;
        context.connection = m_db.editorParams();
        context.session = [] { return CReportContext{QStringLiteral("205")}; };
        return context;
    }
    QString value(const QString& sql) const { return m_db.value(sql); }
    QString directions() const {
        return value("select group_concat(zone, '/', dir, ':', name order by zone, dir) from stat_dir");
    }
    // The zone list (zone 1 selected) or the directions of zone 1 of the served-zone directory.
    static CTableEditor* zoneEditor(TfrmTrvZone& window, bool zoneList) {
        select(window.masterEditor(), 1);
        return zoneList ? window.masterEditor() : window.directionEditor();
    }
    QString zones() const {
        return value("select group_concat(id_stat_zone, ':', name order by id_stat_zone) from stat_zone");
    }
    // Sets a cell of the directions list, as a choice or typing in the grid would.
    static void setDirection(CDirectoryWindow& window, int row, const QString& field, const QVariant& value) {
        CEditTableModel* model = window.directionModel();
        QVERIFY(model->setData(model->index(row, model->fieldIndex(field)), value));
    }

private slots:
    void init() {
        m_messages.clear();
        CMessages::setSink([this](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons buttons) {
            m_messages << text;
            return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
        m_db.exec("delete from stat_zone");
        m_db.exec("delete from stat_enum");
        m_db.exec("delete from stat_group");
        m_db.exec("delete from stat_dir");
        m_db.exec("set session sql_mode='NO_AUTO_VALUE_ON_ZERO'");
        m_db.exec("insert into stat_zone values (0,'Транзит'),(1,'Северо-Запад'),(2,'Центр')");
        m_db.exec("insert into stat_enum values (1,'Филиал Б'),(2,'Филиал А')");
        m_db.exec("insert into stat_group values (1,'Магистральные'),(2,'ГМС'),(3,'Местные')");
        m_db.exec("insert into stat_dir(zone, dir, name, id_stat_zone, id_stat_enum, id_stat_group) values "
                  "('141','01','Москва-1',1,1,1),('111','02','Владимир',1,0,2),('141','02','Москва-2',1,1,1),"
                  "('243','01','Смоленск',2,null,3),('205','900','Абоненты',0,2,null)");
    }
    void cleanupTestCase() { CMessages::setSink({}); }

    void theDirectionsFollowTheSelectedZone() {
        TfrmTrvZone window(context());
        QCOMPARE(window.masterModel()->rowCount(), 3);
        QCOMPARE(window.DBGridEh_Zones->currentIndex().row(), 0);  // zone 0 first
        QCOMPARE(shown(window), QStringList{"205/900"});
        select(window.masterEditor(), 1);
        QCOMPARE(shown(window), QStringList({"111/02", "141/01", "141/02"}));  // by zone, then direction
        // The zone column shows names.
        const int link = window.directionModel()->fieldIndex("id_stat_zone");
        const QModelIndex cell = window.directionModel()->index(0, link);
        QCOMPARE(static_cast<QStyledItemDelegate*>(window.DBGridEh_Directs->itemDelegateForColumn(link))
                     ->displayText(cell.data(), QLocale()),
                 QStringLiteral("Северо-Запад"));
    }

    void aDirectionMovedToAnotherZoneLeavesTheList() {
        TfrmTrvZone window(context());
        select(window.masterEditor(), 1);
        select(window.directionEditor(), 0);
        window.directionEditor()->edit();
        setDirection(window, 0, "id_stat_zone", 2);
        QVERIFY(window.directionEditor()->post());
        QCOMPARE(value("select id_stat_zone from stat_dir where zone='111'"), QStringLiteral("2"));
        QCOMPARE(shown(window), QStringList({"141/01", "141/02"}));
    }

    void aNewDirectionBelongsToTheSelectedZone() {
        TfrmTrvZone window(context());
        select(window.masterEditor(), 2);
        window.directionEditor()->insert();
        const int row = window.directionEditor()->grid()->currentIndex().row();
        setDirection(window, row, "zone", "152");
        setDirection(window, row, "dir", "01");
        setDirection(window, row, "name", "Ярославль");
        QVERIFY(window.directionEditor()->post());
        QCOMPARE(value("select id_stat_zone from stat_dir where zone='152'"), QStringLiteral("2"));
    }

    void deletingAZoneReleasesItsDirections() {
        TfrmTrvZone window(context());
        select(window.masterEditor(), 1);
        window.masterEditor()->remove();
        QCOMPARE(value("select count(*) from stat_zone where id_stat_zone=1"), QStringLiteral("0"));
        // No direction points at the zone that is gone (zone 0 is transit, so none at all).
        QCOMPARE(value("select count(*) from stat_dir where id_stat_zone is null"), QStringLiteral("3"));
        QCOMPARE(value("select count(*) from stat_dir where id_stat_zone=1"), QStringLiteral("0"));
    }

    void deletingAUnionReleasesItsDirectionsToNone() {
        TfrmEnum window(context());
        QCOMPARE(window.masterModel()->record(0).value("name").toString(), QStringLiteral("Филиал А"));  // by name
        select(window.masterEditor(), rowOf(window.masterModel(), "id_stat_enum", 1));
        QCOMPARE(shown(window), QStringList({"141/01", "141/02"}));
        window.masterEditor()->remove();
        QCOMPARE(value("select group_concat(zone, dir order by zone, dir) from stat_dir where id_stat_enum=0"),
                 QStringLiteral("11102,14101,14102"));
        window.ComboBox->setCurrentIndex(2);  // those in no union
        QCOMPARE(shown(window), QStringList({"243/01", "111/02", "141/01", "141/02"}));
    }

    void theModesOfTheDirectionsList() {
        TfrmGroups window(context());
        window.ComboBox->setCurrentIndex(1);  // all, by group, zone, direction
        QCOMPARE(shown(window), QStringList({"205/900", "141/01", "141/02", "111/02", "243/01"}));
        window.ComboBox->setCurrentIndex(2);  // in no group
        QCOMPARE(shown(window), QStringList{"205/900"});
        // Here a new direction has no group until one is chosen, and cannot be saved without.
        window.directionEditor()->insert();
        const int row = window.directionEditor()->grid()->currentIndex().row();
        setDirection(window, row, "zone", "152");
        setDirection(window, row, "dir", "01");
        setDirection(window, row, "name", "Ярославль");
        QVERIFY(!window.directionEditor()->post());
        QCOMPARE(m_messages, QStringList{"Не заполнено поле «Объединение»."});
        QCOMPARE(value("select count(*) from stat_dir where zone='152'"), QStringLiteral("0"));
        setDirection(window, row, "id_stat_group", 2);
        QVERIFY(window.directionEditor()->post());
        QCOMPARE(value("select id_stat_group from stat_dir where zone='152'"), QStringLiteral("2"));
    }

    void badDirectionsWriteNothingAndKeepTheTyping_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "152" << "" << "Не заполнено поле «Наименование».";
        QTest::newRow("zone too long") << "1520" << "Ярославль" << "Поле «ММИ»: не более 3 символов.";
        QTest::newRow("direction already there") << "141" << "Ещё раз" << "Такая запись уже есть";
    }
    void badDirectionsWriteNothingAndKeepTheTyping() {
        QFETCH(QString, zone);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TfrmEnum window(context());
        window.directionEditor()->insert();
        // Set past the cell editor, which would stop at the column's length.
        window.directionEditor()->grid()->discardOpenEditor();
        const int row = window.directionEditor()->grid()->currentIndex().row();
        setDirection(window, row, "zone", zone);
        setDirection(window, row, "dir", "01");
        setDirection(window, row, "name", name);
        QVERIFY(!window.directionEditor()->post());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].startsWith(message), qPrintable(m_messages[0]));
        QCOMPARE(value("select count(*) from stat_dir"), QStringLiteral("5"));
        QCOMPARE(window.directionModel()->record(row).value("zone").toString(), zone);
    }

    void aNewUnionIsOfferedAtOnce() {
        TfrmEnum window(context());
        window.masterEditor()->insert();
        const int row = window.masterEditor()->grid()->currentIndex().row();
        window.masterModel()->setData(window.masterModel()->index(row, 1), "Филиал В");
        QVERIFY(window.masterEditor()->post());
        const QString id = value("select id_stat_enum from stat_enum where name='Филиал В'");
        auto* names = static_cast<QStyledItemDelegate*>(
            window.DBGridEh_Directs->itemDelegateForColumn(window.directionModel()->fieldIndex("id_stat_enum")));
        QCOMPARE(names->displayText(id, QLocale()), QStringLiteral("Филиал В"));
    }

    void afterAPostTheGroupListStartsAgainAtTheTop() {
        TfrmGroups window(context());
        select(window.masterEditor(), 2, 1);
        window.masterEditor()->edit();
        window.masterModel()->setData(window.masterModel()->index(2, 1), "Местные линии");
        QVERIFY(window.masterEditor()->post());
        QCOMPARE(window.dbgEnum->currentIndex().row(), 0);
        QCOMPARE(value("select name from stat_group where id_stat_group=3"), QStringLiteral("Местные линии"));
    }

    void twoDirectoriesOpenAtOnceKeepEachOthersChanges() {
        TfrmEnum unions(context());
        TfrmGroups groups(context());
        unions.ComboBox->setCurrentIndex(1);
        groups.ComboBox->setCurrentIndex(1);
        const int inUnions = rowOf(unions.directionModel(), "zone", "243");
        const int inGroups = rowOf(groups.directionModel(), "zone", "243");
        select(unions.directionEditor(), inUnions);
        unions.directionEditor()->edit();
        setDirection(unions, inUnions, "id_stat_enum", 2);
        select(groups.directionEditor(), inGroups);
        groups.directionEditor()->edit();
        setDirection(groups, inGroups, "id_stat_group", 1);
        QVERIFY(unions.directionEditor()->post());
        QVERIFY(groups.directionEditor()->post());
        QCOMPARE(value("select concat(id_stat_enum, '/', id_stat_group, '/', id_stat_zone) from stat_dir "
                       "where zone='243'"),
                 QStringLiteral("2/1/2"));
    }

    // A cell editor left open after a post once took keys in browse state, and the
    // next post of any row wrote them (a zone's number changed behind the user's back).
    void afterAPostNoEditorIsLeftAndTypingWritesNothing() {
        TfrmTrvZone window(context());
        window.show();
        CTableEditor* zones = window.masterEditor();
        click(zones, CNavigatorButton::Insert);
        const int row = zones->grid()->currentIndex().row();
        QVERIFY(typeInto(zones, row, 0, "5"));
        QVERIFY(typeInto(zones, row, 1, "Юг"));
        click(zones, CNavigatorButton::Post);
        QCOMPARE(zones->state(), CTableEditor::State::Browse);
        QVERIFY(!zones->grid()->openEditor());
        // Browsing, no cell takes typing, the row posted or another.
        QVERIFY(!typeInto(zones, row, 0, "9"));
        typeKeys(zones->grid(), "9");
        QVERIFY(!window.masterModel()->setData(window.masterModel()->index(row, 0), 9));
        QVERIFY(!window.masterModel()->isDirty());
        select(zones, 2, 1);
        click(zones, CNavigatorButton::Edit);
        QVERIFY(typeInto(zones, 2, 1, "Центральная"));
        click(zones, CNavigatorButton::Post);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(this->zones(), QStringLiteral("0:Транзит,1:Северо-Запад,2:Центральная,5:Юг"));
        QCOMPARE(value("select group_concat(distinct id_stat_zone order by id_stat_zone) from stat_dir"),
                 QStringLiteral("0,1,2"));
    }

    void aNewZoneIsPostedWithTheNumberItShows_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("zeroWhenOpened");
        QTest::addColumn<bool>("zeroWhenPosted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("zones");
        const QString before = "0:Транзит,1:Северо-Запад,2:Центр";
        QTest::newRow("0, a zone already") << "0" << true << true << "Код 0 в поле «N» уже есть." << before;
        QTest::newRow("0, added elsewhere meanwhile") << "0" << false << true << "Такая запись уже есть" << before;
        QTest::newRow("0, when there is none") << "0" << false << false << ""
                                                << "0:Юг,1:Северо-Запад,2:Центр";
        QTest::newRow("empty") << "" << true << true << "Не заполнено поле «N»." << before;
        QTest::newRow("letters, not taken by a number") << "пять" << true << true << "Не заполнено поле «N»." << before;
        QTest::newRow("a new number") << "7" << true << true << "" << before + ",7:Юг";
    }
    void aNewZoneIsPostedWithTheNumberItShows() {
        QFETCH(QString, number);
        QFETCH(bool, zeroWhenOpened);
        QFETCH(bool, zeroWhenPosted);
        QFETCH(QString, message);
        QFETCH(QString, zones);
        if (!zeroWhenOpened) m_db.exec("delete from stat_zone where id_stat_zone=0");
        TfrmTrvZone window(context());
        window.show();
        if (zeroWhenPosted && !zeroWhenOpened) m_db.exec("insert into stat_zone values (0,'Транзит')");
        CTableEditor* editor = window.masterEditor();
        click(editor, CNavigatorButton::Insert);
        const int row = editor->grid()->currentIndex().row();
        QVERIFY(typeInto(editor, row, 0, number));
        QVERIFY(typeInto(editor, row, 1, "Юг"));
        click(editor, CNavigatorButton::Post);
        QCOMPARE(this->zones(), zones);
        QVERIFY(!editor->grid()->openEditor());
        if (message.isEmpty()) {
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
            return;
        }
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].startsWith(message), qPrintable(m_messages[0]));
        QCOMPARE(editor->state(), CTableEditor::State::Insert);
        const QVariant shown = window.masterModel()->index(row, 0).data();
        QCOMPARE(shown.isNull() ? QString() : shown.toString(), number.remove(QRegularExpression("\\D")));  // as typed
    }

    void aRowChangedElsewhereIsNotOverwritten_data() {
        QTest::addColumn<bool>("zoneList");  // else the directions
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zone deleted") << true << "delete from stat_zone where id_stat_zone=2" << true
                                      << "select count(*) from stat_zone where id_stat_zone=2" << "0";
        QTest::newRow("zone renamed") << true << "update stat_zone set name='Центр-Б' where id_stat_zone=2" << true
                                      << "select name from stat_zone where id_stat_zone=2" << "Центр-Б";
        QTest::newRow("direction renamed") << false << "update stat_dir set name='Смоленск-Б' where zone='243'"
                                           << true << "select name from stat_dir where zone='243'" << "Смоленск-Б";
        // A field the user did not change is no conflict, and the other change stays.
        QTest::newRow("direction put into a union")
            << false << "update stat_dir set id_stat_enum=2 where zone='243'" << false
            << "select concat(name, '/', id_stat_enum) from stat_dir where zone='243'" << "Смоленск-1/2";
    }
    void aRowChangedElsewhereIsNotOverwritten() {
        QFETCH(bool, zoneList);
        QFETCH(QString, elsewhere);
        QFETCH(bool, refused);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        TfrmTrvZone window(context());
        window.show();
        select(window.masterEditor(), 2, 1);  // zone 2, with its one direction
        CTableEditor* editor = zoneList ? window.masterEditor() : window.directionEditor();
        const int row = zoneList ? 2 : 0;
        const int column = zoneList ? 1 : window.directionModel()->fieldIndex("name");
        const QString typed = zoneList ? "Центральная" : "Смоленск-1";
        select(editor, row, column);
        click(editor, CNavigatorButton::Edit);
        QVERIFY(typeInto(editor, row, column, typed));
        m_db.exec(elsewhere);
        click(editor, CNavigatorButton::Post);
        QCOMPARE(value(check), expected);
        if (!refused) {
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
            return;
        }
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].startsWith("Запись изменена или удалена на другом рабочем месте."),
                 qPrintable(m_messages[0]));
        QCOMPARE(editor->state(), CTableEditor::State::Edit);
        QCOMPARE(editor->model()->index(row, column).data().toString(), typed);
    }

    void deletingAZoneGoneElsewhereChangesNothing() {
        TfrmTrvZone window(context());
        select(window.masterEditor(), 2);
        m_db.exec("update stat_zone set id_stat_zone=3 where id_stat_zone=2");
        window.masterEditor()->remove();
        QCOMPARE(m_messages.size(), 2);  // the question, then why nothing was deleted
        QVERIFY2(m_messages[1].startsWith("Запись изменена или удалена на другом рабочем месте."),
                 qPrintable(m_messages[1]));
        QCOMPARE(zones(), QStringLiteral("0:Транзит,1:Северо-Запад,3:Центр"));
        QCOMPARE(value("select id_stat_zone from stat_dir where zone='243'"), QStringLiteral("2"));  // not released
        QCOMPARE(window.masterModel()->rowCount(), 3);
    }

    void aNewRowWithoutAKeyShowsNoDirections() {
        TfrmTrvZone zones(context());
        QCOMPARE(shown(zones), QStringList{"205/900"});  // zone 0, the first
        zones.masterEditor()->insert();
        QCOMPARE(shown(zones), QStringList());
        // Nor can one be added under it: it would be saved under a zone that is not there.
        zones.directionEditor()->insert();
        QCOMPARE(m_messages, QStringList{"Направление добавляется к сохранённой записи списка слева: "
                                         "сначала сохраните её."});
        QCOMPARE(zones.directionModel()->rowCount(), 0);
        QCOMPARE(zones.directionEditor()->state(), CTableEditor::State::Browse);
        zones.masterEditor()->cancel();
        select(zones.masterEditor(), 0);
        QCOMPARE(shown(zones), QStringList{"205/900"});
        TfrmEnum unions(context());  // its numbers are the server's, never typed
        unions.masterEditor()->insert();
        QCOMPARE(shown(unions), QStringList());  // not those of union 0, that is of none
    }

    // --- typing into cells, as the table defines the columns ---

    void typingStopsWhereTheColumnDoes_data() {
        QTest::addColumn<bool>("zoneList");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("zone name, varchar(50)") << true << "name" << QString(60, QChar(u'Ж')) << QString(50, QChar(u'Ж'));
        QTest::newRow("zone number, digits of an int") << true << "id_stat_zone" << "123456789012" << "1234567890";
        QTest::newRow("letters refused in a number") << true << "id_stat_zone" << "1a2б3" << "123";
        QTest::newRow("no minus where none may be") << true << "id_stat_zone" << "-5" << "5";
        QTest::newRow("zone code, char(3)") << false << "zone" << "14100" << "141";
        QTest::newRow("direction, varchar(3)") << false << "dir" << "0123" << "012";
        QTest::newRow("letters in a code are typed") << false << "dir" << "1xx" << "1xx";
    }
    void typingStopsWhereTheColumnDoes() {
        QFETCH(bool, zoneList);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TfrmTrvZone window(context());
        window.show();
        CTableEditor* editor = zoneEditor(window, zoneList);
        const int column = editor->model()->fieldIndex(field);
        select(editor, 0, column);
        click(editor, CNavigatorButton::Edit);
        QVERIFY(typeInto(editor, 0, column, typed));
        QCOMPARE(typedText(editor), kept);
        click(editor, CNavigatorButton::Cancel);
    }

    void aRefusedSaveFocusesTheCellAtFault_data() {
        QTest::addColumn<bool>("zoneList");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("mended");
        QTest::newRow("empty name") << true << "name" << "" << "Не заполнено поле «Наименование»." << "Юг";
        QTest::newRow("number of another zone") << true << "id_stat_zone" << "2" << "Код 2 в поле «N» уже есть."
                                                << "7";
        // Refused by the server: its key is zone and direction together.
        QTest::newRow("direction already there") << false << "zone" << "141" << "Такая запись уже есть" << "152";
        QTest::newRow("empty code") << false << "zone" << "" << "Не заполнено поле «ММИ»." << "152";
    }
    void aRefusedSaveFocusesTheCellAtFault() {
        QFETCH(bool, zoneList);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, mended);
        TfrmTrvZone window(context());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        CTableEditor* editor = zoneEditor(window, zoneList);
        // The first row of the list, changed in one field while the user stands in another.
        const int column = editor->model()->fieldIndex(field);
        select(editor, 0, column);
        click(editor, CNavigatorButton::Edit);
        QVERIFY(typeInto(editor, 0, column, typed));
        select(editor, 0, column == 0 ? 1 : 0);
        const QString before = zoneList ? zones() : directions();
        click(editor, CNavigatorButton::Post);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].startsWith(message), qPrintable(m_messages[0]));
        QCOMPARE(zoneList ? zones() : directions(), before);
        const QModelIndex cell = editor->model()->index(0, column);
        QCOMPARE(editor->grid()->currentIndex(), cell);
        QCOMPARE(QApplication::focusWidget(), editor->grid());
        QVERIFY(framed(editor, cell));
        // The cell typed again ends the frame, and the save goes through.
        QVERIFY(typeInto(editor, 0, column, mended));
        editor->grid()->commitOpenEditor();
        QVERIFY(!editor->faultyCell().isValid());
        click(editor, CNavigatorButton::Post);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY((zoneList ? zones() : directions()).contains(mended));
    }

    // A typed key the table holds already is refused before anything is sent; a
    // typed 0 is never replaced by the next automatic number.
    void aKeyTypedTwiceIsRefused_data() {
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("zones");
        const QString before = "0:Транзит,1:Северо-Запад,2:Центр";
        QTest::newRow("new zone 0") << true << "0" << "Код 0 в поле «N» уже есть." << before;
        QTest::newRow("new zone 1") << true << "1" << "Код 1 в поле «N» уже есть." << before;
        QTest::newRow("zone 2 made 0") << false << "0" << "Код 0 в поле «N» уже есть." << before;
        QTest::newRow("zone 2 made 1") << false << "1" << "Код 1 в поле «N» уже есть." << before;
        QTest::newRow("new zone 00 is 0") << true << "00" << "Код 0 в поле «N» уже есть." << before;
        QTest::newRow("zone 2 made 3") << false << "3" << "" << "0:Транзит,1:Северо-Запад,3:Центр";
    }
    void aKeyTypedTwiceIsRefused() {
        QFETCH(bool, inserting);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, zones);
        TfrmTrvZone window(context());
        window.show();
        CTableEditor* editor = window.masterEditor();
        select(editor, 2);
        click(editor, inserting ? CNavigatorButton::Insert : CNavigatorButton::Edit);
        const int row = editor->grid()->currentIndex().row();
        QVERIFY(typeInto(editor, row, 0, number));
        if (inserting) QVERIFY(typeInto(editor, row, 1, "Юг"));
        click(editor, CNavigatorButton::Post);
        QCOMPARE(this->zones(), zones);
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) QVERIFY(framed(editor, editor->model()->index(row, 0)));
    }

    void theDeleteQuestionNamesTheRecord_data() {
        QTest::addColumn<int>("list");  // 0 zones, 1 the directions of zone 1, 2 unions
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("question");
        QTest::newRow("zone") << 0 << 1 << "Удалить запись «1, Северо-Запад»?";
        QTest::newRow("direction, its zone by name") << 1 << 0 << "Удалить запись «Северо-Запад, 111, 02, Владимир»?";
        QTest::newRow("union, its number hidden") << 2 << 0 << "Удалить запись «Филиал А»?";
    }
    void theDeleteQuestionNamesTheRecord() {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(QString, question);
        CMessages::setSink([this](QWidget*, QMessageBox::Icon, const QString& caption, const QString& text,
                                  QMessageBox::StandardButtons) {
            m_messages << caption + ": " + text;
            return QMessageBox::No;
        });
        TfrmTrvZone zones(context());
        TfrmEnum unions(context());
        CTableEditor* editor = list == 2 ? unions.masterEditor() : zoneEditor(zones, list == 0);
        select(editor, row);
        const QString before = this->zones() + directions();
        editor->remove();
        QCOMPARE(m_messages, QStringList{"Подтверждение: " + question});
        QCOMPARE(this->zones() + directions(), before);  // answered "no"
    }

    // After a post the grid is on the row posted, wherever the table's order put it.
    void aPostedNewRowStaysSelected_data() {
        QTest::addColumn<bool>("unions");      // else the served zones
        QTest::addColumn<bool>("directions");  // else the list on the left
        QTest::addColumn<QStringList>("typed");  // into the columns shown, in order; the name last
        QTest::newRow("a zone, found by the number typed") << false << false << QStringList{"7", "Юг"};
        QTest::newRow("a union, found by the number the server gave") << true << false << QStringList{"Восток"};
        QTest::newRow("a direction, found by zone and direction") << false << true << QStringList{"100", "01", "Новая"};
    }
    void aPostedNewRowStaysSelected() {
        QFETCH(bool, unions);
        QFETCH(bool, directions);
        QFETCH(QStringList, typed);
        std::unique_ptr<CDirectoryWindow> window;
        if (unions)
            window = std::make_unique<TfrmEnum>(context());
        else
            window = std::make_unique<TfrmTrvZone>(context());
        window->show();
        select(window->masterEditor(), 1);
        CTableEditor* editor = directions ? window->directionEditor() : window->masterEditor();
        select(editor, 0);
        click(editor, CNavigatorButton::Insert);
        const int row = editor->grid()->currentIndex().row();
        int column = 0;
        for (const QString& text : typed) {
            while (editor->grid()->isColumnHidden(column)) ++column;
            QVERIFY(typeInto(editor, row, column++, text));
        }
        click(editor, CNavigatorButton::Post);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        const QSqlRecord current = editor->model()->record(editor->grid()->currentIndex().row());
        QCOMPARE(current.value("name").toString(), typed.last());
        QVERIFY(editor->model()->change(editor->grid()->currentIndex().row()) == CEditTableModel::Change::None);
    }

    void theNumberColumnIsWideEnoughToRead() {
        TfrmTrvZone window(context());
        window.show();
        CTableEditor* editor = window.masterEditor();
        CDataGrid* grid = editor->grid();
        const QFontMetrics metrics = grid->fontMetrics();
        QVERIFY(grid->columnWidth(0) > metrics.horizontalAdvance("00000"));
        click(editor, CNavigatorButton::Insert);
        const int row = grid->currentIndex().row();
        QVERIFY(typeInto(editor, row, 0, "123456789"));
        grid->commitOpenEditor();
        QVERIFY(grid->columnWidth(0) > metrics.horizontalAdvance("123456789"));
    }
};

QTEST_MAIN(TestDirectories)
#include "test_directories.moc"
