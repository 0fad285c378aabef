/*
 * Turns a date range into an ordered list of SQL steps that gather telegram counts in temporary
 * tables, join them to the served zones or directions in one result select, and place the rows in
 * a spreadsheet template. The tab chosen at construction decides the whole run: the steps, the
 * column array, the template and the log name. The order of the steps matters, because the updates
 * and the result select read tables that earlier steps created on the same connection. The step
 * log takes its list from the same steps() and follows the build by index, so both lists must
 * agree position by position.
 */
#include "reports/zones/logic/ZoneStatReport.h"

#include "framework/Periods.h"
#include "framework/Sheet.h"
#include "reports/zones/logic/TlgSide.h"

namespace cks {
namespace {

// One array of these feeds both the select list and the grid, so a column's place in the array is
// also its place in the query's row. Adding or moving an entry shifts the exported lines too.
struct CColumn {
    // Goes into the SQL as it stands, so a reserved word brings its own backquotes.
    const char* alias;
    const char* title;
    // An SQL expression over the aliases of the result select that uses the array; the tables must
    // be joined there under the same letters.
    const char* value;
};

// The columns of the two result queries, in grid order. A missing working-table
// row counts as 0; "230" alone stays empty when nothing was sent.
const CColumn kZoneColumns[] = {
    {"z_name", "Зона", "z.name"},
    {"r_total", "210", "ifnull(r.total, 0)"},
    {"avtokss", "АВТОКСС", "ifnull(r.avtokss, 0)"},
    {"sending", "ЗАСЫЛЫ", "ifnull(r.sending, 0)"},
    {"`repeat`", "ПОВТОРЫ", "ifnull(r.`repeat`, 0)"},
    {"r_serv", "221", "ifnull(r.serv, 0)"},
    {"r_platn", "212", "if(r.total is null, 0, r.total-r.serv-r.avtokss-r.sending-r.`repeat`)"},
    {"zib", "Платн. МРК", "if(d.total is null, 0, d.total-d.serv-d.avtokss-d.sending-d.`repeat`)"},
    {"r_perev", "215", "ifnull(r.perev, 0)"},
    {"r_peregov", "216", "ifnull(r.peregov, 0)"},
    {"r_inter", "217", "ifnull(r.inter, 0)"},
    {"t_total", "223", "ifnull(t.total, 0)"},
    // The transit row of a period without transit has no "inter": 224 stays empty then.
    {"t_ross", "224", "if(t.total is null, 0, t.total-t.inter)"},
    {"s_total", "230", "s.total"},
    // A zone that received nothing has nothing free to take off what it sent.
    {"s_totala", "230-беспл", "if(s.total is null, 0, s.total-ifnull(r.avtokss, 0)-ifnull(r.sending, 0))"},
    {"s_inter", "232", "ifnull(s.inter, 0)"},
    {"r_dz", "ДЗ вх.", "ifnull(dz_r.r_zabugor, 0)"},
    {"s_dz", "ДЗ исх.", "ifnull(dz_s.s_zabugor, 0)"},
};

// The letter d means stat_dir here but tmp_zib in the zone columns, so an entry copied between the
// arrays may read another table. 212 is what remains of 210: with 100 received, 10 in serv, 5 in
// avtokss, 3 in sending and 2 repeats it is 80. With 50 sent, "230-беспл" is 50-5-3=42.
const CColumn kDirectionColumns[] = {
    {"z_name", "Зона", "z.name"},
    {"d_dir", "Направление", "concat(d.zone, d.dir, '/00 ', d.name)"},
    {"r_total", "210", "ifnull(r.total, 0)"},
    {"avtokss", "АВТОКСС", "ifnull(r.avtokss, 0)"},
    {"sending", "ЗАСЫЛЫ", "ifnull(r.sending, 0)"},
    {"`repeat`", "ПОВТОРЫ", "ifnull(r.`repeat`, 0)"},
    {"r_serv", "221", "ifnull(r.serv, 0)"},
    {"r_platn", "212", "if(r.total is null, 0, r.total-r.serv-r.avtokss-r.sending-r.`repeat`)"},
    {"r_perev", "215", "ifnull(r.perev, 0)"},
    {"r_peregov", "216", "ifnull(r.peregov, 0)"},
    {"r_inter", "217", "ifnull(r.inter, 0)"},
    {"s_total", "230", "s.total"},
    {"s_totala", "230-беспл", "if(s.total is null, 0, s.total-ifnull(r.avtokss, 0)-ifnull(r.sending, 0))"},
    {"s_inter", "232", "ifnull(s.inter, 0)"},
};

// The array comes by reference so that N is deduced and the loop covers it whole; a pointer would
// lose the length.
template <size_t N>
QString selectList(const CColumn (&columns)[N]) {
    QStringList list;
    for (const CColumn& column : columns)
        list << QString::fromUtf8(column.value) + QStringLiteral(" as ") + QString::fromUtf8(column.alias);
    return list.join(QStringLiteral(", "));
}

// The table must come in without columns, since its growing column count serves as the index of
// the column being added.
template <size_t N>
void addColumns(CReportTable& table, const CColumn (&columns)[N], int textColumns) {
    for (const CColumn& column : columns) {
        // With textColumns at 2, the counts 0 and 1 give text columns and 2 onward integers.
        const bool text = table.columnCount() < textColumns;
        const QString title = QString::fromUtf8(column.title);
        // A one-level title is drawn on one line: a count's title of two words needs the room for both.
        const int count = title.contains(QLatin1Char(' ')) ? 64 : 52;
        // So "Зона" gets 170, "Направление" 230, a count such as "210" 52 and "ДЗ вх." 64.
        const int width = !text ? count : table.columnCount() == 0 ? 170 : 230;
        table.addColumn(title, width, text ? CColumnFormat::Text : CColumnFormat::Integer);
    }
}

// "repeat" is a reserved word on today's servers: the column is named in backquotes.
QString receivedCounts(const QString& avtokss) {
    // The argument is the name of a placeholder, not the service number itself. is_serv splits
    // three ways: the values 0, 1, 2, 3 and 4 give 2 in serv (1 and 2) and 2 in sending (3 and 4),
    // while 0 adds to neither. The query around this text must name the telegram table t.
    return QStringLiteral("count(*) as total, sum(if(is_repeat=0, 0, 1)) as `repeat`, sum(if(t.netindex=") + avtokss +
           QStringLiteral(", 1, 0)) as avtokss, sum(if(t.is_serv>=3, 1, 0)) as sending,"
                          " sum(if(is_serv>0 and is_serv<3, 1, 0)) as serv");
}

// Needs t for the telegrams and z for a joined zone. The queries join z on different columns, and
// that decides whose country counts. A telegram whose zone is not found has a NULL country, so
// only its category can make it 1.
const char* const kInternational = "sum(if(t.category like '%М' or z.country>1, 1, 0)) as inter";

// The placeholders of the values a run binds.
struct CPlaceholders {
    // These names must equal the keys in runValues, or the placeholder has no value bound to it.
    QString from = QStringLiteral(":from");
    QString to = QStringLiteral(":to");
    QString localZone = QStringLiteral(":zone");
    QString avtokss = QStringLiteral(":avtokss");  // the centre's automatic service, zone + "997"
};

// What the runs count on each side of the centre.
struct CZoneSide {
    // Gives the letter for the names of the working tables and turns a bare name such as "date"
    // into the side's own column.
    CTlgSide tlg;
    const char* status;           // of the step that counts the side
    const char* farAbroadStatus;  // of the step that counts its far-abroad telegrams
    QString counts;               // of the side's working table
    const char* zoneOfTelegram;   // the zone whose country makes a telegram international
};

// The country is looked up by the first three characters of netindex here, and by source_cks on
// the sent side. perev and peregov are counted on this side alone, so the result columns take them
// from r.
CZoneSide receivedSide(const CPlaceholders& v) {
    return {kReceivedSide, "Выборка принятых телеграмм", "Выборка принятых телеграмм ДЗ",
            receivedCounts(v.avtokss) +
                QStringLiteral(", sum(if(is_perevod=0, 0, 1)) as perev, sum(if(is_peregovor=0, 0, 1)) as peregov, ") +
                QString::fromUtf8(kInternational),
            "left(t.netindex, 3)"};
}

// No free groups are counted on this side; "230-беспл" takes avtokss and sending from the received
// row of the same zone or direction.
CZoneSide sentSide() {
    return {kSentSide, "Выборка переданных телеграмм", "Выборка исходящих телеграмм ДЗ",
            QStringLiteral("count(*) as total, ") + QString::fromUtf8(kInternational), "t.source_cks"};
}

// The telegrams of a side on the served directions.
QString onServedDirections(const CTlgSide& side) {
    // The inner join is the filter: a telegram whose zone and direction are not paired in stat_dir
    // drops out, and a pair listed twice there would count it twice. The text ends with the join's
    // condition, so callers can append more joins and a where.
    return QStringLiteral("from tlg as t inner join stat_dir as sd on sd.zone=t.") + side("zone") +
           QStringLiteral(" and sd.dir=t.") + side("direct");
}

// A side's counts per statistical zone, or per direction of one (tmp_r, tmp_s).
QString sideCounts(const CZoneSide& side, const CPlaceholders& v, bool perDirection) {
    // Both end dates are included. The zone table is left joined so that a telegram with an
    // unknown zone still counts in the total. With perDirection the rows are split by zone and dir
    // as well, and the result select must then join on all three keys.
    const CTlgSide& t = side.tlg;
    return QStringLiteral("create temporary table tmp_") + QLatin1Char(t.letter) +
           QStringLiteral(" select  sd.id_stat_zone as id_stat_zone, ") +
           (perDirection ? QStringLiteral("sd.zone as zone, sd.dir as dir, ") : QString()) + side.counts +
           QLatin1Char(' ') + onServedDirections(t) + QStringLiteral(" left join zone as z on z.zone=") +
           QString::fromLatin1(side.zoneOfTelegram) + QStringLiteral(" where ") + t("date") + QStringLiteral(">=") +
           v.from + QStringLiteral(" and ") + t("date") + QStringLiteral("<=") + v.to +
           QStringLiteral(" group by sd.id_stat_zone") + (perDirection ? QStringLiteral(", zone, dir") : QString());
}

// A side's far-abroad telegrams ("ПМ") per statistical zone (tmp_dz_r, tmp_dz_s).
QString farAbroadCounts(const CTlgSide& t, const CPlaceholders& v) {
    // The sum's column carries the side's prefix, r_zabugor or s_zabugor, as the zone columns
    // expect. A zone with telegrams but none of category "ПМ" gets a row with 0; one without
    // matching telegrams gets no row and becomes 0 through ifnull in the result select.
    return QStringLiteral("create temporary table tmp_dz_") + QLatin1Char(t.letter) +
           QStringLiteral(" select  sd.id_stat_zone as id_stat_zone, sum(if(t.category='ПМ', 1, 0)) as ") +
           t("zabugor") + QStringLiteral("  from  tlg as t  inner join stat_dir as sd on sd.zone=t.") + t("zone") +
           QStringLiteral(" and sd.dir=t.") + t("direct") + QStringLiteral("  left join zone as z on z.zone=t.") +
           t("zone") + QStringLiteral("  where  ") + t("date") + QStringLiteral(" between ") + v.from +
           QStringLiteral(" and ") + v.to + QStringLiteral("  and t.category!='Д'  and ") + t("zone") +
           QStringLiteral("<>'206' and ") + t("direct") + QStringLiteral("<>'-10'  group by id_stat_zone");
}

// The dates are read here, so they must be set before the steps are asked for. With the local zone
// "100" the service number is "100997".
CBindings runValues(const CZoneStatReport& report, const CReportContext& context) {
    return {{QStringLiteral(":from"), report.first},
            {QStringLiteral(":to"), report.last},
            {QStringLiteral(":zone"), context.localZone},
            {QStringLiteral(":avtokss"), context.localZone + QStringLiteral("997")}};
}

// Every statement of a run gets the run's values; each binds those it names.
QList<CZoneStep> withValues(QList<CZoneStep> steps, const CBindings& values) {
    // The set replaces whatever bindings a statement had, so values put on a single step earlier
    // would be lost.
    for (CZoneStep& step : steps) step.statement.bindings = values;
    return steps;
}

// The telegrams that the local zone's subscribers handed in: counted by a query
// of their own, then added to the row `target` of tmp_r with the figures written
// in, when there are any. The zone run logs the update right after the query's
// text; the direction run logs "Update" between them, whether it runs or not.
QList<CZoneStep> subscriberSteps(const CPlaceholders& v, const QString& queryHeader, const QString& updateHeader,
                                 const QString& target) {
    const QString status = QStringLiteral("Выборка телеграмм, присвоенных абонентам");
    // Without a group by this gives one row even when nothing matches: the count is then 0 and the
    // sums are NULL. serv is what is left after the telegrams with summa above 0: of 10 with 7
    // such, it is 3.
    CStatement query{CStatement::Kind::Values,
                     QStringLiteral("select  count(*) as total, count(*)-sum(if(summa>0, 1, 0)) as serv,"
                                    " sum(is_perevod) as perev, sum(is_peregovor) as peregov, ") +
                         QString::fromUtf8(kInternational) +
                         QStringLiteral(" from tlg as t left join zone as z on z.zone=left(t.netindex, 3)where  r_date>=") +
                         v.from + QStringLiteral(" and r_date<=") + v.to + QStringLiteral(" and r_zone=") +
                         v.localZone + QStringLiteral(" and r_direct like '9__' and rao_index is not null"),
                     {},
                     status};
    // The placeholders of the figures repeat the query's column aliases and are not among the
    // run's values, so the two steps belong together in this order. tmp_r must exist by then, and
    // only the rows matched by the target change.
    CStatement update{CStatement::Kind::Work,
                      QStringLiteral("update tmp_r set total=total+:total, serv=serv+:serv, perev=perev+:perev,"
                                     " peregov=peregov+:peregov, inter=inter+:inter where ") +
                          target,
                      {},
                      status,
                      QStringLiteral(":total")};
    // The flag follows from the header: a given one is logged even when the update is skipped, an
    // empty one leaves nothing to log.
    return {CZoneStep{queryHeader, query}, CZoneStep{updateHeader, update, !updateHeader.isEmpty()}};
}

// Stands at both ends of a run. Temporary tables live as long as the connection, so a run that
// stopped midway can leave some behind, and the next create under the same name would fail.
QList<CZoneStep> drops(const QStringList& tables) {
    QList<CZoneStep> list;
    for (const QString& table : tables)
        list << CZoneStep{QString(),
                          {CStatement::Kind::Cleanup, QStringLiteral("drop temporary table if exists ") + table, {},
                           QStringLiteral("Очистка временных таблиц")}};
    return list;
}

CZoneStep work(const char* status, const QString& header, const QString& sql) {
    return {header, {CStatement::Kind::Work, sql, {}, QString::fromUtf8(status)}};
}

}  // namespace

const char* const CZoneStatReport::kZoneTemplate = "OlbZone.xlt";
const char* const CZoneStatReport::kDirectionTemplate = "OlbDirect.xlt";

QString CZoneStatReport::title() const {
    return (m_tab == Tab::Zones ? QStringLiteral("Обмен обслуживаемой зоны ")
                                : QStringLiteral("Обмен направлений обслуживаемой зоны ")) +
           shownPeriod(first, last);
}

// exportTo writes to fixed cells of these templates, so the template and the export branch of a
// tab must change together.
QString CZoneStatReport::templateName() const {
    return QString::fromLatin1(m_tab == Tab::Zones ? kZoneTemplate : kDirectionTemplate);
}

QString CZoneStatReport::logName() const {
    return m_tab == Tab::Zones ? QStringLiteral("zonelog.txt") : QStringLiteral("dirlog.txt");
}

// Every working table here holds at most one row per statistical zone, so the joins at the end
// cannot multiply the zones' rows.
QList<CZoneStep> CZoneStatReport::zoneSteps(const CReportContext& context) const {
    const CPlaceholders v;
    const CZoneSide received = receivedSide(v), sent = sentSide();
    // Not const: ownZoneList is given it while the text of tmp_zib is built. The values are handed
    // to the steps only at the end, so whatever that call adds reaches them.
    CBindings values = runValues(*this, context);
    // The zone run's log headers are the status texts set off by blanks.
    auto step = [](const char* status, const QString& sql, bool trailingBlank = true) {
        const QString text = QString::fromUtf8(status);
        return work(status, QLatin1Char(' ') + text + (trailingBlank ? QStringLiteral(" ") : QString()), sql);
    };
    // A table created below must be listed here too, or neither round of drops removes it.
    const QStringList tables{QStringLiteral("tmp_r"),     QStringLiteral("tmp_s"),    QStringLiteral("tmp_zib"),
                             QStringLiteral("tmp_trans"), QStringLiteral("tmp_dz_r"), QStringLiteral("tmp_dz_s")};
    QList<CZoneStep> list = drops(tables);
    // The same counts as in tmp_r, but only for telegrams whose netindex starts with one of the
    // own zones. Joined as d, they give "Платн. МРК". sideCounts takes no extra condition, so the
    // text is written out here.
    list << step("Выборка принятых телеграмм зоны МРК",
                 QStringLiteral("create temporary table tmp_zib select  sd.id_stat_zone as id_stat_zone, ") +
                     receivedCounts(v.avtokss) + QStringLiteral("  ") + onServedDirections(received.tlg) +
                     QStringLiteral(" left join zone as z on z.zone=left(t.netindex, 3)  where left(t.netindex,3) in (") +
                     context.ownZoneList(values) + QStringLiteral(") and r_date>=") + v.from + QStringLiteral(" and r_date<=") +
                     v.to + QStringLiteral(" group by sd.id_stat_zone"),
                 false);
    // The side's letter names the table, so this makes tmp_dz_r and then tmp_dz_s.
    for (const CZoneSide* side : {&received, &sent})
        list << step(side->farAbroadStatus, farAbroadCounts(side->tlg, v));
    // The subscriber update changes tmp_r, so it has to stand after this create and before the
    // result select.
    list << step(received.status, sideCounts(received, v, false))
         // Subscribers' telegrams belong to statistical zone 0.
         << subscriberSteps(v, QStringLiteral(" Выборка телеграмм, присвоенных абонентам "), QString(),
                            QStringLiteral("id_stat_zone=0"))
         // Transit is one row, always there, attached to statistical zone 0.
         << step("Выборка транзита",
                 QStringLiteral("create temporary table tmp_trans select  0 as id_stat_zone, count(*) as total,"
                                " sum(if(zs.country>1 or zr.country>1 or t.category like '%М', 1, 0)) as inter"
                                " from tlg as t left join zone as zs on zs.zone=left(t.netindex, 3)"
                                " left join zone as zr on zr.zone=t.source_cks where s_date>=") +
                     v.from + QStringLiteral(" and s_date<=") + v.to + QStringLiteral(" and r_zone not in(") +
                     v.localZone + QStringLiteral(", '000')  and s_zone not in(") + v.localZone +
                     QStringLiteral(", '000')"))
         << step(sent.status, sideCounts(sent, v, false));
    // stat_zone leads and the rest are left joined, so a served zone without telegrams keeps its
    // row. Transit matches zone 0 alone; the other zones show 0 in 223 and 224.
    CZoneStep result = step("Выборка результирующей таблицы",
                            QStringLiteral("select ") + selectList(kZoneColumns) +
                                QStringLiteral(" from stat_zone as z"
                                               " left join tmp_r as r on r.id_stat_zone=z.id_stat_zone"
                                               " left join tmp_zib as d on d.id_stat_zone=z.id_stat_zone"
                                               " left join tmp_trans as t on t.id_stat_zone=z.id_stat_zone"
                                               " left join tmp_s as s on s.id_stat_zone=z.id_stat_zone"
                                               " left join tmp_dz_r as dz_r on dz_r.id_stat_zone=z.id_stat_zone"
                                               " left join tmp_dz_s as dz_s on dz_s.id_stat_zone=z.id_stat_zone"
                                               " order by z.id_stat_zone"));
    // step() marks its statement as Work; this one's rows are the report, so the kind is changed
    // before it joins the list.
    result.statement.kind = CStatement::Kind::Select;
    list << result << drops(tables);
    return withValues(list, values);
}

// A direction is known by id_stat_zone, zone and dir together, so both joins compare all three. On
// id_stat_zone alone, a zone with 4 directions that all received telegrams would get 16 rows from
// the join with tmp_r in place of 4.
QList<CZoneStep> CZoneStatReport::directionSteps(const CReportContext& context) const {
    const CPlaceholders v;
    const CZoneSide received = receivedSide(v), sent = sentSide();
    // The direction run's log headers are the status texts as they stand.
    auto step = [](const char* status, const QString& sql) { return work(status, QString::fromUtf8(status), sql); };
    // This tab has no columns for transit, far-abroad or own-zone counts, so two working tables
    // are enough.
    const QStringList tables{QStringLiteral("tmp_r"), QStringLiteral("tmp_s")};
    QList<CZoneStep> list = drops(tables);
    list << step(received.status, sideCounts(received, v, true))
         // Subscribers' telegrams belong to the centre's direction "-02".
         << subscriberSteps(v, QStringLiteral("Выборка телеграмм, присвоенных абонентам"), QStringLiteral("Update"),
                            QStringLiteral("zone=") + v.localZone + QStringLiteral(" and dir='-02'"))
         << step(sent.status, sideCounts(sent, v, true));
    // Quoted as a string the alias would order by a constant on today's servers.
    CZoneStep result =
        step("Выборка результирующей таблицы",
             QStringLiteral("select ") + selectList(kDirectionColumns) +
                 QStringLiteral(" from stat_dir as d left join stat_zone as z on z.id_stat_zone=d.id_stat_zone"
                                " left join tmp_r as r on r.id_stat_zone=d.id_stat_zone and r.zone=d.zone and r.dir=d.dir"
                                " left join tmp_s as s on s.id_stat_zone=d.id_stat_zone and s.zone=d.zone and s.dir=d.dir"
                                " order by d.id_stat_zone, `d_dir`"));
    result.statement.kind = CStatement::Kind::Select;
    list << result << drops(tables);
    return withValues(list, runValues(*this, context));
}

// Asked once for the statements and once for the log, so it must give the same list for the same
// report and context. A step found in one list only would put headers over the wrong texts.
QList<CZoneStep> CZoneStatReport::steps(const CReportContext& context) const {
    return m_tab == Tab::Zones ? zoneSteps(context) : directionSteps(context);
}

QList<CStatement> CZoneStatReport::statements(const CReportContext& context) const {
    QList<CStatement> list;
    for (const CZoneStep& step : steps(context)) list << step.statement;
    return list;
}

// The number passed is how many leading columns hold text: the zone's name, or the zone's name and
// the direction.
CReportTable CZoneStatReport::layout(const CReportContext&) const {
    CReportTable table;
    if (m_tab == Tab::Zones)
        addColumns(table, kZoneColumns, 1);
    else
        addColumns(table, kDirectionColumns, 2);
    return table;
}

// A run has one result select, so the index is not needed. Cells are taken by position, which
// works because the layout and the select list come from the same column array.
void CZoneStatReport::readSelect(int, CQuery& rows, CReportTable& table) const {
    while (rows.next()) {
        QStringList row;
        for (int c = 0; c < table.columnCount(); ++c) row << (rows.value(c).isNull() ? QString() : rows.text(c));
        table.addRow(row);
    }
}

void CZoneStatReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    const int count = static_cast<int>(table.rows.size());
    // 17 on the zone tab and 13 on the direction tab.
    const int values = table.columnCount() - 1;  // every column but the zone's name
    sheet.SelectSheet(1);
    if (m_tab == Tab::Zones) {
        // Transposed: the sheet's columns are the zones, its rows the lines of the return.
        QList<QStringList> lines(values);
        // Field f+1 goes to line f, past the name: a zone row "A", "5", "3" adds "5" to the first
        // line and "3" to the second.
        for (const QStringList& zone : table.rows)
            for (int f = 0; f < values; ++f) lines[f] << zone.value(f + 1);
        // The width is the number of zones and the height the number of counts, so 5 zones fill C4
        // to G20.
        sheet.PutRange(4, 3, false, lines, count, values);
    } else {
        QList<QStringList> directions;
        for (const QStringList& direction : table.rows) directions << direction.mid(1, values);
        // The template has room for three directions.
        sheet.InsertRows(6, count - 3);
        // Follows the insertion so that the data meet the rows already made: 5 directions add 2
        // rows and fill rows 5 to 9, from column A.
        sheet.PutRange(5, 1, false, directions, values, count);
    }
    sheet.SetCell(1, 1, title());
}

