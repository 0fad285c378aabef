/*
 * Builds the exchange report as SQL text and turns the rows that come back into one grid of three
 * stacked sections. statements() fills working tables from tlg and adds three selects;
 * readSelect() appends the result of each as a section with subtotals and a closing row. The
 * fifteen counts stand in the same order in the titles, the selects and the grid, and
 * countedSection() refers to them by column number to tell which telegrams a cell counts.
 * exportTo() writes the finished grid into the workbook.
 */
#include "reports/daily/logic/ExchangeReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

#include <array>
#include <map>

namespace cks {
namespace {

// The key and fifteen counts. Columns are addressed by number below: 1 is "Вход", 4 "Исход", 9 "С"
// and 15 "ЗИБ".
constexpr int kColumns = 16;
// The index key "01 ABCDEF" belongs to the group "01 ABC".
constexpr int kGroupKeyLength = 6;  // zone and direction, or net type and the start of an index

// Titles after the key column, which are also the select's aliases.
const std::array<const char*, kColumns - 1> kCountTitles = {
    "Вход", "К", "Ц", "Исход", "Р", "Р (з)", "А", "А (з)", "С", "С (з)", "П", "П (з)", "Б", "Б (з)", "ЗИБ"};


// A column of the side.
QString sideColumn(CSide side, const char* name) {
    return (side == CSide::Received ? QStringLiteral("r_") : QStringLiteral("s_")) + QString::fromLatin1(name);
}

// The channel a telegram came in or went out by: zone, direction, "/" and number.
QString channelOf(CSide side) {
    // With the column types of tlg_sent this is at most 3 + 3 + 1 + 2 = 9 characters, which fits
    // the char(9) keys of the working tables.
    return QStringLiteral("concat(") + sideColumn(side, "zone") + QStringLiteral(", ") + sideColumn(side, "direct") +
           QStringLiteral(", '/', ") + sideColumn(side, "channel") + QLatin1Char(')');
}

// Select list after the key: zeros, except the columns given.
QString countColumns(const std::map<QString, QString>& counted) {
    // Every select gets all fifteen columns in title order, so appendSection() can read them by
    // position. An entry of `counted` whose name differs from its title is ignored, and that
    // column stays 0.
    QStringList columns;
    for (const char* title : kCountTitles) {
        const QString alias = QString::fromUtf8(title);
        const auto it = counted.find(alias);
        columns << (it == counted.end() ? QStringLiteral("0") : it->second) + QStringLiteral(" as '") +
                       alias + QLatin1Char('\'');
    }
    return columns.join(QStringLiteral(", "));
}

// Used for data rows and subtotals; the closing rows print their zeros.
QString zeroAsEmpty(qint64 value) { return value ? QString::number(value) : QString(); }

}  // namespace

const char* const CExchangeReport::kTemplate = "DayStat.xlt";

// Both ends of a range are included. Without a range the condition uses :from alone, though
// values() still binds both.
QString CDailyPeriod::condition(CSide side) const {
    const QString date = sideColumn(side, "date");
    return range ? date + QStringLiteral(">=:from and ") + date + QStringLiteral(" <=:to")
                 : date + QStringLiteral("=:from");
}

CBindings CDailyPeriod::values() const { return {{QStringLiteral(":from"), first}, {QStringLiteral(":to"), last}}; }

// Goes by `range`, so a range of one day shows the date twice, while dateCell() compares the days
// and shows it once.
QString CDailyPeriod::caption() const {
    QString text = QStringLiteral("Обмен ЦКС-Ж за ") + shownDate(first);
    if (range) text += QStringLiteral(" - ") + shownDate(last);
    return text;
}

QString CDailyPeriod::dateCell() const {
    return last != first ? shownDate(first) + QStringLiteral(" - ") + shownDate(last) : shownDate(first);
}

QString CExchangeReport::keyColumn() const {
    return m_key == Key::Channel ? QStringLiteral("channel") : QStringLiteral("pindex");
}

// The order of the statements matters: tlg_in and tlg_sent are filled from tlg, and the other
// three tables from those two. `values` goes on to ownZoneList() and may come back with more
// bindings, so read it after this call.
QStringList CExchangeReport::workStatements(const CReportContext& context, CBindings& values) const {
    const bool byChannel = m_key == Key::Channel;
    const QString key = keyColumn();
    // The '0' pads a one-digit net type: type 1 with index ABCDEF gives "01 ABCDEF", nine
    // characters.
    const QString index = QStringLiteral("concat('0',nettype, ' ', netindex) as pindex");
    const QString received = byChannel ? channelOf(CSide::Received) + QStringLiteral(" as channel") : index;
    const QString sent = byChannel ? channelOf(CSide::Sent) + QStringLiteral(" as channel") : index;
    const QString q = period.condition(CSide::Received);
    const QString r = period.condition(CSide::Sent);
    const QString own = context.ownZoneList(values);
    // The sent telegrams are read once for the exchange and for category "Д": grouped
    // by the columns of the key (typed as in tlg), category and delay, so that the
    // categories are told apart once per group. The table is made before it is
    // filled, like the others: a failed fill leaves its counts out.
    const QString sentKeyColumns =
        byChannel ? QStringLiteral("s_zone, s_direct, s_channel") : QStringLiteral("nettype, netindex");
    // Same order as sentKeyColumns, because tlg_sent is filled by position.
    const QString sentKeyTypes = byChannel ? QStringLiteral("s_zone char(3), s_direct varchar(3), s_channel char(2)")
                                           : QStringLiteral("nettype tinyint, netindex varchar(6)");
    // Two sums per letter, all and slowed, in the order of the columns r_cnt, rd_cnt to h_cnt,
    // hd_cnt. The REPLACE below names no columns: key, total and these ten sums must match the
    // twelve columns of tlg_out. A category starting with another letter counts in the total only.
    QStringList categories;
    for (const char* letter : {"Р", "А", "С", "П", "Б"}) {
        const QString like = QStringLiteral("category like '") + QString::fromUtf8(letter) + QStringLiteral("%'");
        categories << QStringLiteral("sum(if(") + like + QStringLiteral(",cnt,0)), sum(if(") + like +
                          QStringLiteral(" and is_slowed,cnt,0))");
    }
    // tlg_out must end up with the keys of both directions. It first gets those of tlg_in with
    // zero counts; the REPLACE then overwrites the keys that also sent and adds those that only
    // sent. A channel with 5 in and 3 out ends with out_cnt 3, one with 5 in and none out keeps
    // its row of zeros. In the opposite order the plain insert would fail on a duplicate primary
    // key.
    return {
        QStringLiteral(" create temporary table tlg_out ( ") + key +
            QStringLiteral(" char(9) not null primary key,   out_cnt int  default 0,"
                           "   r_cnt   int  default 0, rd_cnt  int  default 0,   a_cnt   int  default 0, ad_cnt  int  default 0,"
                           "   q_cnt   int  default 0, qd_cnt  int  default 0,   u_cnt   int  default 0, ud_cnt  int  default 0,"
                           "   h_cnt   int  default 0, hd_cnt  int  default 0 )"),
        QStringLiteral(" create temporary table tlg_kc_in ( ") + key +
            QStringLiteral(" char(9) not null primary key,   k_cnt  int     default 0,   c_cnt  int     default 0 )"),
        QStringLiteral(" create temporary table tlg_pure_in ( ") + key +
            QStringLiteral(" char(9)  not null primary key,   pure_in_cnt  int default 0,   pure_zib_cnt  int default 0 )"),
        // The received telegrams are read once: their keys and counts fill the three tables.
        // Telegrams are counted with count(if()) here: the server adds a sum of ones and
        // zeros up as decimals, which costs more per telegram.
        QStringLiteral(" create temporary table tlg_in select   ") + received +
            QStringLiteral(",   count(*) as in_cnt,    count(if(s_zone in (") + own +
            QStringLiteral(") and  r_zone in (") + own +
            QStringLiteral("),1,null)) as zib_cnt,   count(if(category like '%К%',1,null)) as k_cnt,"
                           "   count(if((category like '%Ц') and not (category like '%К%'),1,null)) as c_cnt"
                           " from    tlg as t  where   r_zone<>'ЦКС' and ") +
            q + QStringLiteral(" group by ") + key,
        QStringLiteral(" create temporary table tlg_sent ( ") + sentKeyTypes +
            QStringLiteral(", category varchar(8), is_slowed tinyint, cnt int, late_cnt int )"),
        QStringLiteral(" insert into tlg_sent select ") + sentKeyColumns +
            QStringLiteral(", category, is_slowed, count(*), count(if(waitsec>1800,1,null))"
                           " from tlg where s_zone is not null and ") +
            r + QStringLiteral(" group by ") + sentKeyColumns + QStringLiteral(", category, is_slowed"),
        QStringLiteral(" insert tlg_out(") + key + QStringLiteral(") select ") + key + QStringLiteral(" from tlg_in"),
        QStringLiteral(" replace tlg_out  select   ") + sent + QStringLiteral(",   sum(cnt), ") +
            categories.join(QStringLiteral(", ")) +
            QStringLiteral(" from   tlg_sent where category!='Д' group by ") + key,
        QStringLiteral(" insert into tlg_pure_in select ") + key + QStringLiteral(", in_cnt, zib_cnt from tlg_in"),
        QStringLiteral(" insert into tlg_kc_in select ") + key + QStringLiteral(", k_cnt, c_cnt from tlg_in"),
    };
}

// Each select gives the key and then the counts, sorted by the key, as the grouping in
// appendSection() needs. Temporary tables belong to a connection, so these must run on the one
// that ran the work statements.
QStringList CExchangeReport::sectionSelects() const {
    const bool byChannel = m_key == Key::Channel;
    const QString key = keyColumn();
    const QString keyTitle = byChannel ? QStringLiteral("Канал") : QStringLiteral("Индекс");
    // Field i is shown under title i of kCountTitles; the two lists must be changed together.
    const std::array<const char*, kColumns - 1> fields = {
        "tlg_pure_in.pure_in_cnt", "tlg_kc_in.k_cnt", "tlg_kc_in.c_cnt", "tlg_out.out_cnt",
        "tlg_out.r_cnt",           "tlg_out.rd_cnt",  "tlg_out.a_cnt",   "tlg_out.ad_cnt",
        "tlg_out.q_cnt",           "tlg_out.qd_cnt",  "tlg_out.u_cnt",   "tlg_out.ud_cnt",
        "tlg_out.h_cnt",           "tlg_out.hd_cnt",  "tlg_pure_in.pure_zib_cnt"};
    std::map<QString, QString> exchange;
    // A key that only sent has no row in tlg_pure_in or tlg_kc_in. The left joins give NULL there,
    // which ifnull turns into 0.
    for (size_t i = 0; i < fields.size(); ++i)
        exchange[QString::fromUtf8(kCountTitles[i])] =
            QStringLiteral("ifnull(") + QString::fromLatin1(fields[i]) + QStringLiteral(",0)");
    // The aliases of GROUP BY and ORDER BY are backquoted: quoted as strings they
    // would group and order by a constant on today's servers.
    const QString sentKey = byChannel ? channelOf(CSide::Sent) : QStringLiteral("concat(nettype, ' ', netindex)");
    // The second and third sections count under "Исход". The third repeats that count under "С"
    // and puts the telegrams with waitsec above 1800 under "С (з)"; exactly 1800 is not late.
    // Their other columns are 0 and show empty.
    return {
        QStringLiteral(" select   tlg_out.") + key + QStringLiteral(" as '") + keyTitle + QStringLiteral("', ") +
            countColumns(exchange) + QStringLiteral(" from   tlg_out   left join tlg_pure_in on tlg_out.") + key +
            QStringLiteral("=tlg_pure_in.") + key + QStringLiteral("   left join tlg_kc_in on tlg_out.") + key +
            QStringLiteral("=tlg_kc_in.") + key + QStringLiteral(" order by   `") + keyTitle + QLatin1Char('`'),
        QStringLiteral(" select   concat(rmit_index, '/', rmit_sector) as 'Канал', ") +
            countColumns({{QStringLiteral("Исход"), QStringLiteral("count(*)")}}) +
            QStringLiteral(" from   tlg where   rmit_index is not null and aind_index is not null and ") +
            period.condition(CSide::Received) + QStringLiteral(" group by   `Канал` order by   `Канал`"),
        QStringLiteral(" select   ") + sentKey + QStringLiteral(" as 'Канал', ") +
            countColumns({{QStringLiteral("Исход"), QStringLiteral("sum(cnt)")},
                          {QStringLiteral("С"), QStringLiteral("sum(cnt)")},
                          {QStringLiteral("С (з)"), QStringLiteral("sum(late_cnt)")}}) +
            QStringLiteral(" from   tlg_sent where category='Д' group by   `Канал` order by   `Канал`"),
    };
}

QList<CStatement> CExchangeReport::statements(const CReportContext& context) const {
    // The working tables share their names with the other key's: none may outlive a build.
    const QStringList drops{QStringLiteral("drop temporary table if exists tlg_in"),
                            QStringLiteral("drop temporary table if exists tlg_sent"),
                            QStringLiteral("drop temporary table if exists tlg_pure_in"),
                            QStringLiteral("drop temporary table if exists tlg_kc_in"),
                            QStringLiteral("drop temporary table if exists tlg_out")};
    CBindings values = period.values();
    // Kept apart from the call below: the order in which arguments are evaluated is not fixed, and
    // `values` has to be complete before it is passed on.
    const QStringList work = workStatements(context, values);
    return workingTableBuild(drops, work, sectionSelects(), values);
}

CReportTable CExchangeReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(m_key == Key::Channel ? QStringLiteral("Канал") : QStringLiteral("Индекс"), 64,
                    CColumnFormat::Text);
    // The key column is already in the table, so the count is 4 just before "Исход" is added, and
    // that column gets the greater width.
    for (const char* title : kCountTitles)
        table.addColumn(QString::fromUtf8(title), table.columnCount() == 4 ? 48 : 40, CColumnFormat::Integer);
    return table;
}

