#pragma once
#include "framework/ReportTable.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTableView>

class QAbstractButton;

namespace cks {

class CGridFindBar;
class CGridFooter;
class CMultiLevelHeader;
class CTableModel;

// A column whose stored values are keys shown through a pick list of texts.
struct CPickListColumn {
    QStringList keyList;
    QStringList pickList;
    // Text shown for a stored key; the key itself when it is not in the list.
    QString textFor(const QString& key) const;
};

// Data grid of query results. Column titles may have levels separated by "|"
// (see CMultiLevelHeader); an optional footer row stays below the scrolling data.
// It behaves as a data tool's grid: Ctrl+Insert copies all of it, Ctrl+C the
// selection; its menu copies, saves a CSV file and runs the window's export; a
// click on a column title sorts a table of plain data rows; Ctrl+F finds a text.
// Columns narrower than the grid together are widened to fill it.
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
    // The width a column asked for (set, fitted or dragged), before the grid's
    // width is shared out: columns narrower together than the data area are
    // widened in proportion to fill it (unless the last column is set to take the rest).
    int ownWidth(int column) const;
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
    // The texts the selected cells show, tab-separated: the rows and columns that
    // hold any, in the grid's order, cells left out of the selection empty. Titles
    // come first when asked for or when every column is selected whole, and whole
    // columns end with their footer.
    QString selectionText(bool withTitles) const;
    void copySelection(bool withTitles) const;
    // The grid as shown, in its current order, for a file.
    CReportTable shownTable() const;
    // Asks for a file and writes the grid there as CSV for a spreadsheet of the
    // grid's locale (see CCsvDialect::forSpreadsheet); a failed write is reported.
    void saveAsCsv();
    // The window's export button: the grid's menu offers "Экспорт в Calc" while it
    // is enabled; the button's tooltip names the export key.
    void setExportButton(QAbstractButton* button);
    QAbstractButton* exportButton() const;
    QString shownText(const QModelIndex& index) const;

    // Sorting: a click on a column title orders the rows by it, a second one the other way.
    bool sortable() const;
    int sortColumn() const { return m_sortColumn; }
    void sortRowsBy(int column, Qt::SortOrder order);

    // The next cell from the current one, row by row and round again from the top
    // (backwards: the one before), whose text contains `text` in any case; it
    // becomes the current cell. False when no cell shows it.
    bool findNext(const QString& text, bool backwards = false);
    CGridFindBar* findBar() const { return m_findBar; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    int footerHeight() const;
    int findBarHeight() const;
    void setUpFrozenColumn();
    void showOnlyKeyColumn();
    void placeFrozenColumn();
    void setUpMenu();
    void showMenu(const QPoint& globalPosition);
    // The menu for a right click on `area` (the data, a title header, the frozen column).
    void offerMenuOn(QAbstractScrollArea* area);
    QString titleText(int column) const;
    // The columns not hidden, left to right as shown.
    QList<int> shownColumns() const;
    CTableModel* sortableTable() const;
    void titleClicked(int column);
    void tableReplaced();
    void showSortIndicator();
    int classicWidth(int pixels) const;
    void fillWidth();

    CGridFooter* m_footer;
    QTableView* m_frozen;
    CGridFindBar* m_findBar;
    bool m_freezesKeyColumn = true;
    QStringList m_footerTexts;
    QList<Qt::Alignment> m_footerAlignments;
    QList<QAction*> m_menuActions;
    QList<QAction*> m_copyActions;  // of the selection: none without one
    QAction* m_exportAction = nullptr;
    QPointer<QAbstractButton> m_exportButton;
    QList<int> m_ownWidths;  // by column; none recorded: the header's default
    bool m_filling = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

}  // namespace cks
