/*
 * Builds a daily summary from one select over dstats, shows it as a grid with a row per day and a
 * line of sums, and writes both into a workbook. The order of kColumnsDef ties the steps together:
 * statements() selects its expressions, layout() takes its titles and widths, and readSelect() and
 * exportTo() work purely by position. Moving or adding an entry therefore also affects kColumns,
 * the column constants in the header and the cells of the template.
 */
#include "reports/daily/logic/PlanStatReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

namespace cks {
namespace {

struct Column {
    const char* expression;
    // nullptr differs from empty: it makes statements() build the alias from the local zone.
    const char* alias;  // empty: none
    const char* title;
    int width;
};

// Query columns and the grid titles over them; the alias of column 20 depends on the zone.
const Column kColumnsDef[CPlanStatReport::kColumns] = {
    {"date", "", "Дата", 60},
    {"s_full-r_712-r_988-s_serv-r_705-r_094-r_093", "Передача", "Обмен ЦКС|Передача", 56},
    {"r_full-r_712-s_988-r_serv-r_705-r_094-r_093", "Прием", "Обмен ЦКС|Прием", 47},
    {"s_full-r_712-r_988-s_serv-r_705-r_094-r_093+r_full-r_712-s_988-r_serv-r_705-r_094-r_093",
     "Обмен ЦКС", "Обмен ЦКС|Всего", 44},
    {"r_ata", "АТА прием", "Исходящий обмен|АТ всего", 58},
    {"r_ata_trf", "АТА прием платные", "Исходящий обмен|АТ платн", 58},
    {"r_ata_intern", "АТА прием международные", "Исходящий обмен|АТ МЖД", 52},
    {"r_gms", "ГМС прием", "Исходящий обмен|ГМС", 34},
    {"r_tlf", "ТЛФ прием", "Исходящий обмен|Телефон", 54},
    {"scheme", "СХМ", "Исходящий обмен|СХМ", 39},
    {"cript", "Крипт", "Исходящий обмен|Крипт", 40},
    {"r_710", "Переговоры", "Исходящий обмен|Переговоры", 69},
    {"r_ata_trf+r_gms+r_tlf+scheme+cript+r_710", "Всего платн", "Исходящий обмен|Всего платн", 73},
    {"s_serv", "СЛЖ", "Исходящий обмен|СЛЖ", 39},
    {"r_ata+r_gms+r_tlf+scheme+cript+r_710+s_serv", "Всего исход", "Исходящий обмен|Всего", 43},
    {"s_ata", "АТА передача", "Входящий обмен|АТ", 33},
    {"s_gms", "ГМС передача", "Входящий обмен|ГМС", 38},
    {"s_mts", "МТС передача", "Входящий обмен|МТС", 40},
    {"s_ata + s_gms + s_mts", "Входящий обмен", "Входящий обмен|Всего", 45},
    {"r_705", "Обмен ГТС", "Исходящий ГТС ", 63},
    {"r_712", nullptr, "Исходящий МТС", 65},
    {"transit", "Транзит всего", "Транзит|Всего", 51},
    {"transit_intern", "Транзит международный", "Транзит|МЖД", 46},
    {"delayed_tlg", "Замедление", "Замедление", 72},
};

// An alias as an identifier: backquoted, a backquote in the name doubled.
QString identifier(const QString& name) {
    // The aliases contain spaces and one includes the zone's text, so they can't stand unquoted;
    // a`b becomes `a``b`.
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

}  // namespace

const char* const CPlanStatReport::kTemplate = "PlanStat.xlt";

QList<CStatement> CPlanStatReport::statements(const CReportContext& context) const {
    QStringList columns;
    for (const Column& c : kColumnsDef) {
        const QString alias = c.alias ? QString::fromUtf8(c.alias)
                                      : QStringLiteral("Прием ") + context.localZone + QStringLiteral("712");
        columns << QString::fromUtf8(c.expression) +
                       (alias.isEmpty() ? QString() : QStringLiteral(" as ") + identifier(alias));
    }
    return {{CStatement::Kind::Select,
             QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                 QStringLiteral(" from  dstats where  date>=:from and date<=:to order by date"),
             {{QStringLiteral(":from"), first}, {QStringLiteral(":to"), last}}}};
}

QString CPlanStatReport::title() const {
    return QStringLiteral("Статистика ЦКС-Ж ") + shownPeriod(first, last);
}

CReportTable CPlanStatReport::layout(const CReportContext&) const {
    CReportTable table;
    // The titles are empty only before the first column is added, so the first entry gets the date
    // format and the rest are integers.
    for (const Column& c : kColumnsDef)
        table.addColumn(QString::fromUtf8(c.title), c.width,
                        table.titles.isEmpty() ? CColumnFormat::Date : CColumnFormat::Integer);
    return table;
}

void CPlanStatReport::readSelect(int, CQuery& rows, CReportTable& table) const {
    // Indexed like the columns; sums[0] belongs to the date and stays unused.
    QList<qint64> sums(kColumns, 0);
    while (rows.next()) {
        QStringList row{shownDate(rows.value(0).toDate())};
        for (int c = 1; c < kColumns; ++c) {
            sums[c] += rows.value(c).toLongLong();
            row << rows.text(c);
        }
        table.addRow(row);
    }
    // The label takes the date's place, so each sum stands under its own column. Without rows the
    // footer is still filled, with zeros.
    table.footer << QStringLiteral("Итого");
    for (int c = 1; c < kColumns; ++c) table.footer << QString::number(sums[c]);
}

void CPlanStatReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    const int n = static_cast<int>(table.rows.size());
    sheet.SelectSheet(1);
    // Days start at row 5 and two rows need no insertion. This comes before the writing so that
    // the total row has already moved down: five days insert three rows and the totals go to row
    // 11 (n + 6) instead of 8. For none or one day nothing is inserted and the totals stay in row
    // 8.
    if (n > 2) sheet.InsertRows(6, n - 2);
    sheet.SelectA1();
    sheet.PutRange(5, 1, false, table.rows, kColumns, n);
    // The label is dropped and writing starts at column 2, which keeps the remaining kColumns - 1
    // sums under their columns.
    sheet.PutRange(n > 1 ? n + 6 : 8, 2, false, {table.footer.mid(1)}, kColumns - 1, 1);
    sheet.SetCell(1, 12, shownDate(first));
    sheet.SetCell(1, 15, shownDate(last));
}

}  // namespace cks
