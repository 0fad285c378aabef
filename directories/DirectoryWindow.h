#pragma once
#include "core/DbConnection.h"
#include "widgets/DataGrid.h"
#include "widgets/MdiChild.h"
#include "widgets/TableEditor.h"
#include "widgets/WindowContext.h"

class QComboBox;
class QSplitter;

namespace cks {

class CPickListDelegate;

// How a directory of directions is laid out: the master table (zones, unions or
// groups) on the left, the directions of stat_dir on the right, linked by a column.
struct CDirectoryDesign {
    QString caption;
    QString masterTable;  // its key is its first column, its name the second
    QString masterOrderBy;
    bool masterShowsId = false;  // the "N" column of the master list
    QList<CNavigatorButton> masterButtons;
    QString linkField;         // stat_dir's column that names the master row
    QString linkTitle;         // as the directions grid titles it
    QVariant releasedLink;     // what a deleted master row's directions get
    QList<int> directionWidths;  // link, zone, direction, name
    QList<CNavigatorButton> directionButtons;
    QStringList modes;  // "of the selected", "all", "in none"; empty: always of the selected
};

// A master-detail directory: every change of either list is saved in one
// transaction, and deleting a master row releases its directions in the same one.
class CDirectoryWindow : public CMdiChild {
    Q_OBJECT
public:
    CDirectoryWindow(const CWindowContext& context, const CDirectoryDesign& design);

    CTableEditor* masterEditor() const { return m_master; }
    CTableEditor* directionEditor() const { return m_directions; }
    CEditTableModel* masterModel() const { return m_master->model(); }
    CEditTableModel* directionModel() const { return m_directions->model(); }
    QComboBox* modeBox() const { return m_mode; }
    QSplitter* splitter() const { return m_splitter; }

    // Shows the directions of the mode chosen in the box (the first when there is none).
    void showDirections();

protected:
    // The master list was posted: the names of the link column are read again.
    virtual void masterSaved();
    void fillLinkNames();
    int currentMasterRow() const;
    // The directions list is in its first mode: those of the selected master row.
    bool showsMasterRowsDirections() const;

private:
    void masterRowChanged(const QModelIndex& current, const QModelIndex& previous);

    CDirectoryDesign m_design;
    CDbConnection m_connection;
    CTableEditor* m_master;
    CTableEditor* m_directions;
    CPickListDelegate* m_linkNames;
    QComboBox* m_mode = nullptr;
    QSplitter* m_splitter;
    bool m_restoring = false;
};

}  // namespace cks
