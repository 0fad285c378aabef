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

// The eight counts of a key from its groups' counts `n`: lux kind by home
// country (a zone missing from `zone` is home) or not.
QString counts() {
    QString sql;
    for (const char* side : {"rf", "i"}) {
        const bool home = side[0] == 'r';
        for (int lux = 0; lux < 4; ++lux)
            sql += QStringLiteral(", sum(if(lux=") + QString::number(lux) +
                   (home ? QStringLiteral(" and ifnull(country, 1)=1") : QStringLiteral(" and country!=1")) +
                   QStringLiteral(", n, 0)) as ") + QString::fromLatin1(side) + QStringLiteral("_lux") +
                   QString::number(lux);
    }
    return sql;
}

// The four ЛЮКС/В columns have no sum, as in the template.
bool summed(int column) { return column > 0 && column % 4 != 0; }

// The columns and tables of one side of the traffic.
struct CLuxSide {
    const char* prefix;       // of the date, zone and direction columns: "r" received, "s" sent
    const char* counts;       // the statement and working table its counts go into
    const char* countryZone;  // the zone whose country splits the counts
    // What the modes other than the local zone exclude, and what every mode excludes:
    // incoming telegrams of the centre itself and outgoing service telegrams.
    const char* otherZones;
    const char* always;
};

// The received counts replace the rows that the sent keys seeded.
const CLuxSide kReceived{"r", "replace tmp_tlg_in", "left(netindex, 3)", " and r_zone!='ЦКС'", ""};
const CLuxSide kSent{"s", "insert tmp_tlg_out", "source_cks", "", " and category!='Д'"};

// A side's key: the zone, or zone and direction, of the mode.
QString key(const CLuxStatReport& report, const CLuxSide& side) {
    const QString zone = QString::fromLatin1(side.prefix) + QStringLiteral("_zone");
    if (report.mode == CLuxStatReport::Mode::AllZones) return zone;
    return QStringLiteral("concat(") + zone + QStringLiteral(", ") + QString::fromLatin1(side.prefix) +
           QStringLiteral("_direct)");
}

// A side's period and the mode's zones, the dates and the local zone bound.
QString condition(const CLuxStatReport& report, const CLuxSide& side) {
    const QString p = QString::fromLatin1(side.prefix);
    QString sql = report.first == report.last
                      ? p + QStringLiteral("_date=:from")
                      : p + QStringLiteral("_date>=:from and ") + p + QStringLiteral("_date <=:to");
    sql += report.mode == CLuxStatReport::Mode::LocalZone ? QStringLiteral(" and ") + p + QStringLiteral("_zone=:zone")
                                                          : QString::fromUtf8(side.otherZones);
    return sql + QString::fromUtf8(side.always);
}

// The statement that counts a side's telegrams into its working table. They are
// grouped by key, country zone and kind first, so that a zone is looked up once
// per group, not per telegram.
QString countsSql(const CLuxStatReport& report, const CLuxSide& side) {
    return QString::fromLatin1(side.counts) + QStringLiteral(" select dir") + counts() +
           QStringLiteral(" from (select ") + key(report, side) + QStringLiteral(" as dir, ") +
           QString::fromLatin1(side.countryZone) +
           QStringLiteral(" as country_zone, lux, count(*) as n from tlg where ") + condition(report, side) +
           QStringLiteral(" group by dir, country_zone, lux) as g left join zone on zone=country_zone group by dir");
}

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

QList<CStatement> CLuxStatReport::statements(const CReportContext& context) const {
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
        countsSql(*this, kSent),
        // Every key that sent something gets a row, so that one without incoming
        // traffic is listed too: the sent side is read once, for its counts.
        QStringLiteral("insert tmp_tlg_in(dir) select dir from tmp_tlg_out"),
        countsSql(*this, kReceived),
        join,
    };
    const QString select = QStringLiteral(
        "select dir, irf_lux0, irf_lux1, irf_lux2, irf_lux3, ii_lux0, ii_lux1, ii_lux2, ii_lux3,"
        " orf_lux0, orf_lux1, orf_lux2, orf_lux3, oi_lux0, oi_lux1, oi_lux2, oi_lux3 from tmp_tlg order by dir");
    const CBindings values{{QStringLiteral(":from"), first},
                           {QStringLiteral(":to"), last},
                           {QStringLiteral(":zone"), context.localZone}};
    return workingTableBuild(drops, work, {select}, values);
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
