#include "widgets/DataGrid.h"

#include "widgets/MultiLevelHeader.h"
#include "widgets/TableModel.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QFontInfo>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

namespace cks {

namespace {
constexpr Qt::Alignment kDefaultFooterAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// The report layouts were drawn for the classic 8-point dialog font (11 pixels).
constexpr double kClassicPointSize = 8.0;
constexpr double kClassicPixelSize = 11.0;
// The cell loses a pixel to its grid line, and text is laid out at fractional widths.
constexpr int kGridLineAndRounding = 3;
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
    : QTableView(parent), m_footer(new CGridFooter(this)), m_frozen(new QTableView(this)) {
    // The classic report size (8 points) in a face with the classic narrow digits where there is one.
    QFont reportFont = font();
    reportFont.setFamilies({QStringLiteral("Liberation Sans"), reportFont.family()});
    reportFont.setPointSizeF(kClassicPointSize);
    setFont(reportFont);
    setHorizontalHeader(new CMultiLevelHeader(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();  // report grids number no rows
    m_footer->hide();
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
    setUpFrozenColumn();
}

void CDataGrid::setUpFrozenColumn() {
    m_frozen->setObjectName(QStringLiteral("frozenColumn"));
    m_frozen->setHorizontalHeader(new CMultiLevelHeader(m_frozen));
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setSelectionBehavior(QAbstractItemView::SelectRows);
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
        connect(model, &QAbstractItemModel::columnsInserted, this, &CDataGrid::showOnlyKeyColumn);
    }
    showOnlyKeyColumn();
}

void CDataGrid::showOnlyKeyColumn() {
    const int columns = model() ? model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) m_frozen->setColumnHidden(column, column > 0);
    if (columns > 0) m_frozen->setColumnWidth(0, columnWidth(0));
    placeFrozenColumn();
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

void CDataGrid::setColumnWidths(const QList<int>& pixels) {
    for (int column = 0; column < pixels.size(); ++column) setClassicColumnWidth(column, pixels.at(column));
}

void CDataGrid::setClassicColumnWidth(int column, int pixels) {
    // A larger font (more dots per inch, or the user's choice) widens every column alike.
    const double scale = std::max(1.0, fontInfo().pixelSize() / kClassicPixelSize);
    setColumnWidth(column, qRound(pixels * scale));
    if (column == 0) showOnlyKeyColumn();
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
        if (needed > columnWidth(column)) setColumnWidth(column, needed);
    }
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
    const int columns = m->columnCount();
    const int rows = m->rowCount();
    const auto* table = qobject_cast<const CTableModel*>(m);

    // Report tables are large: size the text once instead of growing it row by row.
    qsizetype length = (rows + 2) * columns * 8;
    if (table) {
        length = (rows + 2) * columns;
        for (const QStringList& row : table->rows())
            for (const QString& cell : row) length += cell.size();
    }
    QString out;
    out.reserve(length + 1024);
    auto appendLine = [&](auto cellText) {
        for (int c = 0; c < columns; ++c) {
            if (c) out += QLatin1Char('\t');
            out += cellText(c);
        }
        out += QLatin1Char('\n');
    };
    appendLine([&](int c) {
        return CMultiLevelHeader::levelsOf(m->headerData(c, Qt::Horizontal).toString()).join(QLatin1Char(' '));
    });
    if (table) {
        for (const QStringList& row : table->rows())
            appendLine([&](int c) { return c < row.size() ? row.at(c) : QString(); });
    } else {
        for (int r = 0; r < rows; ++r) appendLine([&](int c) { return m->index(r, c).data().toString(); });
    }
    if (!m_footerTexts.isEmpty()) appendLine([&](int c) { return m_footerTexts.value(c); });
    return out;
}

void CDataGrid::copyAllToClipboard() const {
    QApplication::clipboard()->setText(toTabSeparated());
}

void CDataGrid::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copyAllToClipboard();
        return;
    }
    QTableView::keyPressEvent(event);
}

int CDataGrid::footerHeight() const {
    return m_footerTexts.isEmpty() ? 0 : verticalHeader()->defaultSectionSize();
}

void CDataGrid::updateGeometries() {
    // The table lays out its headers with margins of its own and clears the bottom one;
    // the footer's margin goes back on top, and the footer fills it.
    QTableView::updateGeometries();
    placeFrozenColumn();
    const QMargins margins = viewportMargins();
    if (margins.bottom() != footerHeight())
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight());
    const QRect data = viewport()->geometry();
    m_footer->setGeometry(data.left() - margins.left(), data.bottom() + 1,
                          data.width() + margins.left() + margins.right(), footerHeight());
    m_footer->setVisible(footerHeight() > 0);
}

void CDataGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dx) {
        m_footer->update();
        placeFrozenColumn();
    }
}

}  // namespace cks
