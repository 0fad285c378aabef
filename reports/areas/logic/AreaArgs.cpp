/*
 * Parses the period and type options shared by the area report commands and supplies their usage
 * text and option names. A wrong value or a wrong combination ends in a CUsageError.
 */
#include "reports/areas/logic/AreaArgs.h"

namespace cks {

QString CAreaArgs::usage() {
    return QStringLiteral(
        "[--period day|month|range] --date yyyy-mm-dd [--to yyyy-mm-dd] [--type channels|reference]");
}

QStringList CAreaArgs::options() {
    return {QStringLiteral("--period"), QStringLiteral("--date"), QStringLiteral("--to"), QStringLiteral("--type")};
}

CAreaPeriod CAreaArgs::period(const CCommandArgs& args, CAreaPeriod::Kind fallback) {
    static const QStringList kinds{QStringLiteral("day"), QStringLiteral("month"), QStringLiteral("range")};
    CAreaPeriod period;
    period.kind = fallback;
    if (args.has(QStringLiteral("--period"))) {
        // The position in the list is cast straight to the enum, so the list must keep the order
        // of CAreaPeriod::Kind: "month" is found at 1 and becomes the kind with value 1.
        const qsizetype kind = kinds.indexOf(args.value(QStringLiteral("--period")));
        if (kind < 0) throw CUsageError{QStringLiteral("--period needs day, month or range")};
        period.kind = static_cast<CAreaPeriod::Kind>(kind);
    }
    // --to belongs to the period alone: a day or a month takes --date only.
    if (period.kind == CAreaPeriod::Kind::Range) {
        // The kind is settled by now, so a fallback of Range would need --to as well.
        if (!args.has(QStringLiteral("--to"))) throw CUsageError{QStringLiteral("--period range needs --to")};
    } else if (args.has(QStringLiteral("--to"))) {
        throw CUsageError{QStringLiteral("--to is for --period range only")};
    }
    std::tie(period.date1, period.date2) = args.period(QStringLiteral("--date"), QStringLiteral("--to"));
    return period;
}

CAreaType CAreaArgs::type(const CCommandArgs& args) {
    const QString type = args.value(QStringLiteral("--type"), QStringLiteral("channels"));
    // Matching is exact: "Channels" falls through to the error.
    if (type == QLatin1String("channels")) return CAreaType::Channels;
    if (type == QLatin1String("reference")) return CAreaType::Reference;
    throw CUsageError{QStringLiteral("--type needs channels or reference")};
}

}  // namespace cks
