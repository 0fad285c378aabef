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
#include <QStyledItemDelegate>
#include <QSqlRecord>
#include <QtTest>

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
        // The row posted moved to the end: the current row is now another zone's.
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
        QTest::newRow("not a number") << "пять" << true << true << "Поле «N»: нужно целое число" << before;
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
        QCOMPARE(shown.isNull() ? QString() : shown.toString(), number);  // as typed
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
};

QTEST_MAIN(TestDirectories)
#include "test_directories.moc"
