#pragma once
#include "framework/CommandArgs.h"
#include "framework/StatAreas.h"

namespace cks {

// The command-line options of the statistical-area reports, as their windows'
// period and type selectors:
//   [--period day|month|range] --date yyyy-mm-dd [--to yyyy-mm-dd] [--type channels|reference]
// A month is the one holding --date; --to goes with --period range only.
struct CAreaArgs {
    static QString usage();
    static QStringList options();  // all of them take a value

    // Throws CUsageError; without --period the window's default `fallback`.
    static CAreaPeriod period(const CCommandArgs& args, CAreaPeriod::Kind fallback);
    // Without --type by channels, as the windows open.
    static CAreaType type(const CCommandArgs& args);
};

}  // namespace cks
