#include "widgets/DataGrid.h"

#include "core/WholeFile.h"
#include "widgets/GridFindBar.h"
#include "widgets/MdiChild.h"
#include "widgets/Messages.h"
#include "widgets/MultiLevelHeader.h"
#include "widgets/TableModel.h"

#include <algorithm>
#include <numeric>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace cks {

namespace {
constexpr Qt::Alignment kDefaultFooterAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// The report layouts were drawn for the classic 8-point dialog font (11 pixels).
constexpr double kClassicPointSize = 8.0;
constexpr double kClassicPixelSize = 11.0;
// The cell loses a pixel to its grid line, and text is laid out at fractional widths.
constexpr int kGridLineAndRounding = 3;

// The keys a grid answers itself.
enum class CGridKey { None, CopyAll, CopySelection, Find, FindNext, FindPrevious };

CGridKey gridKey(const QKeyEvent* key) {
    // Ctrl+Insert is also a copy key: it keeps copying the whole grid.
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier) return CGridKey::CopyAll;
    if (key->matches(QKeySequence::Copy)) return CGridKey::CopySelection;
    if (key->matches(QKeySequence::Find)) return CGridKey::Find;
    if (key->matches(QKeySequence::FindNext)) return CGridKey::FindNext;
    if (key->matches(QKeySequence::FindPrevious)) return CGridKey::FindPrevious;
    return CGridKey::None;
}

// One tab-separated line of the texts of `columns`.
template <class CellText>
void appendLine(QString& out, const QList<int>& columns, CellText cellText) {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i) out += QLatin1Char('\t');
        out += cellText(columns.at(i));
    }
    out += QLatin1Char('\n');
}

// The name a grid's file is offered under: the title of its window (a child
// window's, not the main window's).
QString documentName(const QWidget* grid) {
    for (const QWidget* w = grid; w; w = w->parentWidget())
        if ((w->isWindow() || qobject_cast<const QMdiSubWindow*>(w)) && !w->windowTitle().isEmpty())
            return w->windowTitle();
    return QStringLiteral("Таблица");
}

}  // namespace

// The footer row: sits in the grid's bottom viewport margin and paints its texts
// under the columns as the title header currently places them.
class CGridFooter : public QWidget {
public:
    explicit CGridFooter(CDataGrid* grid) : QWidget(grid), m_grid(grid) { setObjectName(QStringLiteral("footer")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);

        const QHeaderView* header = m_grid->horizontalHeader();
        const int origin = header->x() - x();  // the footer also spans the row numbers
        if (origin > 0) paintCell(painter, QRect(0, 0, origin, height()), QString(), kDefaultFooterAlignment);
        painter.setClipRect(origin, 0, width() - origin, height());  // a column scrolled half away
        const QStringList texts = m_grid->footerTexts();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical)) continue;
            const QRect cell(origin + header->sectionViewportPosition(logical), 0, header->sectionSize(logical),
                             height());
            if (cell.isEmpty() || cell.right() < origin || cell.left() > width()) continue;
            paintCell(painter, cell, texts.value(logical), m_grid->footerAlignment(logical));
        }
        // Under the frozen key column its footer cell stays put too.
        if (m_grid->frozenColumn()->isVisible())
            paintCell(painter, QRect(origin, 0, m_grid->columnWidth(0), height()), texts.value(0),
                      m_grid->footerAlignment(0));
    }

private:
    void paintCell(QPainter& painter, const QRect& cell, const QString& text, Qt::Alignment alignment) {
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = cell;
        style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(cell.adjusted(margin, 0, -margin, 0), int(alignment),
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 2 * margin));
    }

    CDataGrid* m_grid;
};

QString CPickListColumn::textFor(const QString& key) const {
    const qsizetype at = keyList.indexOf(key);
    return at >= 0 && at < pickList.size() ? pickList.at(at) : key;
}

