#include "widgets/DataGrid.h"

#include "widgets/MultiLevelHeader.h"
#include "widgets/TableModel.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace cks {

namespace {
constexpr Qt::Alignment kDefaultFooterAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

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

CDataGrid::CDataGrid(QWidget* parent) : QTableView(parent), m_footer(new CGridFooter(this)) {
    setHorizontalHeader(new CMultiLevelHeader(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();  // report grids number no rows
    m_footer->hide();
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
}

CMultiLevelHeader* CDataGrid::titleHeader() const {
    return static_cast<CMultiLevelHeader*>(horizontalHeader());
}

void CDataGrid::setColumnWidths(const QList<int>& pixels) {
    // Report widths are given for the classic 8-point dialog font, whose digits are
    // 6 pixels wide and whose cells have hardly any margin; a larger font widens
    // the columns alike, and every cell gets this style's margins.
    constexpr double kClassicDigitsWidth = 60.0;
    constexpr int kCellMargins = 6;
    const double scale =
        std::max(1.0, fontMetrics().horizontalAdvance(QStringLiteral("0123456789")) / kClassicDigitsWidth);
    for (int column = 0; column < pixels.size(); ++column)
        setColumnWidth(column, qRound(pixels.at(column) * scale) + kCellMargins);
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
    if (dx) m_footer->update();
}

}  // namespace cks
