#include "areas/logic/AreaLookupRebuild.h"

namespace cks {
namespace {

// Net 1 and net 2 of an item: area_net 1 or 2 names one of them, 0, null (and
// anything else) both.
const QString kDirectionOnNet = QStringLiteral(" and coalesce(i.area_net, 0) <> 3 - n.seq");
const QString kDigit1 = QStringLiteral(" and left(i.area_direct, 1) between '0' and '9'");
const QString kDigit2 = QStringLiteral(" and substring(i.area_direct, 2, 1) between '0' and '9'");

}  // namespace

QStringList CAreaLookupRebuild::statements() {
    return {
        QStringLiteral("delete from stat_area_items_z"),
        QStringLiteral("delete from stat_area_items_d"),
        // Every zone of a country item's country, on both nets.
        QStringLiteral("replace into stat_area_items_z (a_net, a_zone, id_area, as_at) "
                       "select n.seq, zone.zone, i.id_area, i.as_at "
                       "from stat_area_items i join zone on zone.country = i.id_country join seq_1_to_2 n "
                       "where i.rec_type = 'C' order by i.id, n.seq"),
        // Zone items over the countries.
        QStringLiteral("replace into stat_area_items_z (a_net, a_zone, id_area, as_at) "
                       "select n.seq, i.area_zone, i.id_area, i.as_at "
                       "from stat_area_items i join seq_1_to_2 n "
                       "where i.rec_type = 'Z' and (i.area_net in (0, n.seq) or i.area_net is null) "
                       "order by i.id, n.seq"),
        // A digit and "xx": a hundred directions.
        QStringLiteral("replace into stat_area_items_d (a_net, a_direct, id_area, as_at) "
                       "select n.seq, concat(i.area_zone, left(i.area_direct, 1), lpad(s.seq, 2, '0')), "
                       "i.id_area, i.as_at "
                       "from stat_area_items i join seq_1_to_2 n join seq_0_to_99 s "
                       "where i.rec_type = 'D' and substring(i.area_direct, 2, 2) = 'xx'") +
            kDigit1 + kDirectionOnNet + QStringLiteral(" order by i.id, s.seq, n.seq"),
        // Two digits and "x": ten directions.
        QStringLiteral("replace into stat_area_items_d (a_net, a_direct, id_area, as_at) "
                       "select n.seq, concat(i.area_zone, left(i.area_direct, 2), s.seq), i.id_area, i.as_at "
                       "from stat_area_items i join seq_1_to_2 n join seq_0_to_9 s "
                       "where i.rec_type = 'D' and substring(i.area_direct, 3, 1) = 'x'") +
            kDigit1 + kDigit2 + kDirectionOnNet + QStringLiteral(" order by i.id, s.seq, n.seq"),
        // Single directions.
        QStringLiteral("replace into stat_area_items_d (a_net, a_direct, id_area, as_at) "
                       "select n.seq, concat(i.area_zone, i.area_direct), i.id_area, i.as_at "
                       "from stat_area_items i join seq_1_to_2 n "
                       "where i.rec_type = 'D' and substring(i.area_direct, 3, 1) between '0' and '9'") +
            kDigit1 + kDigit2 + kDirectionOnNet + QStringLiteral(" order by i.id, n.seq"),
    };
}

QString CAreaLookupRebuild::run(CDbConnection& connection) {
    // Deletes, not truncate: a report reading meanwhile keeps seeing the old rows
    // until the commit, and a failure rolls everything back.
    try {
        const CDbWork work(connection);
        connection.execute(QStringLiteral("start transaction"));
        try {
            for (const QString& sql : statements()) connection.execute(sql);
            connection.execute(QStringLiteral("commit"));
        } catch (const CDbError&) {
            try {
                connection.execute(QStringLiteral("rollback"));
            } catch (const CDbError&) {
                // A lost connection has rolled the transaction back by itself.
            }
            throw;
        }
    } catch (const CDbError& error) {
        return error.text();
    }
    connection.changed();
    return QString();
}

}  // namespace cks