CDataGrid::CDataGrid(QWidget* parent)
    : QTableView(parent),
      m_footer(new CGridFooter(this)),
      m_frozen(new QTableView(this)),
      m_findBar(new CGridFindBar(this)) {
    connect(m_findBar, &CGridFindBar::shownOrHidden, this, &CDataGrid::updateGeometries);
    // The classic report size (8 points) in a face with the classic narrow digits where there is one.
    QFont reportFont = font();
    reportFont.setFamilies({QStringLiteral("Liberation Sans"), reportFont.family()});
    reportFont.setPointSizeF(kClassicPointSize);
    setFont(reportFont);
    setHorizontalHeader(new CMultiLevelHeader(this));
    // Cells, whole columns (by their titles) or everything, as in a data tool.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CDataGrid::titleClicked);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();  // report grids number no rows
    m_footer->hide();
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (m_filling) return;
        if (column >= m_ownWidths.size()) m_ownWidths.resize(column + 1, -1);
        m_ownWidths[column] = size;
    });
    setUpFrozenColumn();
    setUpMenu();
}

void CDataGrid::setUpFrozenColumn() {
    m_frozen->setObjectName(QStringLiteral("frozenColumn"));
    m_frozen->setHorizontalHeader(new CMultiLevelHeader(m_frozen));
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_frozen->horizontalHeader()->setSectionsClickable(true);
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionClicked, this, &CDataGrid::titleClicked);
    m_frozen->setAlternatingRowColors(true);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(verticalScrollMode());
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->hide();
    m_frozen->raise();  // over the data and the title header it covers
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (logical == 0) {
            m_frozen->setColumnWidth(0, size);
            placeFrozenColumn();
        }
    });
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
}

void CDataGrid::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    m_frozen->setModel(model);
    m_frozen->setSelectionModel(selectionModel());
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &CDataGrid::showOnlyKeyColumn);
        connect(model, &QAbstractItemModel::modelReset, this, &CDataGrid::tableReplaced);
        connect(model, &QAbstractItemModel::columnsInserted, this, &CDataGrid::showOnlyKeyColumn);
    }
    showOnlyKeyColumn();
    tableReplaced();
}

void CDataGrid::tableReplaced() {
    // New rows come in their own order.
    m_sortColumn = -1;
    showSortIndicator();
}

void CDataGrid::showOnlyKeyColumn() {
    const int columns = model() ? model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) m_frozen->setColumnHidden(column, column > 0);
    if (columns > 0) m_frozen->setColumnWidth(0, columnWidth(0));
    placeFrozenColumn();
    fillWidth();
}

void CDataGrid::setFreezesKeyColumn(bool freezes) {
    m_freezesKeyColumn = freezes;
    placeFrozenColumn();
}

void CDataGrid::placeFrozenColumn() {
    // Only a grid of several columns scrolled sideways needs the copy of its key column.
    const bool needed =
        m_freezesKeyColumn && model() && model()->columnCount() > 1 && horizontalScrollBar()->value() > 0;
    m_frozen->setVisible(needed);
    if (!needed) return;
    m_frozen->setGeometry(viewport()->x(), frameWidth(), columnWidth(0),
                          viewport()->height() + horizontalHeader()->height());
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
}

QModelIndex CDataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // A cell under the frozen key column is scrolled into sight beside it.
    if (cursorAction == MoveLeft && current.column() > 0 && visualRect(current).left() < columnWidth(0)) {
        const int hidden = columnWidth(0) - visualRect(current).left();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    }
    return current;
}

void CDataGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The key column is always in sight: its cells scroll the rows only.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() == 0) horizontalScrollBar()->setValue(sideways);
}

CMultiLevelHeader* CDataGrid::titleHeader() const {
    return static_cast<CMultiLevelHeader*>(horizontalHeader());
}

