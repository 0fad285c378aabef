/*
 * Sorts the telegrams of a period into two tables of the same shape, incoming and outgoing, with
 * lines for the class of the other side and for marks, and columns for the own side. A single
 * select gives counts per pair of areas and nets; its rows are added to the tables, and one
 * closing step then derives the subtotals and averages. Both finished tables are kept in m_built,
 * so that either tab can be shown and both exported without another select. Line numbers count
 * from 1 throughout and are tied to the order of the captions.
 */
#include "reports/areas/logic/TypeAndCatReport.h"

#include "framework/Sheet.h"

namespace cks {
namespace {

using CRecord = CTypeAndCatReport::CRecord;
using CRecords = std::array<CRecord, CTypeAndCatReport::kRows>;

struct CCaption {
    const char* in;
    const char* out;  // nullptr: as in the incoming grid
};

// Entry k is grid line k + 1. The line numbers in isHeading, count and finishTable refer to this
// order, so inserting a caption means renumbering them all.
const std::array<CCaption, CTypeAndCatReport::kRows> kCaptions{{
    {"1. Входящие телеграммы (всего)", "1. Исходящие телеграммы (всего)"},
    {"1.1. Входящие внутренние", "1.1. .Исходящие внутренние"},
    {"1.1.1. вх. от отделений ЦТ", "1.1.1. исх. в отделения ЦТ"},
    {"1.1.2. вх. от отделений МП", "1.1.2. исх. в отделения МП"},
    {"1.1.3. вх. РФ", "1.1.3. исх. РФ"},
    {"1.1.4. вх. Телекс", "1.1.4. исх. Телекс"},
    {"1.2. Входящие международные", "1.2. Исходящие международные"},
    {"1.2.1. от стран СНГ и Балтии", "1.2.1. в страны СНГ и Балтии"},
    {"1.2.2. от стран ДЗ", "1.2.2. в страны ДЗ"},
    {"1.3. Исходящие не классифицированные", nullptr},
    {"2. Среднее количество слов", nullptr},
    {"2.1. в телеграмме внутренней", nullptr},
    {"2.2. в телеграмме международной", nullptr},
    {"3. Телеграммы по категориям и видам", nullptr},
    {"3.1. внутренние", nullptr},
    {"3.1.1. с отметкой ПОЧТОЙ/ЗАКАЗНОЕ", nullptr},
    {"3.1.2. с УВЕДОМЛЕНИЕМ", nullptr},
    {"3.1.3. обыкновенные", nullptr},
    {"3.1.4. срочные", nullptr},
    {"3.1.5. вне категории", nullptr},
    {"3.1.6. с отметкой ЛЮКС", nullptr},
    {"3.1.7. с отметкой ЛЮКС/В", nullptr},
    {"3.1.8. с отметкой ЛЮКС/И", nullptr},
    {"3.1.9. с отметкой ЛЮКС/М", nullptr},
    {"3.1.10. с отметкой ЛЮКС/М/И", nullptr},
    {"3.1.11. с отметкой ДЕЛЮКС", nullptr},
    {"3.1.12. с отметкой ЗАВЕРЕННАЯ", nullptr},
    {"3.1.13. с отметкой ДО ВОСТРЕБОВАНИЯ", nullptr},
    {"3.2. международные", nullptr},
    {"3.2.1. с отметкой LX", nullptr},
    {"3.2.2. с отметкой LXDEUIL", nullptr},
    {"4. Входящие с отметкой ДОСЫЛАЕТСЯ", "4. Исходящие с отметкой ДОСЫЛАЕТСЯ"},
}};

// Grid rows (from 1) that are headings only and never get values.
bool isHeading(int row) { return row == 14 || row == 15 || row == 29; }

// The outgoing grid falls back on the incoming caption where it has none of its own.
QString captionOf(CTypeAndCatReport::Tab tab, int row) {
    const CCaption& caption = kCaptions[row - 1];
    return QString::fromUtf8(tab == CTypeAndCatReport::Tab::Out && caption.out ? caption.out : caption.in);
}

CRecord& at(CRecords& records, int row) { return records[row - 1]; }

// Where one side's traffic goes in the table of the own side: `other` is the area
// and `otherNet` the net of the other side, `key` the column of the own side.
void count(CRecords& records, int key, int other, int otherNet, const CTypeAndCatReport::CAreaRow& row) {
    int line = 10;  // in no class above
    if (otherNet == 2 && other >= 1 && other <= 9)
        line = 6;
    else if (other == 1)
        line = 3;
    else if (other == 2)
        line = 4;
    else if (other >= 3 && other <= 9)
        line = 5;
    else if (other == 10)
        line = 8;
    else if (other == 11)
        line = 9;
    at(records, line).add(key, row.count);
    at(records, isInternationalArea(other) ? 13 : 12).add(key, row.words);
    if (other < 10) {
        for (int mark = 0; mark < 13; ++mark) at(records, 16 + mark).add(key, row.domesticMarks[mark]);
    } else {
        at(records, 30).add(key, row.internationalMarks[0]);
        at(records, 31).add(key, row.internationalMarks[1]);
    }
    at(records, 32).add(key, row.forwarded);
}

void finishTable(CRecords& records) {
    for (int line : {3, 4, 5, 6}) at(records, 2).sum(at(records, line));
    for (int line : {8, 9}) at(records, 7).sum(at(records, line));
    for (int line : {2, 7}) at(records, 1).sum(at(records, line));
    at(records, 12).average(at(records, 2));
    at(records, 13).average(at(records, 7));
    for (int line : {12, 13}) at(records, 11).sum(at(records, line));
}

void putGrid(CSheet& sheet, int number, const QList<QStringList>& rows) {
    sheet.SelectSheet(number);
    sheet.PutRange(5, 2, false, rows, CTypeAndCatReport::kColumns, CTypeAndCatReport::kRows);
}

}  // namespace

const char* const CTypeAndCatReport::kTemplate = "TypeAndCat.xlt";

void CTypeAndCatReport::CRecord::add(int key, qint64 n) {
    // -1 stands for the telex subscribers of own area 1; a key other than these three changes
    // nothing. Both totals are worked out anew from the parts, so they hold after each call.
    if (key == -1)
        telex += n;
    else if (key == 1)
        otherCt += n;
    else if (key == 2)
        mp += n;
    ctTotal = telex + otherCt;
    total = ctTotal + mp;
}

void CTypeAndCatReport::CRecord::sum(const CRecord& other) {
    telex += other.telex;
    otherCt += other.otherCt;
    ctTotal += other.ctTotal;
    mp += other.mp;
    total += other.total;
}

void CTypeAndCatReport::CRecord::average(const CRecord& divisor) {
    // Whole-number division, so the fraction is dropped, and a column without telegrams gives 0
    // instead of dividing by zero.
    const auto divided = [](qint64 value, qint64 by) { return by == 0 ? 0 : value / by; };
    telex = divided(telex, divisor.telex);
    otherCt = divided(otherCt, divisor.otherCt);
    // The totals are divided by their own counts, not added up from the averages: 100 words in 10
    // telex telegrams and 300 in 20 others give 10 and 15, but 400 / 30 = 13 for the two together.
    ctTotal = divided(ctTotal, divisor.ctTotal);
    mp = divided(mp, divisor.mp);
    total = divided(total, divisor.total);
}

QStringList CTypeAndCatReport::CRecord::shown() const {
    return {QString::number(telex), QString::number(otherCt), QString::number(ctTotal), QString::number(mp),
            QString::number(total == 0 ? ctTotal + mp : total)};
}

void CTypeAndCatReport::CTables::add(const CAreaRow& row) {
    // Outgoing: the own side is the incoming one; its telex subscribers have a column of their own.
    if (isOwnArea(row.recvArea))
        count(out, row.recvArea == 1 && row.recvNet == 2 ? -1 : row.recvArea, row.sendArea, row.sendNet, row);
    if (isOwnArea(row.sendArea))
        count(in, row.sendArea == 1 && row.sendNet == 2 ? -1 : row.sendArea, row.recvArea, row.recvNet, row);
}

void CTypeAndCatReport::CTables::finish() {
    finishTable(in);
    finishTable(out);
}

QList<QStringList> CTypeAndCatReport::CTables::grid(Tab which) const {
    const CRecords& records = which == Tab::In ? in : out;
    QList<QStringList> rows;
    for (int line = 1; line <= kRows; ++line) {
        QStringList cells{captionOf(which, line)};
        // Heading lines get blank cells rather than zeros, yet as many as the others, so that the
        // grid stays rectangular.
        cells << (isHeading(line) ? QStringList(kColumns - 1, QString()) : records[line - 1].shown());
        rows << cells;
    }
    return rows;
}

QList<CStatement> CTypeAndCatReport::statements(const CReportContext&) const {
    // The conditions are converted from UTF-8 because some of them compare the category with
    // Cyrillic letters.
    const auto where = [](const char* alias, const char* condition) {
        return CAreaCount::where(QString::fromLatin1(alias), QString::fromUtf8(condition));
    };
    // readSelect relies on this order: after the areas and nets (0 to 3) come the count (4), the
    // words (5), the domestic marks (6 to 18), the international ones (19 and 20) and the
    // forwarded telegrams (21). A telegram may count under several marks, as the conditions are
    // independent of each other. Grouping by net as well can bring a pair of areas back in several
    // rows, which the tables add up.
    return {areaPairSelect(
        {{QStringLiteral("cnt"), QStringLiteral("count(*)")},
         {QStringLiteral("text_words"), QStringLiteral("sum(text_word)")},
         where("r_3_1_1", "markers & 32"), where("r_3_1_2", "markers & 2"),
         where("r_3_1_3", "tlg.category like 'П%' or tlg.category like 'Б%'"),
         where("r_3_1_4", "tlg.category like 'С%'"), where("r_3_1_5", "markers & 64"), where("r_3_1_6", "lux=1"),
         where("r_3_1_7", "lux=3"), where("r_3_1_8", "lux=4"), where("r_3_1_9", "lux=2"), where("r_3_1_10", "lux=6"),
         where("r_3_1_11", "lux=10"), where("r_3_1_12", "markers & 8"), where("r_3_1_13", "markers & 4"),
         where("r_3_2_1", "lux>0 && lux<10"), where("r_3_2_2", "lux=10"), where("r_4", "markers & 1")},
        type, period, QStringLiteral("`r_id_area`,`r_net`,`s_id_area`,`s_net` "),
        QStringLiteral(", ") + incomingSide().net + QStringLiteral(" as r_net, ") + outgoingSide().net +
            QStringLiteral(" as s_net"))};
}

CReportTable CTypeAndCatReport::emptyTable(Tab which) {
    CReportTable table;
    table.addColumn(QStringLiteral("Наименование показателя"), 240, CColumnFormat::Text);
    for (const char* title : {"ЦТ, Телекс", "ЦТ, прочие", "ЦТ, всего", "МП", "Всего"})
        table.addColumn(QString::fromUtf8(title), 80, CColumnFormat::Integer);
    for (int line = 1; line <= kRows; ++line)
        table.addRow(QStringList{captionOf(which, line)} << QStringList(kColumns - 1, QString()));
    return table;
}

CReportTable CTypeAndCatReport::layout(const CReportContext&) const { return emptyTable(tab); }

CReportTable CTypeAndCatReport::builtTable(Tab which) const {
    CReportTable table = emptyTable(which);
    // Before the first build there is nothing to copy, and the table keeps its captions with empty
    // values.
    if (m_built) table.rows = m_built->grid(which);
    return table;
}

// Both tables are filled whichever tab is chosen; only the rows of the chosen one replace those of
// the layout, whose columns stay.
void CTypeAndCatReport::readSelect(int, CQuery& rows, CReportTable& table) const {
    CTables tables;
    while (rows.next()) {
        CAreaRow row;
        row.recvArea = rows.value(0).toInt();
        row.sendArea = rows.value(1).toInt();
        row.recvNet = rows.value(2).toInt();
        row.sendNet = rows.value(3).toInt();
        row.count = rows.value(4).toLongLong();
        row.words = rows.value(5).toLongLong();
        for (int mark = 0; mark < 13; ++mark) row.domesticMarks[mark] = rows.value(6 + mark).toLongLong();
        for (int mark = 0; mark < 2; ++mark) row.internationalMarks[mark] = rows.value(19 + mark).toLongLong();
        row.forwarded = rows.value(21).toLongLong();
        tables.add(row);
    }
    // Must come before the copy to m_built and the grid, or both would show word sums and empty
    // subtotals.
    tables.finish();
    m_built = tables;
    table.rows = tables.grid(tab);
}

// The table passed in holds one tab only, so it is ignored and both grids are taken from the last
// build.
void CTypeAndCatReport::exportTo(CSheet& sheet, const CReportTable&, const CReportContext&) const {
    exportGrids(sheet, builtTable(Tab::In).rows, builtTable(Tab::Out).rows);
}

// Incoming goes to the first sheet and outgoing to the second, each from B5 with the captions in B
// and the values in C to G. Both grids must have the full kRows lines that putGrid announces.
void CTypeAndCatReport::exportGrids(CSheet& sheet, const QList<QStringList>& in, const QList<QStringList>& out) {
    putGrid(sheet, 1, in);
    putGrid(sheet, 2, out);
}

}  // namespace cks
