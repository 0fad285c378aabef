#pragma once
#include "DbConnection.h"
#include "ReportTable.h"

#include <QDate>

namespace cks {

class C2Excel;

// The day or range a daily report covers; the last day equals the first without a range.
struct CDailyPeriod {
    QDate first;
    QDate last;
    bool range = false;

    QString receivedCondition() const;  // on r_date
    QString sentCondition() const;      // on s_date
    QString caption() const;            // "Обмен ЦКС-Ж за dd.mm.yyyy[ - dd.mm.yyyy]"
    QString dateCell() const;           // the workbook's date: the last day only when it differs
};

// Exchange of the centre in three stacked sections (exchange, indexing sectors,
// category "Д"), keyed by channel or by destination index. Both keys share the
// working tables, the row processing and the export.
class CExchangeReport {
public:
    enum class Key { Channel, Index };
    static const char* const kTemplate;  // "DayStat.xlt"

    explicit CExchangeReport(Key key) : m_key(key) {}

    // Subtotals in the first section only when `sumDirections` (always for the index key).
    CReportTable build(CDbConnection& connection, const CDailyPeriod& period, bool sumDirections,
                       const QString& ownZoneList) const;
    // Nothing is written for a table of fewer than three rows (no report built).
    void exportTo(C2Excel& excel, const CReportTable& table, const CDailyPeriod& period,
                  bool shadeSubtotals) const;

    // Statements of a build, in the order they are sent (for tests and the benchmark).
    QStringList workStatements(const CDailyPeriod& period, const QString& ownZoneList) const;
    QStringList sectionSelects(const CDailyPeriod& period) const;
    static QStringList dropStatements();

private:
    QString subtotalLabel(const QString& group) const;
    void appendSection(CReportTable& table, CQuery& query, bool subtotals, bool sectorNames,
                       const QString& closing) const;

    Key m_key;
};

}  // namespace cks