void CDataGrid::commitOpenEditor() {
    // The editor itself, not the focus: a spin box or a drop-down keeps its focus in a child.
    if (QWidget* editor = openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CDataGrid::discardOpenEditor() {
    if (QWidget* editor = openEditor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

int CDataGrid::classicWidth(int pixels) const {
    // A larger font (more dots per inch, or the user's choice) widens every column alike.
    const double scale = std::max(1.0, fontInfo().pixelSize() / kClassicPixelSize);
    return qRound(pixels * scale);
}

void CDataGrid::setColumnWidths(const QList<int>& pixels) {
    for (int column = 0; column < pixels.size(); ++column) setColumnWidth(column, classicWidth(pixels.at(column)));
    showOnlyKeyColumn();
}

void CDataGrid::setClassicColumnWidth(int column, int pixels) {
    setColumnWidth(column, classicWidth(pixels));
    showOnlyKeyColumn();
}

int CDataGrid::ownWidth(int column) const {
    const int own = m_ownWidths.value(column, -1);
    return own >= 0 ? own : horizontalHeader()->defaultSectionSize();
}

void CDataGrid::fillWidth() {
    // Widths being shared out move the scroll bars, which comes back here; a grid
    // not shown has no data area to fill yet; one whose last column takes the rest
    // is filled by its header.
    if (m_filling || !isVisible() || horizontalHeader()->stretchLastSection()) return;
    const QHeaderView* header = horizontalHeader();
    QList<int> shown;
    qint64 own = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column)) continue;
        shown << column;
        own += ownWidth(column);
    }
    if (own <= 0) return;
    const qint64 spare = std::max<qint64>(0, viewport()->width() - own);
    m_filling = true;
    qint64 given = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const int column = shown.at(i);
        // The last column takes what rounding leaves.
        const qint64 extra = i + 1 == shown.size() ? spare - given : spare * ownWidth(column) / own;
        given += extra;
        setColumnWidth(column, ownWidth(column) + int(extra));
    }
    m_filling = false;
}

void CDataGrid::resizeEvent(QResizeEvent* event) {
    // Called for the data area too, when a scroll bar comes or goes.
    QTableView::resizeEvent(event);
    fillWidth();
}

void CDataGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    fillWidth();  // widths set while hidden (a tab not shown)
}

void CDataGrid::fitColumnsToContents() {
    const auto* table = qobject_cast<const CTableModel*>(model());
    if (!table) return;
    const QList<QStringList>& rows = table->rows();
    const int footerMargins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    for (int column = 0; column < table->columnCount(); ++column) {
        // Digits and codes are as wide as they are long: the longest text of plain rows
        // and of bold ones is the widest, and the delegate measures it as it paints it.
        int longestPlain = -1, longestBold = -1;
        for (int r = 0; r < rows.size(); ++r) {
            const CRowKind kind = table->rowKind(r);
            int& longest = kind == CRowKind::Subtotal || kind == CRowKind::Total ? longestBold : longestPlain;
            if (longest < 0 || rows.at(r).value(column).size() > rows.at(longest).value(column).size()) longest = r;
        }
        int needed = fontMetrics().horizontalAdvance(m_footerTexts.value(column)) + footerMargins;
        // A title whose band is two or more lines high wraps between words, never
        // inside one; on a single line it must fit whole.
        const QStringList levels = CMultiLevelHeader::levelsOf(model()->headerData(column, Qt::Horizontal).toString());
        const bool wraps = titleHeader()->levelCount() - levels.size() >= 1;
        const QFontMetrics titleFont = horizontalHeader()->fontMetrics();
        for (const QString& part : wraps ? levels.constLast().split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                         : QStringList{levels.constLast()})
            needed = std::max(needed, titleFont.horizontalAdvance(part) + footerMargins);
        for (const int row : {longestPlain, longestBold})
            if (row >= 0) needed = std::max(needed, sizeHintForIndex(model()->index(row, column)).width());
        needed += kGridLineAndRounding;
        if (needed > ownWidth(column)) setColumnWidth(column, needed);
    }
    fillWidth();
}

void CDataGrid::setFooterTexts(const QStringList& texts) {
    m_footerTexts = texts;
    updateGeometries();
    m_footer->update();
}

