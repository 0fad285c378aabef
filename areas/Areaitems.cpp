/*
 * Shows statistical areas in one grid and their items in another, both over a single connection.
 * Selecting an area saves any pending item row, then refilters the items, unless the combo box
 * asks for the items of every area. Inserting or editing an item runs the record dialog first;
 * writeItem then copies its values into a row that stays pending until the navigator posts or
 * cancels it. Accepted dialogs and item deletions set m_changed, and closing with it set first
 * settles unsaved rows and then rebuilds the report lookups. A failed rebuild keeps the window
 * open and the flag set.
 */
#include "areas/Areaitems.h"

#include "areas/logic/AreaLookupRebuild.h"
#include "areas/Areaitemschange.h"
#include "core/QueryServices.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/PickListDelegate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QSqlRecord>
#include <QToolButton>
#include <QVBoxLayout>

namespace cks {
namespace {

// A column of the items grid: shown, never typed into (items come from the dialog).
class CShownColumn : public CPickListDelegate {
public:
    CShownColumn(const CPickListColumn& column, bool tinted, QObject* parent)
        : CPickListDelegate(column, parent), m_tinted(tinted) {}
    // With no editor widget the view has nothing to open on a cell, whatever starts the edit.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

protected:
    // The base fills the option from the model first; the tint is set after it, so that the base
    // cannot overwrite it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        CPickListDelegate::initStyleOption(option, index);
        if (m_tinted) option->backgroundBrush = option->palette.toolTipBase();
    }

private:
    bool m_tinted;
};

CPickListColumn pickList(CDbConnection& connection, const QString& sql) {
    CPickListColumn column;
    CQueryServices(connection).fillLists(column.keyList, column.pickList, sql, true);
    return column;
}

}  // namespace