// exportTo() finds the rows to shade by these endings, so both places must agree. The group "01
// ABC" gives "01 ABC---".
QString CExchangeReport::subtotalLabel(const QString& group) const {
    return group + (m_key == Key::Channel ? QStringLiteral("/00") : QStringLiteral("---"));
}

// Reads the rows once and sums them on the way. They must come sorted by key: a subtotal is
// written whenever the group changes, so a scattered group would get several. A select without
// rows still gives the closing row, filled with "0".
void CExchangeReport::appendSection(CReportTable& table, CQuery& rows, bool subtotals, bool sectorNames,
                                    const QString& closing) const {
    // Index 0 stands for the key column and is not summed, so each sum has the number of its
    // column.
    QList<qint64> groupSums(kColumns, 0), totals(kColumns, 0);
    QString group;
    auto closeGroup = [&] {
        // `group` is empty before the first group, and stays so when subtotals are off; then no
        // row is written.
        if (group.isEmpty()) return;
        QStringList row{subtotalLabel(group)};
        for (int c = 1; c < kColumns; ++c) row << zeroAsEmpty(groupSums[c]);
        table.addRow(row, CRowKind::Subtotal);
        groupSums.fill(0);
    };
    while (rows.next()) {
        // In the sector section the key is index, "/" and sector. After an index of six characters
        // the sector starts at position 7, which is what mid(7, 2) takes.
        const QString key = rows.text(0);
        // After "01 ABCDEF" the key "01 ABCXYZ" stays in the group, while "01 ABDEFG" first writes
        // the subtotal of "01 ABC" and then opens its own.
        if (subtotals && key.left(kGroupKeyLength) != group) {
            closeGroup();
            group = key.left(kGroupKeyLength);
        }
        // Sector "00" is the automatic indexer.
        QStringList row{sectorNames && key.mid(7, 2) == QLatin1String("00") ? QStringLiteral("АСИТ") : key};
        for (int c = 1; c < kColumns; ++c) {
            const qint64 value = rows.value(c).toLongLong();
            groupSums[c] += value;
            totals[c] += value;
            row << zeroAsEmpty(value);
        }
        // The key is passed as read, also where the first cell shows "АСИТ" in its place.
        table.addRow(row, CRowKind::Data, key);
    }
    // No further key follows to close the last group, so it is closed here, ahead of the closing
    // row.
    closeGroup();
    QStringList closingRow{closing};
    for (int c = 1; c < kColumns; ++c) closingRow << QString::number(totals[c]);
    table.addRow(closingRow, CRowKind::Total);
}

