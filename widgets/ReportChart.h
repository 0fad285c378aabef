#pragma once
#include "framework/ReportTable.h"

#include <QChart>
#include <QChartView>
#include <QDate>
#include <QImage>
#include <QSize>

class QLabel;

namespace cks {

// A line of a daily chart: the table column that holds its counts, and its name
// in the legend.
struct CChartLine {
    int column;
    QString name;
};

// The size of a chart written to a file.
inline constexpr QSize kChartImageSize{1200, 600};

// A chart of counts by day: a point's x is its day counted from the first.
class CDailyChart : public QChart {
    Q_OBJECT
public:
    explicit CDailyChart(const QDate& firstDay) : m_firstDay(firstDay) {}
    QDate dayAt(qreal x) const { return m_firstDay.addDays(qRound64(x)); }

private:
    QDate m_firstDay;
};

// A line chart of a table with one row per day: the days of `dateColumn`
// (dd.mm.yyyy) along the bottom, a line of counts for each of `lines`. Rows
// whose date does not read (totals, separators) are left out. The caller owns it.
CDailyChart* dailyChart(const CReportTable& table, int dateColumn, const QList<CChartLine>& lines,
                        const QString& title);

// The chart drawn off-screen at `size`, for a file.
QImage chartImage(QChart& chart, QSize size = kChartImageSize);

// A daily chart on screen: beside the mouse, the date and the counts of the day
// under it; in its menu, "Сохранить как PNG…".
class CChartView : public QChartView {
    Q_OBJECT
public:
    explicit CChartView(QWidget* parent = nullptr);

    // Shows `chart` (the view owns it) in place of the one before.
    void showChart(QChart* chart);
    // The date and each line's count of the day nearest `position` (in the view)
    // that has counts; empty off the plot area.
    QString readoutAt(const QPoint& position) const;
    // The readout shown beside the mouse, empty when none is.
    QString readout() const;
    // The chart as shown, as a PNG file; throws CFileError.
    void savePng(const QString& path) const;
    // Asks for a file and saves the chart there; a failed write is reported.
    void saveAsPng();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QLabel* m_readout;
};

}  // namespace cks
