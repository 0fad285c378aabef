#pragma once
#include <QList>
#include <QStringList>
#include <QTableView>

namespace cks {

class CGridFooter;
class CMultiLevelHeader;

// A column whose stored values are keys shown through a pick list of texts.
struct CPickListColumn {
    QStringList keyList;
    QStringList pickList;
    // Text shown for a stored key; the key itself when it is not in the list.
    QString textFor(const QString& key) const;
};

// Data grid of query results. Column titles may have levels separated by "|"
// (see CMultiLevelHeader); an optional footer row stays below the scrolling data.
// Its copy takes every row, not only the selection.
class CDataGrid : public QTableView {
    Q_OBJECT
public:
    explicit CDataGrid(QWidget* parent = nullptr);

    CMultiLevelHeader* titleHeader() const;
    // Widths of the first columns, given for the classic 8-point font and grown
    // with the size of ours; the model must already have its columns.
    void setColumnWidths(const QList<int>& pixels);
    void setClassicColumnWidth(int column, int pixels);
    // Widens the columns whose longest text (footer included) would be cut.
    void fitColumnsToContents();
    // The copy of the key column that stays at the left edge while the rest scrolls.
    QTableView* frozenColumn() const { return m_frozen; }
    // Editable grids keep no copy: every cell is edited where it is.
    void setFreezesKeyColumn(bool freezes);

    void setModel(QAbstractItemModel* model) override;
    // The open cell editor, or none: it always sits on the current cell.
    QWidget* openEditor() const { return indexWidget(currentIndex()); }
    // Writes what the open editor holds into the model, then closes it.
    void commitOpenEditor();
    // Closes the open editor; what it holds is dropped.
    void discardOpenEditor();

    // One text per column; an empty list hides the footer.
    void setFooterTexts(const QStringList& texts);
    QStringList footerTexts() const { return m_footerTexts; }
    void setFooterAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment footerAlignment(int column) const;

    // Column titles (levels joined by a blank), all rows, then the footer if shown;
    // tab-separated, one line each.
    QString toTabSeparated() const;
    void copyAllToClipboard() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    int footerHeight() const;
    void setUpFrozenColumn();
    void showOnlyKeyColumn();
    void placeFrozenColumn();

    CGridFooter* m_footer;
    QTableView* m_frozen;
    bool m_freezesKeyColumn = true;
    QStringList m_footerTexts;
    QList<Qt::Alignment> m_footerAlignments;
};

}  // namespace cks
