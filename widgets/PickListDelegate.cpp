/*
 * Shows and edits the codes in a grid column as names. Display looks up the name for a code, while
 * the editor takes the code from the edit role and writes the chosen code back to the same role.
 */
#include "widgets/PickListDelegate.h"

#include "widgets/KeyCombo.h"

namespace cks {

CPickListDelegate::CPickListDelegate(const CPickListColumn& column, QObject* parent)
    : QStyledItemDelegate(parent), m_column(column) {}

QString CPickListDelegate::displayText(const QVariant& value, const QLocale&) const {
    return m_column.textFor(value.toString());
}

QWidget* CPickListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    // The two methods below cast the editor to this type unchecked, so it has to stay a
    // CKeyComboBox.
    auto* box = new CKeyComboBox(parent);
    box->setItems(m_column.keyList, m_column.pickList);
    return box;
}

void CPickListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    static_cast<CKeyComboBox*>(editor)->setKeyValue(index.data(Qt::EditRole).toString());
}

void CPickListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    model->setData(index, static_cast<CKeyComboBox*>(editor)->keyValue(), Qt::EditRole);
}

}  // namespace cks