void CDataGrid::setFooterAlignment(int column, Qt::Alignment alignment) {
    if (column < 0) return;
    if (column >= m_footerAlignments.size()) m_footerAlignments.resize(column + 1, kDefaultFooterAlignment);
    m_footerAlignments[column] = alignment;
    m_footer->update();
}

Qt::Alignment CDataGrid::footerAlignment(int column) const {
    return m_footerAlignments.value(column, kDefaultFooterAlignment);
}

QString CDataGrid::toTabSeparated() const {
    const QAbstractItemModel* m = model();
    if (!m) return QString();
    const int rows = m->rowCount();
    QList<int> columns(m->columnCount());
    std::iota(columns.begin(), columns.end(), 0);
    const auto* table = qobject_cast<const CTableModel*>(m);

    // Report tables are large: size the text once instead of growing it row by row.
    qsizetype length = (rows + 2) * columns.size() * 8;
    if (table) {
        length = (rows + 2) * columns.size();
        for (const QStringList& row : table->rows())
            for (const QString& cell : row) length += cell.size();
    }
    QString out;
    out.reserve(length + 1024);
    appendLine(out, columns, [this](int c) { return titleText(c); });
    if (table) {
        for (const QStringList& row : table->rows()) appendLine(out, columns, [&](int c) { return row.value(c); });
    } else {
        for (int r = 0; r < rows; ++r)
            appendLine(out, columns, [&](int c) { return m->index(r, c).data().toString(); });
    }
    if (!m_footerTexts.isEmpty()) appendLine(out, columns, [this](int c) { return m_footerTexts.value(c); });
    return out;
}

void CDataGrid::copyAllToClipboard() const {
    QApplication::clipboard()->setText(toTabSeparated());
}

QString CDataGrid::titleText(int column) const {
    return CMultiLevelHeader::levelsOf(model()->headerData(column, Qt::Horizontal).toString()).join(QLatin1Char(' '));
}

QList<int> CDataGrid::shownColumns() const {
    QList<int> columns;
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int column = horizontalHeader()->logicalIndex(visual);
        if (!isColumnHidden(column)) columns << column;
    }
    return columns;
}

QString CDataGrid::shownText(const QModelIndex& index) const {
    const QVariant value = index.data();
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(itemDelegateForIndex(index));
    return delegate && value.isValid() ? delegate->displayText(value, locale()) : value.toString();
}

QString CDataGrid::selectionText(bool withTitles) const {
    if (!model() || !selectionModel() || !selectionModel()->hasSelection()) return QString();
    // The rows and columns that hold a selected cell, in the order they are shown.
    QList<bool> rowHasCell(model()->rowCount()), columnHasCell(model()->columnCount());
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r) rowHasCell[r] = true;
        for (int c = range.left(); c <= range.right(); ++c) columnHasCell[c] = true;
    }
    QList<int> rows, columns;
    for (int r = 0; r < rowHasCell.size(); ++r)
        if (rowHasCell.at(r) && !isRowHidden(r)) rows << r;
    for (const int c : shownColumns())
        if (columnHasCell.value(c)) columns << c;
    const bool wholeColumns = std::all_of(columns.cbegin(), columns.cend(), [this](int c) {
        return selectionModel()->isColumnSelected(c, QModelIndex());
    });

    QString out;
    if (withTitles || wholeColumns) appendLine(out, columns, [this](int c) { return titleText(c); });
    for (const int r : rows)
        appendLine(out, columns, [&](int c) {
            const QModelIndex index = model()->index(r, c);
            return selectionModel()->isSelected(index) ? shownText(index) : QString();
        });
    if (wholeColumns && !m_footerTexts.isEmpty())
        appendLine(out, columns, [this](int c) { return m_footerTexts.value(c); });
    return out;
}

void CDataGrid::copySelection(bool withTitles) const {
    QApplication::clipboard()->setText(selectionText(withTitles));
}

