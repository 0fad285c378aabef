/*
 * Builds a two-list window from a CDirectoryDesign: master rows on the left, rows of stat_dir on
 * the right, joined by the design's link column. A change of master row reaches
 * masterRowChanged(), which posts pending directions and then calls showDirections() to set order
 * and filter and select again. The mode box calls showDirections() too; without a box the window
 * behaves as in mode 0. Posting the master list refreshes the names that the link column offers.
 */
#include "directories/DirectoryWindow.h"

#include "widgets/Messages.h"
#include "widgets/PickListDelegate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace cks {
namespace {

const QString kDirections = QStringLiteral("stat_dir");

}  // namespace

CDirectoryWindow::CDirectoryWindow(const CWindowContext& context, const CDirectoryDesign& design) : m_design(design) {
    setWindowTitle(design.caption);
    setOpensMaximized(true);
    connectForEditing(m_connection, context, this);

    auto* master = new CEditTableModel(m_connection, design.masterTable);
    master->setOrderBy(design.masterOrderBy);
    // A number shown is typed, so it is posted as it stands and must be new; a hidden one is the server's.
    master->setRules({{master->record().fieldName(0), QStringLiteral("N"), design.masterShowsId, false, 0, 0, true, 0},
                           {QStringLiteral("name"), QStringLiteral("Наименование"), false, true, 50}});
    // Both master tables number their rows with their first column.
    master->setBeforeDelete([link = design.linkField, released = design.releasedLink](
                                     CDbConnection& connection, const QSqlRecord& key) {
        // The column name is joined into the text because SQL cannot bind an identifier; both
        // values are bound. Deleting union 7 runs "update stat_dir set id_stat_enum=? where
        // id_stat_enum=?" with 0 and 7.
        connection.execute(QStringLiteral("update stat_dir set ") + link + QStringLiteral("=? where ") + link +
                               QStringLiteral("=?"),
                           {{QString(), released}, {QString(), key.value(0)}});
    });
    m_master = new CTableEditor(master, design.masterButtons);

    auto* directions = new CEditTableModel(m_connection, kDirections);
    // The other directories' links are neither read nor written here, so two
    // directories open at once never undo each other's assignments.
    for (const QString& field : {QStringLiteral("id_stat_zone"), QStringLiteral("id_stat_enum"),
                                 QStringLiteral("id_stat_group")})
        if (field != design.linkField) directions->removeColumn(directions->fieldIndex(field));
    // Unions and groups count from 1: a direction needs one (0 would mean none).
    const bool linkRequired = !design.modes.isEmpty();
    directions->setRules({{design.linkField, design.linkTitle, false, linkRequired, 0, 0, true, linkRequired ? 1 : 0},
                          {QStringLiteral("zone"), QStringLiteral("ММИ"), false, true, 3},
                          {QStringLiteral("dir"), QStringLiteral("НМИ"), false, true, 3},
                          {QStringLiteral("name"), QStringLiteral("Наименование"), false, true, 50}});
    m_directions = new CTableEditor(directions, design.directionButtons);
    // A direction added under a master row belongs to it, so the row must be in the table already.
    m_directions->setInsertCheck([this] {
        // In the other modes the check passes without a saved master row, since the link is then
        // not filled in from the selection.
        return showsMasterRowsDirections() && masterModel()->savedKey(currentMasterRow()).isNull()
                   ? QStringLiteral("Направление добавляется к сохранённой записи списка слева: "
                                    "сначала сохраните её.")
                   : QString();
    });
    // primeInsert comes while the new row is being set up, so the link is already there when the
    // user starts typing. It relies on the insert check above: savedKey() must not be null here.
    connect(directions, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord& record) {
        if (!showsMasterRowsDirections()) return;
        record.setValue(m_design.linkField, masterModel()->savedKey(currentMasterRow()));
        record.setGenerated(m_design.linkField, true);  // a default is written like a typed value
    });

    // Created with no names; fillLinkNames() supplies them once the master list has been read.
    m_linkNames = new CPickListDelegate({}, this);
    // Looked up only after the other link columns were removed, because each removal shifts the
    // indexes behind it.
    const int linkColumn = directions->fieldIndex(design.linkField);
    m_directions->grid()->setItemDelegateForColumn(linkColumn, m_linkNames);

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    if (!design.modes.isEmpty()) {
        auto* bar = new QHBoxLayout;
        bar->setContentsMargins(6, 4, 6, 4);
        bar->addWidget(new QLabel(QStringLiteral("Показать направления:")));
        m_mode = new QComboBox;
        m_mode->addItems(design.modes);
        bar->addWidget(m_mode);
        bar->addStretch(1);
        rightLayout->addLayout(bar);
        // Connected after addItems(), which itself moves the index from -1 to 0 and would
        // otherwise call showDirections() before the master list is read.
        connect(m_mode, &QComboBox::currentIndexChanged, this, &CDirectoryWindow::showDirections);
    }
    rightLayout->addWidget(m_directions, 1);
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->addWidget(m_master);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(1, 1);
    setWidget(m_splitter);

    connect(m_master->grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CDirectoryWindow::masterRowChanged);
    connect(m_master, &CTableEditor::saved, this, &CDirectoryWindow::masterSaved);

    // The order matters: the names are taken from the selected master rows, and the filter needs a
    // current row. The explicit showDirections() also covers an empty master list, where no row
    // change arrives to trigger it.
    if (m_connection.isOpen()) {
        master->select();
        fillLinkNames();
        m_master->first();
        showDirections();
    }
    master->setHeaderData(0, Qt::Horizontal, QStringLiteral("N"));
    master->setHeaderData(1, Qt::Horizontal, QStringLiteral("Наименование"));
    m_master->grid()->setColumnWidths({25, 181});
    m_master->grid()->horizontalHeader()->setStretchLastSection(true);
    m_master->grid()->setColumnHidden(0, !design.masterShowsId);
    m_master->fitNumberColumns();
    // The grid shows the link first, then zone, direction and name.
    const QList<std::pair<QString, QString>> columns{{design.linkField, design.linkTitle},
                                                     {QStringLiteral("zone"), QStringLiteral("ММИ")},
                                                     {QStringLiteral("dir"), QStringLiteral("НМИ")},
                                                     {QStringLiteral("name"), QStringLiteral("Наименование")}};
    // moveSection() changes only the display order, so model indexes and the link column's
    // delegate stay valid. The visual index is asked for anew in each pass because earlier moves
    // shift the columns: once the link goes from, say, place 4 to 0, those before it stand one
    // further right.
    QHeaderView* header = m_directions->grid()->horizontalHeader();
    for (int visual = 0; visual < columns.size(); ++visual) {
        const int logical = directions->fieldIndex(columns[visual].first);
        directions->setHeaderData(logical, Qt::Horizontal, columns[visual].second);
        header->moveSection(header->visualIndex(logical), visual);
        // A design may give fewer widths than there are columns; the rest keep the width they
        // have.
        if (visual < design.directionWidths.size())
            m_directions->grid()->setClassicColumnWidth(logical, design.directionWidths[visual]);
    }
    header->setStretchLastSection(true);
}