CZoneStepLog::CZoneStepLog(const CZoneStatReport& report, const CReportContext& context)
    : m_steps(report.steps(context)) {}

bool CZoneStepLog::open(const QString& path) { return m_log.open(path); }

void CZoneStepLog::close() { m_log.close(); }

void CZoneStepLog::sending(qsizetype index, const QString& text) {
    const CZoneStep& step = m_steps.at(index);
    const bool sent = !text.isEmpty();
    // A skipped step has an empty text, yet the direction run's "Update" is still written. The
    // zone run's update has no header, so its text comes straight after the query's.
    if (!step.logHeader.isEmpty() && (sent || step.headerWhenSkipped))
        m_log.rawWrite(QLatin1Char('\n') + step.logHeader + QLatin1Char('\n'));
    if (sent && step.statement.kind != CStatement::Kind::Cleanup) m_log.rawWrite(text);
}

CReportTable buildWithLog(const CZoneStatReport& report, CDbConnection& connection, const CReportContext& context,
                          const QString& logPath, const std::atomic<bool>* cancel,
                          const std::function<void(const QString&)>& announce) {
    CZoneStepLog log(report, context);
    log.open(logPath);
    // However the build ends, the log is closed.
    struct CCloser {
        // The closer is declared after the log and so destroyed before it, which keeps this
        // reference valid when the destructor runs, also when build throws.
        CZoneStepLog& log;
        ~CCloser() { log.close(); }
    } closer{log};
    // The callback holds the log by reference, so it may be called only until this function
    // returns.
    return report.build(connection, context, cancel, announce,
                        [&log](qsizetype index, const QString& text) { log.sending(index, text); });
}

}  // namespace cks
