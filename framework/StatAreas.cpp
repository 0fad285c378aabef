#include "framework/StatAreas.h"

namespace cks {

const CStatAreaSql& statAreaSql() {
    static const CStatAreaSql sql{
        QStringLiteral(" coalesce(r_d.id_area,r_z.id_area,0) "),
        QStringLiteral(" coalesce(s_d.id_area,s_z.id_area,0) "),
        QStringLiteral(" if(coalesce(r_d.as_at,r_z.as_at,0),2,coalesce(r_d.a_net,r_z.a_net,1)) "),
        QStringLiteral(" if(coalesce(s_d.as_at,s_z.as_at,0),2,coalesce(s_d.a_net,s_z.a_net,1)) "),
        QStringLiteral("left join stat_area_items_z r_z on r_z.a_net=if(rao_net>1,2,1) and r_z.a_zone=tlg.r_zone "
                       "left join stat_area_items_d r_d on r_d.a_net=if(rao_net>1,2,1) and "
                       "r_d.a_direct=concat(tlg.r_zone,tlg.r_direct) "),
        QStringLiteral("left join stat_area_items_z s_z on s_z.a_net=if(sao_net>1,2,1) and s_z.a_zone=tlg.s_zone "
                       "left join stat_area_items_d s_d on s_d.a_net=if(sao_net>1,2,1) and "
                       "s_d.a_direct=concat(tlg.s_zone,tlg.s_direct) "),
        QStringLiteral("left join stat_area_items_z r_z on r_z.a_net=tlg.src_nettype and r_z.a_zone=left(src_index,3) "
                       "left join stat_area_items_d r_d on r_d.a_net=tlg.src_nettype and r_d.a_direct=src_index "),
        QStringLiteral("left join stat_area_items_z s_z on s_z.a_net=tlg.nettype and s_z.a_zone=left(netindex,3) "
                       "left join stat_area_items_d s_d on s_d.a_net=tlg.nettype and s_d.a_direct=netindex "),
    };
    return sql;
}

CAreaJoins areaJoins(CAreaType type) {
    const CStatAreaSql& sql = statAreaSql();
    if (type == CAreaType::Reference) return {sql.RecvJoinByIndex, sql.SendJoinByIndex};
    return {sql.RecvJoinByChannel, sql.SendJoinByChannel};
}

QString CAreaPeriod::condition(CBindings& bindings) const {
    switch (kind) {
    case Kind::Day:
        bindings.emplace_back(QString(), date1);
        return QStringLiteral("r_date=?");
    case Kind::Month: {
        // From the first of the month, the end excluded.
        const QDate first(date1.year(), date1.month(), 1);
        bindings.emplace_back(QString(), first);
        bindings.emplace_back(QString(), first);
        return QStringLiteral("r_date>=? and r_date <? + interval 1 month ");
    }
    case Kind::Range:
        break;
    }
    bindings.emplace_back(QString(), date1);
    bindings.emplace_back(QString(), date2);
    return QStringLiteral("r_date>=? and r_date <=?");
}

}  // namespace cks