// The connection comes first because both models and the dialog are built on it. If it did not
// open, the window is still laid out in full, but nothing is queried and the grids stay empty.
TfrmAreaItems::TfrmAreaItems(const CWindowContext& context) {
    setWindowTitle(QStringLiteral("Определение статистических зон"));
    setOpensMaximized(true);
    connectForEditing(m_connection, context, this);

    zqZones = new CEditTableModel(m_connection, QStringLiteral("stat_area"));
    zqZones->setOrderBy(QStringLiteral("id asc"));
    // The reports give area ids fixed roles, so the user types them.
    zqZones->setRules({{QStringLiteral("id"), QStringLiteral("N"), true, true, 0, 0, true},
                       {QStringLiteral("abbreviation"), QStringLiteral("Сокр."), false, false, 10},
                       {QStringLiteral("name"), QStringLiteral("Наменование"), false, false, 50}});
    // An area keeps its items: deleting it would leave them pointing nowhere.
    zqZones->setBeforeDelete([](CDbConnection& connection, const QSqlRecord& key) {
        // Runs before an area is deleted, and throwing is what stops the deletion. With 3 items
        // under the area the count is "3" and the message names it; with none it is "0" and the
        // deletion goes on.
        CQuery query(connection);
        query.setSql(QStringLiteral("select count(*) from stat_area_items where id_area = ?"),
                     {{QString(), key.value(0)}});
        query.open();
        const QString items = query.next() ? query.text(0) : QString();
        if (items.toInt() > 0)
            throw CDbError(QStringLiteral("У статистической зоны есть записи (") + items +
                           QStringLiteral("): удалите сначала их, затем зону."));
    });
    zqZones->setHeaderData(0, Qt::Horizontal, QStringLiteral("N"));
    zqZones->setHeaderData(1, Qt::Horizontal, QStringLiteral("Сокр."));
    zqZones->setHeaderData(2, Qt::Horizontal, QStringLiteral("Наменование"));
    navZones = new CTableEditor(zqZones, {CNavigatorButton::Insert, CNavigatorButton::Delete, CNavigatorButton::Edit,
                                          CNavigatorButton::Post, CNavigatorButton::Cancel, CNavigatorButton::Refresh});
    DBGridEh_Zones = navZones->grid();
    DBGridEh_Zones->setColumnWidths({25, 45, 146});
    DBGridEh_Zones->horizontalHeader()->setStretchLastSection(true);
    navZones->fitNumberColumns();

    zqDirects = new CEditTableModel(m_connection, QStringLiteral("stat_area_items"));
    zqDirects->removeColumn(zqDirects->fieldIndex(QStringLiteral("area_direct_range")));  // not used
    zqDirects->setOrderBy(QStringLiteral("id_country,area_zone, area_direct"));
    // Deleting an item is a change of the items too (inserts and edits pass the dialog).
    zqDirects->setBeforeDelete([this](CDbConnection&, const QSqlRecord&) { m_changed = true; });
    navDirects = new CTableEditor(zqDirects, {CNavigatorButton::First, CNavigatorButton::Last,
                                              CNavigatorButton::Insert, CNavigatorButton::Delete,
                                              CNavigatorButton::Edit, CNavigatorButton::Post,
                                              CNavigatorButton::Cancel, CNavigatorButton::Refresh});
    DBGridEh_Directs = navDirects->grid();
    // Insert and edit go through the record dialog instead of the grid.
    for (const CNavigatorButton which : {CNavigatorButton::Insert, CNavigatorButton::Edit})
        QObject::disconnect(navDirects->button(which), nullptr, navDirects, nullptr);
    // The navigator's own handlers for these two buttons were just disconnected, so a click
    // reaches only the methods below. They call insert() and edit() on the navigator themselves,
    // once the dialog is accepted.
    connect(navDirects->button(CNavigatorButton::Insert), &QToolButton::clicked, this,
            &TfrmAreaItems::zqDirectsAfterInsert);
    connect(navDirects->button(CNavigatorButton::Edit), &QToolButton::clicked, this,
            &TfrmAreaItems::zqDirectsAfterEdit);

    const bool open = m_connection.isOpen();
    // Kept as a member because its id-to-abbreviation list is refilled by zqZonesAfterPost; it
    // starts out empty.
    m_areaNames = new CShownColumn({}, false, this);
    CPickListColumn countries =
        open ? pickList(m_connection, QStringLiteral("select id, country from country order by country"))
             : CPickListColumn{};
    // Zone and direction items hold country 0: no country, shown blank.
    countries.keyList.prepend(QStringLiteral("0"));
    // The two lists are matched by position, so the blank text has to go in front just as the key
    // 0 did; otherwise each country would show its neighbour's name.
    countries.pickList.prepend(QString());
    struct Column {
        const char* field;
        const char* title;
        int width;
        CPickListDelegate* shown;
    };
    const Column columns[] = {
        {"rec_type", "RT", 16, new CShownColumn({}, false, this)},
        {"id_area", "Зона", 62, m_areaNames},
        {"id_country", "Страна", 93, new CShownColumn(countries, true, this)},
        {"area_net", "Сеть", 29, new CShownColumn({}, true, this)},
        {"area_zone", "ММИ", 33, new CShownColumn({}, true, this)},
        {"area_direct", "НМИ", 33, new CShownColumn({}, true, this)},
        {"as_at", "AT", 24,
         new CShownColumn({{QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("--"), QStringLiteral("AT")}},
                          true, this)},
        {"notes", "Комментарии", 238, new CShownColumn({}, false, this)},
    };
    for (const Column& column : columns) {
        // Columns are found by field name, since removing area_direct_range may have shifted the
        // positions.
        const int logical = zqDirects->fieldIndex(QString::fromUtf8(column.field));
        zqDirects->setHeaderData(logical, Qt::Horizontal, QString::fromUtf8(column.title));
        DBGridEh_Directs->setItemDelegateForColumn(logical, column.shown);
        DBGridEh_Directs->setClassicColumnWidth(logical, column.width);
    }
    DBGridEh_Directs->setColumnHidden(zqDirects->fieldIndex(QStringLiteral("id")), true);
    DBGridEh_Directs->horizontalHeader()->setStretchLastSection(true);

    // Both navigators are locked together. The insert and edit handlers also test isReadOnly(),
    // because they are connected directly to the buttons.
    const bool readOnly = !context.editorMode;
    navZones->setReadOnly(readOnly);
    navDirects->setReadOnly(readOnly);
    ReadOnlyHint =
        new QLabel(QStringLiteral("Только просмотр: изменять статистические зоны можно только в режиме редактора"));
    ReadOnlyHint->setVisible(readOnly);

    ComboBox = new QComboBox;
    ComboBox->addItems({QStringLiteral("принадлежащие выбранной стат.зоне"), QStringLiteral("все")});
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(new QLabel(QStringLiteral("Показать:")));
    bar->addWidget(ComboBox);
    bar->addStretch(1);
    bar->addWidget(ReadOnlyHint);
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(bar);
    rightLayout->addWidget(navDirects, 1);
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(navZones);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    setWidget(splitter);

    frmAreaItemsChange = new TfrmAreaItemsChange(m_connection, this);
    // The comment typed in the dialog stops where the table's column does.
    if (const int notes = zqDirects->limits(zqDirects->fieldIndex(QStringLiteral("notes"))).maxLength; notes > 0)
        frmAreaItemsChange->Edit_Notes->setMaxLength(notes);

    // Connected after the combo box got its entries, so that filling it does not start a query
    // before the areas are loaded.
    connect(ComboBox, &QComboBox::currentIndexChanged, this, &TfrmAreaItems::ComboBoxChange);
    connect(DBGridEh_Zones->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmAreaItems::areaRowChanged);
    connect(navZones, &CTableEditor::saved, this, &TfrmAreaItems::zqZonesAfterPost);
    if (open) {
        // The order matters: areas are loaded, their abbreviations go to the items grid, the first
        // area becomes current, and only then can the items be filtered by it. The last call is
        // explicit so that the items are loaded even if first() changes no row, as in an empty
        // table.
        zqZones->select();
        zqZonesAfterPost();
        navZones->first();
        ComboBoxChange();
    }
}

