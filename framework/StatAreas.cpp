#include "framework/StatAreas.h"

namespace cks {
namespace {

// Both lookup tables joined for one side: the zone table on `zoneKey`, the
// direction table on `directionKey`, each on the side's net.
QString lookupJoins(const QString& prefix, const QString& net, const QString& zoneKey, const QString& directionKey) {
    const QString zones = prefix + QStringLiteral("_z");
    const QString directions = prefix + QStringLiteral("_d");
    return QStringLiteral("left join stat_area_items_z ") + zones + QStringLiteral(" on ") + zones +
           QStringLiteral(".a_net=") + net + QStringLiteral(" and ") + zones + QStringLiteral(".a_zone=") + zoneKey +
           QStringLiteral(" left join stat_area_items_d ") + directions + QStringLiteral(" on ") + directions +
           QStringLiteral(".a_net=") + net + QStringLiteral(" and ") + directions + QStringLiteral(".a_direct=") +
           directionKey + QLatin1Char(' ');
}

// By the channel the net is 2 when the channel's net is above 1; the zone key is
// the channel's zone, the direction key the zone and the channel's direction.
// By the index the net is the one written with it; the zone key is the index's
// first three characters, the direction key the whole index.
CAreaSide areaSide(const QString& prefix, const QString& channelNet, const QString& indexNet, const QString& index) {
    CAreaSide side{prefix, indexNet, index, {}, {}, {}, {}, {}, {}};
    const QString zones = prefix + QStringLiteral("_z.");
    const QString directions = prefix + QStringLiteral("_d.");
    side.area = QStringLiteral(" coalesce(") + directions + QStringLiteral("id_area,") + zones +
                QStringLiteral("id_area,0) ");
    side.net = QStringLiteral(" if(coalesce(") + directions + QStringLiteral("as_at,") + zones +
               QStringLiteral("as_at,0),2,coalesce(") + directions + QStringLiteral("a_net,") + zones +
               QStringLiteral("a_net,1)) ");
    const QString channelZone = QStringLiteral("tlg.") + side.column(QStringLiteral("zone"));
    const QString channelDirection = QStringLiteral("tlg.") + side.column(QStringLiteral("direct"));
    side.joinByChannel =
        lookupJoins(prefix, QStringLiteral("if(") + channelNet + QStringLiteral(">1,2,1)"), channelZone,
                    QStringLiteral("concat(") + channelZone + QLatin1Char(',') + channelDirection + QLatin1Char(')'));
    side.joinByIndex = lookupJoins(prefix, QStringLiteral("tlg.") + indexNet,
                                   QStringLiteral("left(") + index + QStringLiteral(",3)"), index);
    side.channelKeys = channelNet + QLatin1Char(',') + side.column(QStringLiteral("zone")) + QLatin1Char(',') +
                       side.column(QStringLiteral("direct"));
    side.indexKeys = indexNet + QLatin1Char(',') + index;
    return side;
}

}  // namespace

const CAreaSide& incomingSide() {
    static const CAreaSide incoming = areaSide(QStringLiteral("r"), QStringLiteral("rao_net"),
                                               QStringLiteral("src_nettype"), QStringLiteral("src_index"));
    return incoming;
}

const CAreaSide& outgoingSide() {
    static const CAreaSide outgoing = areaSide(QStringLiteral("s"), QStringLiteral("sao_net"),
                                               QStringLiteral("nettype"), QStringLiteral("netindex"));
    return outgoing;
}

QString CAreaPeriod::condition() const {
    switch (kind) {
    case Kind::Day: return QStringLiteral("r_date=:from");
    case Kind::Month: return QStringLiteral("r_date>=:from and r_date <:from + interval 1 month ");
    case Kind::Range: break;
    }
    return QStringLiteral("r_date>=:from and r_date <=:to");
}

CBindings CAreaPeriod::values() const {
    switch (kind) {
    case Kind::Day: return {{QStringLiteral(":from"), date1}};
    // From the first of the month, the end excluded.
    case Kind::Month: return {{QStringLiteral(":from"), QDate(date1.year(), date1.month(), 1)}};
    case Kind::Range: break;
    }
    return {{QStringLiteral(":from"), date1}, {QStringLiteral(":to"), date2}};
}

CAreaCount CAreaCount::where(const QString& alias, const QString& condition) {
    return {alias, QStringLiteral("count(if(") + condition + QStringLiteral(",1,null))")};
}

CStatement areaPairSelect(const QList<CAreaCount>& counts, CAreaType type, const CAreaPeriod& period,
                          const QString& grouping, const QString& lookedUp) {
    const CAreaSide& in = incomingSide();
    const CAreaSide& out = outgoingSide();
    const QString telegrams = QStringLiteral(" where category<>'Д' and ") + period.condition() +
                              QStringLiteral(" and r_channel>0 and s_channel>0 ");
    QString ofTelegrams, ofGroups;
    for (const CAreaCount& count : counts) {
        ofTelegrams += QStringLiteral(", ") + count.ofTelegrams + QStringLiteral(" as ") + count.alias;
        ofGroups += QStringLiteral(", sum(") + count.alias + QStringLiteral(") as ") + count.alias;
    }
    const QString head = QStringLiteral("select ") + in.area + QStringLiteral(" as r_id_area, ") + out.area +
                         QStringLiteral(" as s_id_area") + lookedUp;
    const QString joins = in.join(type) + out.join(type);
    QString sql;
    if (type == CAreaType::Channels) {
        // The period's telegrams come on a few thousand pairs of channel keys: grouped
        // by them first (and named tlg), each pair is looked up once, not each telegram.
        const QString keys = in.channelKeys + QLatin1Char(',') + out.channelKeys;
        sql = head + ofGroups + QStringLiteral(" from (select ") + keys + ofTelegrams + QStringLiteral(" from tlg") +
              telegrams + QStringLiteral("group by ") + keys + QStringLiteral(") tlg ") + joins;
    } else {
        // Pairs of indexes are nearly as many as the telegrams: each telegram is looked up.
        sql = head + ofTelegrams + QStringLiteral(" from tlg ") + joins + telegrams;
    }
    return {CStatement::Kind::Select, sql + QStringLiteral("group by ") + grouping, period.values()};
}

}  // namespace cks
