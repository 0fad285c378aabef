#pragma once
#include "framework/ReportTable.h"

#include <QImage>
#include <QSize>

class QChart;
class QIODevice;

namespace cks {

// A line of a daily chart: the table column that holds its counts, and its name
// in the legend.
struct CChartLine {
    int column;
    QString name;
};

// The size of a chart written to a file.
inline constexpr QSize kChartImageSize{1200, 600};

// A line chart of a table with one row per day: the days of `dateColumn`
// (dd.mm.yyyy) along the bottom, a line of counts for each of `lines`. Rows
// whose date does not read (totals, separators) are left out. The caller owns it.
QChart* dailyChart(const CReportTable& table, int dateColumn, const QList<CChartLine>& lines,
                   const QString& title);

// The chart drawn off-screen at `size`, for a file.
QImage chartImage(QChart& chart, QSize size = kChartImageSize);

}  // namespace cks