CReportTable CDataGrid::shownTable() const {
    CReportTable table;
    if (!model()) return table;
    const QList<int> columns = shownColumns();
    for (const int c : columns) {
        table.titles << model()->headerData(c, Qt::Horizontal).toString();
        if (!m_footerTexts.isEmpty()) table.footer << m_footerTexts.value(c);
    }
    for (int r = 0; r < model()->rowCount(); ++r) {
        QStringList row;
        for (const int c : columns) row << shownText(model()->index(r, c));
        table.rows << row;
    }
    return table;
}

void CDataGrid::saveAsCsv() {
    const QString path = CMessages::askFileToSave(this, QStringLiteral("Сохранить как CSV"), documentName(this),
                                                  QStringLiteral("csv"), QStringLiteral("Таблица CSV (*.csv)"));
    if (path.isEmpty()) return;
    try {
        writeWholeFile(path, csvText(shownTable(), CCsvDialect::forSpreadsheet(locale())));
    } catch (const CFileError& error) {
        CMessages::error(this, error.text());
    }
}

void CDataGrid::setExportButton(QAbstractButton* button) {
    m_exportButton = button;
    if (button)
        button->setToolTip(QStringLiteral("Вывести отчёт в LibreOffice Calc (") +
                           exportKey().toString(QKeySequence::NativeText) + QLatin1Char(')'));
}

QAbstractButton* CDataGrid::exportButton() const { return m_exportButton; }

CTableModel* CDataGrid::sortableTable() const {
    auto* table = qobject_cast<CTableModel*>(model());
    return table && table->sortable() ? table : nullptr;
}

bool CDataGrid::sortable() const { return sortableTable() != nullptr; }

void CDataGrid::titleClicked(int column) {
    // The first click sorts up, the next one on the same title down.
    sortRowsBy(column, column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                     : Qt::AscendingOrder);
}

void CDataGrid::sortRowsBy(int column, Qt::SortOrder order) {
    CTableModel* table = sortableTable();
    if (!table) return;
    m_sortColumn = column;
    m_sortOrder = order;
    table->sort(column, order);
    showSortIndicator();
    // The arrow takes room beside the title: a column too narrow for both widens.
    const int needed = horizontalHeader()->sectionSizeHint(column);
    if (needed > ownWidth(column)) setColumnWidth(column, needed);
    fillWidth();
}

void CDataGrid::showSortIndicator() {
    // The header turns its indicator on each click by itself: the grid's order is the one shown.
    for (QHeaderView* header : {horizontalHeader(), m_frozen->horizontalHeader()}) {
        header->setSortIndicatorShown(m_sortColumn >= 0);
        header->setSortIndicator(m_sortColumn, m_sortOrder);
    }
}

bool CDataGrid::findNext(const QString& text, bool backwards) {
    const QAbstractItemModel* m = model();
    if (!m || text.isEmpty()) return false;
    const qint64 columns = m->columnCount();
    const qint64 cells = m->rowCount() * columns;
    if (cells == 0) return false;
    const QModelIndex current = currentIndex();
    const qint64 start = current.isValid() ? current.row() * columns + current.column() : backwards ? 0 : -1;
    // The current cell itself comes last, after going round.
    for (qint64 step = 1; step <= cells; ++step) {
        const qint64 at = ((start + (backwards ? -step : step)) % cells + cells) % cells;
        const QModelIndex index = m->index(int(at / columns), int(at % columns));
        if (isColumnHidden(index.column()) || isRowHidden(index.row())) continue;
        if (!shownText(index).contains(text, Qt::CaseInsensitive)) continue;
        setCurrentIndex(index);
        return true;
    }
    return false;
}

