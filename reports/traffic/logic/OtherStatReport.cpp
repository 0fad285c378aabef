/*
 * Counts the telegrams received and sent for each requested object and lists one row per object. A
 * typed code is split into zone, direction and channel, and the parts that are filled decide the
 * directory lookup, the count conditions and the row label. For each object the build queues a
 * name select and then one count per enabled side. The reader works out from the statement's index
 * alone which row and column a result belongs to, so the order of the queued statements and the
 * order of the columns must change together.
 */
#include "reports/traffic/logic/OtherStatReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

#include <algorithm>
#include <utility>

namespace cks {
namespace {

// Accepts ASCII digits only, whereas QChar::isDigit would also pass the digits of other scripts.
bool digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// True for an empty text as well, so the parser settles the code's length before it relies on
// this.
bool digits(const QString& text) { return std::all_of(text.begin(), text.end(), digit); }

// The count of one side of the object's telegrams, `side` naming the columns ("R"
// where they were received, "S" where sent): the period, the object's parts as
// far as it has them, and category 'Д' left out unless +ДНС.
QString countSql(const COtherStatReport& report, const COtherObject& object, const char* side) {
    const QString s = QString::fromLatin1(side);
    QString sql = QStringLiteral("select count(*) from tlg where ");
    // A single day is matched by equality and leaves :to unnamed; a longer period includes both of
    // its end days.
    sql += report.first == report.last
               ? s + QStringLiteral("_DATE=:from")
               : s + QStringLiteral("_DATE>=:from and ") + s + QStringLiteral("_DATE<=:to");
    const std::pair<const QString&, const char*> parts[] = {
        {object.zone, "ZONE"}, {object.direct, "DIRECT"}, {object.channel, "CHANNEL"}};
    for (const auto& [value, column] : parts) {
        // The parts narrow from left to right, so the first empty one ends the conditions:
        // "141988" with side "R" adds R_ZONE=:zone and R_DIRECT=:direct, and an empty object adds
        // none.
        if (value.isEmpty()) break;
        const QString name = QString::fromLatin1(column);
        // The placeholder is the column name in lower case and has to match a key of objectValues.
        sql += QStringLiteral(" and ") + s + QLatin1Char('_') + name + QStringLiteral("=:") + name.toLower();
    }
    if (!report.withDns) sql += QStringLiteral(" and category!='Д'");
    return sql;
}

// The period and the object's parts: each statement of the object binds those it names.
CBindings objectValues(const COtherStatReport& report, const COtherObject& object) {
    return {{QStringLiteral(":from"), report.first},
            {QStringLiteral(":to"), report.last},
            {QStringLiteral(":zone"), object.zone},
            {QStringLiteral(":direct"), object.direct},
            {QStringLiteral(":channel"), object.channel}};
}

}  // namespace

QString COtherObject::label() const {
    if (zone.isEmpty()) return QStringLiteral("ЦКС-Ж");
    if (direct.isEmpty()) return zone;
    // "00" marks a direction without a channel; the parser refuses it as a typed channel, so the
    // two labels can't be confused.
    return zone + direct + QLatin1Char('/') + (channel.isEmpty() ? QStringLiteral("00") : channel);
}

std::optional<COtherObject> parseOtherObject(const QString& code) {
    const qsizetype n = code.size();
    // The length alone tells the kind of object: 0 the whole centre, 3 a zone, 6 a direction, 9 a
    // channel with its slash.
    if (n != 0 && n != 3 && n != 6 && n != 9) return std::nullopt;
    COtherObject object;
    if (n == 0) return object;
    object.zone = code.left(3);
    if (!digits(object.zone)) return std::nullopt;
    if (n >= 6) {
        object.direct = code.mid(3, 3);
        // Only the direction's first character may be a minus: "141-88" gives zone "141" and
        // direction "-88".
        if (!(digit(code[3]) || code[3] == QLatin1Char('-')) || !digits(code.mid(4, 2))) return std::nullopt;
    }
    if (n == 9) {
        object.channel = code.mid(7, 2);
        if (code[6] != QLatin1Char('/') || !digits(object.channel) || object.channel == QLatin1String("00"))
            return std::nullopt;
    }
    return object;
}

QString otherObjectMessage() {
    return QStringLiteral("Должен быть заполнен номер канала \"141094/01\", направления \"141988\", зоны \"244\", "
                          "либо поле должно остаться пустым для рассчета обмена по всему ЦКС.");
}

const char* const COtherStatReport::kTemplate = "OtherStat.xlt";

QString COtherStatReport::title() const {
    const QString base = QStringLiteral("Статистика обмена");
    if (first == last) return base + QStringLiteral(" за ") + shownDate(first);
    return base + QLatin1Char(' ') + shownPeriod(first, last);
}

QList<CStatement> COtherStatReport::statements(const CReportContext&) const {
    QList<CStatement> list;
    for (const COtherObject& object : objects) {
        const CBindings values = objectValues(*this, object);
        // The whole centre has no directory lookup, yet it still takes a select here so that every
        // object fills the same number of places.
        QString name = QStringLiteral("select 'весь ЦКС'");
        if (!object.direct.isEmpty())
            name = QStringLiteral("select name from direct where zone=:zone and idx=:direct");
        else if (!object.zone.isEmpty())
            name = QStringLiteral("select town from zone where zone=:zone");
        list << CStatement{CStatement::Kind::Select, name, values};
        if (incoming) list << CStatement{CStatement::Kind::Select, countSql(*this, object, "R"), values};
        if (outgoing) list << CStatement{CStatement::Kind::Select, countSql(*this, object, "S"), values};
    }
    return list;
}

CReportTable COtherStatReport::layout(const CReportContext&) const {
    CReportTable table;
    table.addColumn(QString(), 240, CColumnFormat::Text);
    if (incoming) table.addColumn(QStringLiteral("Принято"), 64, CColumnFormat::Integer);
    if (outgoing) table.addColumn(QStringLiteral("Передано"), 64, CColumnFormat::Integer);
    for (const QStringList& row : keptRows) table.addRow(row);
    return table;
}

void COtherStatReport::readSelect(int index, CQuery& rows, CReportTable& table) const {
    // With both sides on there are three selects per object, so index 4 gives part 1 of object 1,
    // its received count.
    const int part = index % selectsPerObject();
    if (part == 0) {
        QString label = objects.value(index / selectsPerObject()).label();
        // A name that is not in the directory leaves the code alone.
        if (rows.next()) label += QStringLiteral(" (") + rows.text(0) + QLatin1Char(')');
        QStringList row{label};
        // The blank cells give the counts that follow a place to be written to by column number.
        for (int c = 1; c < table.columnCount(); ++c) row << QString();
        table.addRow(row);
        return;
    }
    // The count goes into the last row, which is the one its own name select added, so results
    // must be read in statement order.
    if (rows.next()) table.rows.last()[part] = QString::number(rows.value(0).toLongLong());
}

void COtherStatReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    sheet.SelectSheet(1);
    sheet.SetCell(1, 1, title());
    // The titles become the first grid row, so two objects fill three sheet rows starting at row
    // 2.
    const QList<QStringList> grid = QList<QStringList>{table.titles} + table.rows;
    sheet.PutRange(2, 1, false, grid, table.columnCount(), static_cast<int>(grid.size()));
}

}  // namespace cks