TfrmAreaItems::~TfrmAreaItems() {
    // The models and the dialog read through the connection, so they go before it.
    delete frmAreaItemsChange;
    // Deleted here by hand: left to the base class, the widgets would go only after m_connection,
    // which is a member of this class, had been destroyed.
    delete widget();
    frmAreaItems = nullptr;
}

// Gives -1 when no area is current.
int TfrmAreaItems::currentAreaRow() const { return DBGridEh_Zones->currentIndex().row(); }

// Abbreviations may have been added or renamed, so the names shown for id_area are read again. The
// item rows themselves are unchanged, so a repaint is enough and no reload is made.
void TfrmAreaItems::zqZonesAfterPost() {
    m_areaNames->setColumn(
        pickList(m_connection, QStringLiteral("select id,  abbreviation from stat_area order by abbreviation")));
    DBGridEh_Directs->viewport()->update();
}

void TfrmAreaItems::areaRowChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Moving between columns of one row changes nothing here. m_restoring stops the
    // setCurrentIndex call below from entering this method again.
    if (m_restoring || current.row() == previous.row()) return;
    // Items confirmed under the area being left are saved before another area's are shown.
    if (zqDirects->isDirty() && !navDirects->post()) {
        // The pending item could not be saved, so the selection goes back to the area it was
        // entered under and the item stays on screen to be corrected or cancelled.
        m_restoring = true;
        DBGridEh_Zones->setCurrentIndex(previous);
        m_restoring = false;
        return;
    }
    // With "все" chosen the items do not depend on the current area, so there is nothing to
    // reload.
    if (ComboBox->currentIndex() == 0) ComboBoxChange();
}

// Reloading would discard a pending row, so it is posted first, and if that fails the rows on
// screen stay. An empty filter shows the items of every area.
void TfrmAreaItems::ComboBoxChange() {
    if (zqDirects->isDirty() && !navDirects->post()) return;
    zqDirects->setFilter(ComboBox->currentIndex() == 0
                             ? zqZones->detailFilter(QStringLiteral("id_area"), currentAreaRow())
                             : QString());
    zqDirects->select();
}

void TfrmAreaItems::zqDirectsAfterInsert() {
    // Refused while another row is being inserted or edited: that one has to be posted or
    // cancelled first.
    if (navDirects->isReadOnly() || navDirects->state() != CTableEditor::State::Browse) return;
    const int area = currentAreaRow();
    // Without a current area the dialog gets 0, which it shows as no area chosen.
    frmAreaItemsChange->SetNewRecord(area >= 0 ? zqZones->record(area).value(0).toInt() : 0);
    if (frmAreaItemsChange->exec() != QDialog::Accepted) return;
    // Set before the row is posted and not taken back if it is cancelled, so closing may rebuild
    // without need but does not miss a change.
    m_changed = true;
    navDirects->insert();
    // Relies on insert() having made the new row the current one.
    writeItem(DBGridEh_Directs->currentIndex().row(), false);
}

