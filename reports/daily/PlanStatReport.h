#pragma once
#include "DbConnection.h"
#include "ReportTable.h"

#include <QDate>

namespace cks {

class C2Excel;

// Daily summary figures of the centre from dstats, one row per day, with sums.
class CPlanStatReport {
public:
    static constexpr int kColumns = 24;
    static const char* const kTemplate;  // "PlanStat.xlt"

    static QString statement(const QDate& first, const QDate& last, const QString& localZone);
    static QString caption(const QDate& first, const QDate& last);

    // Titles and widths of the grid, no rows yet.
    static CReportTable layout();
    // Runs the statement; the footer holds "Итого" and the sums of columns 1 to 23.
    static CReportTable build(CDbConnection& connection, const QDate& first, const QDate& last,
                              const QString& localZone);
    // Writes a built table into a workbook opened from the template.
    static void exportTo(C2Excel& excel, const CReportTable& table, const QDate& first,
                         const QDate& last);
};

}  // namespace cks
