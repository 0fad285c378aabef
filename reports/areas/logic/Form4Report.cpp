/*
 * Turns one grouped select into the ten-line grid of the form and writes nine of those lines to a
 * workbook. The grid starts as captions and numbers with empty values; the rows of the select then
 * go through the counters, which sort them by their two areas, and the finished sums are put into
 * the value column. Captions and sums are matched by position alone, so both arrays must keep the
 * same order. The export reads its numbers back from the grid's text and needs no other state from
 * the build.
 */
#include "reports/areas/logic/Form4Report.h"

#include "framework/Sheet.h"

#include <array>

namespace cks {
namespace {

struct CLine {
    const char* caption;
    const char* number;
};

// An empty number marks a line that gets no value, both in the grid and in the workbook.
const std::array<CLine, CForm4Report::kLines> kCaptions{{
    {"Исходящие - всего", "210"},
    {"  в том числе", ""},
    {" Платные", "212"},
    {"  из них международные", "217"},
    {" Служебные", "221"},
    {"Транзитные - всего", "223"},
    {" из них магистральный транзит", "224"},
    {"Входящие", "230"},
    {" в том числе международные", "232"},
    {"Неклассифицированные", "---"},
}};

// The lines that go to the workbook: all but the unclassified pairs.
constexpr int kExported = CForm4Report::kLines - 1;

// A count as thousands, written out exactly ("1234" -> "1.234").
QString thousands(qint64 count) {
    // The padding keeps the places: 1005 gives "1.005", where an unpadded remainder would give
    // "1.5".
    return QString::number(count / 1000) + QLatin1Char('.') +
           QString::number(count % 1000).rightJustified(3, QLatin1Char('0'));
}

}  // namespace

const char* const CForm4Report::kTemplate = "Form4.xlt";

void CForm4Report::CCounts::add(int recvArea, int sendArea, qint64 service, qint64 count) {
    bool classified = false;
    if (isOwnArea(sendArea)) {
        incoming += count;
        if (isInternationalArea(recvArea)) incomingInternational += count - service;
        classified = true;
    }
    // A pair of two own areas is incoming and outgoing at once.
    if (isOwnArea(recvArea)) {
        // `service` is a part of `count`: 100 telegrams, 10 of them service ones, between an own
        // incoming area and an international outgoing one add 100 to outgoing, 10 to
        // outgoingService and 90 to outgoingInternational.
        outgoing += count;
        outgoingService += service;
        if (isInternationalArea(sendArea)) outgoingInternational += count - service;
        classified = true;
    }
    // Both ids must be above 2, so area 0 on either side keeps a pair out of transit.
    if (recvArea > 2 && sendArea > 2) {
        transit += count;
        classified = true;
    }
    // One per pair, whatever its telegram count.
    if (!classified) ++unclassifiedPairs;
}

QList<CStatement> CForm4Report::statements(const CReportContext&) const {
    // readSelect takes the columns by position: the two areas, the service count, then the whole
    // count.
    return {areaPairSelect({CAreaCount::where(QStringLiteral("cnt_serv"), QStringLiteral("is_serv=1 or is_serv=4")),
                            {QStringLiteral("cnt"), QStringLiteral("count(*)")}},
                           type, period, QStringLiteral("`r_id_area`,`s_id_area`"))};
}

CReportTable CForm4Report::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QStringLiteral("Показатель"), 180, CColumnFormat::Text);
    table.addColumn(QStringLiteral("№ строки"), 60, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Величина"), 60, CColumnFormat::Integer);
    for (const CLine& line : kCaptions)
        table.addRow({QString::fromUtf8(line.caption), QString::fromLatin1(line.number), QString()});
    return table;
}

void CForm4Report::readSelect(int, CQuery& rows, CReportTable& table) const {
    CCounts counts;
    while (rows.next())
        counts.add(rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toLongLong(),
                   rows.value(3).toLongLong());
    // In the order of kCaptions. Paid telegrams are the outgoing ones less the service ones, and
    // the one transit sum fills both 223 and 224.
    const std::array<qint64, kLines> values{counts.outgoing,
                                            0,
                                            counts.outgoing - counts.outgoingService,
                                            counts.outgoingInternational,
                                            counts.outgoingService,
                                            counts.transit,
                                            counts.transit,
                                            counts.incoming,
                                            counts.incomingInternational,
                                            counts.unclassifiedPairs};
    for (int line = 0; line < kLines; ++line)
        if (kCaptions[line].number[0] != '\0') table.rows[line][kValue] = QString::number(values[line]);
}

void CForm4Report::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    QList<QStringList> values;
    for (int line = 0; line < kExported; ++line) {
        // value() yields an empty string for a row or cell the grid lacks, which is then written
        // as "0.000".
        const QString text = table.rows.value(line).value(kValue);
        // The "в том числе" line has no value of its own.
        values << QStringList{kCaptions[line].number[0] == '\0' ? QString() : thousands(text.toLongLong())};
    }
    sheet.SelectSheet(1);
    sheet.PutRange(6, 3, false, values, 1, kExported);
}

}  // namespace cks
