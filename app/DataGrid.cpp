/*
 * A table view for query results that copies itself whole as tab-separated text, and a lookup that
 * turns stored keys into display texts. The copy key and copyAllToClipboard both go through
 * toTabSeparated, which reads the model and not the view, so hidden columns are copied too.
 */
#include "DataGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

namespace cks {

QString CPickListColumn::textFor(const QString& key) const {
    const qsizetype at = keyList.indexOf(key);
    // The lists are matched by position. With keys {1, 2} and texts {A}, key 2 is found at index 1
    // but has no text, so "2" itself is returned.
    return at >= 0 && at < pickList.size() ? pickList.at(at) : key;
}

CDataGrid::CDataGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

QString CDataGrid::toTabSeparated() const {
    const QAbstractItemModel* m = model();
    if (!m) return QString();
    const int columns = m->columnCount();
    const int rows = m->rowCount();
    QString out;
    out.reserve((rows + 1) * columns * 8);
    auto appendLine = [&](auto cellText) {
        for (int c = 0; c < columns; ++c) {
            if (c) out += QLatin1Char('\t');
            out += cellText(c);
        }
        out += QLatin1Char('\n');
    };
    appendLine([&](int c) { return m->headerData(c, Qt::Horizontal).toString(); });
    for (int r = 0; r < rows; ++r)
        appendLine([&](int c) { return m->index(r, c).data().toString(); });
    return out;
}

void CDataGrid::copyAllToClipboard() const {
    QApplication::clipboard()->setText(toTabSeparated());
}

void CDataGrid::keyPressEvent(QKeyEvent* event) {
    // Taken before the base class sees it, whose own copy holds just the current cell.
    if (event == QKeySequence::Copy) {
        copyAllToClipboard();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace cks