void TfrmAreaItems::zqDirectsAfterEdit() {
    const int row = DBGridEh_Directs->currentIndex().row();
    if (navDirects->isReadOnly() || navDirects->state() != CTableEditor::State::Browse || row < 0) return;
    const QSqlRecord item = zqDirects->record(row);
    // Stored types "Z" and "D" both open as the telegraph direction form, since the dialog singles
    // out only "C". Which of the two is saved is decided anew in writeItem.
    frmAreaItemsChange->SetRecord(item.value(QStringLiteral("id_area")).toInt(),
                                  item.value(QStringLiteral("rec_type")).toString().left(1),
                                  item.value(QStringLiteral("id_country")).toInt(),
                                  item.value(QStringLiteral("area_net")).toInt(),
                                  item.value(QStringLiteral("area_zone")).toString(),
                                  item.value(QStringLiteral("area_direct")).toString(),
                                  item.value(QStringLiteral("notes")).toString(),
                                  item.value(QStringLiteral("as_at")).toInt() != 0);
    if (frmAreaItemsChange->exec() != QDialog::Accepted) return;
    m_changed = true;
    navDirects->edit();
    writeItem(row, true);
}

void TfrmAreaItems::writeItem(int row, bool editing) {
    // The row stays in insert or edit state: the navigator's post saves it, its cancel drops it.
    auto set = [this, row](const char* field, const QVariant& value) {
        zqDirects->setData(zqDirects->index(row, zqDirects->fieldIndex(QString::fromUtf8(field))), value);
    };
    const TfrmAreaItemsChange& dialog = *frmAreaItemsChange;
    // The dialog knows only "C" and "Z"; "D" is derived below. Zone 495 with an empty direction is
    // saved as "Z", the same zone with direction "12x" as "D".
    QString type = dialog.RecType;
    set("id_area", dialog.areaId());
    if (type == QLatin1String("C")) {
        set("id_country", dialog.countryId());
        // An edited row may have been a zone item before, so its zone and direction are set to
        // null and its mark to 0; otherwise a country item would keep them.
        if (editing) {
            set("area_zone", QVariant(QMetaType(QMetaType::QString)));
            set("area_direct", QVariant(QMetaType(QMetaType::QString)));
            set("as_at", 0);
        }
    } else {
        set("id_country", 0);
        set("as_at", dialog.asAt() ? 1 : 0);
        set("area_net", dialog.net());
        set("area_zone", dialog.zone());
        if (!dialog.direction().isEmpty()) {
            set("area_direct", dialog.direction());
            // Any direction, full or with "x", makes the item a "D". When the direction of an
            // edited row was emptied, the branch below clears the old one, so that a "Z" row does
            // not keep it.
            type = QStringLiteral("D");
        } else if (editing) {
            set("area_direct", QVariant(QMetaType(QMetaType::QString)));
        }
    }
    set("rec_type", type);
    set("notes", dialog.notes());
}

// Unsaved rows are settled first so that the rebuild works on what was really stored. Without item
// changes the rebuild is skipped; changes to the areas alone do not set the flag.
bool TfrmAreaItems::FormCloseQuery() {
    if (!unsavedWorkSettled()) return false;
    if (!m_changed) return true;
    const QString error = CAreaLookupRebuild::run(m_connection);
    if (!error.isEmpty()) {
        CMessages::error(this, QStringLiteral("Таблицы статистических зон для отчётов не перестроены, "
                                              "в них остались прежние данные.\n") +
                                   error);
        // m_changed stays true, so the next attempt to close runs the rebuild again.
        return false;
    }
    m_changed = false;
    return true;
}

// An ignored close event leaves the window open; the base class sees the event only once
// everything is settled.
void TfrmAreaItems::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    CMdiChild::closeEvent(event);
}

}  // namespace cks