void CDataGrid::setUpMenu() {
    auto* copy = new QAction(QStringLiteral("Копировать"), this);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));  // shown in the menu; the key is the grid's own
    auto* copyWithTitles = new QAction(QStringLiteral("Копировать с заголовками"), this);
    m_copyActions = {copy, copyWithTitles};
    auto* save = new QAction(QStringLiteral("Сохранить как CSV…"), this);
    auto* find = new QAction(QStringLiteral("Найти…"), this);
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_exportAction = new QAction(QStringLiteral("Экспорт в Calc"), this);
    m_exportAction->setShortcut(exportKey());  // shown in the menu; the key is the main window's
    connect(copy, &QAction::triggered, this, [this] { copySelection(false); });
    connect(copyWithTitles, &QAction::triggered, this, [this] { copySelection(true); });
    connect(save, &QAction::triggered, this, &CDataGrid::saveAsCsv);
    connect(find, &QAction::triggered, m_findBar, &CGridFindBar::open);
    connect(m_exportAction, &QAction::triggered, this, [this] {
        if (m_exportButton && m_exportButton->isEnabled()) m_exportButton->click();
    });
    m_menuActions = {copy, copyWithTitles, save, find, m_exportAction};
    for (QAbstractScrollArea* area : std::initializer_list<QAbstractScrollArea*>{
             this, horizontalHeader(), m_frozen, m_frozen->horizontalHeader()})
        offerMenuOn(area);
}

void CDataGrid::offerMenuOn(QAbstractScrollArea* area) {
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area tells the place of a click in its viewport.
    connect(area, &QWidget::customContextMenuRequested, this,
            [this, area](const QPoint& at) { showMenu(area->viewport()->mapToGlobal(at)); });
}

void CDataGrid::showMenu(const QPoint& globalPosition) {
    const bool selected = selectionModel() && selectionModel()->hasSelection();
    for (QAction* copy : m_copyActions) copy->setEnabled(selected);
    m_exportAction->setVisible(m_exportButton != nullptr);
    m_exportAction->setEnabled(m_exportButton && m_exportButton->isEnabled());
    QMenu::exec(m_menuActions, globalPosition, nullptr, this);
}

bool CDataGrid::event(QEvent* event) {
    // The grid's keys are its own while it has the focus, whatever the window binds
    // them to; the whole copy stays the main window's, which does the same.
    if (event->type() == QEvent::ShortcutOverride) {
        const CGridKey key = gridKey(static_cast<QKeyEvent*>(event));
        if (key != CGridKey::None && key != CGridKey::CopyAll) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void CDataGrid::keyPressEvent(QKeyEvent* event) {
    switch (gridKey(event)) {
    case CGridKey::CopyAll: copyAllToClipboard(); return;
    case CGridKey::CopySelection: copySelection(false); return;
    case CGridKey::Find: m_findBar->open(); return;
    case CGridKey::FindNext: m_findBar->findNext(false); return;
    case CGridKey::FindPrevious: m_findBar->findNext(true); return;
    case CGridKey::None: break;
    }
    QTableView::keyPressEvent(event);
}

int CDataGrid::footerHeight() const {
    return m_footerTexts.isEmpty() ? 0 : verticalHeader()->defaultSectionSize();
}

int CDataGrid::findBarHeight() const { return m_findBar->isVisibleTo(this) ? m_findBar->sizeHint().height() : 0; }

void CDataGrid::updateGeometries() {
    // The table lays out its headers with margins of its own and clears the bottom one;
    // the footer's and the find bar's margin goes back on top, and they fill it.
    QTableView::updateGeometries();
    placeFrozenColumn();
    const QMargins margins = viewportMargins();
    const int bottom = footerHeight() + findBarHeight();
    if (margins.bottom() != bottom) setViewportMargins(margins.left(), margins.top(), margins.right(), bottom);
    const QRect data = viewport()->geometry();
    m_footer->setGeometry(data.left() - margins.left(), data.bottom() + 1,
                          data.width() + margins.left() + margins.right(), footerHeight());
    m_footer->setVisible(footerHeight() > 0);
    if (findBarHeight() > 0) m_findBar->place(data.bottom() + 1 + footerHeight());
}

void CDataGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dx) {
        m_footer->update();
        placeFrozenColumn();
    }
}

}  // namespace cks
