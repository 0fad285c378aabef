#include "reports/traffic/logic/LuxStatReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

namespace cks {
namespace {

const char* const kSideColumns[] = {"rf_lux0", "rf_lux1", "rf_lux2", "rf_lux3", "i_lux0", "i_lux1", "i_lux2", "i_lux3"};

QString sideTable(const char* name) {
    QString sql = QStringLiteral("create temporary table ") + QString::fromLatin1(name) +
                  QStringLiteral(" ( dir char(6) not null primary key");
    for (const char* column : kSideColumns) sql += QStringLiteral(", ") + QString::fromLatin1(column) + QStringLiteral(" int default 0");
    return sql + QStringLiteral(" )");
}

QString resultTable() {
    QString sql = QStringLiteral("create temporary table tmp_tlg ( dir char(6) not null primary key");
    for (const char* side : {"i", "o"})
        for (const char* column : kSideColumns)
            sql += QStringLiteral(", ") + QString::fromLatin1(side) + QString::fromLatin1(column) +
                   QStringLiteral(" int default 0");
    return sql + QStringLiteral(" )");
}

// The eight counts of a key: lux kind by home country (a zone missing from
// `zone` is home) or not.
QString counts() {
    QString sql;
    for (const char* side : {"rf", "i"}) {
        const bool home = side[0] == 'r';
        for (int lux = 0; lux < 4; ++lux)
            sql += QStringLiteral(", sum(if(lux=") + QString::number(lux) +
                   (home ? QStringLiteral(" and ifnull(country, 1)=1") : QStringLiteral(" and country!=1")) +
                   QStringLiteral(", 1, 0)) as ") + QString::fromLatin1(side) + QStringLiteral("_lux") +
                   QString::number(lux);
    }
    return sql;
}

// The four ЛЮКС/В columns have no sum, as in the template.
bool summed(int column) { return column > 0 && column % 4 != 0; }

}  // namespace

const char* const CLuxStatReport::kTemplate = "luxstat.xlt";

QString CLuxStatReport::title() const {
    QString text = QStringLiteral("Обмен ЛЮКС за ") + shownDate(first);
    if (last != first) text += QStringLiteral(" - ") + shownDate(last);
    switch (mode) {
    case Mode::LocalZone: return text + QStringLiteral(" по базовой зоне");
    case Mode::AllZones: return text + QStringLiteral(" по всем зонам");
    case Mode::AllDirections: break;
    }
    return text + QStringLiteral(" по всем направлениям");
}

QString CLuxStatReport::receivedCondition(const CReportContext& context) const {
    QString sql = first == last ? QStringLiteral("r_date=") + sqlDate(first)
                                : QStringLiteral("r_date>=") + sqlDate(first) + QStringLiteral(" and r_date <=") + sqlDate(last);
    if (mode == Mode::LocalZone) return sql + QStringLiteral(" and r_zone=") + context.literal(context.localZone);
    return sql + QStringLiteral(" and r_zone!='ЦКС'");
}

QString CLuxStatReport::sentCondition(const CReportContext& context) const {
    QString sql = first == last ? QStringLiteral("s_date=") + sqlDate(first)
                                : QStringLiteral("s_date>=") + sqlDate(first) + QStringLiteral(" and s_date <=") + sqlDate(last);
    if (mode == Mode::LocalZone) sql += QStringLiteral(" and s_zone=") + context.literal(context.localZone);
    return sql + QStringLiteral(" and category!='Д'");
}

QList<CStatement> CLuxStatReport::statements(const CReportContext& context) const {
    const bool zones = mode == Mode::AllZones;
    const QString r = zones ? QStringLiteral("r_zone") : QStringLiteral("concat(r_zone, r_direct)");
    const QString s = zones ? QStringLiteral("s_zone") : QStringLiteral("concat(s_zone, s_direct)");
    const QString received = receivedCondition(context);
    const QString sent = sentCondition(context);
    const QStringList drops{QStringLiteral("drop temporary table if exists tmp_tlg_in"),
                            QStringLiteral("drop temporary table if exists tmp_tlg_out"),
                            QStringLiteral("drop temporary table if exists tmp_tlg")};
    QString join = QStringLiteral("insert tmp_tlg select t0.dir");
    for (const char* column : kSideColumns) join += QStringLiteral(", t0.") + QString::fromLatin1(column);
    for (const char* column : kSideColumns)
        join += QStringLiteral(", ifnull(t1.") + QString::fromLatin1(column) + QStringLiteral(", 0)");
    join += QStringLiteral(" from tmp_tlg_in as t0 left join tmp_tlg_out as t1 on t0.dir=t1.dir");
    const QStringList work{
        sideTable("tmp_tlg_in"),
        sideTable("tmp_tlg_out"),
        resultTable(),
        // Every key that sent something gets a row, so that one without incoming
        // traffic is listed too.
        QStringLiteral("insert tmp_tlg_in(dir) select ") + s + QStringLiteral(" as dir from tlg where ") + sent +
            QStringLiteral(" group by dir"),
        QStringLiteral("replace tmp_tlg_in select ") + r + QStringLiteral(" as dir") + counts() +
            QStringLiteral(" from tlg left join zone on zone=left(netindex, 3) where ") + received +
            QStringLiteral(" group by dir"),
        QStringLiteral("insert tmp_tlg_out select ") + s + QStringLiteral(" as dir") + counts() +
            QStringLiteral(" from tlg left join zone on zone=source_cks where ") + sent + QStringLiteral(" group by dir"),
        join,
    };
    const QString select = QStringLiteral(
        "select dir, irf_lux0, irf_lux1, irf_lux2, irf_lux3, ii_lux0, ii_lux1, ii_lux2, ii_lux3,"
        " orf_lux0, orf_lux1, orf_lux2, orf_lux3, oi_lux0, oi_lux1, oi_lux2, oi_lux3 from tmp_tlg order by dir");
    return workingTableBuild(drops, work, {select});
}

CReportTable CLuxStatReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QStringLiteral("Направление"), 80, CColumnFormat::Text);
    for (const char* side : {"Входящие", "Исходящие"})
        for (const char* country : {"РФ", "СНГ и Балтия"})
            for (const char* kind : {"Не ЛЮКС", "ЛЮКС", "ЛЮКС/М", "ЛЮКС/В"})
                table.addColumn(QString::fromUtf8(side) + QLatin1Char('|') + QString::fromUtf8(country) +
                                    QLatin1Char('|') + QString::fromUtf8(kind),
                                56, CColumnFormat::Integer);
    return table;
}

void CLuxStatReport::readSelect(int, CQuery& rows, CReportTable& table) const {
    QList<qint64> sums(kColumns, 0);
    while (rows.next()) {
        QStringList row{rows.text(0)};
        for (int c = 1; c < kColumns; ++c) {
            const qint64 count = rows.value(c).toLongLong();
            sums[c] += count;
            row << QString::number(count);
        }
        table.addRow(row);
    }
    table.footer << QStringLiteral("Всего:");
    for (int c = 1; c < kColumns; ++c) table.footer << (summed(c) ? QString::number(sums[c]) : QString());
}

void CLuxStatReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    const int n = static_cast<int>(table.rows.size());
    sheet.SelectSheet(1);
    if (n > 3) sheet.InsertRows(7, n - 3);
    sheet.SelectA1();
    if (n > 0) sheet.PutRange(6, 1, false, table.rows, kColumns, n);
    sheet.SetCell(1, 1, title());
}

}  // namespace cks
