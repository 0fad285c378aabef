/*
 * A combo box that pairs each shown text with the key at the same index, and reports every change
 * of index as a change of key.
 */
#include "widgets/KeyCombo.h"

namespace cks {

CKeyComboBox::CKeyComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this,
            [this] { emit keyValueChanged(keyValue()); });
}

void CKeyComboBox::setItems(const QStringList& keys, const QStringList& texts) {
    // Read before clear() loses the index; a key no longer in the list gives -1, nothing chosen.
    const QString kept = keyValue();
    m_keys = keys;
    clear();
    addItems(texts);
    setCurrentIndex(m_keys.indexOf(kept));
}

QStringList CKeyComboBox::textItems() const {
    QStringList texts;
    for (int i = 0; i < count(); ++i) texts.append(itemText(i));
    return texts;
}

QString CKeyComboBox::keyValue() const {
    const int at = currentIndex();
    return at >= 0 && at < m_keys.size() ? m_keys.at(at) : QString();
}

void CKeyComboBox::setKeyValue(const QString& key) { setCurrentIndex(m_keys.indexOf(key)); }

}  // namespace cks
