#include "reports/traffic/logic/IndexReport.h"

#include "framework/Sheet.h"

#include <cmath>
#include <functional>

namespace cks {
namespace {

// Seconds from receipt to indexing. The dates are counted in days: a date minus
// a date is a difference of yyyymmdd numbers, wrong across a month's end.
const char* const kIndexingSeconds =
    "datediff(aind_date, r_date)*86400+time_to_sec(aind_time)-time_to_sec(r_time)";

const char* const kPeriod = "r_date between :from and :to";
const char* const kAutoIndexed = "r_ch_type>0 and aind_net is not null and aind_index is not null";

enum AutoColumn { NetIndex, AutoCount, AutoIndexed, AutoPercent, AutoAverage, AutoMax, Dropped, Dropped777, Dropped888 };
enum ManualColumn { Place, Sector, Count, Count911, Found, FoundPercent, Count988, DropPercent, TimeMax, TimeAverage };

// Whole seconds: the average is rounded.
QString secondsTime(const char* aggregate, const QString& seconds) {
    return QStringLiteral("sec_to_time(round(") + QString::fromLatin1(aggregate) + QLatin1Char('(') + seconds +
           QStringLiteral(")))");
}

QString percentText(double value) {
    return QString::number(std::round(value * 10.0) / 10.0);
}

// The workbook's rows of a grid: the row number, then the grid's cells in `columns`.
QList<QStringList> numberedRows(const QList<QStringList>& rows, const QList<int>& columns,
                                const std::function<QString(const QStringList&)>& key) {
    QList<QStringList> values;
    for (const QStringList& row : rows) {
        QStringList cells{QString::number(values.size() + 1), key(row)};
        for (int c : columns) cells << row.value(c);
        values << cells;
    }
    return values;
}

constexpr int kExportColumns = 9;

// A manual place's figures from its count (never 0: a row is a group) and drops,
// in whole percent truncated toward zero.
struct CFound {
    qint64 found;
    qint64 foundPercent;
    qint64 dropPercent;
};
CFound found(qint64 count, qint64 dropped) {
    const qint64 dropPercent = dropped * 100 / count;
    return {count - dropped, 100 - dropPercent, dropPercent};
}

}  // namespace

const char* const CIndexReport::kTemplate = "IndStat.xlt";

QList<CStatement> CIndexReport::statements(const CReportContext& context) const {
    const QString period = QString::fromLatin1(kPeriod);
    const QString seconds = QString::fromLatin1(kIndexingSeconds);
    // One pass gives every figure of an index. Those of the automatic indexer
    // (sector "00") are counted and timed apart, null where it indexed none; the
    // busiest index first, the index ordering equal counts.
    const QString indexedAutomatically = QStringLiteral("count(if(rmit_sector='00',1,null))");
    const QString automaticSeconds = QStringLiteral("if(rmit_sector='00',abs(") + seconds + QStringLiteral("),null)");
    const QString automatic =
        QStringLiteral("select netindex, count(*) as cnt, nullif(") + indexedAutomatically +
        QStringLiteral(",0) as cnt_auto, round(nullif(") + indexedAutomatically +
        QStringLiteral(",0)*100/count(*), 1) as auto_persent, ") + secondsTime("avg", automaticSeconds) +
        QStringLiteral(" as T_avg, ") + secondsTime("max", automaticSeconds) +
        QStringLiteral(" as T_max, count(if(rmit_sector<>'00',1,null)) as cnt_rmit, "
                       "count(if(aind_index='111777',1,null)) as cnt_777, "
                       "count(if(aind_index='205888',1,null)) as cnt_888 from tlg where ") +
        period + QStringLiteral(" and ") + QString::fromLatin1(kAutoIndexed) +
        QStringLiteral(" group by netindex order by cnt desc, netindex");
    // Dropped to a manual place and sent on: indexed there, or addressed to the
    // local "911" even when indexing gave nothing. Times without abs, unlike above.
    const QString manual =
        QStringLiteral("select rmit_index, rmit_sector, count(*) as cnt, count(if(netindex=:basezone,1,null)) as c911, "
                       "count(if(aind_index='141988',1,null)) as c988, ") +
        secondsTime("max", seconds) + QStringLiteral(" as T_max, ") + secondsTime("avg", seconds) +
        QStringLiteral(" as T_avg from tlg where rmit_sector<>'00' and ") + period +
        QStringLiteral(" and ((aind_net is not null and aind_index is not null) or netindex=:basezone) "
                       "and length(s_channel)<>0 group by rmit_index, rmit_sector order by rmit_index, rmit_sector");

    const CBindings values{{QStringLiteral(":from"), first},
                           {QStringLiteral(":to"), last},
                           {QStringLiteral(":basezone"), context.localZone + QStringLiteral("911")}};
    return workingTableBuild({}, {}, {automatic, manual}, values);
}

CReportTable CIndexReport::gridLayout(Grid which) {
    CReportTable table;
    if (which == Grid::Auto) {
        table.addColumn(QStringLiteral("Индекс"), 70, CColumnFormat::Text);
        table.addColumn(QStringLiteral("Кол-во"), 60, CColumnFormat::Integer);
        table.addColumn(QStringLiteral("АСИТ|Кол-во"), 60, CColumnFormat::Integer);
        table.addColumn(QStringLiteral("АСИТ|%"), 50, CColumnFormat::Integer);
        table.addColumn(QStringLiteral("АСИТ|Ср.вр"), 70, CColumnFormat::Text);
        table.addColumn(QStringLiteral("АСИТ|Макс.вр"), 70, CColumnFormat::Text);
        table.addColumn(QStringLiteral("Сброшено на ручную|РМИТ"), 60, CColumnFormat::Integer);
        table.addColumn(QStringLiteral("Сброшено на ручную|777"), 60, CColumnFormat::Integer);
        table.addColumn(QStringLiteral("Сброшено на ручную|888"), 60, CColumnFormat::Integer);
        return table;
    }
    table.addColumn(QStringLiteral("Канал"), 70, CColumnFormat::Text);
    table.addColumn(QStringLiteral("--"), 30, CColumnFormat::Text);
    for (const char* title : {"Всего", "911", "Найдено", "%", "Сброс", "%"})
        table.addColumn(QString::fromUtf8(title), 60, CColumnFormat::Integer);
    table.addColumn(QStringLiteral("T max"), 70, CColumnFormat::Text);
    table.addColumn(QStringLiteral("T ср"), 70, CColumnFormat::Text);
    return table;
}

void CIndexReport::readSelect(int index, CQuery& rows, CReportTable& table) const {
    const Grid read = index == 0 ? Grid::Auto : Grid::Manual;
    if (read != grid) m_other = gridLayout(read);
    CReportTable& target = read == grid ? table : m_other;
    const int columns = target.columnCount();
    QList<qint64> sums(columns, 0);
    double foundPercents = 0.0;
    double dropPercents = 0.0;
    while (rows.next()) {
        QStringList row;
        if (read == Grid::Auto) {
            // An index without automatic indexing has no automatic figures (nulls, not zeros).
            for (int c = 0; c < columns; ++c) row << (rows.value(c).isNull() ? QString() : rows.text(c));
            // One decimal in the grid and the workbook alike.
            if (!rows.value(AutoPercent).isNull())
                row[AutoPercent] = QString::number(rows.value(AutoPercent).toDouble(), 'f', 1);
        } else {
            // The select's columns: rmit_index, rmit_sector, cnt, c911, c988, T_max, T_avg.
            const qint64 count = rows.value(2).toLongLong();
            const qint64 dropped = rows.value(4).toLongLong();
            const CFound figures = found(count, dropped);
            row << rows.text(0) << rows.text(1) << rows.text(2) << rows.text(3) << QString::number(figures.found)
                << QString::number(figures.foundPercent) << rows.text(4) << QString::number(figures.dropPercent)
                << rows.text(5) << rows.text(6);
            foundPercents += double(figures.foundPercent);
            dropPercents += double(figures.dropPercent);
        }
        for (int c = 0; c < columns; ++c) sums[c] += row[c].toLongLong();
        target.addRow(row);
    }
    const QList<int> summed = read == Grid::Auto ? QList<int>{AutoCount, AutoIndexed, Dropped, Dropped777, Dropped888}
                                                 : QList<int>{Count, Count911, Found, Count988};
    target.footer = QStringList(columns);
    if (read == Grid::Auto) target.footer[NetIndex] = QStringLiteral("Итого");
    for (int c : summed) target.footer[c] = QString::number(sums[c]);
    // The per-row percentages averaged; nothing to average without rows.
    if (read == Grid::Manual && !target.rows.isEmpty()) {
        const double n = double(target.rows.size());
        target.footer[FoundPercent] = percentText(foundPercents / n);
        target.footer[DropPercent] = percentText(dropPercents / n);
    }
}

void CIndexReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    exportGrids(sheet, grid == Grid::Auto ? table : m_other, grid == Grid::Manual ? table : m_other);
}

void CIndexReport::exportGrids(CSheet& sheet, const CReportTable& automatic, const CReportTable& manual) const {
    const QList<QStringList> places =
        numberedRows(manual.rows, {Count, Found, FoundPercent, Count988, DropPercent, TimeMax, TimeAverage},
                     [](const QStringList& row) { return row.value(Place) + QLatin1Char('/') + row.value(Sector); });
    const QList<QStringList> indexes =
        numberedRows(automatic.rows, {AutoCount, AutoIndexed, AutoPercent, AutoAverage, AutoMax, Dropped, Dropped777},
                     [](const QStringList& row) { return row.value(NetIndex); });
    const int n = static_cast<int>(places.size());
    const int m = static_cast<int>(indexes.size());
    sheet.SelectSheet(1);
    if (n > 3) sheet.InsertRows(9, n - 3);
    if (n > 0) sheet.PutRange(9, 1, true, places, kExportColumns, n);
    // Inserted above the manual places, which end up from row 9 + m.
    sheet.InsertRows(5, m);
    if (m > 0) sheet.PutRange(5, 1, true, indexes, kExportColumns, m);
    sheet.SetCell(1, 1, title());
}

}  // namespace cks
