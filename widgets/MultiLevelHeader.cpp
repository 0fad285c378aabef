/*
 * Paints a horizontal table header in stacked rows by cutting each column title at "|" and merging
 * equal neighbouring pieces into bands. Titles are read from the model each time they are needed
 * and nothing is cached, so a changed title needs a repaint and a new layout but no bookkeeping.
 * Painting runs from paintEvent, over the sections of the repainted strip, to bandsAt, which finds
 * how far each band reaches, and on to paintBand, which turns a band into pixels. Merging works on
 * visual indexes, because it depends on what stands side by side on screen; logicalIndex converts
 * them where the model or the section geometry is asked.
 */
#include "widgets/MultiLevelHeader.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

namespace cks {

CMultiLevelHeader::CMultiLevelHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // A merged band is centred over all its sections, so any of them changing moves its text.
    connect(this, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
    connect(this, &QHeaderView::sectionMoved, viewport(), qOverload<>(&QWidget::update));
}

// Never empty: an empty title gives one empty level, so constLast() on the result is valid. "A||B"
// keeps its empty middle level.
QStringList CMultiLevelHeader::levelsOf(const QString& title) {
    return title.split(QLatin1Char('|'));
}

// Hidden sections count too, so hiding a column does not change the height. Without a model or
// columns there is still one row.
int CMultiLevelHeader::levelCount() const {
    int levels = 1;
    for (int visual = 0; visual < count(); ++visual) levels = qMax(levels, int(levelsAt(visual).size()));
    return levels;
}

QList<CMultiLevelHeader::Band> CMultiLevelHeader::bandsAt(int visualIndex) const {
    const QStringList levels = levelsAt(visualIndex);
    const int bottomLevel = levelCount() - 1;
    QList<Band> bands;
    for (int level = 0; level < levels.size(); ++level) {
        // With three rows in the header, "A|B" puts A on row 0 and stretches B over rows 1 and 2.
        Band band{visualIndex, visualIndex, level, level + 1 == levels.size() ? bottomLevel : level,
                  levels.at(level)};
        // Walks outwards until a shown section differs. Hidden columns do not split a band, but
        // equal titles with a different one between them stay separate bands.
        for (int v = shownNeighbour(visualIndex, -1); v >= 0 && sharesBand(visualIndex, v, level);
             v = shownNeighbour(v, -1))
            band.firstVisual = v;
        for (int v = shownNeighbour(visualIndex, 1); v >= 0 && sharesBand(visualIndex, v, level);
             v = shownNeighbour(v, 1))
            band.lastVisual = v;
        bands << band;
    }
    return bands;
}

void CMultiLevelHeader::setModel(QAbstractItemModel* newModel) {
    // Must come before the base call, while model() still returns the old model; otherwise its
    // title changes would go on reaching this header.
    if (model()) disconnect(model(), &QAbstractItemModel::headerDataChanged, this, &CMultiLevelHeader::titlesChanged);
    QHeaderView::setModel(newModel);
    if (newModel) connect(newModel, &QAbstractItemModel::headerDataChanged, this, &CMultiLevelHeader::titlesChanged);
}

QSize CMultiLevelHeader::sizeHint() const {
    QSize hint = QHeaderView::sizeHint();
    hint.setHeight(levelCount() * levelHeight());
    return hint;
}

void CMultiLevelHeader::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionHeader background;
    initStyleOption(&background);
    background.rect = viewport()->rect();
    style()->drawControl(QStyle::CE_HeaderEmptyArea, &background, &painter, this);

    const int first = visualIndexAt(event->rect().left());
    // No section under the left edge means there is nothing but empty area to repaint. None under
    // the right edge means the columns end before it, so painting runs to the last one.
    if (first < 0) return;
    int last = visualIndexAt(event->rect().right());
    if (last < 0) last = count() - 1;
    bool firstShown = true;
    for (int visual = first; visual <= last; ++visual) {
        // Skipped before firstShown is cleared, so a hidden section at the edge does not use up
        // the turn of the first visible one.
        if (isSectionHidden(logicalIndex(visual))) continue;
        // A band is painted once: from its first section, or here if it starts off the repainted area.
        for (const Band& band : bandsAt(visual))
            if (band.firstVisual == visual || firstShown) paintBand(painter, band);
        firstShown = false;
    }
}

QSize CMultiLevelHeader::sectionSizeFromContents(int logicalIndex) const {
    if (!model()) return QHeaderView::sectionSizeFromContents(logicalIndex);
    const QStringList levels = levelsOf(model()->headerData(logicalIndex, orientation()).toString());
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.text = levels.constLast();  // upper levels are shared with the neighbours
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        option.sortIndicator = QStyleOptionHeader::SortDown;  // room for the arrow beside the title
    QSize size = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    // Counts this title's own levels, so "A|B|C" asks for three rows; the width above comes from C
    // alone.
    size.setHeight(int(levels.size()) * levelHeight());
    return size;
}

