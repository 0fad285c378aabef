/*
 * Turns report rows into a line chart by day, shows it with a readout beside the mouse and writes
 * it out as a picture. dailyChart places each day by its distance from the first date, and the
 * chart keeps that date so that the readout can turn a position back into a day. Pictures are
 * painted by one helper from a scene: chartImage lends the chart to a temporary scene and resizes
 * it, while savePng uses the view's own scene and so keeps the size on screen.
 */
#include "widgets/ReportChart.h"

#include "core/WholeFile.h"
#include "widgets/Messages.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <optional>

namespace cks {
namespace {

// More dates than this along the bottom would run into each other.
constexpr int kMaxDateLabels = 14;
// Up to a month, every day is marked on its line.
constexpr int kMaxMarkedDays = 31;

QFont enlarged(QFont font, qreal factor) {
    font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

// Dates along the bottom, as days from the first: a label every `step` days, so
// that a quarter reads week by week. Labels must differ, hence the year once the
// period is longer than one.
QCategoryAxis* dateAxis(const QDate& first, const QDate& last) {
    const qint64 days = first.daysTo(last);
    // Division by 13 rounded up, as 14 labels have 13 gaps: 91 days give (91 + 12) / 13 = 7, so
    // labels at 0, 7 and so on to 91, fourteen in all. For a single day it would be 0 and the loop
    // below would never end, hence the minimum of 1.
    const qint64 step = std::max<qint64>(1, (days + kMaxDateLabels - 2) / (kMaxDateLabels - 1));
    const QString format = days > 365 ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM");
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(0);
    for (qint64 day = 0; day <= days; day += step) axis->append(first.addDays(day).toString(format), day);
    // One day, or no dates at all, would make an empty range.
    axis->setRange(0, std::max<qint64>(days, 1));
    axis->setTitleText(QStringLiteral("Дата"));
    return axis;
}

// The part `source` of a scene painted on a white picture of `size`.
QImage sceneImage(QGraphicsScene& scene, const QRectF& source, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rendering keeps the proportions of the source, so a size of another shape would leave white
    // margins; both callers pass matching ones.
    scene.render(&painter, QRectF(QPointF(0, 0), size), source);
    return image;
}

// The readout keeps this far from the mouse pointer.
constexpr int kReadoutOffset = 16;

}  // namespace

CDailyChart* dailyChart(const CReportTable& table, int dateColumn, const QList<CChartLine>& lines,
                   const QString& title) {
    QList<QDate> dates;
    // Runs parallel to dates: dates[i] was read from table row rows[i]. The two indexes drift
    // apart as soon as a row is skipped.
    QList<int> rows;
    for (int row = 0; row < table.rows.size(); ++row) {
        const QDate date = QDate::fromString(table.rows[row].value(dateColumn), QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid()) continue;
        dates << date;
        rows << row;
    }
    const QDate first = dates.isEmpty() ? QDate() : *std::min_element(dates.begin(), dates.end());
    const QDate last = dates.isEmpty() ? QDate() : *std::max_element(dates.begin(), dates.end());

    // This date is day 0 for the axis, the points and dayAt alike; if one of them used another,
    // the readout would name the wrong day.
    auto* chart = new CDailyChart(first);
    chart->setTitle(title);
    QFont titleFont = enlarged(chart->titleFont(), 1.4);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(enlarged(chart->legend()->font(), 1.2));

    QCategoryAxis* x = dateAxis(first, last);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleText(QStringLiteral("Количество"));
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(x), static_cast<QAbstractAxis*>(y)})
        axis->setLabelsFont(enlarged(axis->labelsFont(), 1.15));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    qint64 highest = 0;
    for (const CChartLine& line : lines) {
        auto* series = new QLineSeries;
        series->setName(line.name);
        series->setPointsVisible(dates.size() <= kMaxMarkedDays);
        for (int i = 0; i < rows.size(); ++i) {
            // Text that does not read as a whole number counts as 0, so the day keeps its point.
            const qint64 count = table.rows[rows[i]].value(line.column).toLongLong();
            highest = std::max(highest, count);
            series->append(static_cast<qreal>(first.daysTo(dates[i])), static_cast<qreal>(count));
        }
        // A series can be attached only to axes of the chart it belongs to, so the axes are added
        // before the loop and the series before attaching.
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // At least 1, as counts that are all zero would leave an empty range. applyNiceNumbers rounds
    // the range set here, so it comes after.
    y->setRange(0, static_cast<qreal>(std::max<qint64>(highest, 1)));
    y->applyNiceNumbers();
    return chart;
}

QImage chartImage(QChart& chart, QSize size) {
    QGraphicsScene scene;
    // Adding the chart takes it out of any scene it is in, so a chart being shown in a view would
    // disappear from there.
    scene.addItem(&chart);
    chart.resize(size);
    // The chart lays itself out on posted events.
    QCoreApplication::sendPostedEvents();
    const QImage image = sceneImage(scene, QRectF(QPointF(0, 0), size), size);
    // Hands the chart back to the caller; left in the scene, it would be deleted with it on
    // return.
    scene.removeItem(&chart);
    return image;
}

CChartView::CChartView(QWidget* parent) : QChartView(parent), m_readout(new QLabel(viewport())) {
    setRenderHint(QPainter::Antialiasing);
    // Without tracking, moves arrive only while a mouse button is held down.
    viewport()->setMouseTracking(true);
    // Looks like a tooltip, and lets the mouse through to the chart.
    m_readout->setObjectName(QStringLiteral("chartReadout"));
    m_readout->setTextFormat(Qt::PlainText);
    m_readout->setForegroundRole(QPalette::ToolTipText);
    m_readout->setBackgroundRole(QPalette::ToolTipBase);
    m_readout->setAutoFillBackground(true);
    m_readout->setFrameShape(QFrame::Box);
    m_readout->setMargin(4);
    m_readout->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_readout->hide();
}

// setChart releases the previous chart to the caller, so it is fetched first and deleted once
// replaced. The new chart must therefore not be the one already shown.
void CChartView::showChart(QChart* newChart) {
    m_readout->hide();
    QChart* const old = chart();
    setChart(newChart);
    delete old;
}

QString CChartView::readoutAt(const QPoint& position) const {
    const auto* days = qobject_cast<const CDailyChart*>(chart());
    const QPointF at = chart()->mapFromScene(mapToScene(position));
    // Until showChart is called the view holds the plain chart QChartView starts with, which fails
    // the cast and gives no readout.
    if (!days || chart()->series().isEmpty() || !chart()->plotArea().contains(at)) return QString();
    const qreal x = chart()->mapToValue(at).x();
    // The nearest day with counts: a day missing from the table has none.
    std::optional<qreal> day;
    // The first line is enough, since dailyChart gives every line a point for the same days. With
    // points at 0 and 3, a pointer at 2.2 picks 3; at exactly 1.5 the earlier point in the list
    // stays, because only a smaller distance replaces it.
    if (const auto* line = qobject_cast<const QXYSeries*>(chart()->series().constFirst()))
        for (const QPointF& point : line->points())
            if (!day || std::abs(point.x() - x) < std::abs(*day - x)) day = point.x();
    if (!day) return QString();
    QStringList lines{days->dayAt(*day).toString(QStringLiteral("dd.MM.yyyy"))};
    // Comparing exactly works because the day was copied from such a point and whole days are
    // exact in a qreal. A date found in two table rows lists its counts twice.
    for (const QAbstractSeries* series : chart()->series())
        if (const auto* line = qobject_cast<const QXYSeries*>(series))
            for (const QPointF& point : line->points())
                if (point.x() == *day)
                    lines << line->name() + QStringLiteral(": ") + QString::number(qRound64(point.y()));
    return lines.join(QLatin1Char('\n'));
}

// isHidden asks about the label itself, so the answer also holds while the window is not on
// screen.
QString CChartView::readout() const { return m_readout->isHidden() ? QString() : m_readout->text(); }

void CChartView::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    const QString text = readoutAt(at);
    m_readout->setVisible(!text.isEmpty());
    if (text.isEmpty()) return;
    m_readout->setText(text);
    // Has to come before the placing below, which uses the label's size for the new text.
    m_readout->adjustSize();
    // Below right of the pointer, or on the other side where the view ends.
    QPoint place = at + QPoint(kReadoutOffset, kReadoutOffset);
    // In a view 400 wide with a label of 120 and the pointer at 300, 316 + 120 passes the edge, so
    // the label goes to 300 - 16 - 120 = 164.
    if (place.x() + m_readout->width() > viewport()->width()) place.setX(at.x() - kReadoutOffset - m_readout->width());
    if (place.y() + m_readout->height() > viewport()->height())
        place.setY(at.y() - kReadoutOffset - m_readout->height());
    m_readout->move(place);
}

