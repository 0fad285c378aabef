#pragma once
#include "core/DbConnection.h"
#include "framework/Report.h"

#include <QDate>
#include <QString>

namespace cks {

// Which lookups classify the sides: the channels, or the indexes on the telegram.
enum class CAreaType { Channels, Reference };

// The statistical-area reports classify every telegram twice: by the area of the
// side it came in on and by the area of the side it went out on. A side is one
// text with its columns: "r" (r_zone, rao_net, src_index ...) for the incoming
// side, "s" for the outgoing one. The texts below are spliced into statements
// unchanged (their blanks included); such a statement reads tlg without an alias
// and keeps r_z, r_d, s_z, s_d for the lookups.
struct CAreaSide {
    QString prefix;    // "r" or "s": of the side's tlg columns and lookup aliases
    QString indexNet;  // the side's net written on the telegram
    QString index;     // the side's index written on the telegram

    QString area;           // direction entry's area, else the zone entry's, else 0
    QString net;            // 2 for a side marked as an AT subscriber, else the entry's net, else 1
    QString joinByChannel;  // the side looked up by its channel
    QString joinByIndex;    // the side looked up by its index
    QString channelKeys;    // the tlg columns joinByChannel reads, comma-separated
    QString indexKeys;      // those joinByIndex reads

    const QString& join(CAreaType type) const { return type == CAreaType::Reference ? joinByIndex : joinByChannel; }
    // The side's column or alias `name`: "r_zone" for "zone".
    QString column(const QString& name) const { return prefix + QLatin1Char('_') + name; }
};

// Built once, never changed.
const CAreaSide& incomingSide();
const CAreaSide& outgoingSide();

// Fixed roles of area ids.
inline bool isOwnArea(int area) { return area == 1 || area == 2; }
inline bool isInternationalArea(int area) { return area == 10 || area == 11; }

// A day, the calendar month holding `date1`, or the days date1 to date2 (both
// included; a start after the end is an empty period).
struct CAreaPeriod {
    enum class Kind { Day, Month, Range };
    Kind kind = Kind::Month;
    QDate date1;
    QDate date2;  // Range only

    // The condition on r_date, its dates named ":from" and, for a range, ":to".
    QString condition() const;
    // Those dates: the day, the month's first day, or both ends.
    CBindings values() const;
};

// A count of an area select: `ofTelegrams` is a count or a sum over telegrams
// ("count(*)", "sum(text_word)"), so that counts of groups of telegrams add up.
struct CAreaCount {
    QString alias;
    QString ofTelegrams;

    // The telegrams that meet `condition`, counted: a count costs the server less
    // per telegram than a sum of ones and zeros, which it adds up as decimals.
    static CAreaCount where(const QString& alias, const QString& condition);
};

// The telegrams of `period` that came in and went out on a channel, category "Д"
// left out, grouped by `grouping` (the text after "group by"): "select <incoming
// area> as r_id_area, <outgoing area> as s_id_area" + `lookedUp` (more columns of
// the lookups, each after a comma) + `counts`, both sides looked up by `type`.
CStatement areaPairSelect(const QList<CAreaCount>& counts, CAreaType type, const CAreaPeriod& period,
                          const QString& grouping, const QString& lookedUp = {});

}  // namespace cks
