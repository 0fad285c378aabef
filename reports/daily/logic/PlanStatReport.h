#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// Daily summary figures of the centre from dstats, one row per day, with sums
// in the footer ("Итого").
class CPlanStatReport : public CReport {
public:
    static constexpr int kColumns = 24;
    // The day and the centre's exchange sent and received, as the chart reads them.
    static constexpr int kDateColumn = 0;
    static constexpr int kSentColumn = 1;
    static constexpr int kReceivedColumn = 2;
    static const char* const kTemplate;  // "PlanStat.xlt"

    QDate first;
    QDate last;

    QString title() const override;  // "Статистика ЦКС-Ж с dd.mm.yyyy по dd.mm.yyyy"
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;
};

}  // namespace cks
