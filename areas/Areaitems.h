#pragma once
#include "core/DbConnection.h"
#include "widgets/MdiChild.h"
#include "widgets/TableEditor.h"
#include "widgets/WindowContext.h"

class QComboBox;
class QLabel;

namespace cks {

class CDataGrid;
class CPickListDelegate;
class TfrmAreaItemsChange;

// "Определение статистических зон": the statistical areas on the left, what
// belongs to them on the right. Items are described in the record dialog only;
// closing after a change of the items rebuilds the lookups of the area reports.
// They decide how the area reports count, so only the editor account (-E)
// changes them; otherwise the window only shows them.
class TfrmAreaItems : public CMdiChild {
    Q_OBJECT
public:
    explicit TfrmAreaItems(const CWindowContext& context);
    ~TfrmAreaItems() override;

    CEditTableModel* zqZones;
    CTableEditor* navZones;
    CDataGrid* DBGridEh_Zones;
    QComboBox* ComboBox;  // "принадлежащие выбранной стат.зоне" or "все"
    CEditTableModel* zqDirects;
    CTableEditor* navDirects;
    CDataGrid* DBGridEh_Directs;
    // Made once with the window and reused by every insert and edit of an item.
    TfrmAreaItemsChange* frmAreaItemsChange;
    QLabel* ReadOnlyHint;  // shown when the window may not change anything

    // Items were inserted, edited or deleted since the last rebuild.
    bool itemsChanged() const { return m_changed; }
    // Unsaved rows saved or dropped as the user answers, then the lookups rebuilt
    // when the items changed; false keeps the window open.
    bool FormCloseQuery();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void zqZonesAfterPost();
    void ComboBoxChange();
    void zqDirectsAfterInsert();
    void zqDirectsAfterEdit();
    void writeItem(int row, bool editing);
    void areaRowChanged(const QModelIndex& current, const QModelIndex& previous);
    int currentAreaRow() const;

    CDbConnection m_connection;
    CPickListDelegate* m_areaNames;
    bool m_changed = false;
    bool m_restoring = false;
};

inline TfrmAreaItems* frmAreaItems = nullptr;

}  // namespace cks
