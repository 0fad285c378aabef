/*
 * Fills lines from left to right and breaks to a new one when the next item would pass the right
 * edge. One routine, arrange(), serves both measuring and placing, so the height reported for a
 * width matches the lines later laid out in it. The layout owns its items until takeAt() hands one
 * over; the destructor deletes the rest.
 */
#include "widgets/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace cks {

CFlowLayout::CFlowLayout(QWidget* parent) : QLayout(parent) {}

CFlowLayout::~CFlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void CFlowLayout::addItem(QLayoutItem* item) { m_items << item; }

void CFlowLayout::insertWidget(int index, QWidget* widget) {
    // The widget needs the layout's parent before its item joins the list; invalidate() then drops
    // sizes cached for the old set.
    addChildWidget(widget);
    m_items.insert(index, new QWidgetItem(widget));
    invalidate();
}

QLayoutItem* CFlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int CFlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize CFlowLayout::minimumSize() const {
    // At least the widest item: a line never holds less than one.
    QSize size;
    for (const QLayoutItem* item : m_items) size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize CFlowLayout::sizeHint() const {
    // Everything on one line.
    int width = 0, height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        width += item->sizeHint().width() + (width ? spacing() : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void CFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int CFlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(0, spacing());
    int x = area.x(), y = area.y(), lineHeight = 0;
    QList<std::pair<QLayoutItem*, QRect>> line;
    // Items of a line share its height and are centred in it, as in a row of controls.
    auto closeLine = [&] {
        if (place)
            for (auto& [item, r] : line) item->setGeometry(QRect(r.x(), r.y() + (lineHeight - r.height()) / 2, r.width(), r.height()));
        line.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize size = item->sizeHint();
        // right() is the last pixel inside, hence the + 1: in an area 100 wide from 0, an item 40
        // wide at x = 60 still fits, one of 41 wraps. The first item of a line stays whatever its
        // width.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            closeLine();
            x = area.x();
            y += lineHeight + gap;
            lineHeight = 0;
        }
        line.append({item, QRect(QPoint(x, y), size)});
        x += size.width() + gap;
        lineHeight = std::max(lineHeight, size.height());
    }
    // The last line has no wrap after it to place it.
    closeLine();
    const QMargins margins = contentsMargins();
    return y + lineHeight - rect.y() + margins.bottom();
}

}  // namespace cks
