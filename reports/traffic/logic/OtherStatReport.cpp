#include "reports/traffic/logic/OtherStatReport.h"

#include "framework/Sheet.h"
#include "framework/Periods.h"

#include <algorithm>

namespace cks {
namespace {

bool digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool digits(const QString& text) { return std::all_of(text.begin(), text.end(), digit); }

QString quoted(const QString& date) { return QLatin1Char('\'') + date + QLatin1Char('\''); }

// The object's own conditions on one side ("R" or "S"), values bound in order.
QString objectConditions(const COtherObject& object, const char* side, CBindings& bindings) {
    const QString s = QString::fromLatin1(side);
    QString sql;
    if (object.zone.isEmpty()) return sql;
    sql += QStringLiteral(" and ") + s + QStringLiteral("_ZONE=?");
    bindings.emplace_back(QString(), object.zone);
    if (object.direct.isEmpty()) return sql;
    sql += QStringLiteral(" and ") + s + QStringLiteral("_DIRECT=?");
    bindings.emplace_back(QString(), object.direct);
    if (object.channel.isEmpty()) return sql;
    sql += QStringLiteral(" and ") + s + QStringLiteral("_CHANNEL=?");
    bindings.emplace_back(QString(), object.channel);
    return sql;
}

}  // namespace

QString COtherObject::label() const {
    if (zone.isEmpty()) return QStringLiteral("ЦКС-Ж");
    if (direct.isEmpty()) return zone;
    return zone + direct + QLatin1Char('/') + (channel.isEmpty() ? QStringLiteral("00") : channel);
}

std::optional<COtherObject> parseOtherObject(const QString& code) {
    const qsizetype n = code.size();
    if (n != 0 && n != 3 && n != 6 && n != 9) return std::nullopt;
    COtherObject object;
    if (n == 0) return object;
    object.zone = code.left(3);
    if (!digits(object.zone)) return std::nullopt;
    if (n >= 6) {
        object.direct = code.mid(3, 3);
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

QString COtherStatReport::receivedCondition() const {
    if (first == last) return QStringLiteral("R_DATE=") + quoted(sqlDate(first));
    return QStringLiteral("R_DATE>=") + quoted(sqlDate(first)) + QStringLiteral(" and R_DATE<=") + quoted(sqlDate(last));
}

QString COtherStatReport::sentCondition() const {
    if (first == last) return QStringLiteral("S_DATE=") + quoted(sqlDate(first));
    return QStringLiteral("S_DATE>=") + quoted(sqlDate(first)) + QStringLiteral(" and S_DATE<=") + quoted(sqlDate(last));
}

QList<CStatement> COtherStatReport::statements(const CReportContext&) const {
    const QString category = withDns ? QString() : QStringLiteral(" and category!='Д'");
    QList<CStatement> list;
    for (const COtherObject& object : objects) {
        CStatement name{CStatement::Kind::Select, QString(), {}};
        if (object.zone.isEmpty()) {
            name.sql = QStringLiteral("select 'весь ЦКС'");
        } else if (object.direct.isEmpty()) {
            name.sql = QStringLiteral("select town from zone where zone=?");
            name.bindings = {{QString(), object.zone}};
        } else {
            name.sql = QStringLiteral("select name from direct where zone=? and idx=?");
            name.bindings = {{QString(), object.zone}, {QString(), object.direct}};
        }
        list << name;
        if (incoming) {
            CStatement count{CStatement::Kind::Select, QString(), {}};
            count.sql = QStringLiteral("select count(*) from tlg where ") + receivedCondition() +
                        objectConditions(object, "R", count.bindings) + category;
            list << count;
        }
        if (outgoing) {
            CStatement count{CStatement::Kind::Select, QString(), {}};
            count.sql = QStringLiteral("select count(*) from tlg where ") + sentCondition() +
                        objectConditions(object, "S", count.bindings) + category;
            list << count;
        }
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
    const int part = index % selectsPerObject();
    if (part == 0) {
        QString label = objects.value(index / selectsPerObject()).label();
        // A name that is not in the directory leaves the code alone.
        if (rows.next()) label += QStringLiteral(" (") + rows.text(0) + QLatin1Char(')');
        QStringList row{label};
        for (int c = 1; c < table.columnCount(); ++c) row << QString();
        table.addRow(row);
        return;
    }
    if (rows.next()) table.rows.last()[part] = QString::number(rows.value(0).toLongLong());
}

void COtherStatReport::exportTo(CSheet& sheet, const CReportTable& table, const CReportContext&) const {
    sheet.SelectSheet(1);
    sheet.SetCell(1, 1, title());
    const QList<QStringList> grid = QList<QStringList>{table.titles} + table.rows;
    sheet.PutRange(2, 1, false, grid, table.columnCount(), static_cast<int>(grid.size()));
}

}  // namespace cks
