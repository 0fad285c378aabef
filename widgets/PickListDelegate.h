#pragma once
#include "widgets/DataGrid.h"

#include <QStyledItemDelegate>

namespace cks {

// A grid column whose cells hold codes of another table, shown as that table's
// names; editing picks a name from the list and stores its code.
class CPickListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CPickListDelegate(const CPickListColumn& column, QObject* parent = nullptr);
    void setColumn(const CPickListColumn& column) { m_column = column; }

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    CPickListColumn m_column;
};

}  // namespace cks