void CChartView::leaveEvent(QEvent* event) {
    m_readout->hide();
    QChartView::leaveEvent(event);
}

void CChartView::contextMenuEvent(QContextMenuEvent* event) {
    m_readout->hide();
    QMenu menu(this);
    menu.addAction(QStringLiteral("Сохранить как PNG…"), this, &CChartView::saveAsPng);
    menu.exec(event->globalPos());
}

void CChartView::savePng(const QString& path) const {
    const QRectF shown = chart()->sceneBoundingRect();
    const QImage image = sceneImage(*scene(), shown, shown.size().toSize());
    // Encoded in memory first, so a picture that fails to encode throws before the file is
    // written.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG")) throw CFileError{path, QStringLiteral("рисунок не получился")};
    writeWholeFile(path, png.data());
}

void CChartView::saveAsPng() {
    const QString name = chart()->title().isEmpty() ? QStringLiteral("График") : chart()->title();
    const QString path = CMessages::askFileToSave(this, QStringLiteral("Сохранить как PNG"), name, QStringLiteral("png"),
                                                  QStringLiteral("Рисунок PNG (*.png)"));
    if (path.isEmpty()) return;
    // Caught here because this runs from a menu action, and an exception must not travel through
    // Qt's event handling.
    try {
        savePng(path);
    } catch (const CFileError& error) {
        CMessages::error(this, error.text());
    }
}

}  // namespace cks