QStringList CMultiLevelHeader::levelsAt(int visualIndex) const {
    if (!model()) return {};
    return levelsOf(model()->headerData(logicalIndex(visualIndex), orientation()).toString());
}

int CMultiLevelHeader::shownNeighbour(int visualIndex, int step) const {
    for (int v = visualIndex + step; v >= 0 && v < count(); v += step)
        if (!isSectionHidden(logicalIndex(v))) return v;
    return -1;
}

// Compares the whole path from the top, not just the level asked about. "A|X|1" and "A|X|2" share
// levels 0 and 1, while "A|X|1" and "B|X|2" do not share X, as it stands under different parents.
bool CMultiLevelHeader::sharesBand(int visualIndex, int otherVisual, int level) const {
    const QStringList levels = levelsAt(visualIndex);
    const QStringList other = levelsAt(otherVisual);
    // The last level names the column itself and is never shared.
    if (levels.size() <= level + 1 || other.size() <= level + 1) return false;
    for (int l = 0; l <= level; ++l)
        if (levels.at(l) != other.at(l)) return false;
    return true;
}

// The height the style gives a one-letter title, used for every row; longer text has to wrap or be
// elided to fit.
int CMultiLevelHeader::levelHeight() const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.text = QStringLiteral("X");
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).height();
}

void CMultiLevelHeader::paintBand(QPainter& painter, const Band& band) const {
    const int firstLogical = logicalIndex(band.firstVisual);
    const int lastLogical = logicalIndex(band.lastVisual);
    const int left = sectionViewportPosition(firstLogical);
    // One past the band's last pixel: sections 50 and 70 wide starting at 100 give left 100 and
    // right 220. Left may be negative when the view is scrolled, which keeps the title centred
    // over the whole band and not over its visible part.
    const int right = sectionViewportPosition(lastLogical) + sectionSize(lastLogical);
    const int rowHeight = levelHeight();
    QRect rect(left, band.firstLevel * rowHeight, right - left, (band.lastLevel - band.firstLevel + 1) * rowHeight);
    // The bottom row takes up any height left over, so no gap shows under it when the header is
    // taller than its rows. QRect's bottom is inclusive, hence the -1.
    if (band.lastLevel == levelCount() - 1) rect.setBottom(viewport()->height() - 1);
    if (rect.isEmpty()) return;  // the header is briefly lower than its levels while it grows

    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = firstLogical;
    // Tells the style whether the band lies at an end of the header. Hidden sections are passed
    // over, so the last visible band counts as the end even with hidden columns after it.
    const bool atStart = shownNeighbour(band.firstVisual, -1) < 0;
    const bool atEnd = shownNeighbour(band.lastVisual, 1) < 0;
    option.position = atStart && atEnd ? QStyleOptionHeader::OnlyOneSection
                      : atStart        ? QStyleOptionHeader::Beginning
                      : atEnd          ? QStyleOptionHeader::End
                                       : QStyleOptionHeader::Middle;
    // Draws the section's background and frame; the arrow and the title go on top of it and so
    // must follow.
    style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);

    // Wrap a title over the height it spans; elide it when even that is too small.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    QRect textRect = rect.adjusted(margin, 0, -margin, 0);
    // The sort arrow goes beside the column's own title, not over a shared band.
    const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == firstLogical &&
                        band.firstVisual == band.lastVisual && band.lastLevel == levelCount() - 1;
    if (sorted) {
        // Ascending goes with SortDown, the same pairing QHeaderView uses.
        option.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                          : QStyleOptionHeader::SortUp;
        QStyleOptionHeader arrow = option;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &option, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, &painter, this);
        // Keeps the title clear of the arrow; the minimum stops it from growing past its own
        // margin.
        textRect.setRight(std::min(textRect.right(), arrow.rect.left() - 1));
    }
    constexpr int wrapped = Qt::AlignCenter | Qt::TextWordWrap;
    const QRect needed = painter.fontMetrics().boundingRect(textRect, wrapped, band.text);
    painter.setPen(palette().color(QPalette::ButtonText));
    // Both directions matter: one long word cannot wrap and runs over sideways, while many short
    // ones run over downwards. The elided form is a single line.
    if (needed.width() <= textRect.width() && needed.height() <= textRect.height())
        painter.drawText(textRect, wrapped, band.text);
    else
        painter.drawText(textRect, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(band.text, Qt::ElideRight, textRect.width()));
}

void CMultiLevelHeader::titlesChanged(Qt::Orientation changed) {
    // The model sends this signal for row titles as well, which do not concern this header.
    if (changed != orientation()) return;
    viewport()->update();
    emit geometriesChanged();  // the number of levels, and so the height, may have changed
}

}  // namespace cks
