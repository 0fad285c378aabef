#pragma once
#include "core/DbConnection.h"

#include <QDate>
#include <QString>

namespace cks {

// The statistical-area reports classify every telegram twice: by the area of the
// side it came in on and by the area of the side it went out on. The texts below
// are spliced into their statements unchanged (their blanks included); such a
// statement reads tlg without an alias and keeps r_z, r_d, s_z, s_d for the
// lookups.
struct CStatAreaSql {
    QString RecvArea;  // area of the incoming side: direction entry, zone entry, else 0
    QString SendArea;
    QString RecvNet;   // 2 for a side marked as an AT subscriber, else the entry's net, else 1
    QString SendNet;
    QString RecvJoinByChannel;  // the side looked up by the channel it came in on
    QString SendJoinByChannel;
    QString RecvJoinByIndex;    // the side looked up by the index written on the telegram
    QString SendJoinByIndex;
};

// Built once, never changed.
const CStatAreaSql& statAreaSql();

// Fixed roles of area ids.
constexpr int kNoArea = 0;
inline bool isOwnArea(int area) { return area == 1 || area == 2; }
inline bool isInternationalArea(int area) { return area == 10 || area == 11; }

// Which lookups classify the sides: the channels, or the indexes on the telegram.
enum class CAreaType { Channels, Reference };

// The incoming-side join, then the outgoing-side one.
struct CAreaJoins {
    QString incoming;
    QString outgoing;
};
CAreaJoins areaJoins(CAreaType type);

// A day, the calendar month holding `date1`, or the days date1 to date2 (both
// included; a start after the end is an empty period).
struct CAreaPeriod {
    enum class Kind { Day, Month, Range };
    Kind kind = Kind::Month;
    QDate date1;
    QDate date2;  // Range only

    // The condition on r_date; its dates are appended to `bindings` in the order
    // of its placeholders.
    QString condition(CBindings& bindings) const;
};

}  // namespace cks
