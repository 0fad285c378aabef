#pragma once
#include <QStringList>
#include <QTableView>

namespace cks {

// A column whose stored values are keys shown through a pick list of texts.
struct CPickListColumn {
    QStringList keyList;
    QStringList pickList;
    // Text shown for a stored key; the key itself when it is not in the list.
    QString textFor(const QString& key) const;
};

// Data grid of query results. Its copy takes every row, not only the selection.
class CDataGrid : public QTableView {
    Q_OBJECT
public:
    explicit CDataGrid(QWidget* parent = nullptr);

    // Column titles, then all rows, tab-separated, one line each.
    QString toTabSeparated() const;
    void copyAllToClipboard() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace cks