// `index` is the position in sectionSelects() and picks the closing title, so the three titles and
// the three selects must stay in step. The sections are appended to one table, parted by an empty
// row.
void CExchangeReport::readSelect(int index, CQuery& rows, CReportTable& table) const {
    static const char* const closings[] = {"Итого", "Итого ИНД", "Итого ДНС"};
    if (index > 0) table.addRow(QStringList(kColumns, QString()), CRowKind::Separator);
    // Subtotals can be switched off only in the first section of the channel key.
    const bool subtotals = index > 0 || sumDirections || m_key == Key::Index;
    appendSection(table, rows, subtotals, index == 1, QString::fromUtf8(closings[index]));
}

// Repeats the key expressions of the statements, so that a row's key means the same here. By index
// the third section has no leading '0': "1 ABCDEF" there is "01 ABCDEF" in the first.
QString CExchangeReport::sectionKey(int section, CSide side) const {
    if (section == 1) return QStringLiteral("concat(rmit_index, '/', rmit_sector)");
    if (m_key == Key::Channel) return channelOf(side);
    return section == 0 ? QStringLiteral("concat('0',nettype, ' ', netindex)")
                        : QStringLiteral("concat(nettype, ' ', netindex)");
}

// States the conditions of the counts once more, directly on tlg and without the working tables. A
// condition changed in workStatements() or sectionSelects() must be changed here as well, or the
// telegrams named for a cell will not add up to its number.
CCountedSection CExchangeReport::countedSection(int section, const CReportContext& context) const {
    CTelegramSelection common;
    common.bindings = period.values();
    const QString received = period.condition(CSide::Received);
    const QString sent = period.condition(CSide::Sent);
    const QString receivedKey = sectionKey(section, CSide::Received);
    const QString sentKey = sectionKey(section, CSide::Sent);
    if (section == 1)
        return CCountedSection(common).count(
            4, {receivedKey, {QStringLiteral("rmit_index is not null and aind_index is not null"), received}});
    // Columns 4 and 9 hold the same count, so they share one condition; column 10 narrows it to
    // the late ones.
    if (section == 2) {
        const QStringList categoryD{QStringLiteral("s_zone is not null"), sent, QStringLiteral("category='Д'")};
        return CCountedSection(common)
            .count({4, 9}, {sentKey, categoryD})
            .count(10, {sentKey, categoryD + QStringList{QStringLiteral("waitsec>1800")}});
    }
    // Comes before `common` is handed to CCountedSection, so that bindings added for the zone list
    // go with it.
    const QString own = context.ownZoneList(common.bindings);
    const QStringList in{QStringLiteral("r_zone<>'ЦКС'"), received};
    const QStringList out{QStringLiteral("s_zone is not null"), sent, QStringLiteral("category!='Д'")};
    CCountedSection counted(common);
    // A "К" anywhere puts a telegram into column 2. Column 3 wants a "Ц" at the end and no "К", so
    // no telegram is in both.
    counted.count(1, {receivedKey, in})
        .count(2, {receivedKey, in + QStringList{QStringLiteral("category like '%К%'")}})
        .count(3, {receivedKey,
                   in + QStringList{QStringLiteral("(category like '%Ц') and not (category like '%К%')")}})
        .count(4, {sentKey, out})
        .count(15, {receivedKey, in + QStringList{QStringLiteral("s_zone in (") + own +
                                                  QStringLiteral(") and  r_zone in (") + own + QLatin1Char(')')}});
    // The letters fill columns 5 to 14 in pairs, all and slowed: "Р" takes 5 and 6, "А" 7 and 8,
    // and "Б" ends with 13 and 14. Their order must be that of kCountTitles.
    int column = 5;
    for (const char* letter : {"Р", "А", "С", "П", "Б"}) {
        const QString like = QStringLiteral("category like '") + QString::fromUtf8(letter) + QStringLiteral("%'");
        counted.count(column++, {sentKey, out + QStringList{like}});
        counted.count(column++, {sentKey, out + QStringList{like, QStringLiteral("is_slowed")}});
    }
    return counted;
}

