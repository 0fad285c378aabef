// The statistical-area directory: the record dialog and the window that ties the
// areas, their items and the rebuild of the lookups together.
#include "areas/Areaitems.h"
#include "areas/Areaitemschange.h"
#include "tests/support/AreaItemsFixture.h"
#include "tests/support/TestDb.h"
#include "widgets/DataGrid.h"
#include "widgets/KeyCombo.h"
#include "widgets/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace cks;
using namespace areaitems;

// The tests drive the real window and record dialog against a test database, then read the tables
// back with SQL. Dialog tests hand m_connection to the dialog directly, while window tests pass
// connection parameters through a CWindowContext. Because init() puts the data back before each
// test, a test may delete items or rebuild lookups without affecting the next one.
class TestAreaDirectory : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("areadirectory")};
    // Opened once under the editor account and shared by the tests that build the dialog without
    // its window.
    CDbConnection m_connection;
    // Collects the texts the message sink receives. It is emptied before each test, so a test can
    // compare the whole list and thereby also prove that no second message appeared.
    QStringList m_messages;

    QString value(const QString& sql) const { return m_db.value(sql); }
    // The directory changes the areas only in editor mode, as the editor account.
    CWindowContext context() const {
        CWindowContext context;
        context.connection = m_db.editorParams();
        context.editorMode = true;
        return context;
    }
    // Answers the record dialog once it is shown modally by `open`.
    static void whenDialogShows(TfrmAreaItems& window, const std::function<void(TfrmAreaItemsChange&)>& answer) {
        // The timer has to be set before the dialog opens, because opening it blocks in a nested
        // event loop, and the timeout fires inside that loop. The answer is copied since this
        // function returns long before it runs. The window serves as the timer's context object,
        // so nothing is called if the window is gone by then.
        QTimer::singleShot(0, &window, [&window, answer] { answer(*window.frmAreaItemsChange); });
    }
    // Fills in the zone part of the dialog in the order a user would. The radio button comes first
    // because the net and zone fields are disabled while the item is a country, and the direction
    // comes last because the directions on offer depend on the zone.
    static void chooseZone(TfrmAreaItemsChange& dialog, int net, const QString& zone, const QString& direction) {
        dialog.RadioButton_Zone->click();
        dialog.ComboBox_Net->setCurrentIndex(net);
        dialog.DBComboBoxEh_Zone->setKeyValue(zone);
        dialog.ComboBox_Direction->setEditText(direction);
    }
    // Gives the first row whose field equals the value, or -1 when there is none. Rows are looked
    // up by content so that the tests do not depend on the sort order of the model.
    static int rowOf(const CEditTableModel* model, const QString& field, const QVariant& value) {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->record(row).value(field) == value) return row;
        return -1;
    }
    // Moves the current cell of the grid, as a click would. In the grid of areas this also decides
    // which items zqDirects lists, so the row counts checked afterwards depend on it.
    static void select(CTableEditor* editor, int row) {
        editor->grid()->setCurrentIndex(editor->model()->index(row, 1));
    }