// The result is -1 while no row is current, so callers must cope with that value.
int CDirectoryWindow::currentMasterRow() const { return m_master->grid()->currentIndex().row(); }

bool CDirectoryWindow::showsMasterRowsDirections() const { return !m_mode || m_mode->currentIndex() == 0; }

// Rebuilds the key-to-name list from the first two columns of the master model. Any row with a
// pending change is skipped, an edited old one included, until the next fill. The viewport is
// repainted by hand because new delegate names change nothing in the directions model, which
// therefore signals nothing.
void CDirectoryWindow::fillLinkNames() {
    CPickListColumn names;
    for (int row = 0; row < masterModel()->rowCount(); ++row) {
        if (masterModel()->change(row) != CEditTableModel::Change::None) continue;  // not in the table yet
        const QSqlRecord record = masterModel()->record(row);
        names.keyList << record.value(0).toString();
        names.pickList << record.value(1).toString();
    }
    m_linkNames->setColumn(names);
    m_directions->grid()->viewport()->update();
}

// Connected through a pointer to a virtual method, so an override in a derived window is what runs
// on a post.
void CDirectoryWindow::masterSaved() { fillLinkNames(); }

// Moving between columns of one row also arrives here and is ignored. If the pending directions
// cannot be posted, the selection goes back to the row they belong to.
void CDirectoryWindow::masterRowChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (m_restoring || current.row() == previous.row()) return;
    // Directions typed under the row being left are saved before another row's are shown.
    if (directionModel()->isDirty() && !m_directions->post()) {
        // setCurrentIndex() calls this method again before it returns; the flag makes that nested
        // call do nothing.
        m_restoring = true;
        m_master->grid()->setCurrentIndex(previous);
        m_restoring = false;
        return;
    }
    // The other modes do not depend on the master row, so their list is left as it is.
    if (showsMasterRowsDirections()) showDirections();
}

// Pending edits are posted first because select() would discard them; if the post fails, the list
// stays with the edits in it.
void CDirectoryWindow::showDirections() {
    if (directionModel()->isDirty() && !m_directions->post()) return;
    const int mode = m_mode ? m_mode->currentIndex() : 0;
    const QString link = m_design.linkField;
    QString filter;
    // The numbers are positions in the design's modes: 0 for the selected row, 1 for all (the
    // filter stays empty), 2 for unassigned. Mode 2 takes both null and 0 as unassigned, for
    // example "coalesce(id_stat_enum,0)=0".
    if (mode == 0) {
        filter = masterModel()->detailFilter(link, currentMasterRow());
    } else if (mode == 2) {
        filter = QStringLiteral("coalesce(") + link + QStringLiteral(",0)=0");
    }
    // Without a mode box all rows shown share one link, so sorting by it would add nothing.
    directionModel()->setOrderBy(mode == 0 && m_mode == nullptr ? QStringLiteral("zone, dir")
                                                                 : link + QStringLiteral(", zone, dir"));
    directionModel()->setFilter(filter);
    // setFilter() in QSqlTableModel selects again only when the model is already populated, so the
    // first load depends on this call.
    directionModel()->select();
}

}  // namespace cks