CCellOrigin CExchangeReport::cellOrigin(const CReportContext& context, const CReportTable& table, int row,
                                        int column) const {
    // The conditions are made from the report's present period and key, so these must still be the
    // ones the table was built with.
    return countedSection(sectionOf(table, row), context).origin(table, row, column);
}

void CExchangeReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const {
    const int gridRows = static_cast<int>(table.rows.size()) + 1;  // with the title row
    // Three table rows need no insertion and fill sheet rows 4 to 6; ten rows insert 7 and fill 4
    // to 13. A finished build has at least five rows, three closing rows and two separators, so a
    // negative number means there is no report to write.
    const int inserted = gridRows - 4;
    if (inserted < 0) return;
    sheet.SelectSheet(1);
    // The rows are inserted before the values are written and shaded, so the row numbers used
    // below are final.
    sheet.InsertRows(5, inserted);
    sheet.SelectA1();
    sheet.PutRange(4, 1, false, table.rows, kColumns, gridRows - 1);
    if (context.shadeSubtotals) {
        const QString mark = m_key == Key::Channel ? QStringLiteral("/00") : QStringLiteral("---");
        QList<int> shaded;
        // Table row 0 is sheet row 4, hence the offset. The first cell decides, not the kind of
        // the row.
        for (int r = 0; r < table.rows.size(); ++r)
            if (table.rows[r].value(0).contains(mark)) shaded << r + 4;
        sheet.ShadeRows(shaded);
    }
    sheet.SetCell(1, 9, period.dateCell());
}

}  // namespace cks
