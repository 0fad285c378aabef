#pragma once
#include <QString>

namespace cks {

// The received or the sent half of a telegram's row in tlg (r_date, r_zone,
// r_direct, r_channel, or s_...): a statement that counts both halves alike is
// written once and given the side. A side's counts carry its letter too (r_total).
struct CTlgSide {
    char letter;  // 'r' or 's'

    // The side's column or count `name`: "r_zone" for "zone".
    QString operator()(const char* name) const {
        return QString(QLatin1Char(letter)) + QLatin1Char('_') + QLatin1String(name);
    }
};

inline constexpr CTlgSide kReceivedSide{'r'};
inline constexpr CTlgSide kSentSide{'s'};

}  // namespace cks
