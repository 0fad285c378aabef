#pragma once
#include <QComboBox>
#include <QStringList>

namespace cks {

// Drop-down that shows texts and stands for the key behind the chosen text.
class CKeyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CKeyComboBox(QWidget* parent = nullptr);

    // Replaces keys and texts (equal length) and keeps the chosen key if it is still there.
    void setItems(const QStringList& keys, const QStringList& texts);
    QStringList keyItems() const { return m_keys; }
    QStringList textItems() const;

    QString keyValue() const;
    void setKeyValue(const QString& key);

signals:
    void keyValueChanged(const QString& key);

private:
    QStringList m_keys;
};

}  // namespace cks