private slots:
    void initTestCase() {
        m_db.loadFixture("areadir_fixture.sql");
        // The parameters must be in place before open(), which connects with them.
        m_connection.params() = m_db.editorParams();
        m_connection.open();
    }
    void init() {
        m_messages.clear();
        // Replaces the message boxes, which would otherwise wait for a user. A question that
        // offers Yes is answered Yes, so a deletion counts as confirmed; anything else gets Ok.
        // Questions and refusals alike end up in m_messages.
        CMessages::setSink([this](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons buttons) {
            m_messages << text;
            return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
        // Later tests rely on this starting point: nine items, four areas and the old lookup rows.
        reset(m_db);
    }
    // The sink captures this object, so it is taken out before the object is destroyed.
    void cleanupTestCase() { CMessages::setSink({}); }

    // --- reading only ---

    // Without -E the window shows the areas and their items, and changes nothing.
    void withoutEditorModeTheWindowChangesNothing() {
        // Editor mode is not set and the account is the reporting one.
        CWindowContext reportingContext;
        reportingContext.connection = m_db.reportParams();
        TfrmAreaItems window(reportingContext);
        // Area 4 has two of the nine items, which shows that the items still follow the selected
        // area when nothing can be edited.
        select(window.navZones, rowOf(window.zqZones, "id", 4));
        QCOMPARE(window.zqDirects->rowCount(), 2);
        QVERIFY(window.ReadOnlyHint->isVisibleTo(&window));
        QCOMPARE(window.ReadOnlyHint->text(),
                 "Только просмотр: изменять статистические зоны можно только в режиме редактора");
        for (CTableEditor* editor : {window.navZones, window.navDirects}) {
            QVERIFY(editor->isReadOnly());
            for (const CNavigatorButton which : {CNavigatorButton::Insert, CNavigatorButton::Delete,
                                                 CNavigatorButton::Edit, CNavigatorButton::Post, CNavigatorButton::Cancel})
                QVERIFY(!editor->button(which)->isEnabled());
            QVERIFY(editor->button(CNavigatorButton::Refresh)->isEnabled());
            // The methods are called directly, past the disabled buttons, because the editor
            // itself must ignore them too. If one of them took effect, the state would leave
            // Browse or a question would be recorded.
            editor->insert();
            editor->edit();
            editor->remove();
            QCOMPARE(editor->state(), CTableEditor::State::Browse);
        }
        QVERIFY(m_messages.isEmpty());  // nothing was asked or refused: nothing was tried
        QCOMPARE(value("select count(*) from stat_area_items").toInt(), 9);
        // Closing is agreed to without a rebuild: the zone lookup still has its old content.
        QVERIFY(window.FormCloseQuery());
        QCOMPARE(value(kZoneSummary), kOldZones);
        // The editor's window is not read-only.
        TfrmAreaItems editing(context());
        QVERIFY(!editing.ReadOnlyHint->isVisibleTo(&editing));
        QVERIFY(!editing.navDirects->isReadOnly());
        QVERIFY(editing.navZones->button(CNavigatorButton::Insert)->isEnabled());
    }

    // --- the record dialog ---

    void theFormOfTheDirection_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("allowed");
        // An empty direction is valid and means an item for the zone as a whole. Otherwise three
        // characters are needed, with digits first and lower-case x only at the end: "12x" covers
        // 120 to 129 and "1xx" covers 100 to 199, while "1x2" has a digit after an x and fails.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("a hundred") << "1xx" << true;
        QTest::newRow("ten") << "12x" << true;
        QTest::newRow("one") << "123" << true;
        QTest::newRow("two characters") << "12" << false;
        QTest::newRow("leading x") << "x12" << false;
        QTest::newRow("x between digits") << "1x2" << false;
        QTest::newRow("upper-case X") << "1XX" << false;
        QTest::newRow("upper-case X of ten") << "12X" << false;
        QTest::newRow("letters") << "abc" << false;
    }
    void theFormOfTheDirection() {
        QFETCH(QString, direction);
        QFETCH(bool, allowed);
        // The rule is checked twice, first as a plain function and then through the Ok button,
        // which must follow the text as it is typed.
        QCOMPARE(TfrmAreaItemsChange::isDirectionForm(direction), allowed);
        TfrmAreaItemsChange dialog(m_connection);
        // The arguments are area, record type, country, net, zone, direction, comment and AT mark.
        // This record is a zone item with area and zone filled in, so the direction alone decides
        // whether Ok is enabled.
        dialog.SetRecord(1, "Z", 0, 0, "205", "", "", false);
        dialog.ComboBox_Direction->setEditText(direction);
        QCOMPARE(dialog.Button_Ok->isEnabled(), allowed);
    }

    // A pattern typed into the direction is read whole, also where the zone has no
    // direction to offer (the list holds the empty entry alone): the field is not so
    // narrow that the text scrolls away under the caret.
    void aTypedDirectionIsShownWhole_data() {
        QTest::addColumn<QString>("direction");
        QTest::newRow("a hundred") << "1xx";
        QTest::newRow("ten") << "12x";
        QTest::newRow("wide digits") << "888";
    }
    void aTypedDirectionIsShownWhole() {
        QFETCH(QString, direction);
        TfrmAreaItemsChange dialog(m_connection);
        // Zone 311 has no directions to offer, so the list cannot widen the field by its contents.
        dialog.SetRecord(1, "Z", 0, 0, "311", "", "", false);
        QCOMPARE(dialog.ComboBox_Direction->count(), 1);
        dialog.show();
        // The field has its final size and the caret a usable position only after the window is
        // laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* edit = dialog.ComboBox_Direction->lineEdit();
        // The click gives the line edit the focus, and the text then arrives as single key
        // presses, so the field scrolls just as it would for a user.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, direction);
        QCOMPARE(dialog.direction(), direction);
        // The caret after the last character stands a whole text's width in (nothing
        // scrolled out on the left) and inside the field (nothing cut on the right).
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY2(caret.center().x() >= edit->fontMetrics().horizontalAdvance(direction) && caret.right() < edit->width(),
                 qPrintable(QString("caret at %1 in a field of %2").arg(caret.center().x()).arg(edit->width())));
    }

    void aNewItemIsACountryOfTheAreaOfferingFreeCountries() {
        TfrmAreaItemsChange dialog(m_connection);
        dialog.SetRecord(3, "D", 0, 2, "205", "700", "свой", true);  // a use before leaves nothing behind
        // The new record must clear everything the call before it set: net 2, zone 205, direction
        // 700, the comment and the AT mark. Only the area passed in, 2, is filled.
        dialog.SetNewRecord(2);
        QCOMPARE(dialog.RecType, QStringLiteral("C"));
        QVERIFY(dialog.RadioButton_Country->isChecked());
        QVERIFY(dialog.DBComboBoxEh_Country->isEnabled());
        // Only the fields of the chosen kind are enabled, so a country item cannot be given a net
        // or a zone by hand.
        QVERIFY(!dialog.DBComboBoxEh_Zone->isEnabled() && !dialog.ComboBox_Net->isEnabled());
        QCOMPARE(dialog.areaId(), 2);
        QCOMPARE(dialog.notes(), QString());
        QCOMPARE(dialog.direction(), QString());
        QVERIFY(!dialog.asAt());
        QCOMPARE(dialog.DBComboBoxEh_Country->keyValue(), QString());
        // Беларусь and Казахстан belong to area 3 already.
        QCOMPARE(dialog.DBComboBoxEh_Country->textItems(), QStringList({"Армения", "Россия"}));
        // ... but the dialog of the Беларусь item offers it, chosen.
        dialog.SetRecord(3, "C", 2, 0, "", "", "", false);
        QCOMPARE(dialog.DBComboBoxEh_Country->textItems(), QStringList({"Армения", "Беларусь", "Россия"}));
        QCOMPARE(dialog.countryId(), 2);
    }

    void theZoneListShowsEveryCodeAndTownsOfFreeZones() {
        TfrmAreaItemsChange dialog(m_connection);
        // The record edited is a zone item for 510 on net 1, which matters for how 510 is labelled
        // below.
        dialog.SetRecord(1, "Z", 0, 1, "510", "", "", false);
        auto textOf = [&dialog](const QString& code) {
            const int at = dialog.DBComboBoxEh_Zone->keyItems().indexOf(code);
            return at < 0 ? QString() : dialog.DBComboBoxEh_Zone->textItems().at(at);
        };
        QStringList codes;
        // The list holds all 900 three-digit codes, whether or not a zone exists for them. A code
        // such as 400 can therefore be chosen and has to be refused on Ok instead.
        for (int code = 100; code <= 999; ++code) codes << QString::number(code);
        QCOMPARE(dialog.DBComboBoxEh_Zone->keyItems(), codes);
        QCOMPARE(dialog.zone(), QStringLiteral("510"));
        // The town is shown only for an existing zone that has no zone item on the chosen net. So
        // 510 stands bare here, 311 carries its town, and 400 has no town to show.
        QCOMPARE(textOf("510"), QStringLiteral("510"));  // zone item on net 1
        QCOMPARE(textOf("311"), QStringLiteral("311 Минск"));
        QCOMPARE(textOf("400"), QStringLiteral("400"));  // no zone
        // On net 2 the code 510 has no zone item, so its town appears. The list is made anew with
        // the same codes, and the selected code has to be kept across that.
        dialog.ComboBox_Net->setCurrentIndex(2);
        QCOMPARE(dialog.DBComboBoxEh_Zone->keyItems(), codes);
        QCOMPARE(textOf("510"), QStringLiteral("510 Алматы"));
        QCOMPARE(dialog.zone(), QStringLiteral("510"));  // the choice survives the change of net
        // 141 has its zone item on both nets as null, which counts for neither list.
        QCOMPARE(textOf("141"), QStringLiteral("141 Москва"));
    }

    void theCommentRule() {
        TfrmAreaItemsChange dialog(m_connection);
        dialog.SetNewRecord(1);
        dialog.RadioButton_Zone->click();
        dialog.DBComboBoxEh_Zone->setKeyValue("205");
        // Directions no item holds yet (123 is an item).
        QStringList offered;
        for (int i = 0; i < dialog.ComboBox_Direction->count(); ++i) offered << dialog.ComboBox_Direction->itemText(i);
        QCOMPARE(offered, QStringList({"", "120", "129", "150"}));
        // An automatic comment is a colon followed by the town and a name for the direction. The
        // colon is what marks it as replaceable: it is made again whenever the zone or direction
        // changes.
        dialog.ComboBox_Direction->setEditText("150");
        QCOMPARE(dialog.notes(), QStringLiteral(":Санкт-Петербург Почтамт"));
        // 700 is not among the directions offered, but a typed direction gets its comment in the
        // same way.
        dialog.ComboBox_Direction->setEditText("700");
        QCOMPARE(dialog.notes(), QStringLiteral(":Санкт-Петербург ГТС"));  // its own comment is replaced
        // Back to the country: changing it empties the automatic comment.
        dialog.RadioButton_Country->click();
        dialog.DBComboBoxEh_Country->setKeyValue("4");
        QCOMPARE(dialog.notes(), QString());
        // A comment of the user's is never overwritten.
        dialog.RadioButton_Zone->click();
        // Without a leading colon the text counts as the user's own, so neither the new direction
        // nor the new zone below may touch it.
        dialog.Edit_Notes->setText("узел связи");
        dialog.ComboBox_Direction->setEditText("150");
        dialog.DBComboBoxEh_Zone->setKeyValue("141");
        QCOMPARE(dialog.notes(), QStringLiteral("узел связи"));
        // An existing item keeps its user comment; an automatic one is made again.
        dialog.SetRecord(1, "D", 0, 0, "205", "150", "узел связи", false);
        QCOMPARE(dialog.notes(), QStringLiteral("узел связи"));
        // The stored text ":старое" starts with a colon, so loading the record already replaces
        // it.
        dialog.SetRecord(1, "D", 0, 0, "205", "150", ":старое", false);
        QCOMPARE(dialog.notes(), QStringLiteral(":Санкт-Петербург Почтамт"));
        // The dialog works with C and Z alone. A stored D is shown as a zone item that has a
        // direction, and the type D comes back when such an item is saved.
        QCOMPARE(dialog.RecType, QStringLiteral("Z"));
    }

    void badItemsAreRefusedOnOk_data() {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("message");
        // Two values steer the test instead of being entered. Area 0 means that the chosen area is
        // cleared, and an empty zone means that the dialog stays on the country without one being
        // picked.
        QTest::newRow("no area") << 0 << "205" << "150" << "Выберите статистическую зону.";
        QTest::newRow("no country") << 1 << "" << "" << "Выберите страну.";
        // "-" switches to the zone fields but leaves the code empty.
        QTest::newRow("no zone") << 1 << "-" << "" << "Выберите ММИ (код зоны).";
        QTest::newRow("a code that is no zone") << 1 << "400" << "" << "Зоны 400 нет в справочнике зон.";
        // "8xx" has a valid form, so Ok is enabled. The refusal comes from comparing it with the
        // directions of the zone.
        QTest::newRow("a range that matches nothing") << 1 << "205" << "8xx" << "В зоне 205 нет направлений «8xx».";
        QTest::newRow("a direction that is not there") << 1 << "141" << "201" << "В зоне 141 нет направлений «201».";
    }
    void badItemsAreRefusedOnOk() {
        QFETCH(int, area);
        QFETCH(QString, zone);
        QFETCH(QString, direction);
        QFETCH(QString, message);
        // Created with new because a closed window deletes itself. The QPointer turns null when
        // that has happened.
        auto* window = new TfrmAreaItems(context());
        QPointer<TfrmAreaItems> alive(window);
        select(window->navZones, rowOf(window->zqZones, "id", 1));
        const int items = value("select count(*) from stat_area_items").toInt();
        bool stayedOpen = false;
        // This runs inside the click on Insert further down. The locals captured by reference are
        // still alive then, because that click does not return before the dialog is closed.
        whenDialogShows(*window, [&](TfrmAreaItemsChange& dialog) {
            if (!zone.isEmpty()) chooseZone(dialog, 0, zone == "-" ? QString() : zone, direction);
            if (area == 0) dialog.DBComboBoxEh_Area->setKeyValue(QString());
            dialog.Button_Ok->click();
            // Recorded here and checked after the dialog has closed. A refused Ok must leave the
            // dialog open so that the entry can be corrected.
            stayedOpen = dialog.isVisible();
            // Closes the dialog without accepting it. Without this the modal loop would go on and
            // the test would hang.
            dialog.Button2->click();
        });
        window->navDirects->button(CNavigatorButton::Insert)->click();
        QVERIFY(stayedOpen);
        QCOMPARE(m_messages, QStringList{message});
        // Leaving the dialog this way also drops the row that Insert had begun, so nothing is
        // waiting to be saved when the window closes.
        QCOMPARE(window->navDirects->state(), CTableEditor::State::Browse);
        QVERIFY(!window->itemsChanged());
        QVERIFY(window->close());
        QCOMPARE(value("select count(*) from stat_area_items").toInt(), items);
        QCOMPARE(value(kZoneSummary), kOldZones);  // nothing changed: no rebuild
        // The deletion is only posted by close(). No event loop runs between these lines, so the
        // posted event is delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

    // --- the window ---

    void anItemFromTheDialogIsSavedAndRebuiltOnClose() {
        auto* window = new TfrmAreaItems(context());
        QCOMPARE(window->windowTitle(), QStringLiteral("Определение статистических зон"));
        select(window->navZones, rowOf(window->zqZones, "id", 4));
        QCOMPARE(window->zqDirects->rowCount(), 2);  // area 4's items only
        // Entry 1 of the box lifts the filter by area: the two items of area 4 become all nine.
        window->ComboBox->setCurrentIndex(1);
        QCOMPARE(window->zqDirects->rowCount(), 9);  // all items
        whenDialogShows(*window, [](TfrmAreaItemsChange& dialog) {
            QCOMPARE(dialog.areaId(), 4);  // the area selected on the left, also with "все"
            chooseZone(dialog, 1, "205", "150");
            dialog.CheckBox_AsAT->setChecked(true);
            dialog.Button_Ok->click();
        });
        window->navDirects->button(CNavigatorButton::Insert)->click();
        QVERIFY(window->itemsChanged());
        // Accepting the dialog only fills the new row. The table is written by post(), so the
        // editor must still be in the Insert state here.
        QCOMPARE(window->navDirects->state(), CTableEditor::State::Insert);  // the navigator's post saves it
        QVERIFY(window->navDirects->post());
        // The type is D because a direction was entered, and the country is 0 because the item has
        // none. The comment was never typed; the dialog made it from zone and direction.
        QCOMPARE(value("select concat_ws('|', rec_type, id_area, id_country, area_net, area_zone, area_direct, as_at, "
                       "notes) from stat_area_items where area_direct='150'"),
                 QStringLiteral("D|4|0|1|205|150|1|:Санкт-Петербург Почтамт"));
        QVERIFY(window->close());
        // Net 1 of 205150 is the new item's, net 2 still of "1xx".
        QCOMPARE(value("select group_concat(concat(a_net,'/',id_area,'/',as_at) order by a_net) "
                       "from stat_area_items_d where a_direct='205150'"),
                 QStringLiteral("1/4/1,2/1/0"));
        // An item for a single direction leaves the zone lookup as a rebuild without that item
        // makes it.
        QCOMPARE(value(kZoneSummary), kRebuiltZones);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void anEditedItemTakesTheDialogsValues() {
        TfrmAreaItems window(context());
        select(window.navZones, rowOf(window.zqZones, "id", 2));
        const int row = rowOf(window.zqDirects, "area_direct", "12x");
        window.DBGridEh_Directs->setCurrentIndex(window.zqDirects->index(row, 1));
        whenDialogShows(window, [](TfrmAreaItemsChange& dialog) {
            QCOMPARE(dialog.RecType, QStringLiteral("Z"));  // from "D"
            QCOMPARE(dialog.direction(), QStringLiteral("12x"));
            QVERIFY(dialog.asAt());
            // Switching the kind leaves old zone values behind in the dialog; saving has to drop
            // them.
            dialog.RadioButton_Country->click();
            dialog.DBComboBoxEh_Country->setKeyValue("4");
            dialog.Button_Ok->click();
        });
        window.navDirects->button(CNavigatorButton::Edit)->click();
        QVERIFY(window.navDirects->post());
        // A country item keeps no zone, direction or AT mark.
        QCOMPARE(value("select concat_ws('|', rec_type, id_area, id_country, coalesce(area_zone, '-'), "
                       "coalesce(area_direct, '-'), as_at) from stat_area_items where id_country=4"),
                 QStringLiteral("C|2|4|-|-|0"));
        // The window lives on the stack, so the close query is called directly. close() would make
        // the window delete itself.
        QVERIFY(window.FormCloseQuery());
        // The old lookup has one row in total, so two rows for zone 620 can only come from a
        // rebuild during the close query.
        QCOMPARE(value("select count(*) from stat_area_items_z where a_zone='620'"), QStringLiteral("2"));
    }

    void aFailedRebuildKeepsTheWindowOpen() {
        auto* window = new TfrmAreaItems(context());
        QPointer<TfrmAreaItems> alive(window);
        window->ComboBox->setCurrentIndex(1);
        window->DBGridEh_Directs->setCurrentIndex(
            window->zqDirects->index(rowOf(window->zqDirects, "area_direct", "7x5"), 1));
        window->navDirects->remove();  // confirmed by the sink
        QCOMPARE(value("select count(*) from stat_area_items where area_direct='7x5'"), QStringLiteral("0"));
        QVERIFY(window->itemsChanged());
        // Installs the trigger areadir_fault, which makes the rebuild fail part of the way
        // through.
        m_db.exec(kFault);
        QVERIFY(!window->close());
        // The first message is the question about the deletion, the second the error of the
        // rebuild.
        QCOMPARE(m_messages.size(), 2);
        QVERIFY2(m_messages.last().contains("не перестроены") && m_messages.last().contains("fault at 205150"),
                 qPrintable(m_messages.last()));
        QCOMPARE(value(kZoneSummary), kOldZones);
        // The flag must survive the failure. It is what makes the next close try the rebuild again
        // once the trigger is gone.
        QVERIFY(window->itemsChanged());
        m_db.exec("drop trigger areadir_fault");
        QVERIFY(window->close());
        // The expected summary is the same as with 7x5 still present. Its x stands before a digit,
        // so it is no valid range and adds nothing the summary shows.
        QCOMPARE(value(kDirectionSummary), kRebuiltDirections);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

    void editingAreasOnlyRebuildsNothing() {
        TfrmAreaItems window(context());
        select(window.navZones, rowOf(window.zqZones, "id", 2));
        window.navZones->edit();
        // Column 2 is the name; columns 0 and 1 are the number and the abbreviation.
        window.zqZones->setData(window.zqZones->index(rowOf(window.zqZones, "id", 2), 2), "Центральная");
        QVERIFY(window.navZones->post());
        QCOMPARE(value("select name from stat_area where id=2"), QStringLiteral("Центральная"));
        QVERIFY(window.FormCloseQuery());
        QCOMPARE(value(kZoneSummary), kOldZones);
        // 999999 is the marker row of the old table. A rebuild would have removed it, so its
        // presence proves that none ran.
        QCOMPARE(value("select group_concat(a_direct) from stat_area_items_d"), QStringLiteral("999999"));
    }

    void badAreasAreRefused_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("message");
        QTest::newRow("no id") << "" << "НОВ" << "Не заполнено поле «N».";
        QTest::newRow("id not a number") << "5a" << "НОВ" << "Поле «N»: нужно целое число.";
        QTest::newRow("duplicate id") << "3" << "НОВ" << "Код 3 в поле «N» уже есть.";
        // The text has 11 characters, one more than the field takes.
        QTest::newRow("long abbreviation") << "5" << "Новая зона!" << "Поле «Сокр.»: не более 10 символов.";
    }
    void badAreasAreRefused() {
        QFETCH(QString, id);
        QFETCH(QString, abbreviation);
        QFETCH(QString, message);
        TfrmAreaItems window(context());
        window.navZones->insert();
        // insert() makes the new row the current one, so its position is read from the grid.
        const int row = window.DBGridEh_Zones->currentIndex().row();
        window.zqZones->setData(window.zqZones->index(row, 0), id);
        window.zqZones->setData(window.zqZones->index(row, 1), abbreviation);
        QVERIFY(!window.navZones->post());
        QCOMPARE(m_messages, QStringList{message});
        QCOMPARE(value("select count(*) from stat_area"), QStringLiteral("4"));
        QCOMPARE(window.zqZones->record(row).value(1).toString(), abbreviation);  // the typing is kept
    }

    void anAreaWithItemsIsNotDeleted() {
        TfrmAreaItems window(context());
        select(window.navZones, rowOf(window.zqZones, "id", 4));
        window.navZones->remove();
        // Only the last message is compared, so it does not matter whether a question came before
        // it. The number in brackets is the count of items that area 4 still has.
        QCOMPARE(m_messages.last(), QStringLiteral("У статистической зоны есть записи (2): удалите сначала их, затем зону."));
        QCOMPARE(value("select count(*) from stat_area where id=4"), QStringLiteral("1"));
        // Inserted past the window, straight into the table, hence the refresh() before the row
        // can be found and selected.
        m_db.exec("insert into stat_area values (5,'ПУСТ','Пустая')");
        window.navZones->refresh();
        select(window.navZones, rowOf(window.zqZones, "id", 5));
        window.navZones->remove();
        QCOMPARE(value("select count(*) from stat_area where id=5"), QStringLiteral("0"));
        // Removing an area without items does not affect the lookups, so no rebuild may be due.
        QVERIFY(!window.itemsChanged());
    }
};

// Creates the QApplication that the widgets need. The moc file is included after it because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAreaDirectory)
#include "test_areadirectory.moc"
