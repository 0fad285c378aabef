#include "widgets/ReportChart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QDate>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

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
    const qint64 step = std::max<qint64>(1, (days + kMaxDateLabels - 2) / (kMaxDateLabels - 1));
    const QString format = days > 365 ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM");
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(0);
    for (qint64 day = 0; day <= days; day += step) axis->append(first.addDays(day).toString(format), day);
    axis->setRange(0, std::max<qint64>(days, 1));
    axis->setTitleText(QStringLiteral("Дата"));
    return axis;
}

}  // namespace

QChart* dailyChart(const CReportTable& table, int dateColumn, const QList<CChartLine>& lines,
                   const QString& title) {
    QList<QDate> dates;
    QList<int> rows;
    for (int row = 0; row < table.rows.size(); ++row) {
        const QDate date = QDate::fromString(table.rows[row].value(dateColumn), QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid()) continue;
        dates << date;
        rows << row;
    }
    const QDate first = dates.isEmpty() ? QDate() : *std::min_element(dates.begin(), dates.end());
    const QDate last = dates.isEmpty() ? QDate() : *std::max_element(dates.begin(), dates.end());

    auto* chart = new QChart;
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
            const qint64 count = table.rows[rows[i]].value(line.column).toLongLong();
            highest = std::max(highest, count);
            series->append(static_cast<qreal>(first.daysTo(dates[i])), static_cast<qreal>(count));
        }
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    y->setRange(0, static_cast<qreal>(std::max<qint64>(highest, 1)));
    y->applyNiceNumbers();
    return chart;
}

QImage chartImage(QChart& chart, QSize size) {
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.resize(size);
    // The chart lays itself out on posted events.
    QCoreApplication::sendPostedEvents();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    }
    scene.removeItem(&chart);
    return image;
}

}  // namespace cks
